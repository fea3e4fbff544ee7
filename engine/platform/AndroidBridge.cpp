#include "engine/platform/AndroidBridge.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

struct BridgeState {
    int attachStatus = 0;
    int attachCalls = 0;
    std::map<std::string, std::shared_ptr<const std::map<std::string, AndroidStaticMethod>>> classes;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

}  // namespace

int AndroidJNI::AttachCurrentThread() {
    ++State().attachCalls;
    return State().attachStatus;
}

void AndroidJNI::SetAttachStatus(int status) { State().attachStatus = status; }

int AndroidJNI::attachCalls() { return State().attachCalls; }

void AndroidJavaClass::Register(const std::string& className,
                                std::map<std::string, AndroidStaticMethod> methods) {
    State().classes[className] =
        std::make_shared<const std::map<std::string, AndroidStaticMethod>>(std::move(methods));
}

void AndroidJavaClass::Unregister(const std::string& className) { State().classes.erase(className); }

AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {
    if (className_ == kPlayerClass) {
        static const auto none = std::make_shared<const std::map<std::string, AndroidStaticMethod>>();
        methods_ = none;
        return;
    }
    auto it = State().classes.find(className_);
    if (it != State().classes.end()) methods_ = it->second;
}

AndroidJavaObject AndroidJavaClass::GetStaticObject(const std::string& field) const {
    if (className_ == kPlayerClass && field == "currentActivity")
        return AndroidJavaObject{"android.app.Activity"};
    return {};
}

std::optional<AndroidJavaValue> AndroidJavaClass::Call(const std::string& method,
                                                       const std::vector<AndroidJavaArg>& args) const {
    if (!methods_) {
        Debug::LogError("AndroidJavaClass: class " + className_ + " is not bound; " + method + " not called");
        return std::nullopt;
    }
    auto it = methods_->find(method);
    std::optional<AndroidJavaValue> answer;
    if (it != methods_->end()) answer = it->second(args);
    if (!answer)
        Debug::LogError("AndroidJavaClass: " + className_ + " has no static method " + method + " taking " +
                        std::to_string(args.size()) + " such arguments");
    return answer;
}

std::optional<std::string> AndroidJavaClass::CallStaticText(const std::string& method,
                                                            const std::vector<AndroidJavaArg>& args) const {
    auto v = Call(method, args);
    if (!v) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&*v)) return *s;
    if (!std::holds_alternative<std::monostate>(*v))
        Debug::LogError("AndroidJavaClass: " + className_ + "." + method + " answered no text");
    return std::nullopt;
}

std::optional<int> AndroidJavaClass::CallStaticInt(const std::string& method,
                                                   const std::vector<AndroidJavaArg>& args) const {
    auto v = Call(method, args);
    if (!v) return std::nullopt;
    if (auto* i = std::get_if<int>(&*v)) return *i;
    Debug::LogError("AndroidJavaClass: " + className_ + "." + method + " answered no integer");
    return std::nullopt;
}

bool AndroidJavaClass::CallStatic(const std::string& method, const std::vector<AndroidJavaArg>& args) const {
    return Call(method, args).has_value();
}

}  // namespace engine
