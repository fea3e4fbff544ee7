#pragma once
// Stand-in of the Android plug-in class "com.u9.PackageLister.PackageLister" on the desktop
// bridge (engine/platform/AndroidBridge.h). Its static methods answer from preferences, read at
// each call, so `--set` and tests choose what the "device" has:
//   GetPackageList(activity, prefix) -> text: every name of "PackageLister.installed" (a
//       comma-separated list, blanks around names ignored) that starts with prefix, each
//       followed by ","; "" when none.
//   DisplayToast(activity, text, int) -> nothing: logs "Toast: " + text and keeps the text as
//       the current toast for ToastSeconds of real time (toastText()).
//   GetDensity(activity) -> integer: "PackageLister.density" (default 160).
//   canceltoast() -> nothing: the current toast goes.
// Other methods, or other arguments, are unknown to the class (the bridge logs the failure).
#include <string>

namespace PackageLister {

inline constexpr const char* kClassName = "com.u9.PackageLister.PackageLister";
inline constexpr float kToastSeconds = 2.0f;  ///< s of real time

/// Registers the class with the bridge; harmless again.
void InstallPlugin();
/// The toast on screen now, or "" (after canceltoast or once its time is up).
std::string toastText();

}  // namespace PackageLister
