// TestDrive's boost lane, boosted sample car and simple car as a player meets them: keys held
// through the script, the player's car driven into the simple car's entry zone, E and R.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/vehicles/simple/cDriver1.h"
#include "game/vehicles/simple/vehicle_enterexit.h"
#include "packages/sample_input/OnScreenControls.h"
#include "tests/game/vehicles/input/VehicleInputTestSupport.h"

namespace vehicleinput {
namespace {

class TestDriveExtras : public VehicleInputTest {
protected:
    void SetUp() override {
        VehicleInputTest::SetUp();
        ASSERT_TRUE(LoadSceneFile("TestDrive"))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
        Simulate(1.0f);  // settle on the wheels
        player = Car()->gameObject();
    }
    /// Steps until `done` or `seconds` have passed; true when done.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += frameDt) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }
    GameObject* player = nullptr;
};

TEST_F(TestDriveExtras, TheSampleCarDrivesOverThePadsAndEachPushesOnce) {
    GameObject* sample = Find("SampleCar");
    auto* body = sample->GetComponent<Rigidbody>();
    Hold(KeyCode::T);  // the axis "Vert"
    float biggestJump = 0.0f;
    float last = 0.0f;
    int jumps = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            const float speed = body->velocity().z;
            if (speed - last > 2.5f) ++jumps;  // a pad: 3, 4, 5 and 6 m/s in one step, never the engine
            biggestJump = std::max(biggestJump, speed - last);
            last = speed;
            return sample->transform()->position().z > 95.0f;
        },
        20.0f));
    EXPECT_EQ(jumps, 4);
    EXPECT_NEAR(biggestJump, 6.0f, 0.5f);                        // "Boost 3"
    EXPECT_FALSE(HasLog("Booossssssssssssstttttttttttttt"));     // the player's pad is not the sample car's
    EXPECT_NEAR(player->transform()->position().z, 0.0f, 0.5f);  // the player's car stayed put
}

// The blue car's on-screen pad: the mouse held near its top edge is full "Vert", so the car
// drives off up its lane; let go, the axes are the keys' again and read 0.
TEST_F(TestDriveExtras, TheSampleCarDrivesFromItsOnScreenPad) {
    GameObject* sample = Find("SampleCar");
    auto* body = sample->GetComponent<Rigidbody>();
    const auto rect = SampleInput::ControlRect(*Find("SampleCarControls/DrivePad"));
    ASSERT_TRUE(rect);
    const Vector2 top{rect->x + rect->width * 0.5f, rect->y + rect->height - 2.0f};
    script.At(Time::frameCount() + 1, [top](ScriptInput& s) {
        s.SetMousePosition(top);
        s.Press(KeyCode::Mouse0);
    });
    Simulate(2.0f);
    EXPECT_GT(OnScreenInput::GetAxis("Vert"), 0.95f);
    EXPECT_NEAR(OnScreenInput::GetAxis("Horiz"), 0.0f, 0.05f);
    EXPECT_GT(body->velocity().z, 3.0f);
    EXPECT_NEAR(player->transform()->position().z, 0.0f, 0.5f) << "the player's car is not driven by it";

    Let(KeyCode::Mouse0);
    Step(2);
    EXPECT_FALSE(OnScreenInput::AxisExists("Vert"));
    EXPECT_EQ(OnScreenInput::GetAxis("Vert"), 0.0f);
}

TEST_F(TestDriveExtras, ThePlayersCarIsPushedByTheLowerCasePadOnly) {
    PlaceCar({-25.0f, 0.1f, 20.0f}, Quaternion::identity());
    Simulate(1.0f);
    Hold(KeyCode::UpArrow);
    float biggestJump = 0.0f;
    float last = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            const float speed = CarBody()->velocity().z;
            biggestJump = std::max(biggestJump, speed - last);
            last = speed;
            return player->transform()->position().z > 95.0f;
        },
        30.0f));
    EXPECT_TRUE(HasLog("Booossssssssssssstttttttttttttt"));
    EXPECT_NEAR(biggestJump, 2.0f, 0.3f);  // 100 m/s² for one step; the other three pads push nothing
}

TEST_F(TestDriveExtras, ThePlayersCarGetsIntoTheSimpleCarDrivesItAndGetsOut) {
    auto* zone = Find("SimpleCarEntry")->GetComponent<game::vehicle_enterexit>();
    auto* simple = Find("SimpleCar")->GetComponent<game::cDriver1>();
    ASSERT_FALSE(Find("SimpleCarHUD/EnterHint")->GetComponent<Text>()->enabled());

    // Set down behind the zone, facing into it, and crawl in.
    PlaceCar({-16.5f, 0.1f, -36.0f}, Quaternion::identity());
    Simulate(1.0f);
    Hold(KeyCode::UpArrow);
    ASSERT_TRUE(StepUntil([&] { return zone->isPlayerVisible; }, 10.0f));
    Let(KeyCode::UpArrow);
    Hold(KeyCode::Space);  // handbrake
    Simulate(1.0f);
    Let(KeyCode::Space);
    ASSERT_TRUE(zone->isPlayerVisible);
    EXPECT_TRUE(Find("SimpleCarHUD/EnterHint")->GetComponent<Text>()->enabled());

    Tap(KeyCode::E);
    ASSERT_EQ(zone->controlling, 1);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(simple->canDrive);
    EXPECT_EQ(player->transform()->parent(), Find("SimpleCar/Seat")->transform());

    // The same arrow keys now drive the simple car, and the seated car rides along.
    const Vector3 start = simple->transform()->position();
    Hold(KeyCode::UpArrow);
    Simulate(3.0f);
    Let(KeyCode::UpArrow);
    EXPECT_GT(Vector3::Distance(simple->transform()->position(), start), 1.0f);
    EXPECT_LT(
        Vector3::Distance(player->transform()->position(), Find("SimpleCar/Seat")->transform()->position()),
        1e-3f);

    Tap(KeyCode::R);
    EXPECT_EQ(zone->controlling, 0);
    EXPECT_FALSE(simple->canDrive);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->transform()->parent(), nullptr);
    EXPECT_LT(
        Vector3::Distance(player->transform()->position(), Find("SimpleCarExit")->transform()->position()),
        0.2f);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

}  // namespace
}  // namespace vehicleinput
