// Preferences written by the callbacks of a scene change reach the disk with that change: the
// save comes once the old scene's objects are gone and the new scene's are awake.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "app/PrefsSaveSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/HeadlessFixture.h"

namespace apptest {
namespace {

using namespace engine;

/// Hands each lifecycle callback to the test's hook.
class Tracer : public Behaviour {
public:
    using Hook = std::function<void(Tracer& self, std::string_view callback)>;
    static inline Hook hook;

    void Awake() override { Call("Awake"); }
    void OnDisable() override { Call("OnDisable"); }
    void OnDestroy() override { Call("OnDestroy"); }

private:
    void Call(std::string_view callback) {
        if (hook) hook(*this, callback);
    }
};

class SceneChangeSaveTest : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        if (!TypeRegistry::Get().Find("SaveTracer")) TypeRegistry::Get().Register<Tracer>("SaveTracer");
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        Tracer::hook = nullptr;
    }
};

TEST_F(SceneChangeSaveTest, WritesOfTheOldScenesOnDestroyAndTheNewScenesAwakeAreOnDiskRightAfterTheChange) {
    world->AddSystem(std::make_unique<app::PrefsSaveSystem>());
    ASSERT_TRUE(
        LoadScene(R"({"objects": [{"name": "Old", "components": [{"type": "SaveTracer"}]}]})", "One"));
    SceneManager::RegisterSceneText(
        "Two", R"({"objects": [{"name": "New", "components": [{"type": "SaveTracer"}]}]})");
    Tracer::hook = [](Tracer& self, std::string_view cb) {
        if (self.name() == "Old" && cb == "OnDestroy") PlayerPrefs::SetInt("writtenInOnDestroy", 1);
        if (self.name() == "New" && cb == "Awake") PlayerPrefs::SetInt("writtenInAwake", 2);
    };
    Step();

    SceneManager::LoadScene("Two");
    Step();  // the change happens at the end of this frame, well inside the autosave interval
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Two");

    PrefsStore disk;
    ASSERT_TRUE(disk.Open(Application::prefsPath()));
    EXPECT_EQ(disk.GetInt("writtenInOnDestroy", 0), 1);
    EXPECT_EQ(disk.GetInt("writtenInAwake", 0), 2);
}

TEST_F(SceneChangeSaveTest, WritesOfTeardownCallbacksAtShutdownAreOnDisk) {
    world->AddSystem(std::make_unique<app::PrefsSaveSystem>());
    (new GameObject("Last"))->AddComponent<Tracer>();
    Tracer::hook = [](Tracer&, std::string_view cb) {
        if (cb == "OnDisable") PlayerPrefs::SetInt("writtenInOnDisable", 3);
    };
    Step();
    world->Clear();

    PrefsStore disk;
    ASSERT_TRUE(disk.Open(Application::prefsPath()));
    EXPECT_EQ(disk.GetInt("writtenInOnDisable", 0), 3);
}

}  // namespace
}  // namespace apptest
