/*
 * Stores test calls as strings in the order they arrive and answers queries by scanning that list
 * from the front. Lookups compare whole strings, while the filtered join matches any part of one.
 */
#include "tests/support/CallRecorder.h"

namespace testsupport {

void CallRecorder::Add(std::string call) { calls.push_back(std::move(call)); }

int CallRecorder::Count(std::string_view call) const {
    int n = 0;
    for (auto& c : calls)
        if (c == call) ++n;
    return n;
}

int CallRecorder::IndexOf(std::string_view call) const {
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == call) return static_cast<int>(i);
    return -1;
}

std::string CallRecorder::Joined() const { return Joined(std::string_view{}); }

std::string CallRecorder::Joined(std::string_view part) const {
    std::string out;
    for (auto& c : calls) {
        if (c.find(part) == std::string::npos) continue;
        if (!out.empty()) out += ' ';
        out += c;
    }
    return out;
}

CallRecorder& CallRecorder::Global() {
    // Built on first use and shared by the whole process, so records stay until cleared.
    static CallRecorder recorder;
    return recorder;
}

}  // namespace testsupport
