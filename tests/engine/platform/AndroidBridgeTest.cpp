// The desktop bridge to Android classes: registered classes answer, anything else is a quiet
// failure.
#include "engine/platform/AndroidBridge.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace platformtest {
namespace {

using namespace engine;

// Both failure and a Java null reach the caller as nullopt, so the error count is what tells them
// apart: it stays 0 after the null and grows by one for each failed call.
TEST(AndroidBridgeTest, RegisteredClassAnswersItsMethodsAndNothingElse) {
    LogRecorder errors;
    AndroidJavaClass::Register(
        "org.test.Echo", {{"Twice",
                           [](const std::vector<AndroidJavaArg>& a) -> std::optional<AndroidJavaValue> {
                               // The handler checks its own arguments first, because std::get<int>
                               // on a string argument would throw; nullopt reports the call as
                               // failed.
                               if (a.size() != 1 || !std::holds_alternative<int>(a[0])) return std::nullopt;
                               return AndroidJavaValue{2 * std::get<int>(a[0])};
                           }},
                          {"Null", [](const std::vector<AndroidJavaArg>&) -> std::optional<AndroidJavaValue> {
                               // An engaged optional around a default value means the call worked
                               // and gave null, unlike the bare nullopt above.
                               return AndroidJavaValue{};
                           }}});
    AndroidJavaClass echo("org.test.Echo");
    ASSERT_TRUE(echo.bound());
    EXPECT_EQ(echo.CallStaticInt("Twice", {21}), 42);
    EXPECT_EQ(echo.CallStaticText("Null", {}), std::nullopt);  // a Java null
    EXPECT_EQ(errors.messages().size(), 0u);
    EXPECT_EQ(echo.CallStaticInt("Twice", {std::string("x")}), std::nullopt);  // wrong argument
    EXPECT_EQ(echo.CallStaticInt("Thrice", {1}), std::nullopt);                // no such method
    EXPECT_EQ(errors.messages().size(), 2u);
    AndroidJavaClass::Unregister("org.test.Echo");
    EXPECT_FALSE(AndroidJavaClass("org.test.Echo").bound());
    EXPECT_FALSE(AndroidJavaClass("org.test.Unknown").CallStatic("Any", {}));
}

TEST(AndroidBridgeTest, PlayerClassGivesTheCurrentActivityAndAttachReportsItsStatus) {
    AndroidJavaClass player(AndroidJavaClass::kPlayerClass);
    EXPECT_TRUE(player.GetStaticObject("currentActivity"));
    EXPECT_FALSE(player.GetStaticObject("somethingElse"));
    // The counter belongs to the class, not to this test, so the check is relative: a successful
    // and a failed attach make before + 2.
    const int before = AndroidJNI::attachCalls();
    EXPECT_EQ(AndroidJNI::AttachCurrentThread(), 0);
    AndroidJNI::SetAttachStatus(-1);
    EXPECT_LT(AndroidJNI::AttachCurrentThread(), 0);
    // The status is static and would otherwise make later attaches fail.
    AndroidJNI::SetAttachStatus(0);
    EXPECT_EQ(AndroidJNI::attachCalls(), before + 2);
}

}  // namespace
}  // namespace platformtest
