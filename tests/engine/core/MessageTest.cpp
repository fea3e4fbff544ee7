// Named messages and timed invokes of registered operations.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

using MessageTest = CoreTest;

// Two receivers sit on one object, so a send that stopped at the first match would fail on b. The
// Tracer has no matching operation, and the empty log shows that this is no error as long as
// another component answers.
TEST_F(MessageTest, SendMessageCallsTheOperationOnEveryReceiverWithItsArgument) {
    struct Case {
        const char* method;
        MessageArg arg;
        std::function<bool(const Receiver&)> received;
    };
    // A case is a method name, the argument sent and a check of what the receiver stored. The
    // "Ping" case passes an empty argument for an operation that is expected to count one call.
    const Case cases[] = {
        {"TakeInt", 7, [](const Receiver& r) { return r.intValue == 7; }},
        {"TakeFloat", 2.5f, [](const Receiver& r) { return r.floatValue == 2.5f; }},
        {"TakeFloat", 3, [](const Receiver& r) { return r.floatValue == 3.0f; }},  // int feeds a float
        {"TakeString", std::string("hi"), [](const Receiver& r) { return r.stringValue == "hi"; }},
        {"TakeBool", true, [](const Receiver& r) { return r.boolValue; }},
        {"Ping", {}, [](const Receiver& r) { return r.pings == 1; }},
    };
    for (const Case& c : cases) {
        // The inner parentheses build a std::string first. Without them c.method + " " would add
        // two character pointers, which doesn't compile.
        SCOPED_TRACE(c.method + (" " + MessageArgText(c.arg)));
        auto* go = new GameObject("R");
        go->AddComponent<Tracer>();  // no such operations: skipped quietly
        auto* a = go->AddComponent<Receiver>();
        auto* b = go->AddComponent<Receiver>();
        go->SendMessage(c.method, c.arg);
        EXPECT_TRUE(c.received(*a));
        EXPECT_TRUE(c.received(*b));
        EXPECT_TRUE(logs.empty()) << logs.front().message;
        Object::DestroyImmediate(go);
    }
}

TEST_F(MessageTest, MissingReceiverIsAnErrorOnlyWhenRequired) {
    auto* go = new GameObject("R");
    go->AddComponent<Receiver>();
    // The third argument, false, makes a missing receiver acceptable. The next send leaves it out
    // and gets the default, which reports an error.
    go->SendMessage("Nope", {}, false);
    EXPECT_TRUE(logs.empty());
    go->SendMessage("Nope");
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_TRUE(HasLog("Nope", LogType::Error));
    // The total log count is checked as well as the error count, so a warning or plain message
    // from either send would also fail.
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(MessageTest, InactiveObjectReceivesNothing) {
    auto* go = new GameObject("R");
    auto* r = go->AddComponent<Receiver>();
    go->SetActive(false);
    // The receiver is marked as not required, so a quiet log is the expected result of reaching
    // nobody.
    go->SendMessage("Ping", {}, false);
    EXPECT_EQ(r->pings, 0);
    EXPECT_TRUE(logs.empty());
}

TEST_F(MessageTest, WrongArgumentKindIsReportedAndNothingChanges) {
    auto* go = new GameObject("R");
    auto* r = go->AddComponent<Receiver>();
    go->SendMessage("TakeInt", std::string("seven"));
    EXPECT_EQ(r->intValue, 0);
    // The report may be an error or an exception, so both kinds are added up and the sum must be
    // exactly one.
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 1);
}

class InvokeTest : public CoreTest {
protected:
    // The base set-up runs first, and the longer frame and the host are then put on top of what it
    // prepared.
    void SetUp() override {
        CoreTest::SetUp();
        frameDt = 0.25f;  // exact in binary: due times land on frame boundaries
        host = (new GameObject("H"))->AddComponent<Host>();
    }
    Host* host = nullptr;
};

TEST_F(InvokeTest, InvokeFiresOnceAfterItsDelayOfGameTime) {
    host->Invoke("Ping", 1.0f);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    // Three frames of 0.25 s reach 0.75 s, short of the delay. The fourth reaches exactly 1.0 s,
    // so the recorded time can be compared for equality.
    Step(3);
    EXPECT_TRUE(host->pingTimes.empty());
    Step();
    EXPECT_EQ(host->pingTimes, std::vector<float>{1.0f});
    Step(8);
    EXPECT_EQ(host->pingTimes.size(), 1u);
    EXPECT_FALSE(host->IsInvoking("Ping"));
}

TEST_F(InvokeTest, InvokeWaitsWhileTimeScaleIsZero) {
    Time::SetTimeScale(0);
    host->Invoke("Ping", 1.0f);
    // Twenty frames are 5 s of frame time but no game time at scale 0. The full 1 s delay is still
    // left afterwards, and four frames of 0.25 s use it up.
    Step(20);
    EXPECT_TRUE(host->pingTimes.empty());
    Time::SetTimeScale(1);
    Step(4);
    EXPECT_EQ(host->pingTimes.size(), 1u);
}

TEST_F(InvokeTest, InvokeRepeatingFiresAtOnceThenEveryInterval) {
    // The next due time is counted from the last due time and not from the frame that served it.
    // Counting from 0.25 s would give calls at 1.25 and 2.25 s in place of 1 and 2 s.
    host->InvokeRepeating("Ping", 0.0f, 1.0f);
    Step(8);
    // Due at 0, 1 and 2 s; the first is served by the first frame (game time 0.25 s by then).
    EXPECT_EQ(host->pingTimes, (std::vector<float>{0.25f, 1.0f, 2.0f}));
}

TEST_F(InvokeTest, CancelInvokeStopsFurtherCalls) {
    host->InvokeRepeating("Ping", 0.0f, 0.5f);
    // A single call of the same name waits beside the repeating one, so cancelling by name has to
    // remove both.
    host->Invoke("Ping", 10.0f);
    // The repeating call is due at 0 and 0.5 s. The frames at 0.25 and 0.5 s serve one each, which
    // gives two calls.
    Step(2);
    ASSERT_EQ(host->pingTimes.size(), 2u);
    host->CancelInvoke("Ping");
    EXPECT_FALSE(host->IsInvoking("Ping"));
    // Fifty frames in total reach 12.5 s, past the 10 s at which the single call would have fired.
    Step(48);
    EXPECT_EQ(host->pingTimes.size(), 2u);

    host->InvokeRepeating("Ping", 0.0f, 0.5f);
    Step();
    // Without a name the cancel covers whatever the component has pending. One more call was made
    // before it, so the count stays at 3 through another 2 s.
    host->CancelInvoke();
    Step(8);
    EXPECT_EQ(host->pingTimes.size(), 3u);
}

TEST_F(InvokeTest, InvokeOfAnUnknownOperationLogsOneError) {
    host->Invoke("Nope", 0.5f);
    // The repeating invoke would come due again in nearly every one of the eight frames. A total
    // of two errors means that a failed lookup also ends the repetition.
    host->InvokeRepeating("AlsoNope", 0.0f, 0.25f);
    Step(8);
    EXPECT_EQ(CountLogs(LogType::Error), 2);
    EXPECT_TRUE(HasLog("Nope", LogType::Error));
    EXPECT_TRUE(HasLog("AlsoNope", LogType::Error));
}

TEST_F(InvokeTest, InvokeDiesWithItsComponent) {
    host->Invoke("Ping", 0.5f);
    // The invoke is still pending when its owner goes. Four frames pass its due time of 0.5 s, and
    // it has to vanish without an error about the missing owner.
    Object::DestroyImmediate(host->gameObject());
    Step(4);
    EXPECT_TRUE(logs.empty());
}

// An invoked operation that loads a scene at once (SceneManager::LoadSceneNow).
class SceneSwitcher : public Behaviour {
public:
    void SwitchNow() { SceneManager::LoadSceneNow("Empty"); }
    // Invoke finds an operation by its name, so SwitchNow must be listed here to be callable.
    static void Reflect(TypeBuilder<SceneSwitcher>& t) { t.Op("SwitchNow", &SceneSwitcher::SwitchNow); }
};

TEST_F(InvokeTest, InvokedOperationMayReplaceTheSceneAtOnce) {
    TypeRegistry::Get().Register<SceneSwitcher>("SceneSwitcher");
    SceneManager::RegisterSceneText("Empty", "{}");
    // Three invokes come due in the same frame, and the middle one replaces the scene while the
    // due calls are being worked through. The last belongs to a host of the old scene, so the
    // scheduler must cope with owners that disappear in the middle of its pass.
    host->Invoke("Ping", 0.0f);
    (new GameObject("Switcher"))->AddComponent<SceneSwitcher>()->Invoke("SwitchNow", 0.0f);
    host->Invoke("Ping", 0.0f);
    Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Empty");
    EXPECT_EQ(GameObject::Find("H"), nullptr);
}

}  // namespace
}  // namespace coretest
