#pragma once
// Tests that run an executable of the build as a player would: a child process started without a
// shell, and a fresh temporary folder per test for its data and its report.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace testsupport {

/// Runs argv (no shell; argv[0] looked up on PATH when it has no '/') with the environment `env`
/// and returns its exit code (-1 when it could not start or did not exit normally).
inline int Spawn(const std::vector<std::string>& args, char** env = environ) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), env) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

/// A test with its own temporary folder `dir` ("citydrive-<prefix>-XXXXXX"), removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    explicit TempDirTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("citydrive-" + prefix_ + "-XXXXXX")).string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;

private:
    std::string prefix_;
};

}  // namespace testsupport
