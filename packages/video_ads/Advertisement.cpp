/*
 * Simulates video ads: Show records the request and either delivers a result at once or fills the
 * world's single Playback, which Driver::Update then counts down until Finish ends it. The panel's
 * close button leads to the same Finish, so a timed show has one way out. All state is reached
 * through S(), and results leave through Deliver, which hands the callback to AdScreens::Raise
 * along with the chosen thread setting.
 */
#include "packages/video_ads/Advertisement.h"

#include <cmath>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "packages/ad_screens/AdScreens.h"

namespace VideoAds {

namespace {

// One show in progress: a playing panel, or a failure on its way.
struct Playback {
    bool active = false;
    bool panel = false;
    ShowOptions options;
    ShowResult result = ShowResult::Finished;
    AdScreens::Deadline end;
    AdScreens::FullScreenAd screen;
};

struct State {
    bool ready = false;  // behaviour read from the preferences
    StandIn::Behaviour behaviour;
    std::vector<StandIn::ShowRecord> shows;
    std::string gameId;
    bool testMode = false;
    bool initialized = false;
    std::thread::id lastThread;
    Playback playback;
    engine::Ref<engine::GameObject> driver;
};

// Declared ahead because Deliver, Finish and Driver use it, while its definition needs Driver to
// be complete.
State& S();

void Deliver(const ShowOptions& options, ShowResult result) {
    State& s = S();
    State* state = &s;
    const std::function<void(ShowResult)> callback = options.resultCallback;
    AdScreens::Raise(s.behaviour.eventThread, [&] {
        // Set before the callback runs, so a callback that asks LastCallbackThread() gets its own
        // thread.
        state->lastThread = std::this_thread::get_id();
        // Calling an empty std::function would throw, so a show without a callback ends silently.
        if (callback) callback(result);
    });
}

// Ends the show in progress with `result` (the panel goes first, then the callback runs).
void Finish(ShowResult result) {
    State& s = S();
    if (!s.playback.active) return;
    // The playback is moved out and reset before the result is delivered. A callback may therefore
    // start the next Show; with the old one still active it would be refused.
    Playback done = std::move(s.playback);
    s.playback = {};
    AdScreens::Remove(done.screen.root);
    Deliver(done.options, result);
}

void ShowCountdown(Playback& p) {
    if (engine::Text* t = p.screen.countdown.get())
        t->text = "Ends in " + std::to_string(static_cast<int>(std::ceil(p.end.SecondsLeft()))) + " s";
}

class Driver final : public engine::Behaviour {
public:
    void Update() override {
        Playback& p = S().playback;
        if (!p.active) return;
        // Returns straight after Finish because p then refers to a reset playback, or to one the
        // callback has just started.
        if (p.end.Tick()) {
            Finish(p.result);
            return;
        }
        if (p.panel) ShowCountdown(p);
    }
};

StandIn::Behaviour FromPreferences() {
    using AdScreens::PrefNumber;
    StandIn::Behaviour b;
    b.ready = PrefNumber("VideoAds.ready", 1.0f) != 0.0f;
    // Preferences are read as floats; the cast drops the fraction, so 1.9 becomes 1.
    b.result = static_cast<int>(PrefNumber("VideoAds.result", static_cast<float>(b.result)));
    b.seconds = PrefNumber("VideoAds.seconds", b.seconds);
    b.eventThread = PrefNumber("VideoAds.eventThread", 0.0f) != 0.0f;
    return b;
}

State fallback;  // no world: reads see the defaults, nothing is kept

State& S() { return AdScreens::WorldState<State, Driver>(fallback, "VideoAds", &FromPreferences); }

}  // namespace

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
    State& s = S();
    s.gameId = gameId;
    s.testMode = testMode;
    s.initialized = true;
}

bool Advertisement::isInitialized() { return S().initialized; }

bool Advertisement::IsReady(const std::optional<std::string>& placement) {
    (void)placement;  // every placement of the stand-in is alike
    const State& s = S();
    return s.initialized && s.behaviour.ready && !s.playback.active;
}

void Advertisement::Show(const std::optional<std::string>& placement, const ShowOptions& options) {
    State& s = S();
    // Recorded before the readiness check, so refused shows are listed too.
    s.shows.push_back(StandIn::ShowRecord{placement});
    const StandIn::Behaviour& b = s.behaviour;
    if (!IsReady(placement)) {
        Deliver(options, ShowResult::Failed);
        return;
    }
    // Any negative setting means Finished. The enum's underlying type is int, so a value such as 7
    // is carried through unchanged.
    const ShowResult result = b.result < 0 ? ShowResult::Finished : static_cast<ShowResult>(b.result);
    if (!(b.seconds > 0)) {
        Deliver(options, result);
        return;
    }
    Playback& p = s.playback;
    p.active = true;
    p.options = options;
    // Result and end time are stored here, so later changes to Settings() leave a running show
    // alone.
    p.result = result;
    p.end.Start(-1, b.seconds);
    p.panel = result != ShowResult::Failed;
    // A failure has no panel to build; the driver only waits and then reports p.result.
    if (!p.panel) return;
    p.screen = AdScreens::MakeFullScreenAd(
        "Video Ad", "Video ad" + (placement ? " (" + *placement + ")" : std::string()));
    ShowCountdown(p);
    // Closing early reports Skipped whatever result was set.
    if (engine::Button* close = p.screen.close.get())
        close->onClick.AddListener([] { Finish(ShowResult::Skipped); });
}

namespace StandIn {

Behaviour& Settings() { return S().behaviour; }
const std::vector<ShowRecord>& Shows() { return S().shows; }
const std::string& GameId() { return S().gameId; }
bool TestMode() { return S().testMode; }
// A delayed failure is active without a panel: IsReady is false then, and so is this.
bool IsPlaying() { return S().playback.active && S().playback.panel; }
std::thread::id LastCallbackThread() { return S().lastThread; }

}  // namespace StandIn
}  // namespace VideoAds
