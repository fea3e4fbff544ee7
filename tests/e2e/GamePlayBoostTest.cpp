// The "GamePlay" boost pads as the demo driver meets them: each level's route crosses its pad
// once, the car is pushed forward (a jump in speed in the step after it enters) and the level
// is still completed.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "game/level/TimerReduce.h"
#include "game/vehicles/cameras/VehicleCameraController.h"
#include "game/vehicles/car/VehicleController.h"
#include "tests/e2e/GamePlayFixture.h"

namespace {

using namespace engine;

using GamePlayBoost = testsupport::GamePlayFixture;

constexpr const char* kBoostLog = "Booossssssssssssstttttttttttttt";

TEST_F(GamePlayBoost, EveryRouteCrossesItsPadOnceAndTheLevelIsStillCompleted) {
    Play(1);
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        const GameObject* pad = Find("Level" + std::to_string(n) + "/BoostPad");
        ASSERT_NE(pad, nullptr);
        ASSERT_EQ(pad->tag, "boost");
        ClearLogs();
        const float limit = Timer()->timeLeft;
        float biggestJump = 0.0f;  // m/s of forward speed gained in one frame
        float lastSpeed = 0.0f;
        ASSERT_TRUE(StepUntil(
            [&] {
                const Rigidbody* body = Car()->GetComponent<Rigidbody>();
                const float speed = Vector3::Dot(body->velocity(), Car()->transform()->forward());
                biggestJump = std::max(biggestJump, speed - lastSpeed);
                lastSpeed = speed;
                return Paused();
            },
            kRelease + limit + 20.0f));
        EXPECT_EQ(PlayerPrefs::GetInt("SavedLevel" + std::to_string(n)), n);
        int pushes = 0;
        for (const auto& record : logs) pushes += record.message == kBoostLog ? 1 : 0;
        EXPECT_EQ(pushes, 1);
        EXPECT_GT(biggestJump, 1.5f);  // the pad's 100 m/s² for one 0.02 s step: 2 m/s
        if (n < 20) {
            ASSERT_TRUE(UI::Click("HUD/Complete/Next"));
            Step(2);
        }
    }
}

// The touch bridge and the fountain's click script in one scene: a mouse click on the fountain
// (the mouse counts as a touch) restarts its spray, before its own timer first would.
TEST_F(GamePlayBoost, AClickOnTheFountainStartsItsSprayThroughTheTouchBridge) {
    Play(1, false);
    Step(1);
    GameObject* fountain = Find("Effects/Fountain");
    ASSERT_NE(fountain, nullptr);
    auto* spray = fountain->GetComponent<ParticleSystem>();
    ASSERT_NE(spray, nullptr);
    ASSERT_FALSE(spray->isPlaying());

    // The player looks at the fountain from a few metres away (the chase camera let go).
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->GetComponent<Kelmar::VehicleCameraController>()->setEnabled(false);
    const Vector3 at = fountain->transform()->position();
    camera->transform()->setPosition(at + Vector3{0.0f, 2.0f, -6.0f});
    camera->transform()->LookAt(at);

    // A click beside it, on open ground, does nothing.
    const Vector3 centre = camera->WorldToScreenPoint(at);
    const Vector2 beside{static_cast<float>(Screen::width()) * 0.05f, centre.y};
    script.At(Time::frameCount() + 1, [beside](ScriptInput& s) {
        s.SetMousePosition(beside);
        s.Press(KeyCode::Mouse0);
    });
    script.At(Time::frameCount() + 2, [](ScriptInput& s) { s.Release(KeyCode::Mouse0); });
    Step(3);
    EXPECT_FALSE(spray->isPlaying());

    script.At(Time::frameCount() + 1, [centre](ScriptInput& s) {
        s.SetMousePosition({centre.x, centre.y});
        s.Press(KeyCode::Mouse0);
    });
    Step(1);
    EXPECT_TRUE(spray->isPlaying());
    EXPECT_LT(Time::timeSinceLevelLoad(), 2.0f) << "before the fountain's own timer";
}

}  // namespace
