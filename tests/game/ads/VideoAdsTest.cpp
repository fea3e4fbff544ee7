// The rewarded and the skippable video as the game meets them: a scene loaded, the buttons
// clicked through the UI layer, frames stepped, the video module stand-in ending each show as
// its settings say. The rewarded video's continue call is observed through the engine trace
// ("rewarded_continue", emitted on the thread that makes the call) and the log line after it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ads/KorvaAds.h"
#include "game/ads/MoPubAd.h"
#include "game/level/RespawnScript.h"
#include "packages/video_ads/Advertisement.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using namespace engine;
using game::KorvaAds;
using game::MoPubAd;

constexpr const char* kCompleted = "Video completed - Offer a reward to the player";
constexpr const char* kSkipped = "Video was skipped - Do NOT reward the player";
// Logged as an error, unlike the other two, so a test that provokes it cannot end with
// ExpectNoFaults.
constexpr const char* kFailed = "Video failed to show";

std::string Module(const std::string& fields) {
    return R"({"name": "Module", "components": [{"type": "VideoAdsSettings", "fields": {
        "initializeOnLoad": true, "gameId": "game-1")" +
           (fields.empty() ? "" : ", " + fields) + "}}]}";
}
// The continue carrier with only what shows that a continue ran: it puts the car on the continue
// point. Without a level around it, it logs once which links it goes on without (kContinueAlone).
const std::string kRespawn =
    R"({"name": "Respawn", "tag": "Respawn", "components": [{"type": "RespawnScript",
        "fields": {"SpawnPoint": "ContinuePoint"}}]})";
// The car is given no position in its scene text, so it stands at x = 5 only once a continue has
// moved it here, which is what Resets() tests.
const std::string kContinuePoint = R"({"name": "ContinuePoint", "position": [5, 0, 0]})";
const std::string kPlayer = R"({"name": "Car", "tag": "Player"})";
const std::string kRewarded =
    R"({"name": "Rewarded", "components": [{"type": "KorvaAds", "fields": {"AdnotText": "Canvas/Note"}}]})";
const std::string kVideo = R"({"name": "Video", "components": [{"type": "MoPubAd"}]})";

// The note is not marked inactive here, so finding it hidden shows that KorvaAds hid it.
std::string Canvas() {
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Note", "components": [{"type": "Text", "fields": {"text": "No ad"}}]},)" +
           adstest::ButtonObject("Rewarded", "Rewarded", "KorvaAds", "ShowRewardedVideo") + "," +
           adstest::ButtonObject("Video", "Video", "MoPubAd", "ShowStandardVideoAd") + "]}";
}

class VideoAds_ : public adstest::AdsFixture {
protected:
    // With respawn false the carrier, the continue point and the car are all left out, so
    // Resets(), which needs the car, must not be called in such a scene.
    bool Level(const std::string& module, bool respawn = true) {
        std::vector<std::string> objects{Module(module), kRewarded, kVideo, Canvas()};
        if (respawn) {
            objects.push_back(kRespawn);
            objects.insert(objects.end(), {kContinuePoint, kPlayer});
        }
        return LoadObjects(objects);
    }
    bool NoteShown() {
        // The lookup goes from the canvas down to its child, so it starts at an object that stays
        // active while the note is hidden.
        GameObject* note = Find("Canvas")->transform()->Find("Note")->gameObject();
        return note->activeSelf();
    }
    /// 1 once a continue has run (the car stands on the continue point), else 0.
    int Resets() { return Find("Car")->transform()->position().x == 5.0f ? 1 : 0; }
};

// Each defined result has its own log line; only 2 also continues, and only 0 also shows the note.
// The undefined 7 leaves every count at 0.
TEST_F(VideoAds_, RewardedResultsContinueWarnOrShowTheNote) {
    const struct {
        int result;
        int continues;
        int completed, skipped, failed;
        bool note;
    } cases[] = {
        {2, 1, 1, 0, 0, false},  // finished
        {1, 0, 0, 1, 0, false},  // skipped
        {0, 0, 0, 0, 1, true},   // failed
        {7, 0, 0, 0, 0, false},  // a value the module does not define: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        TearDown();
        SetUp();
        ASSERT_TRUE(Level(R"("result": )" + std::to_string(c.result) + R"(, "seconds": 0)"));
        Step(1);
        EXPECT_FALSE(NoteShown()) << "hidden before the first frame";
        ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
        Step(2);
        ASSERT_EQ(::VideoAds::StandIn::Shows().size(), 1u);
        EXPECT_EQ(::VideoAds::StandIn::Shows()[0].placement, std::optional<std::string>("rewardedVideo"));
        EXPECT_EQ(CountTrace("rewarded_continue"), c.continues);
        EXPECT_EQ(Resets(), c.continues);
        EXPECT_EQ(CountExact(kCompleted, LogType::Log), c.completed);
        EXPECT_EQ(CountExact(kSkipped, LogType::Warning), c.skipped);
        EXPECT_EQ(CountExact(kFailed, LogType::Error), c.failed);
        EXPECT_EQ(NoteShown(), c.note);
        EXPECT_EQ(Time::timeScale(), 1.0f) << "the rewarded video leaves the time scale alone";
    }
}

// The show reaches the module even when it is not ready, and the refusal comes back with the same
// error line and note as result 0.
TEST_F(VideoAds_, RewardedShowHasNoReadinessTest) {
    ASSERT_TRUE(Level(R"("ready": false)"));
    Step(1);
    ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
    Step(2);
    EXPECT_EQ(::VideoAds::StandIn::Shows().size(), 1u) << "shown although not ready";
    EXPECT_EQ(CountExact(kFailed, LogType::Error), 1);
    EXPECT_TRUE(NoteShown());
}

TEST_F(VideoAds_, TheNoteHidesAfterTwoSecondsOfRealTimeWhilePaused) {
    ASSERT_TRUE(Level(R"("result": 0, "seconds": 0)"));
    Step(1);
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
    Step(1);  // the result is handled in this frame
    ASSERT_TRUE(NoteShown());
    const float shownAt = Time::unscaledTime();
    const float gameTime = Time::time();
    // Checks each frame up to 1.95 s, just short of the 2 s; the four frames after the loop have
    // to carry the clock past it.
    while (Time::unscaledTime() - shownAt < 1.95f) {
        Step(1);
        ASSERT_TRUE(NoteShown()) << "at " << Time::unscaledTime() - shownAt << " s";
    }
    Step(4);
    EXPECT_FALSE(NoteShown());
    EXPECT_EQ(Time::time(), gameTime) << "game time stood still";
}

// The second failure comes about 1 s after the first and does not extend the note: the first
// routine hides it at 2 s, and the second runs out at about 3 s with nothing left to hide.
TEST_F(VideoAds_, TwoFailuresWithinTwoSecondsHideTheNoteTwoSecondsAfterTheFirst) {
    ASSERT_TRUE(Level(R"("result": 0, "seconds": 0)"));
    Step(1);
    ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
    Step(1);
    const float first = Time::unscaledTime();
    Simulate(1.0f);
    ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
    Step(1);
    EXPECT_EQ(CountExact(kFailed, LogType::Error), 2);
    while (Time::unscaledTime() - first < 1.95f) Step(1);
    EXPECT_TRUE(NoteShown());
    Step(4);
    EXPECT_FALSE(NoteShown()) << "the first routine hides it";
    // From just over 2 s this reaches about 3.5 s, past the end of the second routine.
    Simulate(1.5f);
    EXPECT_FALSE(NoteShown()) << "and it stays hidden when the second ends";
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(VideoAds_, WatchedToTheEndIsFinishedClosedEarlyIsSkipped) {
    // Result -1 leaves the outcome to the viewing: after 2.9 s of the 3 s nothing is reported, by
    // 3.2 s the video counts as finished, and closing it after 1 s counts as skipped.
    ASSERT_TRUE(Level(R"("result": -1, "seconds": 3)"));
    Step(1);
    ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
    Step(1);
    ASSERT_NE(Find("Video Ad/Countdown"), nullptr);
    EXPECT_TRUE(::VideoAds::StandIn::IsPlaying());
    Simulate(2.9f);
    EXPECT_EQ(CountTrace("rewarded_continue"), 0);
    Simulate(0.3f);
    EXPECT_EQ(Find("Video Ad"), nullptr);
    EXPECT_EQ(CountTrace("rewarded_continue"), 1);

    ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
    Simulate(1.0f);
    ASSERT_TRUE(UI::Click("Video Ad/Close"));
    Step(2);
    EXPECT_EQ(Find("Video Ad"), nullptr);
    EXPECT_EQ(CountExact(kSkipped, LogType::Warning), 1);
    EXPECT_EQ(CountTrace("rewarded_continue"), 1);
    ExpectNoFaults();
}

// Covers two ways to lack a target: no object with the tag, then a tagged object without the
// component. Either is reported at load, and a finished video then does not log its completion
// line.
TEST_F(VideoAds_, WithoutARespawnTargetAWatchedVideoContinuesNothing) {
    ASSERT_TRUE(Level(R"("result": 2, "seconds": 0)", false));
    EXPECT_TRUE(HasLog("no active object is tagged \"Respawn\"", LogType::Error));
    Step(1);
    ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
    Step(2);
    EXPECT_TRUE(HasLog("there is no RespawnScript to continue", LogType::Error));
    EXPECT_EQ(CountExact(kCompleted, LogType::Log), 0);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);

    TearDown();
    SetUp();
    ASSERT_TRUE(LoadObjects({Module(R"("result": 2, "seconds": 0)"), kRewarded, kVideo, Canvas(),
                             R"({"name": "Respawn", "tag": "Respawn"})"}));
    EXPECT_TRUE(HasLog("has no RespawnScript", LogType::Error));
    Step(1);
    ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
    Step(2);
    EXPECT_EQ(CountExact(kCompleted, LogType::Log), 0);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(VideoAds_, AResultAfterTheSceneIsGoneIsDropped) {
    ASSERT_TRUE(Level(R"("result": 2, "seconds": 1)"));
    Step(1);
    ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
    Step(2);
    // The 1 s video is still running at this load, so its result falls due within the 2 s that
    // follow, when the component that asked for it is gone.
    ASSERT_TRUE(LoadObjects({R"({"name": "Elsewhere"})"}, "Other"));
    Simulate(2.0f);
    EXPECT_EQ(Find("Video Ad"), nullptr);
    EXPECT_EQ(CountTrace("rewarded_continue"), 0);
    EXPECT_EQ(CountExact(kCompleted, LogType::Log), 0);
    ExpectNoFaults();
}

// Failed, skipped and finished all set the time scale back to 1; the undefined 9 leaves the game
// paused.
TEST_F(VideoAds_, SkippableVideoResumesTheGameWhateverTheResult) {
    const struct {
        int result;
        float timeScale;
    } cases[] = {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {9, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        TearDown();
        SetUp();
        ASSERT_TRUE(Level(R"("result": )" + std::to_string(c.result) + R"(, "seconds": 0.5)"));
        Step(1);
        Time::SetTimeScale(0.0f);
        ASSERT_TRUE(UI::Click("Canvas/Video"));
        EXPECT_EQ(CountExact("Showing ad for zone: ", LogType::Log), 1);
        ASSERT_EQ(::VideoAds::StandIn::Shows().size(), 1u);
        EXPECT_FALSE(::VideoAds::StandIn::Shows()[0].placement.has_value()) << "the default placement";
        // The video runs on although the game is paused: at 0.3 s of its 0.5 s nothing has
        // changed, and at 0.7 s the result is in.
        Simulate(0.3f);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        Simulate(0.4f);
        EXPECT_EQ(Time::timeScale(), c.timeScale);
        EXPECT_EQ(CountTrace("rewarded_continue"), 0);
    }
}

TEST_F(VideoAds_, SkippableVideoNotReadyWarnsAndLeavesThePause) {
    ASSERT_TRUE(Level(R"("ready": false)"));
    Step(1);
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(UI::Click("Canvas/Video"));
    // Six seconds leave room for a delayed retry, which would show up as a second warning or a
    // recorded show.
    Simulate(6.0f);
    EXPECT_EQ(CountExact("Ad was not ready. Zone: ", LogType::Warning), 1);
    EXPECT_TRUE(::VideoAds::StandIn::Shows().empty());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ExpectNoFaults();
}

// The first instance outlives the scene load and the newcomer gives way, as with the banner
// manager, but here the object is not renamed.
TEST_F(VideoAds_, ASecondSkippableVideoShowerRemovesItself) {
    ASSERT_TRUE(Level(""));
    Step(1);
    MoPubAd* first = MoPubAd::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Video") << "it keeps its name";
    ASSERT_TRUE(LoadObjects({kVideo}, "Next"));
    Step(1);
    EXPECT_EQ(MoPubAd::instance(), first);
    EXPECT_EQ(FindObjectsOfType<MoPubAd>().size(), 1u);
    ExpectNoFaults();
}

TEST_F(VideoAds_, AResultRaisedOnAWorkerThreadIsHandledOnTheMainThread) {
    ASSERT_TRUE(Level(R"("result": 2, "seconds": 0.2, "eventThread": true)"));
    Step(1);
    ASSERT_TRUE(UI::Click("Canvas/Rewarded"));
    Simulate(0.5f);
    EXPECT_NE(::VideoAds::StandIn::LastCallbackThread(), std::thread::id());
    EXPECT_NE(::VideoAds::StandIn::LastCallbackThread(), mainThread) << "the module called back on a worker";
    // This has to stop the test on failure, since the loop below checks nothing if no such event
    // was recorded.
    ASSERT_EQ(CountTrace("rewarded_continue"), 1);
    for (const auto& e : trace) {
        if (e.name == "rewarded_continue") {
            EXPECT_EQ(e.thread, mainThread) << "the continue runs on the main thread";
        }
    }
    EXPECT_EQ(Resets(), 1);

    // The skippable video runs under the same worker setting, and the restored time scale shows
    // that its result was handled.
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(UI::Click("Canvas/Video"));
    Simulate(0.5f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ExpectNoFaults();
}

}  // namespace
