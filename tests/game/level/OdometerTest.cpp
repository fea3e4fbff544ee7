// The odometer and its unlock windows, the fixed camera zones, and the obstacle distance.
#include "LevelTestSupport.h"
#include "game/level/distance.h"

using namespace leveltest;
using namespace engine;

namespace {

class Odometer : public LevelTest {
protected:
    void LoadMoving(Rig rig = {}) {
        rig.kinematicPlayer = false;
        Load(rig);
        // The opening step places the vehicle on its spawn point and starts the odometer there, so
        // the tests begin with no distance waiting to be counted.
        Step();
    }
    void Drive(float speed) { playerBody()->setVelocity(Vector3(0, 0, speed)); }
    // The total is kept in kilometres, while positions and speeds are in metres.
    float total() { return odometer()->distanceTraveled; }
    Text* shown() { return hudText("Distance"); }
};

TEST_F(Odometer, AFreshInstallShowsZero) {
    LoadMoving();
    EXPECT_EQ(shown()->text, "0.00 Km");
    EXPECT_FALSE(PlayerPrefs::HasKey("DistanceCovered")) << "nothing is driven yet";
}

TEST_F(Odometer, CountsOnlyAboveOneMetrePerSecond) {
    LoadMoving();
    Drive(1.0f);
    Simulate(5.0f);
    EXPECT_EQ(total(), 0.0f) << "1 m/s is not counted";
    const Vector3 moved = Find("Player")->transform()->position();
    // Five seconds at 1 m/s is about 5 m. This shows that the car really moved while the total
    // stayed at 0.
    EXPECT_GT(moved.z, 4.0f);

    // The creep is counted at the first faster step, as the straight distance from the last
    // counted position; then every step counts.
    Drive(10.0f);
    Simulate(25.0f);
    EXPECT_NEAR(total(), 0.255f, 0.0005f);  // 5 m of creep + 250 m
    EXPECT_EQ(PlayerPrefs::GetFloat("DistanceCovered", -1.0f), total());
    EXPECT_EQ(shown()->text, "0.25 Km");
}

TEST_F(Odometer, AMoveWhileStoppedCountsAtTheNextFasterStep) {
    PlayerPrefs::SetFloat("DistanceCovered", 1.5f);
    LoadMoving();
    EXPECT_EQ(shown()->text, "1.50 Km");
    Find("Player")->transform()->setPosition(Vector3(0, 1, 100));  // a respawn 100 m away
    Simulate(1.0f);
    // The 100 m jump is not added while the car stands still, but it is not lost either: the last
    // counted position stays where it was.
    EXPECT_EQ(total(), 1.5f);
    Drive(2.0f);
    Step();
    // One step above 1 m/s adds the whole jump: 1.5 km + 0.1 km = 1.6 km.
    EXPECT_NEAR(total(), 1.6f, 1e-4f);
}

TEST_F(Odometer, EachUnlockWindowShowsItsCarWhileTheTotalStaysInside) {
    struct Case {
        float stored;  // km, stopped there
        int car;       // 0: none
    };
    // Each window is about 10 m wide and excludes its bounds: 5.005 lies inside the first one,
    // while 5.0 and 5.01 do not. The other values fall before or after a window.
    const Case cases[] = {{5.005f, 2}, {15.005f, 3}, {25.005f, 4}, {35.005f, 5}, {45.005f, 6}, {60.005f, 7},
                          {5.0f, 0},   {5.01f, 0},   {4.99f, 0},   {14.995f, 0}, {60.02f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetFloat("DistanceCovered", c.stored);
        // Reset in each case, so the number of the car unlocked before cannot stand in for this
        // one.
        PlayerPrefs::SetInt("CarUnlocked", 0);
        LoadMoving();
        Step();
        for (int car = 2; car <= 7; ++car)
            EXPECT_EQ(Shown("HUD/Unlock" + std::to_string(car)), car == c.car) << "car " << car;
        EXPECT_EQ(PlayerPrefs::GetInt("CarUnlocked", -1), c.car);
        if (c.car) {
            // Hidden some other way, the panel is back at the next step.
            const std::string panel = "Unlock" + std::to_string(c.car);
            Find("HUD")->transform()->Find(panel)->gameObject()->SetActive(false);
            Step();
            EXPECT_TRUE(Shown("HUD/" + panel));
        }
    }
}

TEST_F(Odometer, AStepOverAWholeWindowUnlocksNothing) {
    // 4.995 km plus the 20 m jump is about 5.015 km, which is past the end of the window at 5.01.
    PlayerPrefs::SetFloat("DistanceCovered", 4.995f);
    LoadMoving();
    Find("Player")->transform()->setPosition(Vector3(0, 1, 20));  // 20 m counted in one step
    Drive(2.0f);
    Step();
    EXPECT_GT(total(), 5.01f);
    // More driving only moves the total further from the window; a window that was skipped is not
    // made up for later.
    Simulate(1.0f);
    EXPECT_FALSE(Shown("HUD/Unlock2"));
    EXPECT_EQ(PlayerPrefs::GetInt("CarUnlocked", 0), 0);
}

TEST_F(Odometer, CloseUnlockHidesOnlyTheLastCarsPanel) {
    LoadMoving();
    // The panels are hidden at this point, so they are reached through the HUD's transform and not
    // by a search.
    for (int car = 2; car <= 7; ++car)
        Find("HUD")->transform()->Find("Unlock" + std::to_string(car))->gameObject()->SetActive(true);
    Find("Player")->SendMessage("CloseUnlock_Pnl");
    // Cars 2 to 6 keep their panels; only that of car 7 closes.
    for (int car = 2; car <= 7; ++car) EXPECT_EQ(Shown("HUD/Unlock" + std::to_string(car)), car != 7) << car;
}

TEST_F(Odometer, CameraFixZonesShowTheFixedCamera) {
    Rig rig;
    rig.kinematicPlayer = true;
    rig.objects.push_back(Zone("CamZone", "cameraFix", rig.spawn));
    Load(rig);
    Step(3);
    EXPECT_TRUE(Shown("FixCam"));
    EXPECT_TRUE(odometer()->camFix);
    // Moving the car 50 m away ends the overlap, and the following steps have to report the exit.
    Find("Player")->transform()->setPosition(Vector3(0, 1, 50));
    Step(2);
    EXPECT_FALSE(Shown("FixCam"));
    EXPECT_FALSE(odometer()->camFix);
}

TEST_F(Odometer, ObstacleDistanceWithAndWithoutAnExplodingObject) {
    for (bool withObstacle : {true, false}) {
        SCOPED_TRACE(withObstacle);
        Rig rig;
        rig.playerComponents.push_back(Comp("distance"));
        if (withObstacle) rig.objects.push_back(Block("Mine", "Exploding", rig.spawn + Vector3(0, 0, 10)));
        // The warning count below must cover this load only.
        ClearLogs();
        Load(rig);
        Simulate(1.0f);
        auto* d = Get<game::distance>("Player");
        EXPECT_NEAR(d->distanceCar, withObstacle ? 10.0f : 0.0f, 1e-4f);
        EXPECT_EQ(CountLogs(LogType::Warning), withObstacle ? 0 : 1) << "one warning, not a fault per frame";
    }
}

}  // namespace
