#include "app/RunSession.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <variant>

#include "app/TraceFile.h"
#include "app/WorldAssembly.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"  // Scene.h needs it complete
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void OnStopSignal(int) { g_stopRequested = 1; }

// SIGINT and SIGTERM end the loop after the current frame. The handler is one-shot: a second
// signal takes the default action, so a run stuck inside a callback can still be interrupted.
class StopSignals {
public:
    StopSignals() {
        struct sigaction sa {};
        sa.sa_handler = OnStopSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(SIGINT, &sa, &oldInt_);
        sigaction(SIGTERM, &sa, &oldTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

void ApplyPreset(const PresetPref& preset) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int>) engine::PlayerPrefs::SetInt(preset.key, v);
            else if constexpr (std::is_same_v<V, float>) engine::PlayerPrefs::SetFloat(preset.key, v);
            else engine::PlayerPrefs::SetString(preset.key, v);
        },
        preset.value);
}

void PrintError(const std::string& message) { std::fprintf(stderr, "citydrive: %s\n", message.c_str()); }

// Through the log, so that the echo prints it and the report's lastErrors and the trace hold it.
void LogStartupError(const std::string& message) { engine::Debug::LogError(message); }

}  // namespace

bool StopRequested() { return g_stopRequested != 0; }

int RunSession(const RunOptions& options, FrameLoop& loop) {
    const auto wallStart = std::chrono::steady_clock::now();
    g_stopRequested = 0;
    StopSignals signals;

    engine::Log::SetMainThread();
    engine::Log::SetEcho(options.verbose ? engine::Log::Echo::All : engine::Log::Echo::WarningsAndErrors);

    // The trace opens first so that the presets' preference writes are in it.
    TraceFile trace;
    if (!options.tracePath.empty()) {
        std::string error;
        if (!trace.Open(options.tracePath, error)) {
            PrintError(error);
            return 1;
        }
    }
    RecentErrors recentErrors;

    engine::Application::SetDataDir(options.dataDir);
    // A headless run has no player at the screen: links are logged (and traced), not opened.
    if (loop.interactive()) {
        engine::Application::SetUrlOpener({});
    } else {
        engine::Application::SetUrlOpener(
            [](const std::string& url) { engine::Debug::Log("URL not opened in a headless run: " + url); });
    }
    engine::PlayerPrefs::Open(engine::Application::prefsPath());  // on failure: logged, memory only
    for (const PresetPref& p : options.presets) ApplyPreset(p);
    if (options.level) engine::PlayerPrefs::SetInt("LevelNo", *options.level);
    engine::SceneManager::SetAssetRoot(options.assetRoot);

    RunReport report;
    WorldSetup setup;
    setup.axesFile = options.assetRoot + "/input.json";
    setup.demoDriver = options.autoplay;
    setup.clicks = options.clicks;
    loop.AddBackends(setup);
    std::unique_ptr<GameWorld> game;

    // Whatever escapes start-up or the loop ends the run, but the shut-down below still runs: the
    // world goes, preferences are saved and the asked-for report is written.
    try {
        std::string error;
        if (!engine::SceneManager::LoadBuildList(error)) {
            LogStartupError(error);
            report.exitCode = 1;
        } else if (options.scene.empty() && engine::SceneManager::buildList().empty()) {
            LogStartupError("the build list in '" + options.assetRoot + "' names no scene");
            report.exitCode = 1;
        } else {
            const std::string start =
                options.scene.empty() ? engine::SceneManager::buildList().front() : options.scene;
            game = AssembleWorld(setup);
            if (options.now) engine::DateTime::SetNow(*options.now);  // before the start scene reads it
            engine::SceneLoadError loadError;
            if (!engine::SceneManager::LoadSceneNow(start, &loadError)) {
                LogStartupError("cannot load the start scene: " + loadError.ToString());
                report.exitCode = 1;
            } else {
                loop.Run(game->world(), report);
            }
        }
    } catch (const std::exception& e) {
        LogStartupError(std::string("the run stopped on an exception: ") + e.what());
        report.exitCode = 1;
    }

    if (game) {
        if (const engine::Scene* scene = game->world().activeScene()) {
            report.scene = scene->name();
            report.buildIndex = scene->buildIndex();
        }
        report.simulatedSeconds = engine::Time::time();  // the world's clock: read while it runs
        report.player = ReadPlayerReport();
        game.reset();
    }
    engine::PlayerPrefs::Save();

    if (std::string traceError; !trace.Close(traceError)) {
        engine::Debug::LogError(traceError);
        report.exitCode = 1;
    }
    if (!options.reportPath.empty()) {
        report.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::string reportError;
        if (!WriteReport(MakeReportJson(report, recentErrors), options.reportPath, reportError)) {
            PrintError(reportError);
            report.exitCode = 1;
        }
    }
    engine::PlayerPrefs::Close();
    return report.exitCode;
}

}  // namespace app
