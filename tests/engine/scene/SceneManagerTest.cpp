/*
 * Checks how scene changes are requested and when they take effect. The fixture registers the
 * scenes "Menu" and "Play" as text, so their names and build indices resolve without files.
 * LoadSceneNow switches at once, while LoadScene and LoadSceneAsync leave a request that is
 * carried out at the end of a frame run by Step; only one request is pending at a time, and a
 * newer one replaces it. Apart from the build list test, each test first loads Menu so that there
 * is an active scene to replace.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SceneTestTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace scenetest;
using testsupport::HeadlessFixture;

namespace {

class Scenes : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Menu contains a Counter, so the component types have to be known by the time that scene
        // is loaded.
        RegisterTypes();
        SceneManager::RegisterSceneText(
            "Menu", R"({"objects": [{"name": "MenuRoot", "components": [{"type": "Counter"}]}]})");
        SceneManager::RegisterSceneText("Play", R"({"objects": [{"name": "PlayRoot"}]})");
    }
};

TEST_F(Scenes, LoadByNameTakesEffectAtEndOfFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    Step();
    // This only leaves a request. Until the next Step has finished, Menu stays active and its
    // objects can still be found.
    SceneManager::LoadScene("Play");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_NE(Find("MenuRoot"), nullptr);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Play");
    EXPECT_EQ(Find("MenuRoot"), nullptr);
    EXPECT_NE(Find("PlayRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), SceneManager::BuildIndexOf("Play"));
}

TEST_F(Scenes, LoadByBuildIndex) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    SceneManager::LoadScene(SceneManager::BuildIndexOf("Play"));
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Play");

    // Build indices start at 0, so the count itself is the first index out of range: with N scenes
    // the valid ones are 0 to N - 1. The request is refused with an error in the log, and the
    // active scene stays.
    SceneManager::LoadScene(SceneManager::sceneCountInBuildSettings());
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Play");
    EXPECT_TRUE(HasLog("build index", LogType::Error));
}

TEST_F(Scenes, UnknownNamesAreErrorsAndNeverPaths) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    // The path-like names end in the registered name "Menu" on purpose: a name is compared whole
    // and is not cut down to its last part.
    for (const char* name : {"Nowhere", "../Menu", "scenes/Menu", ""}) {
        SCOPED_TRACE(name);
        ClearLogs();
        SceneLoadError e;
        EXPECT_FALSE(SceneManager::LoadSceneNow(name, &e));
        EXPECT_NE(e.message.find("not in the build list"), std::string::npos);
        SceneManager::LoadScene(name);
        Step();
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
        // The name is refused twice, by LoadSceneNow and by LoadScene, but the two together log
        // exactly one error. The logs are cleared in each round so that the count covers this name
        // alone.
        EXPECT_EQ(CountLogs(LogType::Error), 1);
    }
}

TEST_F(Scenes, AsyncLoadReportsProgressThenCompletes) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    auto op = SceneManager::LoadSceneAsync("Play");
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Play");
}

// A paced load gains its step at each frame end and becomes active at the end of the frame whose
// step would reach 0.9; a later request still replaces it; the pace is the world's.
TEST_F(Scenes, APacedAsyncLoadShowsItsProgressFrameByFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    SceneManager::SetAsyncLoadPace(0.25f);
    auto op = SceneManager::LoadSceneAsync("Play");
    EXPECT_EQ(op->progress(), 0.0f);
    // With a pace of 0.25 the progress reads 0.25, 0.5 and 0.75 after three frames. A fourth step
    // would give 1.0, which is past 0.9, so the scene is switched at the end of that frame.
    for (const float expected : {0.25f, 0.5f, 0.75f}) {
        Step();
        EXPECT_FLOAT_EQ(op->progress(), expected);
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    }
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Play");

    auto replaced = SceneManager::LoadSceneAsync("Menu");
    Step();
    SceneManager::LoadScene("Play");
    // Done means that the request has ended, not that its scene was loaded. A replaced operation
    // is told from a completed one by its progress, which stays below 1.
    EXPECT_TRUE(replaced->isDone());
    // Four frames are as many as the paced load above needed, so Menu would have become active by
    // now if its request were still alive.
    Step(4);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Play");
    EXPECT_FLOAT_EQ(replaced->progress(), 0.25f);

    // Pacing works only for values above 0 and below 0.9. For others, including 0.9 itself, the
    // progress stands at 0.9 from the start and the load completes at the next frame end.
    for (const float off : {0.0f, -1.0f, 0.9f, 2.0f}) {
        SceneManager::SetAsyncLoadPace(off);
        auto plain = SceneManager::LoadSceneAsync("Menu");
        EXPECT_FLOAT_EQ(plain->progress(), 0.9f) << off;
        Step();
        EXPECT_TRUE(plain->isDone()) << off;
    }
}

TEST_F(Scenes, ALoadReplacedInTheSameFrameEndsInsteadOfWaitingForever) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    auto first = SceneManager::LoadSceneAsync("Play");
    // Menu is already the active scene, yet asking for it is a full request: it replaces the load
    // of Play and completes like any other.
    auto second = SceneManager::LoadSceneAsync("Menu");
    EXPECT_TRUE(first->isDone());  // replaced: the last request wins
    EXPECT_FALSE(second->isDone());
    Step();
    EXPECT_TRUE(second->isDone());
    EXPECT_FLOAT_EQ(second->progress(), 1.0f);
    EXPECT_LT(first->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");

    auto third = SceneManager::LoadSceneAsync("Play");
    SceneManager::LoadScene("Menu");
    EXPECT_TRUE(third->isDone());
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_LT(third->progress(), 1.0f);
    EXPECT_NE(Find("MenuRoot"), nullptr);
}

TEST_F(Scenes, KeptObjectsSurviveAndTimeSinceLevelLoadRestarts) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    GameObject* keeper = new GameObject("Keeper");
    Object::DontDestroyOnLoad(keeper);
    Simulate(1.0f);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4f);
    SceneManager::LoadScene("Play");
    Step();
    EXPECT_NE(Find("Keeper"), nullptr);
    // The switch comes at the end of the stepped frame, after the time of that frame has been
    // counted, so the clock reads 0 and not the length of one frame.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
    // The kept object belongs to the world's persistent scene and does not move into Play; Find
    // searches that scene as well.
    EXPECT_EQ(Find("Keeper")->scene(), world->persistentScene());
}

TEST_F(Scenes, BuildListFileOfTheGame) {
    SceneManager::SetAssetRoot(std::string(CITYDRIVE_SOURCE_DIR) + "/assets");
    std::string error;
    ASSERT_TRUE(SceneManager::LoadBuildList(error)) << error;
    ASSERT_GE(SceneManager::sceneCountInBuildSettings(), 1);
    // Every listed scene has its file, and it holds a scene document (the game's types are not
    // registered here, so loading them whole is for the game's own tests).
    for (const std::string& name : SceneManager::buildList()) {
        SCOPED_TRACE(name);
        std::ifstream in(SceneManager::assetRoot() + "/scenes/" + name + ".json");
        ASSERT_TRUE(in.good());
        // With exceptions turned off, a parse failure returns a discarded value instead of
        // throwing, so that has to be ruled out before the document is examined.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
        EXPECT_TRUE(doc.is_object() && doc.contains("objects"));
    }
}

}  // namespace
