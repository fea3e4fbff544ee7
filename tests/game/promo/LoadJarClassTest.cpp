// The installed-apps bridge through the desktop stand-in of the plug-in.
#include "game/promo/LoadJarClass.h"

#include "engine/core/GameObject.h"
#include "packages/package_lister/PackageLister.h"
#include "tests/game/promo/PromoTestSupport.h"

namespace promotest {
namespace {

using game::LoadJarClass;

// Counts only objects bearing the carrier's own name. A LoadJarClass placed in a scene under
// another name is left out.
int CarrierCount() {
    int n = 0;
    for (LoadJarClass* c : engine::FindObjectsOfType<LoadJarClass>())
        n += c->gameObject()->name() == LoadJarClass::kCarrierName;
    return n;
}

class LoadJarClassTest : public PromoFixture {};

// Spaces around the stored names are trimmed, and each match is followed by a comma, the last one
// too. Without a match the answer is an empty string, with no comma.
TEST_F(LoadJarClassTest, AnswersFromTheInstalledListByPrefix) {
    engine::PlayerPrefs::SetString("PackageLister.installed",
                                   " com.tovanix.a, com.pellucine.b,com.tovanix.c ,other");
    ASSERT_TRUE(LoadScene(R"({"objects": []})"));
    EXPECT_EQ(LoadJarClass::FetchAllPackages("com.tovanix."), "com.tovanix.a,com.tovanix.c,");
    EXPECT_EQ(LoadJarClass::FetchAllPackages("com.pellucine."), "com.pellucine.b,");
    EXPECT_EQ(LoadJarClass::FetchAllPackages("org."), "");
    engine::PlayerPrefs::SetInt("PackageLister.density", 420);
    EXPECT_EQ(LoadJarClass::GetDensity(), 420);
    EXPECT_EQ(CountLogs(engine::LogType::Log), 0);  // the bridge writes nothing
}

// A failed attach is not remembered, so three calls make three attempts. After the status changes,
// the next call attaches once more and binds, and the one after it reuses the binding: 3 + 1 = 4
// in all.
TEST_F(LoadJarClassTest, FailedAttachGivesEmptyListsAndTheCarrierIsMadeOnce) {
    engine::AndroidJNI::SetAttachStatus(-1);
    engine::PlayerPrefs::SetString("PackageLister.installed", "com.tovanix.a");
    ASSERT_TRUE(LoadScene(R"({"objects": []})"));
    // The counter is static and may already have moved, so the checks use the difference from this
    // value.
    const int before = engine::AndroidJNI::attachCalls();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LoadJarClass::FetchAllPackages("com.tovanix."), "");
    EXPECT_EQ(engine::AndroidJNI::attachCalls(), before + 3);  // each call tries again
    Step();
    EXPECT_EQ(CarrierCount(), 1);
    EXPECT_TRUE(logs.empty());
    engine::AndroidJNI::SetAttachStatus(0);
    EXPECT_EQ(LoadJarClass::FetchAllPackages("com.tovanix."), "com.tovanix.a,");
    EXPECT_EQ(LoadJarClass::FetchAllPackages("com.tovanix."), "com.tovanix.a,");
    EXPECT_EQ(engine::AndroidJNI::attachCalls(), before + 4);  // bound once, then straight to the call
}

// 440.5 and 441.5 are exact in a float, so both are true ties: the first goes down to 440, the
// second up to 442. Rounding halves up would give 441 for the first.
TEST_F(LoadJarClassTest, UnboundDensityIsTheScreensDpiRoundedHalfToEven) {
    engine::AndroidJNI::SetAttachStatus(-1);
    ASSERT_TRUE(LoadScene(R"({"objects": []})"));
    const std::pair<float, int> cases[] = {{440.5f, 440}, {441.5f, 442}, {96.0f, 96}, {95.6f, 96}};
    for (const auto& [dpi, density] : cases) {
        engine::Screen::SetSize(1280, 720, dpi);
        EXPECT_EQ(LoadJarClass::GetDensity(), density) << dpi;
    }
    engine::Screen::SetSize(1280, 720, 96.0f);
    LoadJarClass::DisplayToastMessage("hello");  // unbound: nothing
    EXPECT_FALSE(HasLog("Toast"));
}

// The first component takes the role of carrier, and the second is gone after one step. The later
// fetch must reuse Jar1: had it made a carrier of its own, CarrierCount would be 1 and not 0.
TEST_F(LoadJarClassTest, ASceneComponentIsTheCarrierAndASecondOneRemovesItself) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Jar1", "components": [{"type": "LoadJarClass"}]},
                                          {"name": "Jar2", "components": [{"type": "LoadJarClass"}]}]})"));
    Step();
    EXPECT_NE(Find("Jar1"), nullptr);
    EXPECT_EQ(Find("Jar2"), nullptr);
    LoadJarClass::FetchAllPackages("com.tovanix.");
    Step();
    EXPECT_EQ(CarrierCount(), 0);
}

TEST_F(LoadJarClassTest, ToastsAreLoggedAndShownForAWhile) {
    ASSERT_TRUE(LoadScene(R"({"objects": []})"));
    LoadJarClass::DisplayToastMessage("Saved");
    EXPECT_TRUE(HasLog("Toast: Saved"));
    EXPECT_EQ(PackageLister::toastText(), "Saved");
    // Cancelling empties the text at once, without a step. The second toast is left alone instead,
    // to show that it ends by itself.
    LoadJarClass::msgCancelation();
    EXPECT_EQ(PackageLister::toastText(), "");
    LoadJarClass::DisplayToastMessage("Again");
    // Runs a little past the display time, so the result does not hang on the step that falls
    // right at its end.
    Simulate(PackageLister::kToastSeconds + 0.1f);
    EXPECT_EQ(PackageLister::toastText(), "");
}

}  // namespace
}  // namespace promotest
