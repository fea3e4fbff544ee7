// The car-physics package's follow camera: it catches up behind its target and holds still while
// disabled or paused.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "packages/car_physics/CarController.h"  // RegisterCarPhysicsTypes
#include "packages/car_physics/FollowCamera.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// The car is turned 90 degrees about y and so faces +x. The camera starts straight above it, away
// from its resting place, and has to travel there: 6 behind and 2 up from the origin is (-6, 2,
// 0).
class CarPhysicsStandIns : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        CarPhysics::RegisterCarPhysicsTypes();
        ASSERT_TRUE(LoadScene(R"({"objects": [
          { "name": "Car", "position": [0, 0, 0], "rotation": [0, 90, 0],
            "components": [ { "type": "CarPhysics.CarController", "fields": { "gasInput": 0.5, "useNOS": true } } ] },
          { "name": "Cam", "tag": "Cam", "position": [0, 10, 0], "components": [
              { "type": "CarPhysics.FollowCamera", "fields": { "target": "Car", "distance": 6, "height": 2 } } ] } ]})"))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
    }
    Transform* cam() { return Find("Cam")->transform(); }
    Transform* car() { return Find("Car")->transform(); }
};

TEST_F(CarPhysicsStandIns, TheCameraSettlesBehindAndAboveLookingAtTheCar) {
    Simulate(3.0f);
    // The car heads +x, so behind it is -x.
    EXPECT_LT(Vector3::Distance(cam()->position(), Vector3(-6, 2, 0)), 0.01f);
    // The aim point is 1 above the car's origin. A dot product over 0.999 between unit vectors
    // keeps the view within about 2.6 degrees of it.
    const Vector3 toCar = (car()->position() + Vector3(0, 1, 0) - cam()->position()).normalized();
    EXPECT_GT(Vector3::Dot(cam()->forward(), toCar), 0.999f);

    // The heading does not change, so only z moves in the expected camera position.
    car()->setPosition(Vector3(0, 0, 50));
    Simulate(3.0f);
    EXPECT_LT(Vector3::Distance(cam()->position(), Vector3(-6, 2, 50)), 0.01f);
}

TEST_F(CarPhysicsStandIns, DisabledOrPausedTheCameraStaysWhereItIs) {
    Simulate(1.0f);
    const Vector3 held = cam()->position();
    // The target jumps away so that a camera still following would visibly move.
    car()->setPosition(Vector3(30, 0, 0));
    Find("Cam")->GetComponent<CarPhysics::FollowCamera>()->setEnabled(false);
    Simulate(1.0f);
    EXPECT_EQ(cam()->position(), held);
    Find("Cam")->GetComponent<CarPhysics::FollowCamera>()->setEnabled(true);
    // The camera is enabled again and its target is still 30 away, so only the zero time scale can
    // hold it now.
    Time::SetTimeScale(0.0f);
    Simulate(1.0f);
    EXPECT_EQ(cam()->position(), held);
}

}  // namespace
