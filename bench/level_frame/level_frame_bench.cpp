// Cost of a headless "GamePlay" frame: level 1 active, the player's car driven by the demo
// driver through the on-screen axes, the opponent on its AI loop, the world assembled as the app
// assembles it (AssembleWorld: null render backend, silent audio, preference autosave), one
// physics step per frame (frame time = fixed step = 0.02 s).
//
//   DrivingFrame  one frame while both cars drive (from the countdown's release until the player
//                 parks; the scene is reloaded, untimed, whenever the player has parked)
//   WholeLevel    one play of level 1 from the scene load to the completion pause (countdown,
//                 drive, park bar, completion waits), scene load included
//
// Counter "sim_s_per_wall_s": simulated game seconds per wall-clock second. The goal is a frame
// under 0.2 ms (a 120 s level simulated in about a second of wall time).
//
// Instructions per driving frame, the noise-free figure: DrivingFrame collects only its timed
// steps under callgrind and prints how many it ran, so that
//   valgrind --tool=callgrind --collect-atstart=no bench_level_frame --benchmark_filter=DrivingFrame
// gives Ir / "timed frames".
//
// Before timing, both cars must really drive (upright, moving); a run where one does not is
// reported as an error, not timed. Wall figures spread between runs: use --benchmark_repetitions.
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "app/DemoDriver.h"
#include "app/GameTypes.h"
#include "app/WorldAssembly.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.02f;    // s, = the fixed step
constexpr float kRelease = 7.6f;   // s: just past the countdown's release at 7.5 s
constexpr float kDriveOff = 2.0f;  // s after the release before frames are timed

/// A world with the app's systems, the demo driver and "GamePlay" loaded at level 1.
class Session {
public:
    Session() {
        std::string pattern = (std::filesystem::temp_directory_path() / "citydrive-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dataDir_ = pattern;
        Application::SetDataDir(dataDir_);
        PlayerPrefs::Open(Application::prefsPath());
        Log::SetEcho(Log::Echo::ErrorsOnly);
        SceneManager::SetAssetRoot(std::string(CITYDRIVE_SOURCE_DIR) + "/assets");
        app::RegisterAllTypes();  // every type the game's scenes use, as the executable registers them

        game_ = app::AssembleWorld({.input = &script_,
                                    .axesFile = std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json",
                                    .demoDriver = true});
        world = &game_->world();
    }
    ~Session() {
        game_.reset();
        PlayerPrefs::Close();
        Application::SetDataDir("");
        std::error_code ec;
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
    }

    /// Loads level 1 afresh; false with `error` set when the scene does not load.
    bool LoadLevel1(std::string& error) {
        PlayerPrefs::SetInt("LevelNo", 1);
        if (!SceneManager::LoadBuildList(error)) return false;
        SceneLoadError loadError;
        if (!SceneManager::LoadSceneNow("GamePlay", &loadError)) {
            error = loadError.ToString();
            return false;
        }
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

    static float SpeedOf(const char* tag) {
        GameObject* go = GameObject::FindWithTag(tag);
        Rigidbody* body = go ? go->GetComponent<Rigidbody>() : nullptr;
        return body ? body->velocity().magnitude() : 0.0f;
    }
    static bool Upright(GameObject* go) {
        return go && Vector3::Dot(go->transform()->rotation() * Vector3::up(), Vector3::up()) > 0.9f;
    }
    /// Both cars upright and moving faster than 3 m/s.
    static bool BothDriving() {
        GameObject* opponent = GameObject::Find("Opponent");
        Rigidbody* ob = opponent ? opponent->GetComponent<Rigidbody>() : nullptr;
        return Upright(GameObject::FindWithTag("Player")) && Upright(opponent) && SpeedOf("Player") > 3.0f &&
               ob && ob->velocity().magnitude() > 3.0f;
    }
    bool Parked() const { return game_->demoDriver()->holding(); }

    World* world = nullptr;

private:
    std::string dataDir_;
    ScriptInput script_;
    std::unique_ptr<app::GameWorld> game_;
};

// Every timed DrivingFrame step of the process, over all of Google Benchmark's runs.
long long g_timedFrames = 0;
struct TimedFramesNote {
    ~TimedFramesNote() {
        if (g_timedFrames > 0) std::fprintf(stderr, "DrivingFrame timed frames: %lld\n", g_timedFrames);
    }
} g_timedFramesNote;

void DrivingFrame(benchmark::State& state) {
    Session session;
    std::string error;
    auto restart = [&]() -> bool {
        if (!session.LoadLevel1(error)) return false;
        session.Seconds(kRelease + kDriveOff);
        return Session::BothDriving();
    };
    if (!restart()) {
        state.SkipWithError(error.empty() ? "the cars do not drive after the release" : error.c_str());
        return;
    }
    long long frames = 0;
    for (auto _ : state) {
        if (session.Parked() || Time::timeScale() == 0.0f) {
            state.PauseTiming();
            const bool ok = restart();
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError("the cars do not drive after a reload");
                break;
            }
        }
        CALLGRIND_TOGGLE_COLLECT;
        session.world->Step(kFrame);
        CALLGRIND_TOGGLE_COLLECT;
        ++frames;
    }
    g_timedFrames += frames;
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(DrivingFrame)->Unit(benchmark::kMicrosecond);

void WholeLevel(benchmark::State& state) {
    Session session;
    std::string error;
    long long frames = 0;
    for (auto _ : state) {
        if (!session.LoadLevel1(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        int n = 0;
        const int maxFrames = static_cast<int>(130.0f / kFrame);
        while (Time::timeScale() != 0.0f && n < maxFrames) {
            session.world->Step(kFrame);
            ++n;
        }
        frames += n;
        if (PlayerPrefs::GetInt("SavedLevel1") != 1) {
            state.SkipWithError("level 1 was not completed");
            break;
        }
        PlayerPrefs::DeleteKey("SavedLevel1");
        Time::SetTimeScale(1.0f);
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(frames) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(WholeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
