#pragma once
// A headless world with physics, the render system (drawing nothing), the immediate-mode GUI
// over a script input, and the effect types registered; scenes are given as JSON text.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/GUI.h"
#include "game/effects/EffectsTypes.h"
#include "tests/support/PhysicsFixture.h"

namespace effectstest {

class EffectsFixture : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        game::RegisterEffectsTypes();
        engine::Screen::SetSize(1280, 720, 96);
        world->AddSystem(std::make_unique<engine::InputSystem>(&script));
        world->AddSystem(&render);
        world->AddSystem(std::make_unique<engine::GuiSystem>());
        engine::Input::setMouseAsTouch(true);
    }

    /// Loads a scene of the given objects (a JSON array's contents) and runs its first frame.
    void Load(const std::string& objects) {
        ASSERT_TRUE(LoadScene(R"({"objects": [)" + objects + "]}"))
            << (lastLoadError ? lastLoadError->message : std::string());
        Step();
    }

    template <class T>
    T* Get(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    /// The text of the first drawn GUI item that starts with `prefix`, or "(none)".
    static std::string DrawnText(const std::string& prefix) {
        for (const engine::GuiItem& i : engine::GUI::drawn())
            if (i.text.rfind(prefix, 0) == 0) return i.text;
        return "(none)";
    }

    static engine::Vector2 AtGui(float x, float y) {
        return engine::Vector2(x, static_cast<float>(engine::Screen::height()) - y);
    }
    /// Press at a (GUI pixels), move to b, release there: a frame each.
    void Drag(engine::Vector2 a, engine::Vector2 b) {
        script.BeginTouch(1, AtGui(a.x, a.y));
        Step();
        script.MoveTouch(1, AtGui(b.x, b.y));
        Step();
        script.EndTouch(1);
        Step();
    }

    static constexpr const char* kMainCamera =
        R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})";

    engine::ScriptInput script;
    engine::RenderSystem render;
};

}  // namespace effectstest
