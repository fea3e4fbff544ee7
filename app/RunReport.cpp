/*
 * Gathers what a run leaves behind and writes it as one JSON document. RecentErrors collects
 * failures from the log while the run goes on, and ReadPlayerReport takes its snapshot while the
 * world still exists. MakeReportJson joins these to the preferences and log counts, which it reads
 * at the moment of the call, so RunSession calls it before closing the preferences. Ordered JSON
 * keeps the keys in the order they are assigned here.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <system_error>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/vehicles/cameras/VehicleCameraController.h"
#include "game/vehicles/car/VehicleController.h"

namespace app {
namespace {

constexpr engine::LogType kAllTypes[] = {engine::LogType::Error, engine::LogType::Assert,
                                         engine::LogType::Warning, engine::LogType::Log,
                                         engine::LogType::Exception};

bool IsErrorType(engine::LogType t) {
    return t == engine::LogType::Error || t == engine::LogType::Assert || t == engine::LogType::Exception;
}

}  // namespace

nlohmann::ordered_json JsonFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The float's own shortest text, read as a double, prints short and still reads back as
    // the same float; the float widened to double would print all its binary digits.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // The widened value is the fallback, kept only if to_chars reports an error.
    double d = value;
    if (ec == std::errc()) std::from_chars(buf, end, d);
    return d;
}

RecentErrors::RecentErrors() {
    // The listener captures this, so the object must stay at one address while attached; that is
    // why copying is deleted and the destructor detaches it.
    listener_ = engine::Log::AddListener(
        [this](const std::string& message, const std::string& stack, engine::LogType type) {
            if (!IsErrorType(type)) return;
            // Dropping the oldest before adding keeps the size at kKept or below: the eleventh
            // error pushes out the first.
            if (entries_.size() == kKept) entries_.pop_front();
            entries_.push_back(Entry{type, message, stack});
        });
}

RecentErrors::~RecentErrors() { engine::Log::RemoveListener(listener_); }

namespace {

const char* ModeName(Kelmar::VehicleCameraController::Mode mode) {
    using Mode = Kelmar::VehicleCameraController::Mode;
    switch (mode) {
        case Mode::AttachTo: return "AttachTo";
        case Mode::SmoothFollow: return "SmoothFollow";
        case Mode::MouseOrbit: return "MouseOrbit";
        case Mode::LookAt: return "LookAt";
    }
    // Reached only by a value outside the enumerators; the report then has an empty name beside
    // the raw index.
    return "";
}

// The rig that follows `player`, else the first active one; null when there is none.
const Kelmar::VehicleCameraController* FindRig(const engine::World& world, const engine::Transform* player) {
    const Kelmar::VehicleCameraController* first = nullptr;
    for (engine::GameObject* go : world.objects()) {
        if (!go || !go->activeInHierarchy()) continue;
        const auto* rig = go->GetComponent<Kelmar::VehicleCameraController>();
        if (!rig || !rig->isActiveAndEnabled()) continue;
        // A rig on the player wins wherever it stands in the object list, so the search cannot
        // stop at the first active rig; that one is only remembered as the fallback.
        if (rig->target.get() == player) return rig;
        if (!first) first = rig;
    }
    return first;
}

nlohmann::ordered_json PlayerJson(const PlayerReport& p) {
    nlohmann::ordered_json j;
    j["position"] = {JsonFloat(p.position.x), JsonFloat(p.position.y), JsonFloat(p.position.z)};
    j["speed"] = JsonFloat(p.speed);
    // The index alone decides whether there is a rig: -1 turns both camera fields into null, so a
    // reader never sees a name without an index.
    if (p.cameraModeIndex < 0) {
        j["cameraMode"] = nullptr;
        j["cameraModeIndex"] = nullptr;
    } else {
        j["cameraMode"] = p.cameraMode;
        j["cameraModeIndex"] = p.cameraModeIndex;
    }
    return j;
}

nlohmann::ordered_json WindowJson(const WindowReport& w) {
    std::vector<double> sorted = w.frameMs;
    std::sort(sorted.begin(), sorted.end());
    // Picks the nearest rank, without interpolating: q * (n - 1) rounded to an index. With 20
    // frames the median is 0.5 * 19 + 0.5 = 10, the upper of the two middle values, and p95 is
    // 0.95 * 19 + 0.5 = 18.55, so index 18. The empty check comes first because size() - 1 would
    // wrap around at zero.
    auto at = [&](double q) {
        return sorted.empty()
                   ? 0.0
                   : sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)];
    };
    double sum = 0;
    for (double ms : sorted) sum += ms;
    const double mean = sorted.empty() ? 0.0 : sum / static_cast<double>(sorted.size());
    nlohmann::ordered_json j;
    j["width"] = w.width;
    j["height"] = w.height;
    j["renderer"] = w.renderer;
    j["frameMs"] = {{"mean", mean},
                    {"median", at(0.5)},
                    {"p95", at(0.95)},
                    {"max", sorted.empty() ? 0.0 : sorted.back()}};
    // Frames over total time, not the average of per-frame rates, so slow frames weigh by their
    // length: a mean of 4 ms gives 250. Without frames it is 0 instead of a division by zero.
    j["fps"] = mean > 0 ? 1000.0 / mean : 0.0;
    return j;
}

}  // namespace

std::optional<PlayerReport> ReadPlayerReport() {
    const engine::World* world = engine::World::current();
    engine::GameObject* go = world ? engine::GameObject::FindWithTag("Player") : nullptr;
    if (!go) return std::nullopt;
    PlayerReport p;
    p.position = go->transform()->position();
    // The vehicle's own speed goes first because it keeps its sign; a magnitude cannot show
    // reversing.
    if (const auto* car = go->GetComponent<Kelmar::VehicleController>()) p.speed = car->speed();
    else if (const auto* body = go->GetComponent<engine::Rigidbody>()) p.speed = body->velocity().magnitude();
    // Dereferencing world is valid here: go is non-null only if a world was found.
    if (const auto* rig = FindRig(*world, go->transform())) {
        p.cameraModeIndex = static_cast<int>(rig->mode);
        p.cameraMode = ModeName(rig->mode);
    }
    return p;
}

nlohmann::ordered_json MakeReportJson(const RunReport& report, const RecentErrors& errors) {
    // Created as an explicit object so that a run without preferences reports {} and not null; the
    // array for the errors below gives [] in the same way.
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    engine::PlayerPrefs::ForEach([&](const std::string& key, const engine::PrefValue& value) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Only floats need the detour through JsonFloat; ints and strings keep their JSON
                // type by plain assignment.
                if constexpr (std::is_same_v<V, float>) prefs[key] = JsonFloat(v);
                else prefs[key] = v;
            },
            value);
    });

    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    // Walks the fixed list of types, so a type that was never logged still appears, with its count
    // of 0.
    for (engine::LogType t : kAllTypes) counts[engine::LogTypeName(t)] = engine::Log::Count(t);

    nlohmann::ordered_json last = nlohmann::ordered_json::array();
    for (const auto& e : errors.entries())
        last.push_back(
            {{"type", engine::LogTypeName(e.type)}, {"message", e.message}, {"stackTrace", e.stackTrace}});

    nlohmann::ordered_json j;
    j["scene"] = report.scene;
    j["buildIndex"] = report.buildIndex;
    j["frames"] = report.frames;
    j["simulatedSeconds"] = JsonFloat(report.simulatedSeconds);
    j["wallSeconds"] = report.wallSeconds;
    j["preferences"] = std::move(prefs);
    j["logCounts"] = std::move(counts);
    j["lastErrors"] = std::move(last);
    // The key is left out entirely for a run without a window, whereas "player" below is present
    // in every report and may be null.
    if (report.window) j["window"] = WindowJson(*report.window);
    j["player"] = report.player ? PlayerJson(*report.player) : nlohmann::ordered_json(nullptr);
    j["exitCode"] = report.exitCode;
    return j;
}

bool WriteReport(const nlohmann::ordered_json& report, const std::string& path, std::string& error) {
    // Log texts and preference strings are not guaranteed UTF-8; a strict dump would throw.
    const std::string text =
        report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (path == "-") {
        // Flushed before the check, so that a failure to hand over buffered text already shows in
        // the stream state.
        std::cout << text << std::flush;
        if (!std::cout) {
            error = "cannot write the report to stdout";
            return false;
        }
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Closing writes out what is still buffered and sets the fail bit if that fails, so the one
    // test below covers opening, writing and closing. The file was truncated on opening: after a
    // failure the previous report is gone too.
    if (out) out.close();
    if (!out) {
        error = "cannot write the report to '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace app
