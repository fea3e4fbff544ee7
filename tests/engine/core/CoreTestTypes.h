#pragma once
// Small components and the fixture shared by the engine-core tests.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector.h"
#include "tests/support/HeadlessFixture.h"

namespace engine {
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace coretest {

/// Records each lifecycle callback into CallRecorder::Global() as "<object>.<Callback>", then
/// hands it to `hook` (cleared by CoreTest around every test) for per-test behaviour. An
/// exception thrown by the hook leaves the callback, as a faulty game component would.
class Tracer : public engine::Behaviour {
public:
    using Hook = std::function<void(Tracer& self, std::string_view callback)>;
    static inline Hook hook;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(std::string_view callback);
};

/// Tracers with a per-type execution order (lower runs first).
template <int Order>
class OrderedTracer : public Tracer {
public:
    static void Reflect(engine::TypeBuilder<OrderedTracer>& t) { t.ExecutionOrder(Order); }
};
using EarlyTracer = OrderedTracer<-10>;
using LateTracer = OrderedTracer<10>;

/// Owns routines and invokes in tests; no callbacks of its own.
class Host : public engine::Behaviour {
public:
    int count = 0;
    bool flag = false;
    std::vector<float> pingTimes;  ///< Time::time() at each Ping
    void Ping() { pingTimes.push_back(engine::Time::time()); }
    static void Reflect(engine::TypeBuilder<Host>& t) { t.Op("Ping", &Host::Ping); }
};

/// Receives messages of every argument kind.
class Receiver : public engine::Behaviour {
public:
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool boolValue = false;
    int pings = 0;
    void TakeInt(int v) { intValue = v; }
    void TakeFloat(float v) { floatValue = v; }
    void TakeString(const std::string& v) { stringValue = v; }
    void TakeBool(bool v) { boolValue = v; }
    void Ping() { ++pings; }
    static void Reflect(engine::TypeBuilder<Receiver>& t) {
        t.Op("TakeInt", &Receiver::TakeInt)
            .Op("TakeFloat", &Receiver::TakeFloat)
            .Op("TakeString", &Receiver::TakeString)
            .Op("TakeBool", &Receiver::TakeBool)
            .Op("Ping", &Receiver::Ping);
    }
};

/// Registered settings of several kinds plus run-time state that is not a setting.
class Tuned : public engine::Behaviour {
public:
    float speed = 1;                          ///< m/s
    engine::Vector3 offset;                   ///< m
    std::vector<float> gears;                 ///< ratios
    engine::Ref<engine::Transform> inside;    ///< meant to point into the own tree
    engine::Ref<engine::GameObject> outside;  ///< meant to point elsewhere
    int hits = 0;                             // run-time only
    float speedAtAwake = -1;                  // run-time only: what Awake saw

    void Awake() override { speedAtAwake = speed; }
    static void Reflect(engine::TypeBuilder<Tuned>& t) {
        t.Field("speed", &Tuned::speed)
            .Field("offset", &Tuned::offset)
            .Field("gears", &Tuned::gears)
            .Field("inside", &Tuned::inside)
            .Field("outside", &Tuned::outside);
    }
};

/// Registers the types above once per process.
void RegisterCoreTestTypes();

/// Records `label` into the global call recorder (for routines).
void Note(std::string label);

/// A coroutine-frame local that records "<label>.freed" when the routine's frame goes away.
struct FrameSentinel {
    std::string label;
    ~FrameSentinel() { Note(label + ".freed"); }
};

class CoreTest : public testsupport::HeadlessFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The records without the per-frame callbacks (FixedUpdate, Update, LateUpdate).
    std::string Lifecycle() const;
};

inline testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << testing::PrintToString(a) << " is not within " << tol << " of " << testing::PrintToString(b);
}

}  // namespace coretest
