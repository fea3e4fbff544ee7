// Fuel and the rewarded video in "GamePlay" as a player meets them, with the ad singletons the
// first scene leaves behind: time runs out, the time-up panel's video button is clicked, the video
// stand-in plays to its end and the level goes on with 60 s more; the tank runs empty, one
// advertisement shows framed by the ad panel while the game stands paused, the refill button
// fills it and the car drives on; and a scene started without the ad singletons.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "game/ads/AdmobAds_Custom.h"
#include "game/level/RefillFuel.h"
#include "game/level/RespawnScript.h"
#include "game/level/TimerReduce.h"
#include "packages/video_ads/Advertisement.h"
#include "tests/e2e/GamePlayFixture.h"

namespace {

using namespace engine;

constexpr const char* kInterstitialOpened = "HandleInterstitialOpened event received";

class GamePlayFuel : public testsupport::GamePlayFixture {
protected:
    game::RefillFuel* Fuel(int level) {
        return Find("Level" + std::to_string(level))->GetComponent<game::RefillFuel>();
    }
    Transform* ContinuePoint() {
        return GameObject::FindWithTag("Respawn")->GetComponent<game::RespawnScript>()->SpawnPoint.get();
    }
    int Count(const std::string& message) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(),
                                              [&](const LogRecord& r) { return r.message == message; }));
    }
    int VideoShows() { return static_cast<int>(VideoAds::StandIn::Shows().size()); }
};

TEST_F(GamePlayFuel, TimeUpThenTheRewardedVideoWatchedToItsEndContinuesTheLevel) {
    Play(1);
    Simulate(kRelease + 3.0f);
    Timer()->timeLeft = 0.3f;
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, 1.0f));
    ASSERT_TRUE(Shown("TimeUp"));
    EXPECT_FALSE(Shown("TimeUp/AdNote"));
    const float left = Timer()->timeLeft;
    const Vector3 continueAt = ContinuePoint()->position();

    ASSERT_TRUE(UI::Click("HUD/TimeUp/Video"));
    ASSERT_TRUE(StepUntil([&] { return VideoAds::StandIn::IsPlaying(); }, 0.5f));
    EXPECT_TRUE(Paused()) << "the game waits for the video";
    const float pausedAt = Time::time();
    ASSERT_TRUE(StepUntil([&] { return !Paused(); }, 6.0f)) << "the video ends after its 5 s";
    EXPECT_EQ(Time::time(), pausedAt);
    EXPECT_TRUE(HasLog("Video completed - Offer a reward to the player"));
    EXPECT_FALSE(Shown("TimeUp"));
    EXPECT_NEAR(Timer()->timeLeft, std::min(left + 60.0f, Timer()->StartTime), 1e-4f);
    EXPECT_LT(Vector3::Distance(Car()->transform()->position(), continueAt), 0.05f);

    ASSERT_TRUE(StepUntil([&] { return Shown("ParkPanel"); }, 50.0f))
        << "car at " << Str(Car()->transform()->position());
    const float leftAtPark = Timer()->timeLeft;
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, 10.0f));
    EXPECT_EQ(PlayerPrefs::GetInt("SavedLevel1"), 1);
    EXPECT_TRUE(Shown("Complete"));
    const int reward = game::TimerReduce::CompletionReward(leftAtPark, Timer()->StartTime);
    ASSERT_GT(reward, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize"), kStartMoney + reward);
    Time::SetTimeScale(1.0f);
    Simulate(5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize"), kStartMoney + reward) << "rewarded once";
}

TEST_F(GamePlayFuel, AnEmptyTankShowsOneAdWhilePausedThenTheRefillDrivesOn) {
    Play(1);
    EXPECT_FLOAT_EQ(Fuel(1)->timeLeft, 60.0f);
    Simulate(kRelease + 2.0f);
    ASSERT_FALSE(Paused());
    Fuel(1)->timeLeft = 0.5f;
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, 1.0f));
    EXPECT_TRUE(Shown("FuelMenu1"));
    EXPECT_TRUE(Shown("AdPanel"));
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    const float pausedAt = Time::time();

    // The panel frames the interstitial in real time: 2 s, the ad, 1 s more.
    Simulate(2.0f - frameDt);
    EXPECT_EQ(Count(kInterstitialOpened), 0);
    ASSERT_TRUE(StepUntil([&] { return Count(kInterstitialOpened) == 1; }, 0.2f));
    EXPECT_TRUE(Shown("AdPanel"));
    ASSERT_TRUE(StepUntil([&] { return !Shown("AdPanel"); }, 1.2f));
    EXPECT_EQ(VideoShows(), 0) << "a loaded interstitial takes the video's place";
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::time(), pausedAt);

    // The interstitial closes itself; the player refills through the menu and drives on.
    Simulate(5.0f);
    ASSERT_TRUE(UI::Click("HUD/FuelMenu1/Refill"));
    Step();
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Shown("FuelMenu1"));
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_NEAR(Fuel(1)->timeLeft, 120.0f, 0.1f);
    const Vector3 at = Car()->transform()->position();
    Simulate(2.0f);
    EXPECT_GT(Vector3::Distance(Car()->transform()->position(), at), 3.0f) << "driving on";
    EXPECT_EQ(Count(kInterstitialOpened), 1);

    // A second emptying shows a second advertisement (the refill requested the next one).
    Fuel(1)->timeLeft = 0.5f;
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, 1.0f));
    Simulate(3.5f);
    EXPECT_EQ(Count(kInterstitialOpened), 2);
    Simulate(5.0f);
    ASSERT_TRUE(UI::Click("HUD/FuelMenu1/Refill"));
    ASSERT_TRUE(StepUntil([&] { return PlayerPrefs::GetInt("SavedLevel1") == 1; }, 40.0f));
}

TEST_F(GamePlayFuel, WithoutAnInterstitialTheVideoShowsAndItsEndFindsTheTankStillEmpty) {
    PlayerPrefs::SetInt("BannerAds.interstitialOutcome", 1);  // every interstitial load fails
    Play(1);
    Simulate(kRelease + 2.0f);
    Fuel(1)->timeLeft = 0.5f;
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, 1.0f));
    Simulate(2.0f + frameDt);
    EXPECT_EQ(VideoShows(), 1);
    EXPECT_TRUE(VideoAds::StandIn::IsPlaying());
    EXPECT_EQ(Count(kInterstitialOpened), 0);

    // The video's end resumes the game; the next fuel step pauses it again, with no second ad.
    ASSERT_TRUE(StepUntil([&] { return !VideoAds::StandIn::IsPlaying(); }, 6.0f));
    Step(3);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Shown("FuelMenu1"));
    Simulate(10.0f);
    EXPECT_EQ(VideoShows(), 1);
    ASSERT_TRUE(UI::Click("HUD/FuelMenu1/Refill"));
    Step();
    EXPECT_FALSE(Paused());
}

TEST_F(GamePlayFuel, StartedWithoutTheAdSingletonsTheEmptyTankLogsEachMissingManagerOnce) {
    adManagers = false;
    Play(1, /*autoplay=*/false);
    Simulate(1.0f);
    for (int round = 0; round < 2; ++round) {
        Fuel(1)->timeLeft = 0.5f;
        ASSERT_TRUE(StepUntil([&] { return Paused(); }, 1.0f));
        Simulate(4.0f);
        EXPECT_TRUE(Shown("FuelMenu1"));
        EXPECT_FALSE(Shown("AdPanel"));
        ASSERT_TRUE(UI::Click("HUD/FuelMenu1/Refill"));
        Step();
        EXPECT_FALSE(Paused());
    }
    int warnings = 0;
    std::erase_if(logs, [&](const LogRecord& r) {
        const bool expected =
            r.type == LogType::Warning && r.message.starts_with("RefillFuel on 'Level1': no ");
        warnings += expected ? 1 : 0;
        return expected;
    });
    EXPECT_EQ(warnings, 2) << "one per missing manager";
}

}  // namespace
