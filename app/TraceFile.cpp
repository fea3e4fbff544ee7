/*
 * Writes engine trace events to a file, one JSON object per line. While it is open, two hooks are
 * installed: a trace sink that leads to Write, and a log listener that emits each log record as a
 * "log" event, which reaches the file through that same sink. Write errors are only remembered
 * along the way and come out as the result of Close.
 */
#include "app/TraceFile.h"

#include <cerrno>
#include <cstring>

#include "app/RunReport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace app {

TraceFile::~TraceFile() {
    // A destructor cannot report failure, so a caller that needs the result calls Close itself
    // first; this second call then finds no file and does nothing.
    std::string ignored;
    Close(ignored);
}

bool TraceFile::Open(const std::string& path, std::string& error) {
    if (file_) Close(error);
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot open trace file '" + path + "': " + std::strerror(errno);
        return false;
    }
    path_ = path;
    failed_ = false;
    // Installed only once the file is open, so a failed Open leaves no hook behind. The sink holds
    // this, and Close must remove it before the object goes.
    engine::Trace::SetSink(
        [this](std::string_view event, const nlohmann::json& fields) { Write(event, fields); });
    logListener_ =
        engine::Log::AddListener([](const std::string& message, const std::string&, engine::LogType type) {
            engine::Trace::Emit("log", {{"type", engine::LogTypeName(type)}, {"text", message}});
        });
    return true;
}

bool TraceFile::Close(std::string& error) {
    if (!file_) return true;
    // Both hooks go before the file is closed, so no event can arrive for a closed handle.
    engine::Log::RemoveListener(logListener_);
    logListener_ = 0;
    engine::Trace::SetSink({});
    const bool flushed = std::fflush(file_) == 0;
    // Runs even when the flush failed, so the handle is released either way.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed_ || !flushed || !closed) {
        error = "trace file '" + path_ + "' is incomplete (write failed)";
        return false;
    }
    return true;
}

void TraceFile::Write(std::string_view event, const nlohmann::json& fields) {
    if (!file_) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    line["frame"] = engine::Time::frameCount();
    line["time"] = JsonFloat(engine::Time::time());
    line["real"] = engine::Time::realtimeSinceStartup();
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!line.contains(it.key())) line[it.key()] = it.value();
    } else if (!fields.is_null()) {
        line["fields"] = fields;
    }
    // Log texts may hold invalid UTF-8; a strict dump would throw out of the engine's emit.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

}  // namespace app
