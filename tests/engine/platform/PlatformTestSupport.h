#pragma once
// Per-test scratch folder and a log recorder for the platform tests.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace platformtest {

/// A fresh folder under the system temp dir, removed with everything in it at scope end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "citydrive-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// Records every log message of one type while alive.
class LogRecorder {
public:
    explicit LogRecorder(engine::LogType type = engine::LogType::Error) {
        engine::Log::SetMainThread();
        handle_ = engine::Log::AddListener(
            [this, type](const std::string& message, const std::string&, engine::LogType t) {
                if (t == type) messages_.push_back(message);
            });
    }
    ~LogRecorder() { engine::Log::RemoveListener(handle_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<std::string>& messages() {
        engine::Log::DeliverQueued();
        return messages_;
    }

private:
    int handle_ = 0;
    std::vector<std::string> messages_;
};

}  // namespace platformtest
