#pragma once
// The video advertising module: initialise once, then ask whether a placement is ready and show
// it with options that carry one result callback. No placement means the default placement.
//
// How a show ends is the stand-in's setting (StandIn::Behaviour):
//   - not initialised, or `ready` clear: IsReady answers false and Show ends Failed;
//   - `result` -1 (the default): a full-screen panel ("Video Ad": title, countdown, close) plays
//     for `seconds` of real time; watched to its end it is Finished, closed early Skipped;
//   - `result` 0 (Failed): no panel; Failed after `seconds`;
//   - any other `result`: the panel plays for `seconds` and then reports that value as it is
//     (closed early: Skipped); values other than 0, 1 and 2 come through unchanged;
//   - `seconds` 0 or less: the result callback runs at once, inside Show, with no panel.
// While a video plays, IsReady answers false and another Show ends Failed at once.
//
// The result callback runs on the main thread, or on a worker thread when `eventThread` is set.
// The behaviour belongs to the running world: on first use it reads the preferences
// "VideoAds.ready" (0 / 1), "VideoAds.result", "VideoAds.seconds" and "VideoAds.eventThread",
// which `--set` may have stored; a VideoAdsSettings component in a scene replaces them.
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace VideoAds {

/// How a show ended, as the module numbers it.
enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;  ///< may be empty
};

class Advertisement {
public:
    Advertisement() = delete;
    static void Initialize(const std::string& gameId, bool testMode = false);
    static bool isInitialized();
    /// Can a video of `placement` (none: the default placement) be shown now?
    static bool IsReady(const std::optional<std::string>& placement = std::nullopt);
    static void Show(const std::optional<std::string>& placement = std::nullopt,
                     const ShowOptions& options = {});
};

namespace StandIn {

struct Behaviour {
    bool ready = true;
    int result = -1;       ///< -1: the player decides; else the result code reported
    float seconds = 5.0f;  ///< s of real time a video plays (or a failure takes); 0: at once
    bool eventThread = false;
};

/// The running world's behaviour, to read or change (applies to later shows).
Behaviour& Settings();

struct ShowRecord {
    std::optional<std::string> placement;
};
/// Every Show of this world, oldest first.
const std::vector<ShowRecord>& Shows();
/// The game id and test mode of the latest Initialize.
const std::string& GameId();
bool TestMode();
/// Is a video panel on screen?
bool IsPlaying();
/// The thread that ran the latest result callback (a default id before any).
std::thread::id LastCallbackThread();

}  // namespace StandIn
}  // namespace VideoAds
