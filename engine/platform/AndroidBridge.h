#pragma once
// The bridge to Android classes, as the desktop build has it: no Java runtime, only classes that
// stand-ins register by their Java name. Game code sees what it would see on a device: attach the
// thread (a status), the current activity of the engine's player class, a class bound by name
// and static calls on it that answer text (maybe none), an integer or nothing.
//
// Failures are answers, never exceptions: AttachCurrentThread reports a negative status (tests
// set it), binding a class nobody registered gives an unbound class, and a call of a method the
// class does not have (or with arguments it does not take) logs an error and answers none.
// Process-wide, main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// A Java object reference; empty (`null`) when nothing is bound.
struct AndroidJavaObject {
    std::string className;  ///< empty: null
    explicit operator bool() const { return !className.empty(); }
};

using AndroidJavaArg = std::variant<std::string, int, AndroidJavaObject>;
/// What a static call answers: nothing (void or a Java null), text or an integer.
using AndroidJavaValue = std::variant<std::monostate, std::string, int>;

/// A registered class: answers static calls; none when it has no such method (or the arguments
/// do not fit it).
using AndroidStaticMethod =
    std::function<std::optional<AndroidJavaValue>(const std::vector<AndroidJavaArg>&)>;

class AndroidJNI {
public:
    AndroidJNI() = delete;
    /// 0 on success, negative on failure (as the runtime's attach call). The desktop bridge
    /// answers the status set by SetAttachStatus, 0 by default; each call is counted.
    static int AttachCurrentThread();
    static void SetAttachStatus(int status);
    static int attachCalls();
};

class AndroidJavaClass {
public:
    /// The engine's player class; its static field "currentActivity" is the running activity.
    static constexpr const char* kPlayerClass = "org.citydrive.player.GamePlayer";

    /// Makes `className` bindable with these static methods (replaces an earlier registration).
    static void Register(const std::string& className, std::map<std::string, AndroidStaticMethod> methods);
    static void Unregister(const std::string& className);

    /// Binds `className`; bound() is false when no such class is registered.
    explicit AndroidJavaClass(std::string className);
    bool bound() const { return methods_ != nullptr; }
    const std::string& className() const { return className_; }

    /// A static object field; the player class has "currentActivity", every other field is null.
    AndroidJavaObject GetStaticObject(const std::string& field) const;

    /// Static calls. An unbound class, an unknown method or an answer of another kind logs an
    /// error and gives none (CallStaticText also gives none for a Java null).
    std::optional<std::string> CallStaticText(const std::string& method,
                                              const std::vector<AndroidJavaArg>& args) const;
    std::optional<int> CallStaticInt(const std::string& method,
                                     const std::vector<AndroidJavaArg>& args) const;
    /// True when the call reached the method.
    bool CallStatic(const std::string& method, const std::vector<AndroidJavaArg>& args) const;

private:
    std::optional<AndroidJavaValue> Call(const std::string& method,
                                         const std::vector<AndroidJavaArg>& args) const;

    std::string className_;
    std::shared_ptr<const std::map<std::string, AndroidStaticMethod>> methods_;
};

}  // namespace engine
