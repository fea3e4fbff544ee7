#pragma once
// Records named calls in the order they happen, so a test checks a sequence ("A.Awake B.Awake
// A.Start") instead of private state. Test components record into Global(); HeadlessFixture
// clears it before every test.
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct CallRecorder {
    std::vector<std::string> calls;

    void Add(std::string call);
    void Clear() { calls.clear(); }

    bool Contains(std::string_view call) const { return IndexOf(call) >= 0; }
    /// How many times exactly `call` was recorded.
    int Count(std::string_view call) const;
    /// Index of the first record equal to `call`, or -1.
    int IndexOf(std::string_view call) const;
    /// Every record joined with single spaces.
    std::string Joined() const;
    /// The records that contain `part` (".Start", "Enemy."), joined with single spaces.
    std::string Joined(std::string_view part) const;

    /// The recorder test components write to.
    static CallRecorder& Global();
};

}  // namespace testsupport
