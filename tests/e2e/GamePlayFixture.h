#pragma once
// The "GamePlay" scene played headless from the build list, in the game's own world
// (GameWorldFixture), assembled by the first Play since only then is it known whether the demo
// driver drives; Step and Simulate run that world.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/WorldAssembly.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptInput.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/level/Level1Complete.h"
#include "game/level/TimerReduce.h"
#include "tests/e2e/AdManagers.h"
#include "tests/e2e/GameWorldFixture.h"

namespace testsupport {

class GamePlayFixture : public GameWorldFixture {
protected:
    static constexpr float kRelease = 7.5f;  ///< s: countMax 3 x 2 s + the go sign's 1.5 s
    static constexpr int kStartMoney = 500;  ///< the money Play stores before the scene loads

    static std::string Str(const engine::Vector3& v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    }

    /// Stores the level (0: none, as on a fresh install) and the money as the menus would, then
    /// loads the scene by its name (after the ad singletons' scene, on the first Play). Every Play of a test
    /// drives alike (the first one decides).
    void Play(int level, bool autoplay = true) {
        if (!game_) {
            game_ = app::AssembleWorld({.input = &script,
                                        .axesFile = std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json",
                                        .demoDriver = autoplay});
            ASSERT_TRUE(game_->axesLoaded());
            if (adManagers) {
                ASSERT_TRUE(LoadScene(kAdManagersScene, "FirstScene"));
            }
        }
        ASSERT_EQ(game_->demoDriver() != nullptr, autoplay);
        if (level != 0) engine::PlayerPrefs::SetInt("LevelNo", level);
        engine::PlayerPrefs::SetInt("MoneyPrize", kStartMoney);
        ASSERT_TRUE(LoadSceneFile("GamePlay")) << (lastLoadError ? lastLoadError->ToString() : std::string());
    }

    void Simulate(float seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / frameDt - 1e-4f));
        Step(frames > 0 ? frames : 0);
    }

    engine::GameObject* Car() { return engine::GameObject::FindWithTag("Player"); }
    game::Level1Complete* Mission() { return Car()->GetComponent<game::Level1Complete>(); }
    game::TimerReduce* Timer() {
        return engine::GameObject::FindWithTag("Level")->GetComponent<game::TimerReduce>();
    }
    /// Shown in the hierarchy, for a HUD object that may be hidden ("Complete", "ParkPanel").
    bool Shown(const std::string& hudPath) {
        engine::Transform* t = Find("HUD")->transform()->Find(hudPath);
        EXPECT_NE(t, nullptr) << hudPath;
        return t && t->gameObject()->activeInHierarchy();
    }
    engine::Text* HudText(const std::string& hudPath) {
        engine::Transform* t = Find("HUD")->transform()->Find(hudPath);
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    /// Frames until `done` holds, at most `maxSeconds` of them; false on time-out.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
        const int frames = static_cast<int>(std::ceil(maxSeconds / frameDt));
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool Paused() { return engine::Time::timeScale() == 0.0f; }

    /// The first Play loads the ad singletons first, as the game's first scene leaves them.
    bool adManagers = true;
};

}  // namespace testsupport
