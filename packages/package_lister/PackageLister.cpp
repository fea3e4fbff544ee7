/*
 * Answers the static methods of a Java plug-in class in C++ and hands them to the bridge as a
 * table of names and handlers. Each handler checks the count and types of its arguments first:
 * nullopt means the call does not fit, an empty AndroidJavaValue means it worked and has no
 * result. The handlers share one current toast, which toastText checks against the clock when
 * read, so no timer has to clear it.
 */
#include "packages/package_lister/PackageLister.h"

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/PlayerPrefs.h"

namespace PackageLister {
namespace {

using engine::AndroidJavaArg;
using engine::AndroidJavaObject;
using engine::AndroidJavaValue;

struct Toast {
    std::string text;
    double until = 0;  // Time::realtimeSinceStartup
};
// One toast for the whole process, created on first use. Empty text stands for no toast.
Toast& CurrentToast() {
    static Toast toast;
    return toast;
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Tests only that the argument holds a Java object, not which class it has.
bool IsActivity(const AndroidJavaArg& a) { return std::holds_alternative<AndroidJavaObject>(a); }

// With "game.one, tool.two,game.three" installed, the prefix "game." gives "game.one,game.three,".
// An empty prefix matches every name, and empty entries are dropped.
std::optional<AndroidJavaValue> GetPackageList(const std::vector<AndroidJavaArg>& args) {
    if (args.size() != 2 || !IsActivity(args[0]) || !std::holds_alternative<std::string>(args[1]))
        return std::nullopt;
    const std::string& prefix = std::get<std::string>(args[1]);
    const std::string installed = engine::PlayerPrefs::GetString("PackageLister.installed", "");
    std::string answer;
    std::string_view rest = installed;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view name = Trim(rest.substr(0, comma));
        if (!name.empty() && name.starts_with(prefix)) answer += std::string(name) + ",";
        // The last name has no comma after it. Without this exit, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would never end.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return AndroidJavaValue{answer};
}

std::optional<AndroidJavaValue> DisplayToast(const std::vector<AndroidJavaArg>& args) {
    if (args.size() != 3 || !IsActivity(args[0]) || !std::holds_alternative<std::string>(args[1]) ||
        !std::holds_alternative<int>(args[2]))
        return std::nullopt;
    const std::string& text = std::get<std::string>(args[1]);
    engine::Debug::Log("Toast: " + text);
    // Replaces any earlier toast. The time comes from kToastSeconds, whatever the int argument
    // says: shown at 10.0 s, the text is gone at 12.0.
    CurrentToast() = Toast{text, engine::Time::realtimeSinceStartup() + kToastSeconds};
    return AndroidJavaValue{};
}

std::optional<AndroidJavaValue> GetDensity(const std::vector<AndroidJavaArg>& args) {
    if (args.size() != 1 || !IsActivity(args[0])) return std::nullopt;
    return AndroidJavaValue{engine::PlayerPrefs::GetInt("PackageLister.density", 160)};
}

std::optional<AndroidJavaValue> CancelToast(const std::vector<AndroidJavaArg>& args) {
    if (!args.empty()) return std::nullopt;
    CurrentToast() = Toast{};
    return AndroidJavaValue{};
}

}  // namespace

void InstallPlugin() {
    // Callers use the quoted names, so "canceltoast" stays lower case although its handler is
    // CancelToast.
    engine::AndroidJavaClass::Register(kClassName, {{"GetPackageList", &GetPackageList},
                                                    {"DisplayToast", &DisplayToast},
                                                    {"GetDensity", &GetDensity},
                                                    {"canceltoast", &CancelToast}});
}

std::string toastText() {
    const Toast& t = CurrentToast();
    if (t.text.empty() || engine::Time::realtimeSinceStartup() >= t.until) return {};
    return t.text;
}

}  // namespace PackageLister
