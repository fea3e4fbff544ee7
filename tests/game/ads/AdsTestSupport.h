#pragma once
// Fixture of the advertising tests: a headless world with the ad components and both SDK
// stand-ins registered, scenes made of a few objects, and the engine's trace recorded with the
// thread that emitted each event. The screen is 1280 x 720 with no safe area of its own at the
// start of every test, and is put back afterwards.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/ads/AdsTypes.h"
#include "tests/support/HeadlessFixture.h"

namespace adstest {

struct TraceEvent {
    std::string name;
    std::thread::id thread;
};

/// A button object "<name>" bound to `method` of `component` on object `target` (a scene path).
inline std::string ButtonObject(const std::string& name, const std::string& target,
                                const std::string& component, const std::string& method) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "Button", "fields": {"onClick": [{"target": ")" + target +
           R"(", "component": ")" + component + R"(", "method": ")" + method + R"("}]}}]})";
}

class AdsFixture : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        ClearLogs();  // a table of cases runs TearDown and SetUp between its cases
        trace.clear();
        game::RegisterAdsTypes();
        engine::Screen::SetSize(1280, 720, 96.0f);
        engine::Screen::ResetSafeArea();
        mainThread = std::this_thread::get_id();
        engine::Trace::SetSink([this](std::string_view event, const nlohmann::json&) {
            trace.push_back(TraceEvent{std::string(event), std::this_thread::get_id()});
        });
    }
    void TearDown() override {
        engine::Trace::SetSink({});
        HeadlessFixture::TearDown();
        engine::Screen::SetSize(1280, 720, 96.0f);
        engine::Screen::ResetSafeArea();
    }

    /// Loads a scene of the given objects (JSON object texts, joined into its list).
    bool LoadObjects(const std::vector<std::string>& objects, const std::string& name = "Test") {
        std::string list;
        for (const auto& o : objects) list += (list.empty() ? "" : ",") + o;
        const bool ok = LoadScene(R"({"objects": [)" + list + "]}", name);
        EXPECT_TRUE(ok) << (lastLoadError ? lastLoadError->ToString() : std::string());
        return ok;
    }

    /// Records of exactly `message` (and of `type`).
    int CountExact(const std::string& message, engine::LogType type) const {
        int n = 0;
        for (const auto& r : logs) n += r.message == message && r.type == type ? 1 : 0;
        return n;
    }
    int CountTrace(const std::string& name) const {
        int n = 0;
        for (const auto& e : trace) n += e.name == name ? 1 : 0;
        return n;
    }
    /// No error, exception or assert record so far, but for the continue carrier's one line on the
    /// level links that these small scenes leave out.
    void ExpectNoFaults() const {
        for (const auto& r : logs) {
            if (r.type == engine::LogType::Error && r.message.starts_with(kContinueAlone)) continue;
            EXPECT_TRUE(r.type != engine::LogType::Error && r.type != engine::LogType::Exception &&
                        r.type != engine::LogType::Assert)
                << "fault: " << r.message;
        }
    }
    static constexpr std::string_view kContinueAlone =
        "RespawnScript on 'Respawn': a continue goes on without";

    std::thread::id mainThread;
    std::vector<TraceEvent> trace;
};

}  // namespace adstest
