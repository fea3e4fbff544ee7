#pragma once
// A component's check of the links its scene must give it: each one it goes without is named,
// and all of them are reported in one error line.
//
//     MissingLinks missing;
//     missing.Need(menu != nullptr, "menu");
//     missing.Report("RefillFuel on '" + gameObject()->path() + "': the fuel goes on without ");
#include <string>
#include <string_view>

namespace game {

class MissingLinks {
public:
    /// Names `what` as missing unless `present`.
    void Need(bool present, std::string_view what) {
        if (present) return;
        if (!list_.empty()) list_ += ", ";
        list_ += what;
    }
    bool any() const { return !list_.empty(); }
    /// One error "<prefix><names, comma separated>" when anything is missing; nothing otherwise.
    void Report(std::string_view prefix) const;

private:
    std::string list_;
};

}  // namespace game
