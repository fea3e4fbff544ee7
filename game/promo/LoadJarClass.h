#pragma once
// The game's door to the Android plug-in "com.u9.PackageLister.PackageLister" (installed package
// names by prefix, toasts, display density), through the engine's bridge to Android classes.
// All operations are static; each first runs EnsureInstance, which binds the plug-in lazily:
//   1. BridgeLog "Running InstanceFetch..".
//   2. No LoadJarClass yet (created clear): a new object "JarLoaderObj" with one, created set.
//   3. Both activity and pluginClass bound: done.
//   4. Attach the thread; a negative status: BridgeLog "Failed to attach current thread to Java
//      (Dalvik) VM" and stop (the next call tries again).
//   5. activity = the player class's current activity; pluginClass = the plug-in class.
// Unbound, the operations answer harmless defaults: FetchAllPackages "" (no app counts as
// installed), GetDensity the screen's dots per inch rounded half to even, the toasts nothing.
// BridgeLog writes only when debugLog is set, which nothing in the game does.
//
// The component only makes sure one carrier exists: at creation one that finds created set
// destroys its own object, else it sets created and stays. The bindings and created live for
// the whole run; ResetBridge clears them (tests, a restarted world).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/AndroidBridge.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LoadJarClass : public engine::Behaviour {
public:
    static constexpr const char* kPluginClass = "com.u9.PackageLister.PackageLister";
    static constexpr const char* kCarrierName = "JarLoaderObj";

    static engine::AndroidJavaObject activity;
    static bool pluginBound() { return pluginClass_ != nullptr; }
    static bool created;
    static bool debugLog;

    static std::string FetchAllPackages(const std::string& prefix);
    static void DisplayToastMessage(const std::string& text);
    static int GetDensity();
    static void msgCancelation();
    static void EnsureInstance();
    static void BridgeLog(const std::string& text);

    /// Forgets the bindings and the carrier (created clear).
    static void ResetBridge();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<LoadJarClass>& t);

private:
    static engine::AndroidJavaClass* pluginClass_;
    static const LoadJarClass* carrierComponent_;  // compared only, never dereferenced
};

}  // namespace game
