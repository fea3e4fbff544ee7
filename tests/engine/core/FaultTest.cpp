// A fault in one callback is logged as an exception record naming the component, the callback
// and the object, and the frame goes on with the next callback.
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

using FaultTest = CoreTest;

TEST_F(FaultTest, ExceptionInACallbackIsLoggedAndTheNextComponentStillRuns) {
    for (const char* callback : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}) {
        SCOPED_TRACE(callback);
        world.reset();
        world = std::make_unique<World>();
        ClearLogs();
        calls().Clear();
        const std::string which = callback;
        Tracer::hook = [which](Tracer& self, std::string_view cb) {
            if (self.name() == "Bad" && cb == which) throw std::runtime_error("boom in " + which);
        };
        (new GameObject("Bad"))->AddComponent<Tracer>();
        (new GameObject("Good"))->AddComponent<Tracer>();
        Step(2);

        ASSERT_GE(CountLogs(LogType::Exception), 1);
        const auto& r = logs[0];
        EXPECT_EQ(r.type, LogType::Exception);
        EXPECT_EQ(r.message, "boom in " + which);
        EXPECT_NE(r.stackTrace.find("Tracer." + which + "()"), std::string::npos) << r.stackTrace;
        EXPECT_NE(r.stackTrace.find("'Bad'"), std::string::npos) << r.stackTrace;
        // The good component ran the same callback; a faulty per-frame callback is called
        // again next frame (one bad frame does not switch a component off).
        EXPECT_TRUE(calls().Contains("Good." + which));
        EXPECT_EQ(calls().Count("Good.Update"), 2);
        if (which.find("Update") != std::string::npos) {
            EXPECT_EQ(calls().Count("Bad." + which), 2);
        }
    }
}

TEST_F(FaultTest, ExceptionInOnDisableOrOnDestroyStillDestroysTheObject) {
    for (const char* callback : {"OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(callback);
        ClearLogs();
        const std::string which = callback;
        Tracer::hook = [which](Tracer&, std::string_view cb) {
            if (cb == which) throw std::runtime_error("boom");
        };
        auto* parent = new GameObject("Bad");
        parent->AddComponent<Tracer>();
        auto* child = new GameObject("Child");
        child->transform()->SetParent(parent->transform());
        Ref<GameObject> parentRef(parent), childRef(child);
        Object::Destroy(parent);
        Step();
        EXPECT_EQ(parentRef, nullptr);
        EXPECT_EQ(childRef, nullptr);
        EXPECT_EQ(CountLogs(LogType::Exception), 1);
        Tracer::hook = nullptr;
    }
}

}  // namespace
}  // namespace coretest
