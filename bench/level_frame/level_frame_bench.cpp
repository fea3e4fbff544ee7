// Cost of a headless "GamePlay" frame: level 1 active, the player's car driven by the demo
// driver through the on-screen axes, the opponent on its AI loop, the world assembled as the app
// assembles it (AssembleWorld: null render backend, silent audio, preference autosave), one
// physics step per frame (frame time = fixed step = 0.02 s).
//
//   DrivingFrame  one frame while both cars drive (from the countdown's release until the player
//                 parks; the scene is reloaded, untimed, whenever the player has parked)
//   CrowdedFrame  as DrivingFrame, with extra renderers and cars added to the loaded level
//                 (arguments: props, cars): static boxes in rows above the city, and copies of
//                 the opponent, each circling a city block on a path of its own. 200 / 20 is
//                 the crowded case; with DrivingFrame and 400 / 20 beside it they show how the
//                 cost grows (per extra renderer it should be flat)
//   TrafficFrame  as DrivingFrame with the traffic shown (stored play mode 1): the spawner's
//                 default count of traffic cars driving the outer ring
//   WholeLevel    one play of level 1 from the scene load to the completion pause (countdown,
//                 drive, park bar, completion waits), scene load included
//
// Counter "sim_s_per_wall_s": simulated game seconds per wall-clock second. The goal is a frame
// under 0.2 ms (a 120 s level simulated in about a second of wall time).
//
// Instructions per frame, the noise-free figure beside the wall time: DrivingFrame and
// CrowdedFrame collect only their timed steps under callgrind, and at exit the program prints,
// per case, how many it ran ("<case> timed frames: N", over all of Google Benchmark's runs of
// it). Run one case per process and divide callgrind's total Ir by that N:
//   valgrind --tool=callgrind --collect-atstart=no bench_level_frame
//       --benchmark_filter=DrivingFrame --benchmark_min_time=0.5
// (and --benchmark_filter='CrowdedFrame/200/20' for the crowded case, TrafficFrame for traffic).
//
// Before timing, the cars must really drive (upright, moving): the player, the opponent and
// every extra car; a run where one does not is reported as an error, not timed. Wall figures
// spread between runs: use --benchmark_repetitions.
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "packages/ai_driver/AIDriver.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficSpawner.h"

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

    /// Loads level 1 afresh (with the traffic shown when `traffic`); false with `error` set when
    /// the scene does not load.
    bool LoadLevel1(std::string& error, bool traffic = false) {
        PlayerPrefs::SetInt("LevelNo", 1);
        PlayerPrefs::SetInt("Mode", traffic ? 1 : 0);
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

// Extra content added to the loaded level, untimed.
struct Crowd {
    int props = 0;         // static renderers
    int cars = 0;          // driving cars
    bool traffic = false;  // the scene's own traffic shown
};

/// The traffic drives: as many cars as the spawner's target, most of them moving.
bool TrafficDrives(std::string& error) {
    auto* spawner = FindObjectOfType<Traffic::TrafficSpawner>();
    if (!spawner) {
        error = "no traffic spawner is running";
        return false;
    }
    const auto& cars = Traffic::TrafficCar::all();
    int moving = 0;
    for (const Traffic::TrafficCar* car : cars) moving += car->speed() > 1.0f;
    if (static_cast<int>(cars.size()) != spawner->numberOfCars || moving * 2 < spawner->numberOfCars) {
        error = "the traffic does not drive";
        return false;
    }
    return true;
}

constexpr float kCarHeight = 0.81f;  // m, the opponent's start height
constexpr float kLoopInset = 6.0f;   // m from a street's centre line to the loop's corners

// Centres of the city blocks an extra car may circle (60 m grid): every block whose loop keeps
// clear of the player's street (z = 0, x from 0 to the parking zone at 60).
const Vector2 kLoopBlocks[] = {{-90, -90}, {-30, -90}, {30, -90}, {90, -90}, {-90, -30}, {-30, -30},
                               {-90, 30},  {-30, 30},  {-90, 90}, {-30, 90}, {30, 90},   {90, 90}};

/// Rows of boxes floating above the city, some in view and some not; each row is a parent with
/// its boxes as children.
void AddProps(int count) {
    constexpr int kPerRow = 20;
    for (int row = 0; count > 0; ++row) {
        auto* parent = new GameObject("PropRow" + std::to_string(row));
        const float y = 9.0f + 4.0f * static_cast<float>(row / 10);
        parent->transform()->setPosition(Vector3(-114.0f, y, -114.0f + 24.0f * static_cast<float>(row % 10)));
        for (int i = 0; i < kPerRow && count > 0; ++i, --count) {
            auto* box = new GameObject("Prop" + std::to_string(i));
            box->transform()->SetParent(parent->transform(), false);
            box->transform()->setLocalPosition(Vector3(12.0f * static_cast<float>(i), 0.0f, 0.0f));
            box->transform()->setLocalScale(Vector3(1.5f, 1.5f + 0.1f * static_cast<float>(i % 5), 1.5f));
            box->AddComponent<MeshRenderer>();
        }
    }
}

/// Copies of the opponent, each driving counterclockwise round a block (as seen from above) on
/// a path of its own, starting at a corner toward the next; a second car on one block starts
/// at the opposite corner. Returns the cars' bodies.
std::vector<Rigidbody*> AddCars(int count) {
    std::vector<Rigidbody*> bodies;
    GameObject* opponent = GameObject::Find("Opponent");
    if (!opponent) return bodies;
    const int blocks = static_cast<int>(std::size(kLoopBlocks));
    for (int k = 0; k < count; ++k) {
        const Vector2 c = kLoopBlocks[k % blocks];
        const float h = 30.0f - kLoopInset;
        const Vector3 corners[4] = {
            {c.x - h, 0, c.y - h}, {c.x + h, 0, c.y - h}, {c.x + h, 0, c.y + h}, {c.x - h, 0, c.y + h}};
        const int first = (k / blocks) % 2 == 0 ? 0 : 2;  // the start corner
        auto* path = new GameObject("CrowdPath" + std::to_string(k));
        for (int i = 1; i <= 4; ++i) {
            auto* point = new GameObject("P" + std::to_string(i - 1));
            point->transform()->SetParent(path->transform(), false);
            point->transform()->setLocalPosition(corners[(first + i) % 4]);
        }
        const Vector3 start = corners[first];
        const Vector3 ahead = corners[(first + 1) % 4] - start;
        GameObject* car = Object::Instantiate(opponent, Vector3(start.x, kCarHeight, start.z),
                                              Quaternion::LookRotation(ahead));
        if (!car) continue;
        if (auto* driver = car->GetComponent<AICars::AIDriver>()) {
            driver->path = path->transform();
            driver->reachRadius = 4.0f;
        }
        if (auto* body = car->GetComponent<Rigidbody>()) bodies.push_back(body);
    }
    return bodies;
}

bool Drives(Rigidbody* body) {
    return body && Session::Upright(body->gameObject()) && body->velocity().magnitude() > 3.0f;
}

// Timed steps per case over all of Google Benchmark's runs, printed at exit.
std::map<std::string, long long> g_timedFrames;
struct TimedFramesNote {
    ~TimedFramesNote() {
        for (const auto& [name, frames] : g_timedFrames)
            if (frames > 0)
                std::fprintf(stderr, "%s timed frames: %lld (instructions per frame: callgrind Ir / %lld)\n",
                             name.c_str(), frames, frames);
    }
} g_timedFramesNote;

/// Times frames while the cars drive; the level is reloaded (with its crowd), untimed, whenever
/// the player has parked.
void TimeDriving(benchmark::State& state, const std::string& name, const Crowd& crowd) {
    Session session;
    std::string error;
    std::vector<Rigidbody*> extra;
    auto restart = [&]() -> bool {
        if (!session.LoadLevel1(error, crowd.traffic)) return false;
        AddProps(crowd.props);
        extra = AddCars(crowd.cars);
        session.Seconds(kRelease + kDriveOff);
        if (static_cast<int>(extra.size()) != crowd.cars) error = "not every extra car was made";
        if (!error.empty() || !Session::BothDriving()) return false;
        if (crowd.traffic && !TrafficDrives(error)) return false;
        for (Rigidbody* body : extra)
            if (!Drives(body)) {
                error = "an extra car does not drive after the release";
                return false;
            }
        return true;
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
                state.SkipWithError(error.empty() ? "the cars do not drive after a reload" : error.c_str());
                break;
            }
        }
        CALLGRIND_TOGGLE_COLLECT;
        session.world->Step(kFrame);
        CALLGRIND_TOGGLE_COLLECT;
        ++frames;
    }
    g_timedFrames[name] += frames;
    if (crowd.cars > 0) {
        int driving = 0;
        for (Rigidbody* body : extra) driving += Drives(body);
        state.counters["extra_cars_driving_at_end"] = driving;
    }
    if (crowd.traffic)
        state.counters["traffic_cars"] = static_cast<double>(Traffic::TrafficCar::all().size());
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}

void DrivingFrame(benchmark::State& state) { TimeDriving(state, "DrivingFrame", {}); }
BENCHMARK(DrivingFrame)->Unit(benchmark::kMicrosecond);

void CrowdedFrame(benchmark::State& state) {
    const Crowd crowd{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    TimeDriving(state, "CrowdedFrame/" + std::to_string(crowd.props) + "/" + std::to_string(crowd.cars),
                crowd);
}
BENCHMARK(CrowdedFrame)->Args({200, 20})->Args({400, 20})->Unit(benchmark::kMicrosecond);

void TrafficFrame(benchmark::State& state) { TimeDriving(state, "TrafficFrame", {.traffic = true}); }
BENCHMARK(TrafficFrame)->Unit(benchmark::kMicrosecond);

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
