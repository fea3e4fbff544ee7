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
        // The old world is destroyed before the new one is built; assigning alone would construct
        // the second while the first still existed. Logs and calls are cleared afterwards, so
        // nothing recorded during the teardown counts.
        world.reset();
        world = std::make_unique<World>();
        ClearLogs();
        calls().Clear();
        const std::string which = callback;
        // The name is captured by copy because the hook outlives this pass of the loop and its
        // locals.
        Tracer::hook = [which](Tracer& self, std::string_view cb) {
            if (self.name() == "Bad" && cb == which) throw std::runtime_error("boom in " + which);
        };
        (new GameObject("Bad"))->AddComponent<Tracer>();
        (new GameObject("Good"))->AddComponent<Tracer>();
        // Awake and OnEnable have already thrown inside AddComponent by now, and the exception did
        // not reach this code. The two frames cover Start and the per-frame callbacks.
        Step(2);

        // A lower bound, since Awake faults once but Update faults in both frames. It also stops
        // the test before logs[0] is read from an empty list.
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
        // Matches FixedUpdate, Update and LateUpdate. The other three names run once per
        // component, so a count of 2 would not hold for them.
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
        // No check of the object's name is needed: the parent carries the sole Tracer of this
        // test, so one pass gives exactly one record.
        Tracer::hook = [which](Tracer&, std::string_view cb) {
            if (cb == which) throw std::runtime_error("boom");
        };
        auto* parent = new GameObject("Bad");
        parent->AddComponent<Tracer>();
        auto* child = new GameObject("Child");
        child->transform()->SetParent(parent->transform());
        // The raw pointers dangle once the objects are gone. A Ref to a destroyed object compares
        // equal to nullptr, so it can still be tested after the step.
        Ref<GameObject> parentRef(parent), childRef(child);
        Object::Destroy(parent);
        Step();
        EXPECT_EQ(parentRef, nullptr);
        EXPECT_EQ(childRef, nullptr);
        EXPECT_EQ(CountLogs(LogType::Exception), 1);
        // Dropped at the end of the pass so that no later teardown runs into a hook that still
        // throws.
        Tracer::hook = nullptr;
    }
}

// Every line of a stack trace ends in a line feed.
bool LinesEndInLineFeeds(const std::string& trace) { return !trace.empty() && trace.back() == '\n'; }

TEST_F(FaultTest, AGameExceptionsTraceNamesTheCallbackAndSaysThereIsNoNativeTrace) {
    Tracer::hook = [](Tracer& self, std::string_view cb) {
        if (cb == "Update") throw std::runtime_error("boom " + self.name());
    };
    auto* parent = new GameObject("Level1");
    auto* door = new GameObject("Door");
    door->transform()->SetParent(parent->transform());
    door->AddComponent<Tracer>();
    Step();
    ASSERT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_EQ(logs[0].message, "boom Door");
    // The whole text is compared. The object is given by its path, Level1/Door, while the message
    // holds the bare name because the hook built it from name().
    EXPECT_EQ(logs[0].stackTrace, "at Tracer.Update() on 'Level1/Door' (engine callback; no native trace)\n");
}

TEST_F(FaultTest, ADeadRefsTraceIsTheNativeCallChainThenTheCallbackAndTypeNamesAreReadable) {
    Ref<GameObject> target(new GameObject("Target"));
    // The object dies at once but the Ref stays, so the access in the hook raises
    // MissingReferenceException instead of reading a dead object.
    Object::DestroyImmediate(target.get());
    Tracer::hook = [&](Tracer& self, std::string_view cb) {
        // The result is discarded; going through the Ref is what causes the fault.
        if (self.name() == "User" && cb == "Update") (void)target->name();
    };
    (new GameObject("User"))->AddComponent<Tracer>();
    Step();
    ASSERT_EQ(CountLogs(LogType::Exception), 1);
    const auto& r = logs[0];
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // message may go on after this prefix.
    EXPECT_EQ(r.message.rfind(
                  "MissingReferenceException: The object of type 'engine::GameObject' has been destroyed", 0),
              0u)
        << r.message;
    EXPECT_TRUE(LinesEndInLineFeeds(r.stackTrace)) << r.stackTrace;
    // Native frames come first (the frame loop's phase among them), the engine's line last.
    EXPECT_NE(r.stackTrace.find("engine::World::RunPhase"), std::string::npos) << r.stackTrace;
    const std::string last = "at Tracer.Update() on 'User' (engine callback)\n";
    // Proves that something precedes the engine's line, and keeps the unsigned subtraction in the
    // next check from wrapping around.
    ASSERT_GT(r.stackTrace.size(), last.size());
    EXPECT_EQ(r.stackTrace.substr(r.stackTrace.size() - last.size()), last) << r.stackTrace;
}

// Stands for a component type without a registered name, so the record has to take its name from
// the C++ type. Its Update throws in each frame.
class Unregistered : public Behaviour {
public:
    void Update() override { throw std::runtime_error("unregistered fault"); }
};

TEST_F(FaultTest, AnUnregisteredTypeIsNamedReadablyInTheRecord) {
    (new GameObject("U"))->AddComponent<Unregistered>();
    Step();
    ASSERT_EQ(CountLogs(LogType::Exception), 1);
    // The name comes with its namespaces, including the anonymous one, whereas a registered type
    // such as Tracer appears in a trace by its short name.
    EXPECT_NE(logs[0].stackTrace.find("coretest::(anonymous namespace)::Unregistered.Update() on 'U'"),
              std::string::npos)
        << logs[0].stackTrace;
}

}  // namespace
}  // namespace coretest
