// Cost of the frame loop's hot paths: calling behaviours' frame callbacks, resuming routines,
// and loading a scene file of a few thousand objects. The bench target supplies main().
//
// Per-item figures are counters: "per_call" / "per_resume" / "per_object" are seconds per item
// (printed as ns / us), computed from the calls that actually happened, not assumed ones.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneLoader.h"

namespace {

using engine::Behaviour;
using engine::GameObject;

// One frame at the default physics step, so every frame runs exactly one FixedUpdate.
constexpr float kFrame = 0.02f;

class UpdateOnly : public Behaviour {
public:
    std::uint64_t calls = 0;
    void Update() override { ++calls; }
};

class ThreeCallbacks : public Behaviour {
public:
    std::uint64_t calls = 0;
    void FixedUpdate() override { ++calls; }
    void Update() override { ++calls; }
    void LateUpdate() override { ++calls; }
};

class RoutineHost : public Behaviour {};

// Scene-file components: a few settings of the common kinds and links of each kind.
class BenchMover : public Behaviour {
public:
    float speed = 1;  ///< m/s
    int lane = 0;
    std::string label;
    engine::Vector3 offset;
    engine::Ref<GameObject> target;
    static void Reflect(engine::TypeBuilder<BenchMover>& t) {
        t.Field("speed", &BenchMover::speed)
            .Field("lane", &BenchMover::lane)
            .Field("label", &BenchMover::label)
            .Field("offset", &BenchMover::offset)
            .Field("target", &BenchMover::target);
    }
};

class BenchSwitch : public Behaviour {
public:
    bool on = false;
    float delay = 0;  ///< s
    engine::Ref<engine::Transform> pivot;
    engine::Ref<BenchMover> mover;
    static void Reflect(engine::TypeBuilder<BenchSwitch>& t) {
        t.Field("on", &BenchSwitch::on)
            .Field("delay", &BenchSwitch::delay)
            .Field("pivot", &BenchSwitch::pivot)
            .Field("mover", &BenchSwitch::mover);
    }
};

// Registered so that the world sees each type's real callback mask, as it does in the game.
void RegisterBenchTypes() {
    static const bool done = [] {
        auto& r = engine::TypeRegistry::Get();
        r.Register<UpdateOnly>("BenchUpdateOnly");
        r.Register<ThreeCallbacks>("BenchThreeCallbacks");
        r.Register<RoutineHost>("BenchRoutineHost");
        r.Register<BenchMover>("BenchMover");
        r.Register<BenchSwitch>("BenchSwitch");
        return true;
    }();
    (void)done;
}

template <class B>
std::vector<B*> MakeBehaviours(int count) {
    std::vector<B*> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* go = new GameObject("B" + std::to_string(i));  // owned by the running world
        out.push_back(go->template AddComponent<B>());
    }
    return out;
}

template <class B>
std::uint64_t TotalCalls(const std::vector<B*>& list) {
    std::uint64_t n = 0;
    for (const B* b : list) n += b->calls;
    return n;
}

template <class B>
void BM_FrameCallbacks(benchmark::State& state) {
    RegisterBenchTypes();
    engine::World world;
    auto list = MakeBehaviours<B>(static_cast<int>(state.range(0)));
    // Awake/OnEnable/Start and the list merge are set-up, not the steady frame.
    world.Step(kFrame);
    world.Step(kFrame);
    const std::uint64_t before = TotalCalls(list);
    for (auto _ : state) world.Step(kFrame);
    const auto calls = static_cast<double>(TotalCalls(list) - before);
    state.SetItemsProcessed(static_cast<std::int64_t>(calls));
    state.counters["calls_per_frame"] = calls / static_cast<double>(state.iterations());
    state.counters["per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(BM_FrameCallbacks, UpdateOnly)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameCallbacks, ThreeCallbacks)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Routine Spin(std::uint64_t* resumes) {
    for (;;) {
        ++*resumes;
        co_await engine::NextFrame{};
    }
}

void BM_RoutineResume(benchmark::State& state) {
    RegisterBenchTypes();
    engine::World world;
    std::uint64_t resumes = 0;
    for (RoutineHost* host : MakeBehaviours<RoutineHost>(static_cast<int>(state.range(0))))
        host->StartRoutine(Spin(&resumes));
    world.Step(kFrame);
    const std::uint64_t before = resumes;
    for (auto _ : state) world.Step(kFrame);
    const auto n = static_cast<double>(resumes - before);
    state.SetItemsProcessed(static_cast<std::int64_t>(n));
    state.counters["resumes_per_frame"] = n / static_cast<double>(state.iterations());
    state.counters["per_resume"] =
        benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A scene of roots x children x leaves objects (plus the roots and children themselves): every
// object has a BenchMover linking another root by id; every other object also has a
// BenchSwitch linking its parent by path and its own mover's object by id.
struct GeneratedScene {
    std::string text;
    int objects = 0;
};

GeneratedScene GenerateScene(int roots, int children, int leaves) {
    GeneratedScene out;
    auto components = [&](const std::string& parentPath, int k) {
        nlohmann::json list = nlohmann::json::array();
        list.push_back({{"type", "BenchMover"},
                        {"fields",
                         {{"speed", 1.5 + k % 7},
                          {"lane", k % 4},
                          {"label", "mover " + std::to_string(k)},
                          {"offset", {k % 3, 0.5, -1.25}},
                          {"target", "#r" + std::to_string((k + 1) % roots)}}}});
        if (k % 2 == 0)
            list.push_back(
                {{"type", "BenchSwitch"},
                 {"enabled", k % 4 != 0},
                 {"fields",
                  {{"on", k % 3 == 0},
                   {"delay", 0.25 * (k % 5)},
                   {"pivot", parentPath.empty() ? nlohmann::json(nullptr) : nlohmann::json(parentPath)},
                   {"mover", "#r" + std::to_string(k % roots)}}}});
        return list;
    };
    auto object = [&](const std::string& name, const std::string& parentPath) {
        const int k = out.objects++;
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        nlohmann::json o = {{"name", name},
                            {"tag", k % 10 == 0 ? "Respawn" : "Untagged"},
                            {"position", {k % 100, 0, k / 100}},
                            {"rotation", {0, (k * 15) % 360, 0}},
                            {"components", components(parentPath, k)}};
        return std::make_pair(o, path);
    };

    nlohmann::json objects = nlohmann::json::array();
    for (int r = 0; r < roots; ++r) {
        auto [root, rootPath] = object("Root" + std::to_string(r), "");
        root["id"] = "r" + std::to_string(r);
        root["children"] = nlohmann::json::array();
        for (int c = 0; c < children; ++c) {
            auto [child, childPath] = object("Child" + std::to_string(c), rootPath);
            child["children"] = nlohmann::json::array();
            for (int l = 0; l < leaves; ++l)
                child["children"].push_back(object("Leaf" + std::to_string(l), childPath).first);
            root["children"].push_back(std::move(child));
        }
        objects.push_back(std::move(root));
    }
    out.text = nlohmann::json{{"name", "Generated"}, {"objects", std::move(objects)}}.dump();
    return out;
}

// roots + roots*9 + roots*9*10 objects, three levels deep: 100 per root (50 roots: 5,000).
const GeneratedScene& BenchScene(int objects) {
    static std::map<int, GeneratedScene> scenes;
    auto it = scenes.find(objects);
    if (it == scenes.end()) it = scenes.emplace(objects, GenerateScene(objects / 100, 9, 10)).first;
    return it->second;
}

void UnloadToEmpty(engine::World& world) {
    world.ReplaceActiveScene(std::make_unique<engine::Scene>("Empty", -1), {});
}

bool CheckLoads(benchmark::State& state, engine::World& world, const GeneratedScene& scene) {
    engine::SceneLoadError error;
    auto built = engine::BuildScene(scene.text, "<generated>", "Generated", 0, error);
    if (!built) {
        state.SkipWithError(error.ToString().c_str());
        return false;
    }
    world.ReplaceActiveScene(std::move(built->scene), std::move(built->roots));
    const bool whole = static_cast<int>(world.objects().size()) == scene.objects;
    UnloadToEmpty(world);
    if (!whole) state.SkipWithError("the generated scene did not load whole");
    return whole;
}

// Parse, check and build the objects: what a scene file costs before anything becomes live.
void BM_BuildGeneratedScene(benchmark::State& state) {
    RegisterBenchTypes();
    const GeneratedScene& scene = BenchScene(static_cast<int>(state.range(0)));
    engine::World world;
    if (!CheckLoads(state, world, scene)) return;
    for (auto _ : state) {
        engine::SceneLoadError error;
        auto built = engine::BuildScene(scene.text, "<generated>", "Generated", 0, error);
        benchmark::DoNotOptimize(built.get());
        state.PauseTiming();
        built.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * scene.objects);
    state.counters["objects"] = scene.objects;
    state.counters["json_bytes"] = static_cast<double>(scene.text.size());
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(scene.objects),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildGeneratedScene)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The whole load: build, then make live (Awake and OnEnable of every component). Unloading the
// previous copy is kept out of the timing.
void BM_LoadGeneratedScene(benchmark::State& state) {
    RegisterBenchTypes();
    const GeneratedScene& scene = BenchScene(static_cast<int>(state.range(0)));
    engine::World world;
    if (!CheckLoads(state, world, scene)) return;
    for (auto _ : state) {
        engine::SceneLoadError error;
        auto built = engine::BuildScene(scene.text, "<generated>", "Generated", 0, error);
        world.ReplaceActiveScene(std::move(built->scene), std::move(built->roots));
        state.PauseTiming();
        UnloadToEmpty(world);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * scene.objects);
    state.counters["objects"] = scene.objects;
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(scene.objects),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadGeneratedScene)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
