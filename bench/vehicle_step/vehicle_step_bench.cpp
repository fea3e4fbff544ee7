// Cost of a car per physics step: our WheelCollider car vs Bullet's btRaycastVehicle vs the same
// bodies with no vehicle, in one Bullet world (through the engine's PhysicsSystem), on a flat
// 2-triangle mesh ("plane") and on a grid mesh of 3.3 m cells ("mesh": 180,000 triangles over
// 1 km square, the ground growing with the fleet), N = 1, 10, 100, 1000 cars 80 m apart, each
// driving with a constant drive and light steering.
//
//   WheelCar   4 WheelColliders: suspension, tyres, spin; their rays skip the own body, and on
//              static meshes one query per car finds the ground for all four
//   BulletCar  btRaycastVehicle (stiffness 20 per kg, dampers 2.3 / 4.4 per kg, friction slip
//              1000, roll influence 0.1); its ray caster is Bullet's default one except that
//              static ground counts (it does not skip the own chassis)
//   Bodies     the same chassis bodies floating awake at 8 m/s, no gravity: the world without cars
//   Bike       a motorbike with its controller (BikeControl: 2 WheelColliders, gearbox, rpm model,
//              suspension axles, upright keeping every frame), 250 kg, box 0.4 x 0.5 x 1.4 m,
//              wheels at (0, -0.6, +-0.7), ridden through its touch inputs: throttle 1, steer 0.1,
//              drag 0.3 /s (about 8 m/s in circles). Its figure is the whole bike: the controller's
//              frame and physics-step work plus its wheels (compare with WheelCar, a car's wheels
//              alone, and subtract Bodies for the bare body)
// Both cars: 1200 kg box 2 x 1 x 4 m, wheels at (+-0.9, -0.6, +-1.4), radius 0.35, travel 0.3,
// 1000 N of drive on each rear wheel, 0.1 rad of steer, drag 0.2 /s (about 8 m/s in circles).
//   Ray        one bare ray test down onto the ground: the engine query and Bullet's own
//
// Counter "per_car" is seconds per car per step (the world's whole step, frame loop included);
// "vehicle cost" = car - bodies, printed in a table at the end with the ratio WheelCar / BulletCar.
// Before timing, every car must drive: upright, all four wheels on the ground, moving, the
// chassis clear of the ground (a case that fails this is reported as an error, not timed).
//
// Noise: wall-clock figures spread between runs; run with
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// and compare side by side.
// Instructions, the noise-free figure: under callgrind each case runs VEHICLE_BENCH_STEPS (default
// 200) counted steps once, after its warm-up and check, and collects only those, dumped as one
// profile per case named "<case> steps=<n> cars=<n>" (Google Benchmark's own loop runs 1 step
// there and is not collected). bench/vehicle_step/instructions runs it and prints instructions
// per car per step:
//   valgrind --tool=callgrind --collect-atstart=no ./bench_vehicle_step --benchmark_filter=<case>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#define RUNNING_ON_VALGRIND 0
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/motorbike/BikeControl.h"
#include "game/vehicles/motorbike/BikeTypes.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;                     // s
constexpr float kSpacing = 80.0f;                  // m between cars (a car circles in ~60 m)
constexpr float kGroundSize = 1000.0f;             // m, square, at least: it grows to hold every car
constexpr float kMeshCell = kGroundSize / 300.0f;  // m: 180,000 triangles on the smallest ground
constexpr int kWarmupSteps = 150;                  // 3 s: cars settle and drive off

// The chassis and wheels of every car.
constexpr float kMass = 1200.0f;               // kg
const Vector3 kChassisSize(2.0f, 1.0f, 4.0f);  // m
constexpr float kWheelRadius = 0.35f;          // m
constexpr float kRestLength = 0.3f;            // m
constexpr float kDriveForce = 1000.0f;         // N per rear wheel
constexpr float kSteer = 0.1f;                 // rad, front wheels
constexpr float kDrag = 0.2f;                  // 1/s: holds the speed near 8 m/s
const std::array<Vector3, 4> kWheelPoints = {Vector3(-0.9f, -0.6f, 1.4f), Vector3(0.9f, -0.6f, 1.4f),
                                             Vector3(-0.9f, -0.6f, -1.4f), Vector3(0.9f, -0.6f, -1.4f)};

enum class Ground { Plane, Mesh };
enum class Variant { WheelCar, BulletCar, Bodies, Bike };

const char* Name(Ground g) { return g == Ground::Plane ? "plane" : "mesh"; }
const char* Name(Variant v) {
    switch (v) {
        case Variant::WheelCar: return "WheelCar";
        case Variant::BulletCar: return "BulletCar";
        case Variant::Bike: return "Bike";
        default: return "Bodies";
    }
}

// btDefaultVehicleRaycaster, except that static ground counts: Bullet's own only accepts hits on
// rigid bodies, and the engine's static colliders are plain collision objects. Like Bullet's,
// its ray also tests the car's own chassis.
class GroundRaycaster : public btVehicleRaycaster {
public:
    explicit GroundRaycaster(btCollisionWorld* world) : world_(world) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world_->rayTest(from, to, cb);
        if (!cb.hasHit() || !cb.m_collisionObject->hasContactResponse()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    btCollisionWorld* world_;
};

// One world with its ground and cars; only one exists at a time (one World, one PhysicsSystem).
struct Scene {
    std::unique_ptr<World> world;
    std::vector<Rigidbody*> bodies;
    std::vector<std::array<WheelCollider*, 4>> wheels;
    std::vector<game::BikeControl*> bikes;
    std::unique_ptr<GroundRaycaster> raycaster;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    btRaycastVehicle::btVehicleTuning tuning;

    Scene(Ground ground, Variant variant, int cars) {
        Log::SetEcho(Log::Echo::ErrorsOnly);
        RegisterWheelColliderType();
        game::RegisterMotorbikeTypes();
        world = std::make_unique<World>();
        // The clocks belong to the world: set the step once it exists (and is current).
        Time::SetFixedDeltaTime(kStep);
        PhysicsSystem& physics = world->AddSystem(std::make_unique<PhysicsSystem>());

        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cars))));
        const float size = std::max(kGroundSize, static_cast<float>(side + 2) * kSpacing);
        auto* g = new GameObject("Ground");
        g->AddComponent<MeshCollider>()->SetGrid(
            Vector2(size, size),
            ground == Ground::Plane ? 1 : static_cast<int>(std::lround(size / kMeshCell)));

        if (variant == Variant::BulletCar)
            raycaster = std::make_unique<GroundRaycaster>(physics.bulletWorld());
        for (int i = 0; i < cars; ++i) {
            const float x = (static_cast<float>(i % side) - 0.5f * static_cast<float>(side - 1)) * kSpacing;
            const float z = (static_cast<float>(i / side) - 0.5f * static_cast<float>(side - 1)) * kSpacing;
            const float y = variant == Variant::Bodies ? 5.0f : 1.15f;
            if (variant == Variant::Bike) {
                AddBike(x, z);
                continue;
            }
            auto* car = new GameObject("Car" + std::to_string(i));
            car->transform()->setPosition(Vector3(x, y, z));
            auto* rb = car->AddComponent<Rigidbody>();
            rb->setMass(kMass);
            rb->setDrag(kDrag);
            rb->setUseGravity(variant != Variant::Bodies);
            car->AddComponent<BoxCollider>()->setSize(kChassisSize);
            bodies.push_back(rb);
            if (variant == Variant::Bodies) {
                // Awake and moving like a car, so that the world integrates them as it would cars.
                rb->bulletBody()->setActivationState(DISABLE_DEACTIVATION);
                rb->setDrag(0.0f);
                rb->setVelocity(Vector3(0.0f, 0.0f, 8.0f));
            }
            if (variant == Variant::WheelCar) AddWheelColliders(car);
            if (variant == Variant::BulletCar) AddRaycastVehicle(physics, rb);
        }
    }
    ~Scene() {
        if (!vehicles.empty())
            for (auto& v : vehicles) PhysicsSystem::current()->bulletWorld()->removeAction(v.get());
        vehicles.clear();
        world->Clear();
        world.reset();
    }

    void AddWheelColliders(GameObject* car) {
        std::array<WheelCollider*, 4> set{};
        for (int w = 0; w < 4; ++w) {
            auto* go = new GameObject("Wheel" + std::to_string(w));
            go->transform()->SetParent(car->transform(), false);
            go->transform()->setLocalPosition(kWheelPoints[static_cast<std::size_t>(w)]);
            auto* wc = go->AddComponent<WheelCollider>();
            wc->radius = kWheelRadius;
            wc->suspensionDistance = kRestLength;
            // Bullet's car: 20 per kg of chassis, dampers 2.3 / 4.4 per kg; it rests 0.12 m in.
            wc->suspensionSpring = JointSpring{20.0f * kMass, 3.35f * kMass, 0.4f};
            if (w >= 2) wc->motorTorque = kDriveForce * kWheelRadius;
            else wc->steerAngle = kSteer * Mathf::Rad2Deg;
            set[static_cast<std::size_t>(w)] = wc;
        }
        wheels.push_back(set);
    }

    // Made inactive so that the controller finds its links filled when it wakes.
    void AddBike(float x, float z) {
        auto* bike = new GameObject("Bike" + std::to_string(bikes.size()));
        bike->SetActive(false);
        bike->transform()->setPosition(Vector3(x, 1.0f, z));
        auto* rb = bike->AddComponent<Rigidbody>();
        rb->setMass(250.0f);
        rb->setDrag(0.3f);
        auto* box = bike->AddComponent<BoxCollider>();
        box->setSize(Vector3(0.4f, 0.5f, 1.4f));
        box->setCenter(Vector3(0.0f, -0.2f, 0.0f));
        auto child = [&](const char* name, Transform* parent, const Vector3& at) {
            auto* go = new GameObject(name);
            go->transform()->SetParent(parent, false);
            go->transform()->setLocalPosition(at);
            return go->transform();
        };
        auto* control = bike->AddComponent<game::BikeControl>();
        game::ConnectWheel& links = control->bikeWheels.wheels;
        links.AxleFront = child("AxleFront", bike->transform(), Vector3(0.0f, -0.6f, 0.7f));
        links.AxleBack = child("AxleBack", bike->transform(), Vector3(0.0f, -0.6f, -0.7f));
        links.wheelFront = child("WheelFront", links.AxleFront.get(), Vector3::zero());
        links.wheelBack = child("WheelBack", links.AxleBack.get(), Vector3::zero());
        control->bikeWheels.setting.Weight = 20.0f;
        control->bikeSetting.MainBody = child("MainBody", bike->transform(), Vector3::zero());
        control->controlMode = game::ControlMode::touch;
        control->activeControl = true;
        control->accelFwd = 1.0f;
        control->steerAmount = 0.1f;
        bike->SetActive(true);
        bodies.push_back(rb);
        bikes.push_back(control);
    }

    void AddRaycastVehicle(PhysicsSystem& physics, Rigidbody* rb) {
        tuning.m_suspensionStiffness = 20.0f;
        tuning.m_suspensionDamping = 2.3f;
        tuning.m_suspensionCompression = 4.4f;
        tuning.m_frictionSlip = 1000.0f;
        btRigidBody* chassis = rb->bulletBody();
        chassis->setActivationState(DISABLE_DEACTIVATION);
        auto vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        for (int w = 0; w < 4; ++w) {
            const Vector3& p = kWheelPoints[static_cast<std::size_t>(w)];
            btWheelInfo& info =
                vehicle->addWheel(btVector3(p.x, p.y, p.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                  kRestLength, kWheelRadius, tuning, w < 2);
            info.m_rollInfluence = 0.1f;
        }
        vehicle->applyEngineForce(kDriveForce, 2);
        vehicle->applyEngineForce(kDriveForce, 3);
        // With this axle direction a positive value turns right, like the wheel-collider car.
        vehicle->setSteeringValue(kSteer, 0);
        vehicle->setSteeringValue(kSteer, 1);
        physics.bulletWorld()->addAction(vehicle.get());
        vehicles.push_back(std::move(vehicle));
    }

    void Step(int steps) {
        for (int i = 0; i < steps; ++i) world->Step(kStep);
    }

    /// Empty when every car drives as it should; otherwise what is wrong with the first bad car.
    std::string CheckDriving(Variant variant) const {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const Rigidbody* rb = bodies[i];
            const Transform* t = rb->transform();
            const std::string car = "car " + std::to_string(i) + ": ";
            if (variant == Variant::Bodies) {
                if (std::abs(rb->position().y - 5.0f) > 0.01f || rb->IsSleeping())
                    return car + "the floating body fell or sleeps";
                continue;
            }
            if (t->up().y < 0.95f) return car + "not upright";
            if (variant == Variant::Bike) {
                if (rb->velocity().magnitude() < 2.0f) return car + "not moving";
                if (t->position().y - 0.45f < 0.1f) return car + "body on the ground";
                for (const auto& w : bikes[i]->wheelComponents())
                    if (!w.collider->isGrounded()) return car + "a wheel in the air";
                continue;
            }
            if (rb->velocity().magnitude() < 2.0f) return car + "not moving";
            // The chassis bottom, 0.5 m below the centre, must stay clear of the ground.
            if (t->position().y - 0.5f < 0.1f) return car + "chassis on the ground";
            for (int w = 0; w < 4; ++w) {
                const bool grounded = variant == Variant::WheelCar
                                          ? wheels[i][static_cast<std::size_t>(w)]->isGrounded()
                                          : vehicles[i]->getWheelInfo(w).m_raycastInfo.m_isInContact;
                if (!grounded) return car + "wheel " + std::to_string(w) + " in the air";
            }
        }
        return {};
    }
};

// Per-case medians for the closing table.
std::map<std::string, std::vector<double>>& Samples() {
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}
std::string Key(Ground g, int cars, const char* what) {
    return std::string(Name(g)) + "/" + std::to_string(cars) + "/" + what;
}

// Steps (rays for BareRay: x 10) collected per case under callgrind.
int CountedSteps() {
    const char* s = std::getenv("VEHICLE_BENCH_STEPS");
    return s ? std::max(1, std::atoi(s)) : 200;
}

// Runs `steps` calls of `step` inside callgrind's collection, once per case and process, and
// dumps them as a profile of their own; nothing outside callgrind.
template <typename Fn>
void CountInstructions(const std::string& name, int steps, int cars, Fn step) {
    static std::set<std::string> done;
    if (!RUNNING_ON_VALGRIND || !done.insert(name).second) return;
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < steps; ++i) step();
    CALLGRIND_TOGGLE_COLLECT;
    const std::string label = name + " steps=" + std::to_string(steps) + " cars=" + std::to_string(cars);
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    std::printf("counted: %s\n", label.c_str());
}

void BM_VehicleStep(benchmark::State& state, Ground ground, Variant variant) {
    const int cars = static_cast<int>(state.range(0));
    Scene scene(ground, variant, cars);
    scene.Step(kWarmupSteps);
    if (std::string problem = scene.CheckDriving(variant); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const std::string name =
        std::string("VehicleStep/") + Name(ground) + "/" + Name(variant) + "/" + std::to_string(cars);
    CountInstructions(name, CountedSteps(), cars, [&] { scene.world->Step(kStep); });
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.world->Step(kStep);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (std::string problem = scene.CheckDriving(variant); !problem.empty()) {
        state.SkipWithError(("after timing, " + problem).c_str());
        return;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["per_car"] =
        benchmark::Counter(static_cast<double>(cars),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (steps >= 20) Samples()[Key(ground, cars, Name(variant))].push_back(seconds / steps / cars);
}

// One ray straight down onto the ground from 0.4 m above it, 0.65 m long (a wheel's ray), at
// points spread over the ground, with the 100 floating bodies of the Bodies case in the world.
void BM_BareRay(benchmark::State& state, Ground ground, bool engineQuery) {
    Scene scene(ground, Variant::Bodies, 100);
    PhysicsSystem& physics = *PhysicsSystem::current();
    btCollisionWorld* bt = physics.bulletWorld();
    int i = 0, hits = 0;
    auto cast = [&] {
        const float x = 37.0f * static_cast<float>(i % 23) - 400.0f,
                    z = 29.0f * static_cast<float>(i % 29) - 400.0f;
        ++i;
        if (engineQuery) {
            RaycastHit hit;
            hits += physics.Raycast(Ray(Vector3(x, 0.4f, z), Vector3::down()), 0.65f, QueryFilter{}, hit);
        } else {
            const btVector3 from(x, 0.4f, z), to(x, -0.25f, z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            bt->rayTest(from, to, cb);
            hits += cb.hasHit();
        }
    };
    CountInstructions(
        std::string("BareRay/") + Name(ground) + (engineQuery ? "/PhysicsRaycast" : "/BulletRayTest"),
        10 * CountedSteps(), 1, cast);
    for (auto _ : state) cast();
    if (hits != i) state.SkipWithError("a ray missed the ground");
}

void Register() {
    // Under callgrind the counted steps are the figure: Google Benchmark's loop is cut to one.
    const bool counting = RUNNING_ON_VALGRIND;
    for (Ground g : {Ground::Plane, Ground::Mesh}) {
        for (Variant v : {Variant::WheelCar, Variant::BulletCar, Variant::Bodies, Variant::Bike}) {
            auto* b = benchmark::RegisterBenchmark(
                (std::string("VehicleStep/") + Name(g) + "/" + Name(v)).c_str(), BM_VehicleStep, g, v);
            b->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
            if (counting) b->Iterations(1);
        }
        for (bool engineQuery : {true, false}) {
            auto* b = benchmark::RegisterBenchmark(
                (std::string("BareRay/") + Name(g) + (engineQuery ? "/PhysicsRaycast" : "/BulletRayTest"))
                    .c_str(),
                BM_BareRay, g, engineQuery);
            b->Unit(benchmark::kNanosecond);
            if (counting) b->Iterations(1);
        }
    }
}

double Median(std::vector<double> v) {
    if (v.empty()) return std::nan("");
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void PrintSummary() {
    if (Samples().empty()) return;
    std::printf("\nVehicle cost per car per step (median of runs, us): car step - bodies step\n");
    std::printf("%-6s %5s %10s %10s %10s %10s %12s %12s %8s\n", "ground", "cars", "WheelCar", "BulletCar",
                "Bodies", "Bike", "vehicle(W)", "vehicle(B)", "W/B");
    for (Ground g : {Ground::Plane, Ground::Mesh}) {
        for (int cars : {1, 10, 100, 1000}) {
            const double w = Median(Samples()[Key(g, cars, "WheelCar")]) * 1e6;
            const double b = Median(Samples()[Key(g, cars, "BulletCar")]) * 1e6;
            const double c = Median(Samples()[Key(g, cars, "Bodies")]) * 1e6;
            const double m = Median(Samples()[Key(g, cars, "Bike")]) * 1e6;
            std::printf("%-6s %5d %10.2f %10.2f %10.2f %10.2f %12.2f %12.2f %8.2f\n", Name(g), cars, w, b, c,
                        m, w - c, b - c, (w - c) / (b - c));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
