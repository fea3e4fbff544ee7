// "GamePlay" with its mirror water, overlays and traffic as the player meets them: with the
// stored play mode 1 the traffic drives the outer ring while the demo driver finishes the level,
// the water's reflection camera draws into the shared texture, and the frame-rate window and the
// traffic panel are drawn; with mode 0 the traffic is hidden and the panel says so. The traffic
// cars are solid, and the demo driver still finishes every level among them.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UI.h"
#include "game/effects/MirrorReflection.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficSpawner.h"
#include "tests/e2e/GamePlayFixture.h"

namespace {

using namespace engine;

class GamePlayFx : public testsupport::GamePlayFixture {
protected:
    static std::string Drawn(const std::string& prefix) {
        for (const GuiItem& i : GUI::drawn())
            if (i.text.find(prefix) != std::string::npos) return i.text;
        return "(none)";
    }
};

TEST_F(GamePlayFx, TrafficDrivesTheRingWhileTheLevelIsWonAndTheWaterReflects) {
    PlayerPrefs::SetInt("Mode", 1);
    Play(1);
    Simulate(kRelease + 3.0f);
    auto* spawner = FindObjectOfType<Traffic::TrafficSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->numberOfCars, 10);
    EXPECT_EQ(static_cast<int>(Traffic::TrafficCar::all().size()), 10);
    int moving = 0;
    for (const Traffic::TrafficCar* car : Traffic::TrafficCar::all()) moving += car->speed() > 1.0f;
    EXPECT_GE(moving, 8);
    const int near = 12 - spawner->farCars;
    EXPECT_EQ(Drawn("Actual Amount"), "Actual Amount of cars on scene: " + std::to_string(near));
    EXPECT_NE(Drawn(" FPS"), "(none)");

    auto* mirror = FindObjectOfType<game::MirrorReflection>();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->gameObject()->tag, "Untagged");
    EXPECT_EQ(mirror->transform()->parent()->gameObject()->tag, "Water") << "on the recovery's water";
    ASSERT_NE(mirror->reflectionCamera.get(), nullptr);
    EXPECT_EQ(mirror->reflectionCamera->targetTexture, game::MirrorReflection::m_ReflectionTexture);

    ASSERT_TRUE(StepUntil([] { return PlayerPrefs::GetInt("SavedLevel1") == 1; }, 60.0f))
        << "the demo driver still finishes the level";
}

TEST_F(GamePlayFx, PlayModeZeroHidesTheTraffic) {
    PlayerPrefs::SetInt("Mode", 0);
    Play(1);
    Simulate(1.0f);
    EXPECT_TRUE(Traffic::TrafficCar::all().empty());
    EXPECT_EQ(Drawn("Actual Amount"), "Actual Amount of cars on scene: 0");
    EXPECT_EQ(Drawn("Target Amount"), "Target Amount of cars: 10");
}

TEST_F(GamePlayFx, EveryLevelIsCompletedByTheDemoDriverAmongSolidTraffic) {
    PlayerPrefs::SetInt("Mode", 1);
    Play(1);
    Step(2);
    ASSERT_FALSE(Traffic::TrafficCar::all().empty());
    for (const Traffic::TrafficCar* car : Traffic::TrafficCar::all()) {
        const auto* body = car->gameObject()->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << car->gameObject()->name();
        EXPECT_TRUE(body->isKinematic());
        EXPECT_NE(car->gameObject()->GetComponent<BoxCollider>(), nullptr);
    }
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        EXPECT_FALSE(Traffic::TrafficCar::all().empty());
        const float limit = Timer()->timeLeft;
        ASSERT_TRUE(StepUntil([&] { return Paused(); }, kRelease + limit + 20.0f));
        ASSERT_EQ(PlayerPrefs::GetInt("SavedLevel" + std::to_string(n)), n)
            << "car at " << Str(Car()->transform()->position()) << ", " << Timer()->timeLeft << " s left";
        if (n < 20) {
            ASSERT_TRUE(UI::Click("HUD/Complete/Next"));
            Step(2);
        }
    }
}

}  // namespace
