// Cost of preference writes on the hot path (the odometer writes every physics step) and of
// one autosave. The bench target supplies main().
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/platform/PlayerPrefs.h"

namespace {

// An opened store in a scratch folder for the length of one benchmark.
class OpenedPrefs {
public:
    OpenedPrefs() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "citydrive-prefs-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern then holds the real folder name. If it
        // fails, dir_ keeps its initial value, and the benchmarks check ok() before they time
        // anything.
        if (mkdtemp(pattern.data())) dir_ = pattern;
        engine::PlayerPrefs::Open(dir_ + "/prefs.sqlite");
    }
    ~OpenedPrefs() {
        // The store is closed before its folder is deleted. The error_code overload below keeps a
        // failed removal from throwing out of the destructor.
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return engine::PlayerPrefs::Store().isOpen(); }

private:
    std::string dir_ = "/nonexistent";
};

// Makes the names before the timed loop, so building strings is not measured. Keys(2) gives
// BenchKey0 and BenchKey1.
std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("BenchKey" + std::to_string(i));
    return keys;
}

void BM_PrefsSetFloatSameKey(benchmark::State& state) {
    OpenedPrefs prefs;
    if (!prefs.ok()) return state.SkipWithError("cannot open prefs");
    float km = 0.0f;
    for (auto _ : state) {
        km += 0.001f;  // a new value each time, as the odometer writes
        engine::PlayerPrefs::SetFloat("DistanceCovered", km);
    }
}
BENCHMARK(BM_PrefsSetFloatSameKey);

void BM_PrefsSetFloatRotatingKeys(benchmark::State& state) {
    OpenedPrefs prefs;
    if (!prefs.ok()) return state.SkipWithError("cannot open prefs");
    const std::vector<std::string> keys = Keys(20);
    float v = 0.0f;
    std::size_t i = 0;
    for (auto _ : state) {
        engine::PlayerPrefs::SetFloat(keys[i], v);
        // With 20 keys and a step of 0.5, a key's value is 10 higher each time its turn comes:
        // BenchKey0 gets 0, then 10, then 20.
        v += 0.5f;
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_PrefsSetFloatRotatingKeys);

void BM_PrefsGetFloat(benchmark::State& state) {
    OpenedPrefs prefs;
    if (!prefs.ok()) return state.SkipWithError("cannot open prefs");
    // Stored first, so the loop measures reading a key that has been set.
    engine::PlayerPrefs::SetFloat("DistanceCovered", 12.5f);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetFloat("DistanceCovered"));
}
BENCHMARK(BM_PrefsGetFloat);

void BM_PrefsSave30DirtyKeys(benchmark::State& state) {
    OpenedPrefs prefs;
    if (!prefs.ok()) return state.SkipWithError("cannot open prefs");
    const std::vector<std::string> keys = Keys(30);
    float v = 0.0f;
    for (auto _ : state) {
        // Only Save() is timed. The writes before it are paused out, and v grows by 1 each pass so
        // that all 30 keys hold a new value for every save.
        state.PauseTiming();
        v += 1.0f;
        for (const std::string& key : keys) engine::PlayerPrefs::SetFloat(key, v);
        state.ResumeTiming();
        if (!engine::PlayerPrefs::Save()) return state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PrefsSave30DirtyKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
