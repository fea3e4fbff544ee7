// Event<>: handlers run over a snapshot, so handlers may change the list while it is raised.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace coretest {
namespace {

using engine::Event;

// Both handlers write to one list, so each entry shows the arguments received and its place in the
// call order: Invoke(1, "x") gives "a1x" from the handler added first, then "b1x".
TEST(EventTest, PassesArgumentsToEveryHandlerInOrder) {
    Event<int, const std::string&> e;
    std::vector<std::string> got;
    e.Add([&](int n, const std::string& s) { got.push_back("a" + std::to_string(n) + s); });
    e.Add([&](int n, const std::string& s) { got.push_back("b" + std::to_string(n) + s); });
    e.Invoke(1, "x");
    EXPECT_EQ(got, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(EventTest, HandlerRemovingItselfRunsOnceAndTheOthersStillRun) {
    Event<> e;
    std::vector<std::string> got;
    int self = 0;
    e.Add([&] { got.push_back("first"); });
    // The handle exists only once Add has returned, so the lambda captures self by reference and
    // reads it when the event is raised.
    self = e.Add([&] {
        got.push_back("once");
        e.Remove(self);
    });
    e.Add([&] { got.push_back("last"); });
    e.Invoke();
    e.Invoke();
    // Removing the second handler mid-raise must not make the loop skip "last". The second raise
    // then reaches the two that remain.
    EXPECT_EQ(got, (std::vector<std::string>{"first", "once", "last", "first", "last"}));
    EXPECT_EQ(e.count(), 2u);
}

TEST(EventTest, HandlerAddedDuringARaiseRunsFromTheNextRaise) {
    Event<> e;
    std::vector<std::string> got;
    bool added = false;
    e.Add([&] {
        got.push_back("adder");
        if (!added) {
            added = true;
            e.Add([&] { got.push_back("added"); });
        }
    });
    e.Invoke();
    EXPECT_EQ(got, (std::vector<std::string>{"adder"}));
    e.Invoke();
    EXPECT_EQ(got, (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST(EventTest, HandlerRemovedByAnEarlierOneIsNotCalledInThatRaise) {
    Event<> e;
    std::vector<std::string> got;
    int later = 0;
    e.Add([&] {
        got.push_back("remover");
        e.Remove(later);
    });
    // The remover was added first and so runs first; it reads this handle through its reference
    // capture.
    later = e.Add([&] { got.push_back("later"); });
    e.Invoke();
    EXPECT_EQ(got, (std::vector<std::string>{"remover"}));

    e.Add([&] {
        got.push_back("clearer");
        e.Clear();
    });
    e.Add([&] { got.push_back("cleared"); });
    got.clear();
    // The remover now passes a handle that is already gone, which must have no effect. Clear then
    // drops the clearer itself while it is running, and "cleared" is not called.
    e.Invoke();
    EXPECT_EQ(got, (std::vector<std::string>{"remover", "clearer"}));
    EXPECT_TRUE(e.empty());
}

}  // namespace
}  // namespace coretest
