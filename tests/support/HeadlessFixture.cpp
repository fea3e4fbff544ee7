/*
 * Gives each test a new world and points the engine's process-wide state at this fixture. SetUp
 * redirects the data folder, preferences, URL opener, scene registry and log before it makes the
 * world, and TearDown destroys the world before it undoes them. Both load helpers report failure
 * through lastLoadError, and game time moves in whole frames of frameDt.
 */
#include "tests/support/HeadlessFixture.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"

namespace testsupport {

using namespace engine;

void HeadlessFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "citydrive-test-XXXXXX").string();
    // mkdtemp rewrites the X's of `pattern` in place, so dataDir may only be taken from it
    // afterwards. On failure the assertion leaves SetUp with dataDir empty, and TearDown then
    // removes no folder.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a temporary data folder";
    dataDir = pattern;
    Application::SetDataDir(dataDir);
    Application::ResetQuit();
    PlayerPrefs::Open(Application::prefsPath());
    Application::SetUrlOpener([this](const std::string& url) { openedUrls.push_back(url); });

    SceneManager::ClearRegisteredScenes();
    SceneManager::SetAssetRoot(std::string(CITYDRIVE_SOURCE_DIR) + "/assets");
    CallRecorder::Global().Clear();

    Log::SetEcho(std::getenv("CITYDRIVE_TEST_ECHO") ? Log::Echo::WarningsAndErrors : Log::Echo::None);
    logListener_ =
        Log::AddListener([this](const std::string& message, const std::string& stackTrace, LogType type) {
            logs.push_back(LogRecord{message, stackTrace, type});
        });
    world = std::make_unique<World>();
}

void HeadlessFixture::TearDown() {
    // The world goes first: its objects' OnDisable/OnDestroy may still log or write prefs.
    world.reset();
    PlayerPrefs::Close();
    Application::SetUrlOpener({});
    Trace::SetSink({});  // a test's sink may capture its locals: it goes however the test ended
    Application::SetDataDir("");
    SceneManager::ClearRegisteredScenes();
    // The listener captures `this`, so it must be gone before the fixture is destroyed; 0 means
    // none was added.
    if (logListener_) Log::RemoveListener(logListener_);
    logListener_ = 0;
    Log::SetEcho(Log::Echo::WarningsAndErrors);
    if (!dataDir.empty()) {
        // With an error_code, remove_all reports a failed delete there instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
}

bool HeadlessFixture::LoadScene(const std::string& jsonText, const std::string& name) {
    lastLoadError.reset();
    SceneManager::RegisterSceneText(name, jsonText);
    SceneLoadError error;
    if (SceneManager::LoadSceneNow(name, &error)) return true;
    lastLoadError = error;
    return false;
}

bool HeadlessFixture::LoadSceneFile(const std::string& name) {
    lastLoadError.reset();
    std::string listError;
    if (!SceneManager::LoadBuildList(listError)) {
        // A broken build list has no scene to blame, so only the last field is filled.
        lastLoadError = SceneLoadError{"", "", "", listError};
        return false;
    }
    SceneLoadError error;
    if (SceneManager::LoadSceneNow(name, &error)) return true;
    lastLoadError = error;
    return false;
}

void HeadlessFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) world->Step(frameDt);
}

void HeadlessFixture::Simulate(float seconds) {
    // Part frames round up: 0.03 s at 0.02 s is 1.5, so 2 frames run. The 1e-4 is taken off first,
    // so a quotient a hair above 50 stays 50.
    const int frames = static_cast<int>(std::ceil(seconds / frameDt - 1e-4f));
    Step(frames > 0 ? frames : 0);
}

void HeadlessFixture::AdvanceRealTime(double seconds) { world->AdvanceRealTime(seconds); }

GameObject* HeadlessFixture::Find(const std::string& path) const { return GameObject::Find(path); }

int HeadlessFixture::CountLogs(LogType type) const {
    int n = 0;
    for (auto& r : logs)
        if (r.type == type) ++n;
    return n;
}

bool HeadlessFixture::HasLog(std::string_view substring, std::optional<LogType> type) const {
    // An empty substring is found in every message, so HasLog("", type) asks for the type alone.
    for (auto& r : logs)
        if ((!type || r.type == *type) && r.message.find(substring) != std::string::npos) return true;
    return false;
}

}  // namespace testsupport
