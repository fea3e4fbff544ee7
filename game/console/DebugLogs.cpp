#include "game/console/DebugLogs.h"

namespace game {
namespace {

// Clears the raising flag however the callbacks leave (a listener may throw).
struct RaiseScope {
    explicit RaiseScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaiseScope() { flag_ = false; }
    bool& flag_;
};

}  // namespace

DebugLogs* DebugLogs::instance = nullptr;

DebugLogs& DebugLogs::Instance() {
    if (!instance) instance = new DebugLogs();
    return *instance;
}

void DebugLogs::DestroyInstance() {
    delete instance;
    instance = nullptr;
}

DebugLogs::DebugLogs() {
    listener_ =
        engine::Log::AddListener([this](const std::string& message, const std::string& stackTrace,
                                        engine::LogType type) { HandleLog(message, stackTrace, type); });
}

DebugLogs::~DebugLogs() { engine::Log::RemoveListener(listener_); }

std::string DropLastCharacter(const std::string& s) {
    if (s.empty()) return s;
    const std::size_t last = s.size() - 1;
    std::size_t cut = last;
    // Step back over continuation bytes to the lead byte of the last character (at most three);
    // a malformed ending (no lead byte before them) loses its last byte only.
    for (int k = 0; k < 3 && cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0u) == 0x80u; ++k) --cut;
    if (cut != last && static_cast<unsigned char>(s[cut]) < 0xC0u) cut = last;
    return s.substr(0, cut);
}

void DebugLogs::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    AddLog(Log{type, message, DropLastCharacter(stackTrace)});
}

void DebugLogs::AddLog(Log log) {
    logs_.push_back(std::move(log));
    while (logs_.size() > maxLogs && !logs_.empty()) logs_.pop_front();
    if (raising_ || logs_.empty()) return;
    RaiseScope scope(raising_);
    const Log added = logs_.back();  // a listener may add or clear while it runs
    OnLogAdded.Invoke(added);
}

void DebugLogs::ClearLogs() {
    logs_.clear();
    // A clear asked for by a listener still tells the consoles; only a clear from inside the
    // cleared-callbacks themselves would loop.
    if (clearing_) return;
    RaiseScope scope(clearing_);
    OnLogsCleared.Invoke();
}

}  // namespace game
