#pragma once
// --trace FILE: the engine's trace sink and a log listener, writing one JSON object per line:
//
// {"event":"scene_loaded","frame":0,"time":0.0,"real":0.0,"scene":"MainMenu","buildIndex":0}
// {"event":"log","frame":3,"time":0.06,"real":0.06,"type":"Warning","text":"..."}
//
// "frame" is Time::frameCount(), "time" Time::time() (game seconds), "real"
// Time::realtimeSinceStartup(); the event's own fields follow. Main thread only, like the
// engine events it records.
#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

class TraceFile {
public:
    TraceFile() = default;
    ~TraceFile();  ///< Close()s.
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    /// Creates or truncates `path`, installs the sink and starts recording log lines.
    /// False with `error` set when the file cannot be opened (nothing is installed).
    bool Open(const std::string& path, std::string& error);
    /// Uninstalls the sink and the listener, flushes and closes. False with `error` set when
    /// some of the trace could not be written (disk full, ...). Safe to call when not open.
    bool Close(std::string& error);
    bool isOpen() const { return file_ != nullptr; }

private:
    void Write(std::string_view event, const nlohmann::json& fields);

    std::FILE* file_ = nullptr;
    std::string path_;
    int logListener_ = 0;
    bool failed_ = false;
};

}  // namespace app
