#pragma once
// Fixture of the front-end tests: a headless world with a script input and the front-end and
// console types registered (the front-end scenes include the console), a silent audio system, the game's own
// scenes from the build list, and stand-ins for the scenes the front end loads ("MainMenu", "GamePlay") that
// only say they were reached.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/console/ConsoleTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/vehicles/cameras/UtilityCameraTypes.h"
#include "tests/support/HeadlessFixture.h"

namespace frontendtest {

using namespace engine;

class FrontendTest : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        game::RegisterFrontendTypes();
        game::RegisterConsoleTypes();
        game::RegisterUtilityCameraTypes();  // the showroom's orbit camera and touch bridge
        world->AddSystem(std::make_unique<InputSystem>(&script));
        world->AddSystem(std::make_unique<AudioSystem>());
    }
    void TearDown() override {
        for (const auto& r : logs)
            EXPECT_TRUE(r.type != LogType::Exception && r.type != LogType::Error) << "fault: " << r.message;
        HeadlessFixture::TearDown();
    }

    /// A game scene from the build list, with the scenes it leads to standing in.
    void LoadGameScene(const std::string& name) {
        ASSERT_TRUE(LoadSceneFile(name)) << (lastLoadError ? lastLoadError->ToString() : std::string());
        SceneManager::RegisterSceneText("MainMenu", R"({"objects": [{"name": "MainMenuReached"}]})");
        SceneManager::RegisterSceneText("GamePlay", R"({"objects": [{"name": "GamePlayReached"}]})");
    }
    std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }
    /// Frames until the scene changes, in game seconds (at most `limit`).
    float SecondsUntilSceneChange(float limit) {
        const std::string start = ActiveScene();
        float t = 0;
        while (t < limit && ActiveScene() == start) {
            Step();
            t += frameDt;
        }
        return t;
    }

    /// The object at `path` from a scene root, active or not (Find sees active objects only).
    GameObject* At(const std::string& path) {
        const std::size_t slash = path.find('/');
        for (GameObject* go : world->objects()) {
            if (!go || go->transform()->parent() || go->name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return go;
            if (Transform* t = go->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    bool Shown(const std::string& path) {
        GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    template <class T>
    T* Get(const std::string& path) {
        GameObject* go = At(path);
        T* c = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    /// A click as the player makes it, then the frame it happens in.
    bool ClickAndStep(const std::string& path) {
        const bool clicked = UI::Click(path);
        Step();
        return clicked;
    }

    ScriptInput script;
};

}  // namespace frontendtest
