// Ground-material table and caches, contact classification, impact events and drag read-outs.
#include <stdexcept>
#include <vector>

#include "CarTestSupport.h"
#include "engine/physics/Collider.h"
#include "game/vehicles/car/GroundMaterialManager.h"

namespace cartest {
namespace {

using Kelmar::GroundMaterial;
using Kelmar::GroundMaterialManager;
using Kelmar::SurfaceType;

// Builds one table row. A null `m` is allowed and makes the row that a lookup without a material
// can match. `surface` defaults to Hard, so tests that compare only grip can leave it out.
std::shared_ptr<GroundMaterial> Entry(std::shared_ptr<PhysicMaterial> m, float grip,
                                      SurfaceType surface = SurfaceType::Hard) {
    auto g = std::make_shared<GroundMaterial>();
    g->physicMaterial = std::move(m);
    g->grip = grip;
    g->surfaceType = surface;
    return g;
}

TEST(GroundMaterialTable, FirstMatchingInstanceWins) {
    auto a = std::make_shared<PhysicMaterial>("A");
    auto b = std::make_shared<PhysicMaterial>("B");
    auto twinOfA = std::make_shared<PhysicMaterial>("A");  // equal values, another material
    GroundMaterialManager manager;
    // Grips 1 to 4 identify the rows. The null row must be skipped without a crash, and grip 3
    // must never come back because an earlier row already matches `a`.
    manager.groundMaterials = {Entry(a, 1), nullptr, Entry(nullptr, 2), Entry(a, 3), Entry(b, 4)};

    struct Row {
        const PhysicMaterial* material;
        float grip;  // 0: no entry
    };
    // `twinOfA` expects 0: materials match by address, so an equal name is not enough. A null
    // material is a real key here and finds the row with grip 2.
    const Row rows[] = {{a.get(), 1}, {nullptr, 2}, {b.get(), 4}, {twinOfA.get(), 0}};
    for (const Row& r : rows) {
        auto found = manager.GetGroundMaterial(r.material);
        EXPECT_EQ(found ? found->grip : 0.0f, r.grip) << (r.material ? r.material->name : "none");
    }
}

// The switched-off TestDrive car with the scene's ground materials and two of its colliders.
class CarContacts : public SwitchedOffCarTest {
protected:
    void SetUp() override {
        SwitchedOffCarTest::SetUp();
        // A fatal assertion in the base set-up only returns from that function. Without this check
        // the lines below would go on with a scene that may not be there.
        if (HasFatalFailure()) return;
        manager = GameObject::Find("GroundMaterials")->GetComponent<GroundMaterialManager>();
        wall = GameObject::Find("Wall")->GetComponent<Collider>();
        grass = GameObject::Find("Grass")->GetComponent<Collider>();
    }
    /// A report from `other` with contacts at `points`, normal toward the car.
    static Collision Report(Collider* other, const std::vector<Vector3>& points, const Vector3& normal,
                            const Vector3& relativeVelocity) {
        Collision c;
        c.collider = other;
        c.relativeVelocity = relativeVelocity;
        // The points share one normal, so a test steers the classification through the normal and
        // the velocities alone.
        for (const Vector3& p : points) c.contacts.push_back(ContactPoint{p, normal, nullptr, other, 0.0f});
        return c;
    }
    // Raw pointers into the loaded scene, filled in by SetUp. The fixture doesn't own them.
    GroundMaterialManager* manager = nullptr;
    Collider* wall = nullptr;
    Collider* grass = nullptr;
};

TEST_F(CarContacts, CacheLooksUpOnlyWhenTheMaterialChanges) {
    auto asphalt = PhysicMaterial::Find("Asphalt");
    // A fresh material that equals neither Asphalt nor null, so the first lookup has to count as a
    // change.
    auto key = std::make_shared<PhysicMaterial>();
    std::shared_ptr<GroundMaterial> result;

    VehicleControllerProbe::Lookup(*car, asphalt, key, result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->physicMaterial, asphalt);
    EXPECT_EQ(key, asphalt);

    // A table change is not seen while the key stays ...
    auto before = result;
    // With the table empty a real search could only give null, so an unchanged result proves that
    // the cached entry was used.
    manager->groundMaterials.clear();
    VehicleControllerProbe::Lookup(*car, asphalt, key, result);
    EXPECT_EQ(result, before);
    // ... and is once the touched material changes.
    VehicleControllerProbe::Lookup(*car, nullptr, key, result);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(key, nullptr);
}

TEST_F(CarContacts, NoManagerGivesNoMaterialAndKeepsTheKey) {
    GameObject* managerObject = manager->gameObject();
    managerObject->SetActive(false);
    // Only enabling searches for the manager. Switching the car off again straight away returns it
    // to the state the fixture started from.
    car->setEnabled(true);  // finds the manager again: none now
    car->setEnabled(false);
    auto key = std::make_shared<PhysicMaterial>();
    const auto original = key;
    // Starts filled so that the null expected below must have been written by the lookup, not left
    // over.
    std::shared_ptr<GroundMaterial> result = Entry(nullptr, 5);
    VehicleControllerProbe::Lookup(*car, PhysicMaterial::Find("Asphalt"), key, result);
    EXPECT_EQ(result, nullptr);
    // The old key has to survive a lookup without a manager. Had it become Asphalt, the last
    // lookup in this test would see no change of material and keep returning null.
    EXPECT_EQ(key, original);

    // A manager that comes back is seen only by the next enable.
    managerObject->SetActive(true);
    VehicleControllerProbe::Lookup(*car, PhysicMaterial::Find("Asphalt"), key, result);
    EXPECT_EQ(result, nullptr);
    car->setEnabled(true);
    car->setEnabled(false);
    VehicleControllerProbe::Lookup(*car, PhysicMaterial::Find("Asphalt"), key, result);
    EXPECT_NE(result, nullptr);
}

TEST_F(CarContacts, ClassifiesImpactDragAndNeither) {
    struct Row {
        const char* name;
        Vector3 carVelocity;
        Vector3 relativeVelocity;
        bool first;
        int impacts;
        bool drag;
    };
    // The speed into the wall is the car's velocity against this normal: {0, 0, 1} closes at 1
    // m/s, {3, 0, 0} at 0 and {0, 0, -1} at -1. That separates impact, scraping and moving away.
    // Below 0.6 m/s a first touch can still be an impact through its relative speed, where 2 is
    // too slow and 2.5 is enough.
    const Vector3 normal(0, 0, -1);  // the wall ahead pushes back toward the car
    const Row rows[] = {
        {"head-on at 10 m/s", {0, 0, 10}, {0, 0, -10}, true, 1, false},
        {"closing faster than 0.6 m/s while touching", {0, 0, 1}, {0, 0, -1}, false, 1, false},
        {"slow first touch is drag", {0, 0, 0.5f}, {0, 0, -2}, true, 0, true},
        {"first touch above impactMinSpeed", {0, 0, 0.5f}, {0, 0, -2.5f}, true, 1, false},
        {"scraping along", {3, 0, 0}, {-3, 0, 0}, false, 0, true},
        {"moving away", {0, 0, -1}, {0, 0, 1}, false, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CarBody()->setVelocity(r.carVelocity);
        // The contact point lies off the car's origin, so any spin would add to its velocity and
        // blur the closing speed set by the row.
        CarBody()->setAngularVelocity(Vector3::zero());
        const Vector3 dragBefore = car->localDragVelocity();
        // Batches pile up from row to row because no event is fired in between, so the row is
        // judged by the difference.
        const int batchesBefore = VehicleControllerProbe::impactBatchCount(*car);
        const Vector3 point = car->transform()->position() + Vector3(0, 0.5f, 2.1f);
        VehicleControllerProbe::ProcessContacts(*car, Report(wall, {point}, normal, r.relativeVelocity),
                                                r.first);
        EXPECT_EQ(VehicleControllerProbe::impactBatchCount(*car) - batchesBefore, r.impacts);
        EXPECT_EQ(!(car->localDragVelocity() == dragBefore), r.drag);
    }
}

TEST_F(CarContacts, SurfaceWeightDecidesHardImpact) {
    struct Row {
        const char* name;
        Collider* other;
        bool hard;
    };
    // The report is built by hand, so even the car's own collider can serve as the other party.
    Collider* bare = GameObject::Find("Car/Body")->GetComponent<Collider>();  // no material, no entry
    const Row rows[] = {
        {"concrete wall", wall, true}, {"grass", grass, false}, {"no ground material", bare, true}};
    Simulate(0.5f);  // past the first impact interval
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The wait further down lets the body move, so velocity and contact point are set afresh
        // for each row.
        CarBody()->setVelocity(Vector3(0, 0, 10));
        const Vector3 point = car->transform()->position() + Vector3(0, 0.5f, 2.1f);
        VehicleControllerProbe::ProcessContacts(
            *car, Report(r.other, {point}, Vector3(0, 0, -1), Vector3(0, 0, -10)), true);
        int calls = 0;
        bool hardDuringCall = false;
        // The listener writes to locals of this loop pass by reference, so it must be removed
        // before the pass ends.
        const int id = car->onImpact.AddListener([&] {
            ++calls;
            hardDuringCall = VehicleController::current->isHardImpact();
        });
        Simulate(0.3f);  // beyond the longest jittered interval
        VehicleControllerProbe::ProcessPendingImpacts(*car);
        car->onImpact.RemoveListener(id);
        EXPECT_EQ(calls, 1);
        // The row without an entry follows grass on purpose: a soft result that carried over would
        // show up here.
        EXPECT_EQ(hardDuringCall, r.hard);
        EXPECT_TRUE(car->isHardImpact());  // reset after the event
    }
}

TEST_F(CarContacts, ImpactsInOneIntervalGiveOneEventWithTheMeanOfTheReports) {
    Simulate(0.5f);
    CarBody()->setVelocity(Vector3(0, 0, 10));
    const Transform* t = car->transform();
    const Vector3 base = t->position();
    // Report A has two contacts (its mean counts once), report B one.
    VehicleControllerProbe::ProcessContacts(*car,
                                            Report(wall, {base + Vector3(-1, 0, 2), base + Vector3(1, 0, 2)},
                                                   Vector3(0, 0, -1), Vector3(0, 0, -10)),
                                            true);
    VehicleControllerProbe::ProcessContacts(
        *car, Report(wall, {base + Vector3(0, 1, 2)}, Vector3(0, 0, -1), Vector3(0, 0, -6)), true);
    // Two, although three contacts came in: a report adds one batch.
    EXPECT_EQ(VehicleControllerProbe::impactBatchCount(*car), 2);
    // Between events the read-outs are running sums.
    EXPECT_TRUE(car->localImpactPosition() == t->InverseTransformPoint(base + Vector3(0, 0, 2)) +
                                                  t->InverseTransformPoint(base + Vector3(0, 1, 2)));

    int calls = 0;
    Vector3 position, velocity;
    VehicleController* during = nullptr;
    car->onImpact.AddListener([&] {
        ++calls;
        during = VehicleController::current;
        // Copied inside the callback because the read-outs are back at zero once the event is
        // over.
        position = car->localImpactPosition();
        velocity = car->localImpactVelocity();
    });
    VehicleControllerProbe::ProcessPendingImpacts(*car);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(during, car);
    EXPECT_EQ(VehicleController::current, nullptr);
    EXPECT_TRUE(position == t->InverseTransformPoint(base + Vector3(0, 0.5f, 2)));
    // Converted as a direction, since a velocity must not pick up the car's position.
    EXPECT_TRUE(velocity == t->InverseTransformDirection(Vector3(0, 0, -8)));
    EXPECT_TRUE(car->localImpactPosition() == Vector3::zero());
    EXPECT_EQ(VehicleControllerProbe::impactBatchCount(*car), 0);

    // The next event waits at least 0.12 s (0.2 s - 40 %), at most 0.28 s.
    VehicleControllerProbe::ProcessContacts(*car, Report(wall, {base}, Vector3(0, 0, -1), Vector3(0, 0, -10)),
                                            true);
    Simulate(0.1f);
    // Only 0.1 s have passed since the event above, so this call must hold the report back without
    // dropping it. After 0.2 s more the total of 0.3 s exceeds the longest wait and the same
    // report fires.
    VehicleControllerProbe::ProcessPendingImpacts(*car);
    EXPECT_EQ(calls, 1);
    Simulate(0.2f);
    VehicleControllerProbe::ProcessPendingImpacts(*car);
    EXPECT_EQ(calls, 2);
}

TEST_F(CarContacts, ThrowingListenerLeavesTheImpactStateReset) {
    // Gets past the first impact interval; before that no event would fire and nothing would
    // throw.
    Simulate(0.5f);
    CarBody()->setVelocity(Vector3(0, 0, 10));
    VehicleControllerProbe::ProcessContacts(
        *car, Report(grass, {car->transform()->position()}, Vector3(0, 0, -1), Vector3(0, 0, -10)), true);
    car->onImpact.AddListener([] { throw std::runtime_error("listener failed"); });
    EXPECT_THROW(VehicleControllerProbe::ProcessPendingImpacts(*car), std::runtime_error);
    EXPECT_EQ(VehicleController::current, nullptr);
    EXPECT_EQ(VehicleControllerProbe::impactBatchCount(*car), 0);
    EXPECT_TRUE(car->localImpactPosition() == Vector3::zero());
    EXPECT_TRUE(car->localImpactVelocity() == Vector3::zero());
    EXPECT_TRUE(car->isHardImpact());
}

TEST_F(CarContacts, DragVelocityDecaysEachFrameWithoutDrag) {
    // At 0.05 s the velocity reaches its target of 2 in one call, while the position covers only
    // half the way, from 0 to 0.5. The weight of -1 makes the drag soft.
    VehicleControllerProbe::SmoothContactState(*car, Vector3(1, 0, 0), Vector3(0, 0, 2), -1,
                                               0.05f);  // lerp 1
    EXPECT_TRUE(car->localDragVelocity() == Vector3(0, 0, 2));
    EXPECT_TRUE(car->localDragPosition() == Vector3(0.5f, 0, 0));
    EXPECT_FALSE(car->isHardDrag());
    const float dt = 1.0f / 60.0f;
    // A zero velocity stands for no drag. The old 2 m/s shrinks by 10 * dt, a sixth, to about
    // 1.667, and the weight of 1 passed here must be ignored.
    VehicleControllerProbe::SmoothContactState(*car, Vector3::zero(), Vector3::zero(), 1, dt);
    EXPECT_NEAR(car->localDragVelocity().z, 2 * (1 - 10 * dt), 1e-5f);
    EXPECT_TRUE(car->localDragPosition() == Vector3(0.5f, 0, 0));  // position stays
    EXPECT_FALSE(car->isHardDrag());                               // weight stays
}

TEST_F(CarContacts, HardContactStampNeedsMoreThan4MetresPerSecond) {
    // Lets the clock run on so that a new stamp can be later than the old one.
    Simulate(0.5f);
    const float before = VehicleControllerProbe::lastHardContactTime(*car);
    // Exactly 4 m/s must not count; the limit is strict, and 4.01 is just past it.
    car->OnCollisionEnter(Report(wall, {car->transform()->position()}, Vector3(0, 0, -1), Vector3(0, 0, -4)));
    EXPECT_EQ(VehicleControllerProbe::lastHardContactTime(*car), before);
    car->OnCollisionEnter(
        Report(wall, {car->transform()->position()}, Vector3(0, 0, -1), Vector3(0, 0, -4.01f)));
    EXPECT_GT(VehicleControllerProbe::lastHardContactTime(*car), before);
}

}  // namespace
}  // namespace cartest
