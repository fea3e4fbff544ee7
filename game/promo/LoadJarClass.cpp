/*
 * Binds an Android plug-in class on first use and offers its calls as static functions that fall
 * back to defaults while it is unbound. Each operation goes through EnsureInstance, which creates
 * one carrier object and then fetches the activity and the class. These bindings are static state
 * shared by all callers, and a failed attempt leaves them open for the next call to retry.
 */
#include "game/promo/LoadJarClass.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"

namespace game {

engine::AndroidJavaObject LoadJarClass::activity;
bool LoadJarClass::created = false;
bool LoadJarClass::debugLog = false;
// Owned by this class: EnsureInstance replaces it and ResetBridge frees it, each deleting the old
// object.
engine::AndroidJavaClass* LoadJarClass::pluginClass_ = nullptr;
const LoadJarClass* LoadJarClass::carrierComponent_ = nullptr;

void LoadJarClass::BridgeLog(const std::string& text) {
    if (debugLog) engine::Debug::Log(text);
}

void LoadJarClass::EnsureInstance() {
    BridgeLog("Running InstanceFetch..");
    if (!created) {
        // The carrier's own component stays whenever its creation callback runs.
        auto* carrier = new engine::GameObject(kCarrierName);
        // If Awake runs inside this call, created is still false and the component stays. If it
        // runs later, created is true but the pointer stored here matches, so it stays as well.
        carrierComponent_ = carrier->AddComponent<LoadJarClass>();
        created = true;
    }
    if (activity && pluginClass_) return;
    if (engine::AndroidJNI::AttachCurrentThread() < 0) {
        BridgeLog("Failed to attach current thread to Java (Dalvik) VM");
        return;
    }
    activity =
        engine::AndroidJavaClass(engine::AndroidJavaClass::kPlayerClass).GetStaticObject("currentActivity");
    // An unknown class binds nothing: the operations keep their defaults and the next call tries
    // again, as after a failed attach.
    auto plugin = std::make_unique<engine::AndroidJavaClass>(kPluginClass);
    if (plugin->bound()) {
        // An earlier class may still be here when only the activity was missing, so it is freed
        // before the new one takes its place.
        delete pluginClass_;
        pluginClass_ = plugin.release();
    }
}

std::string LoadJarClass::FetchAllPackages(const std::string& prefix) {
    EnsureInstance();
    std::string answer;
    if (pluginClass_ && activity) {
        // A call that gives no value becomes an empty text, which callers can't tell from an empty
        // package list.
        answer = pluginClass_->CallStaticText("GetPackageList", {activity, prefix}).value_or("");
    } else {
        BridgeLog("The class is not ready");
    }
    BridgeLog(answer.empty() ? std::string("list empty") : "debug: " + answer);
    return answer;
}

void LoadJarClass::DisplayToastMessage(const std::string& text) {
    EnsureInstance();
    if (!pluginClass_) {
        BridgeLog("The Java class wasn't ready when displaying a toast!");
        return;
    }
    pluginClass_->CallStatic("DisplayToast", {activity, text, 5});
    BridgeLog("Toast has been popped!");
}

// The screen's own value is worked out first because it serves both when the plug-in is unbound
// and when its call gives no value. For example, 160.5 becomes 160 and 161.5 becomes 162.
int LoadJarClass::GetDensity() {
    EnsureInstance();
    BridgeLog("Getting display density..");
    // nearbyint rounds a value exactly halfway to the even integer.
    const int screenDpi = static_cast<int>(std::nearbyint(static_cast<double>(engine::Screen::dpi())));
    if (!pluginClass_ || !activity) {
        BridgeLog("Failed to get display density!");
        return screenDpi;
    }
    return pluginClass_->CallStaticInt("GetDensity", {activity}).value_or(screenDpi);
}

void LoadJarClass::msgCancelation() {
    EnsureInstance();
    if (pluginClass_) pluginClass_->CallStatic("canceltoast", {});
}

void LoadJarClass::ResetBridge() {
    activity = {};
    delete pluginClass_;
    pluginClass_ = nullptr;
    created = false;
    carrierComponent_ = nullptr;
}

// A component placed in a scene before any call finds created clear and takes the role, so
// EnsureInstance makes no other. A further one finds it set, does not match carrierComponent_ and
// removes its whole object.
void LoadJarClass::Awake() {
    if (created && this != carrierComponent_) {
        engine::Object::Destroy(gameObject());
        return;
    }
    created = true;
}

void LoadJarClass::Reflect(engine::TypeBuilder<LoadJarClass>&) {}

}  // namespace game
