// The fuel gauge and the repair station in small scenes: the tank's drain, gauge and empty-tank
// advertisement (once per emptying, framed in real time while the game stands at time scale 0),
// the refill, the stored play mode, and the repair pose on a moving car.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "game/ads/AdmobAds_Custom.h"
#include "game/level/FuelTypes.h"
#include "game/level/RefillFuel.h"
#include "game/level/Repairing.h"
#include "game/promo/Ads.h"
#include "packages/banner_ads/InterstitialAd.h"
#include "packages/video_ads/Advertisement.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PhysicsFixture.h"

namespace {

using namespace engine;

// Tests fill this with designated initializers, such as Load({.fuel = 0.5f}), so a field that is
// not named keeps the default given here.
struct Rig {
    std::optional<float> fuel;    // the scene's timeLeft; none: the default
    int interstitialOutcome = 0;  // 0 loads, 1 fails
    bool adManagers = true;
    std::string promoFeed = {};  // non-empty: a cross-promotion manager on this main feed address
};

// The scene is glued together from text, so the commas matter: each optional piece ends with its
// own comma and can be left out whole. The Canvas object closes the list and has none.
std::string SceneJson(const Rig& rig) {
    // A fuel of 0.5 gives "timeLeft": 0.500000, with the comma the next field needs. Without a
    // value the field is absent, and the component's own default applies.
    const std::string fuel = rig.fuel ? R"("timeLeft": )" + std::to_string(*rig.fuel) + "," : "";
    // The ad managers come first, as a first scene leaves them for the level.
    std::string objects;
    if (rig.adManagers)
        objects += R"(
        {"name": "Ads", "components": [
            {"type": "BannerAdsSettings", "fields": {"interstitialOutcome": )" +
                   std::to_string(rig.interstitialOutcome) + R"(, "loadFrames": 1, "showSeconds": 4}},
            {"type": "AdmobAds_Custom", "fields": {"testAds": true}}]},
        {"name": "Video", "components": [
            {"type": "VideoAdsSettings", "fields": {"initializeOnLoad": true, "gameId": "g", "seconds": 5}},
            {"type": "MoPubAd"}]},)";
    if (!rig.promoFeed.empty())
        objects += R"(
        {"name": "Promo", "components": [{"type": "Ads", "fields": {"isAd1": true, "frontURL": ")" +
                   rig.promoFeed + R"(", "bacURL": ")" + rig.promoFeed + R"("}}]},)";
    // The menu starts inactive and the panel active, so a test that finds the panel hidden proves
    // that RefillFuel hid it. The Refill button reaches the component through its onClick entry,
    // which makes a click in a test run the same path as a player's tap.
    objects += R"(
        {"name": "Fuel", "components": [{"type": "RefillFuel", "fields": {)" +
               fuel + R"(
            "countdownText": "Canvas/Gauge", "AdPanel": "Canvas/AdPanel", "menu": "Canvas/Menu",
            "trafficOff": "Traffic"}}]},
        {"name": "Traffic"},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Gauge", "components": [{"type": "Image", "fields": {"fillMethod": 0}}]},
            {"name": "AdPanel", "components": [{"type": "Image"}]},
            {"name": "Menu", "active": false, "children": [
                {"name": "Refill", "components": [{"type": "Image"}, {"type": "Button", "fields": {
                    "onClick": [{"target": "Fuel", "component": "RefillFuel", "method": "Refill"}]}}]}]}]})";
    return R"({"objects": [)" + objects + "]}";
}

class Fuel : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        game::RegisterFuelTypes();
    }
    // The EXPECT here prints the loader's own error. The returned flag lets the caller stop with
    // ASSERT_TRUE, since a failed check inside a helper cannot end the test itself.
    bool Load(const Rig& rig) {
        Time::SetTimeScale(1.0f);  // as every scene change of the game leaves it
        const bool ok = LoadScene(SceneJson(rig));
        EXPECT_TRUE(ok) << (lastLoadError ? lastLoadError->ToString() : std::string());
        return ok;
    }
    game::RefillFuel* Tank() { return Find("Fuel")->GetComponent<game::RefillFuel>(); }
    // The search starts at the Canvas transform, so it also reaches inactive children such as the
    // closed menu. A path that finds nothing counts as hidden.
    bool Shown(const std::string& path) {
        Transform* t = Find("Canvas")->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    bool Paused() { return Time::timeScale() == 0.0f; }
    // Counts openings by the exact log message, so ClearLogs sets this count back to zero.
    int Interstitials() const {
        int n = 0;
        for (const auto& r : logs) n += r.message == "HandleInterstitialOpened event received" ? 1 : 0;
        return n;
    }
    int Videos() { return static_cast<int>(VideoAds::StandIn::Shows().size()); }
    int Ads() { return Interstitials() + Videos(); }
    // The condition is tested before each step and once more after the last, so one that already
    // holds costs no frame. Adding 0.5 rounds the frame count to the nearest whole: a quotient of
    // 9.9999 gives 10 frames, where plain truncation would give 9.
    bool StepUntil_(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / frameDt + 0.5f); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Reads the whole log since it was last cleared. Warnings pass; errors and exceptions fail
    // with their message.
    void ExpectNoFaults() {
        for (const auto& r : logs)
            EXPECT_TRUE(r.type != LogType::Error && r.type != LogType::Exception) << "fault: " << r.message;
    }
};

TEST_F(Fuel, TheDefaultTankRunsDryFiveSecondsAfterTheLoadAndTheGaugeShowsTheLevelBeforeEachDrain) {
    ASSERT_TRUE(Load({}));
    EXPECT_FLOAT_EQ(Tank()->timeLeft, 5.0f);
    Step();
    auto* gauge = Find("Canvas/Gauge")->GetComponent<Image>();
    // The full gauge stands for 120, the amount a refill gives, so the starting 5 fills about
    // 0.042 of it.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 5.0f / 120.0f) << "the first step shows the undrained tank";
    EXPECT_FALSE(Shown("AdPanel")) << "hidden before the first frame";
    Simulate(4.9f);
    EXPECT_FALSE(Paused());
    // The search stops on the first paused frame. The tolerance of one and a half frames in the
    // next check allows for the drain being taken in whole frames.
    ASSERT_TRUE(StepUntil_([&] { return Paused(); }, 0.2f));
    EXPECT_NEAR(Time::time(), 5.0f, 1.5f * frameDt);
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    ExpectNoFaults();
}

TEST_F(Fuel, AnEmptyTankShowsOneAdPerEmptyingFramedInRealTimeWhilePaused) {
    struct Case {
        int interstitialOutcome;
        bool interstitial;  // else the skippable video
    };
    // An outcome of 0 lets the interstitial load, so it is the ad shown. With 1 nothing is loaded
    // and the video takes its place.
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.interstitial ? "interstitial loaded" : "none loaded");
        // Both cases share one log, so the first case's interstitial would otherwise be counted in
        // the second.
        ClearLogs();
        ASSERT_TRUE(Load({.fuel = 0.5f, .interstitialOutcome = c.interstitialOutcome}));
        const int shownBefore = Videos();
        ASSERT_TRUE(StepUntil_([&] { return Paused(); }, 1.0f));
        EXPECT_TRUE(Shown("AdPanel"));
        EXPECT_TRUE(Shown("Menu"));
        // Both clocks are read on the paused frame: the real one times the ad and the panel, and
        // the game one must still show the same value at the end.
        const float gameTime = Time::time();
        const double real = Time::realtimeSinceStartup();
        // 2 s of real time with the panel up and no ad yet, while game time stands still.
        while (Time::realtimeSinceStartup() - real < 2.0 - 1.5 * frameDt) Step();
        EXPECT_EQ(Ads() - shownBefore, 0);
        EXPECT_TRUE(Shown("AdPanel"));
        // The loop above stops between 1.5 and 0.5 frames short of the 2 s mark. With one frame of
        // real time per step, two more steps land 0.5 to 1.5 frames past it, so the ad must have
        // come by now.
        Step(2);
        EXPECT_EQ(Interstitials(), c.interstitial ? 1 : 0);
        EXPECT_EQ(Videos() - shownBefore, c.interstitial ? 0 : 1);
        // 1 s more and the panel goes; the interstitial closes itself after 4 s.
        Simulate(1.0f);
        EXPECT_FALSE(Shown("AdPanel"));
        EXPECT_EQ(Time::time(), gameTime);
        if (c.interstitial) {
            // The ad opened about 1 s ago and lasts 4 s, so 6 s more runs well past its close.
            Simulate(6.0f);
            EXPECT_TRUE(Paused()) << "the interstitial's close leaves the game paused";
        } else {
            // The video's end sets the time scale to 1: the still empty tank pauses again with the
            // menu and without a second ad.
            ASSERT_TRUE(StepUntil_([&] { return !VideoAds::StandIn::IsPlaying(); }, 6.0f));
            // Gives the tank time to notice that the clock runs again and to pause it once more.
            Step(2);
            EXPECT_TRUE(Paused());
            EXPECT_TRUE(Shown("Menu"));
            // Watching the video adds no fuel; only the refill does.
            EXPECT_LE(Tank()->timeLeft, 0.0f);
        }
        Simulate(10.0f);
        EXPECT_EQ(Ads() - shownBefore, 1) << "once per emptying";
        // FirstTime is what limits the ads: it goes false once the emptying has had its ad, and
        // the refill sets it true again.
        EXPECT_FALSE(Tank()->FirstTime);
        ExpectNoFaults();
    }
}

TEST_F(Fuel, TheRefillRestoresTankSoundTimeAndTheNextEmptyingsAd) {
    ASSERT_TRUE(Load({.fuel = 0.5f}));
    ASSERT_TRUE(StepUntil_([&] { return Paused(); }, 1.0f));
    // Covers the 2 s wait and the interstitial's 4 s, so the ad has opened and closed before the
    // menu is clicked.
    Simulate(8.0f);
    ASSERT_EQ(Interstitials(), 1);
    ASSERT_TRUE(UI::Click("Canvas/Menu/Refill"));
    // No step comes between the click and these checks: the refill does all of this within the
    // click.
    EXPECT_FLOAT_EQ(Tank()->timeLeft, 120.0f);
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Tank()->FirstTime);
    const game::AdmobAds_Custom* ads = game::AdmobAds_Custom::instance();
    ASSERT_NE(ads, nullptr);
    // The scene sets loadFrames to 1, so two steps are enough for the requested ad to load.
    Step(2);
    EXPECT_TRUE(ads->IsInterstitialLoaded()) << "the refill requested the next one";
    Simulate(1.0f);
    EXPECT_FALSE(Paused());
    // Lowers the level by hand to spare the test a drain of 120 s.
    Tank()->timeLeft = 0.1f;
    ASSERT_TRUE(StepUntil_([&] { return Paused(); }, 1.0f));
    // Runs past the 2 s wait, so the second emptying's ad has opened.
    Simulate(3.0f);
    EXPECT_EQ(Interstitials(), 2);
    ExpectNoFaults();
}

TEST_F(Fuel, TheRefillLoadsTheNextPromotionOfEachSlot) {
    // One main slot of three variants: the walk meets 1a, 1b, 1c (the document reversed).
    testsupport::LoopbackServer server;
    server.Set("/img.png", testsupport::LoopbackServer::Reply(200, "image/png", "not a picture"));
    std::string feed = R"({"slots": [)";
    // The variants are written in reverse, and 1c, being first in the text, is the one without a
    // leading comma.
    for (const char* v : {"1c", "1b", "1a"})
        feed += std::string(v[1] == 'c' ? "" : ",") + R"({"slotid": ")" + v +
                R"(", "adurl": "https://play.example.com/store/apps/details?id=com.tovanix.)" + v +
                R"(", "imgurl": ")" + server.Url("/img.png") + R"("})";
    server.Set("/main.json", testsupport::LoopbackServer::Reply(200, "application/json", feed + "]}"));
    // The slot's position is kept in the preferences, so a value left by an earlier run would
    // shift which variant comes first.
    PlayerPrefs::DeleteKey("IAS_ADSlot_0");
    ASSERT_TRUE(Load({.fuel = 0.5f, .promoFeed = server.Url("/main.json")}));
    const game::Ads* promo = game::Ads::Instance.get();
    ASSERT_NE(promo, nullptr);
    auto stepUntilReady = [&] {
        // The answers arrive in real time over a socket, while steps may run much faster than
        // that. The short sleep gives the server time, and 2000 rounds bound the wait at a little
        // over 4 s of sleep.
        for (int i = 0; i < 2000 && !promo->fronadReady(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the server's answers
        }
        return promo->fronadReady();
    };
    ASSERT_TRUE(stepUntilReady());
    EXPECT_EQ(promo->GetAdURL(1, false), "https://play.example.com/store/apps/details?id=com.tovanix.1b");
    // With nothing stored, the first load settles on index 1, which is 1b. The refill moves on to
    // index 2, which is 1c.
    EXPECT_EQ(PlayerPrefs::GetInt("IAS_ADSlot_0", -1), 1);

    // The tank may have emptied while the promotion was loading; the helper then returns at once.
    ASSERT_TRUE(StepUntil_([&] { return Paused(); }, 1.0f));
    ASSERT_TRUE(UI::Click("Canvas/Menu/Refill"));
    EXPECT_FALSE(promo->fronadReady()) << "the refill starts the next load";
    ASSERT_TRUE(stepUntilReady());
    EXPECT_EQ(promo->GetAdURL(1, false), "https://play.example.com/store/apps/details?id=com.tovanix.1c");
    EXPECT_EQ(PlayerPrefs::GetInt("IAS_ADSlot_0", -1), 2);
    // The front and back feeds share one address, which accounts for both requests, so the refill
    // itself adds none.
    EXPECT_EQ(server.CountOf("/main.json"), 2) << "one for each feed; the refill reuses the held document";
    ExpectNoFaults();
}

TEST_F(Fuel, TheStoredModeShowsOrHidesTheTrafficObject) {
    struct Case {
        std::optional<int> mode;
        bool shown;
    };
    for (const Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.mode ? std::to_string(*c.mode) : "never written");
        // Preferences outlive a scene load, so each case starts by removing the previous one's
        // value. The first case needs the key to be absent.
        PlayerPrefs::DeleteKey("Mode");
        if (c.mode) PlayerPrefs::SetInt("Mode", *c.mode);
        // A tank of 100 stays far from empty, and the checks follow the load without a step, so
        // the mode is applied during the load.
        ASSERT_TRUE(Load({.fuel = 100.0f}));
        EXPECT_EQ(Find("Traffic") != nullptr, c.shown);
        EXPECT_EQ(Tank()->modeValue, c.mode.value_or(0));
    }
    ExpectNoFaults();
}

// A level started on its own (`--scene GamePlay`) has no ad managers: one warning for each, however
// often the tank runs empty, and the tank works on.
TEST_F(Fuel, WithoutTheAdManagersEachIsOneWarningAndTheTankStillWorks) {
    ASSERT_TRUE(Load({.fuel = 0.2f, .adManagers = false}));
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(StepUntil_([&] { return Paused(); }, 1.0f));
        // Waits past the 2 s after which an ad would have been shown, so each round goes through
        // the path with no manager.
        Simulate(4.0f);
        EXPECT_TRUE(Shown("Menu"));
        ASSERT_TRUE(UI::Click("Canvas/Menu/Refill"));
        EXPECT_FALSE(Paused());
        Tank()->timeLeft = 0.2f;
    }
    EXPECT_EQ(CountLogs(LogType::Error), 0);
    // One for the missing interstitial manager and one for the missing video shower. Three
    // emptyings and three refills add no more.
    EXPECT_EQ(CountLogs(LogType::Warning), 2);
    EXPECT_TRUE(HasLog("RefillFuel on 'Fuel': no banner and interstitial manager", LogType::Warning));
    EXPECT_TRUE(HasLog("no video ad shower; the empty-tank video skipped", LogType::Warning));
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(Fuel, TheRepairPoseIsAUnitQuarterTurn) {
    const Quaternion q = game::Repairing::RepairRotation();
    // The equal y and w of 0.70711 are the sine and cosine of 45 degrees, which makes a 90 degree
    // turn about the vertical axis. The small x and z tilt it slightly.
    EXPECT_NEAR(q.x, 0.00176f, 1e-5f);
    EXPECT_NEAR(q.y, 0.70711f, 1e-5f);
    EXPECT_NEAR(q.z, -0.00083f, 1e-5f);
    EXPECT_NEAR(q.w, 0.70711f, 1e-5f);
    // Tighter than the checks above: the rounded numbers there give a sum of about 1.000013 and
    // would fail, so the rotation itself has to be normalised.
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f);
}

TEST_F(Fuel, TouchingARepairObjectPutsTheCarAtTheRepairPoseWithItsSpeedUnchanged) {
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "a trigger station" : "a solid station");
        ASSERT_TRUE(LoadScene(std::string(R"({"objects": [
            {"name": "Car", "tag": "Player", "position": [0, 5, 0], "components": [
                {"type": "Rigidbody", "fields": {"useGravity": false, "mass": 1000}},
                {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}}, {"type": "Repairing"}]},
            {"name": "Station", "tag": "Repair", "position": [0, 5, 12], "components": [
                {"type": "BoxCollider", "fields": {"isTrigger": )") +
                              (trigger ? "true" : "false") + R"(, "size": [4, 4, 2]}}]}]})"));
        auto* body = Find("Car")->GetComponent<Rigidbody>();
        // The car's front is at z = 2 and the station's near face at z = 11, so contact comes
        // after 9 units, about 0.45 s at this speed. Without gravity the car stays at the
        // station's height.
        body->setVelocity({0, 0, 20});
        Transform* car = Find("Car")->transform();
        bool repaired = false;
        for (int i = 0; i < 100 && !repaired; ++i) {
            // Taken anew before each step, so the comparison uses the speed just before the touch.
            const Vector3 before = body->velocity();
            Step();
            if (Vector3::Distance(car->position(), game::Repairing::kRepairPosition) < 1e-3f) {
                repaired = true;
                EXPECT_LT(Quaternion::Angle(car->rotation(), game::Repairing::RepairRotation()), 0.01f);
                // Hitting a solid box changes the speed through the collision itself, so only the
                // trigger can show that the repair leaves it alone.
                if (trigger) {
                    EXPECT_EQ(body->velocity(), before) << "the speed is left as it was";
                }
            }
        }
        EXPECT_TRUE(repaired);
        ExpectNoFaults();
    }
}

}  // namespace
