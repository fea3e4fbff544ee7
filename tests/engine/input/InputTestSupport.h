#pragma once
// A headless world with a script input, and helpers for axis settings.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "tests/support/HeadlessFixture.h"

namespace inputtest {

class InputFixture : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        inputSystem = &world->AddSystem(std::make_unique<engine::InputSystem>(&script));
    }

    /// Writes `json` as this test's settings file and loads it.
    bool LoadAxes(const std::string& json, const std::string& fileName = "input.json") {
        const std::string path = dataDir + "/" + fileName;
        std::ofstream(path) << json;
        return engine::Input::LoadAxes(path);
    }

    engine::ScriptInput script;
    engine::InputSystem* inputSystem = nullptr;  ///< owned by the world
};

}  // namespace inputtest
