#pragma once
// The parts the ad SDK stand-ins share. On screen an ad is made of the engine's retained widgets
// (a Canvas tree kept across scene loads), so the window draws it like any other UI and a test
// clicks it by path (engine::UI::Click); headless the same objects exist and nothing is drawn.
//
//   full-screen ad:  "<name>"            Canvas, created when the ad shows, so it draws over
//                    "<name>/Panel"      the scene's UI; a Button, so clicks never reach the
//                                        scene's widgets below it
//                    "<name>/Title"      the title text
//                    "<name>/Countdown"  seconds left
//                    "<name>/Close"      close button (label "Close")
//   banner strip:    "<name>"            Canvas
//                    "<name>/Strip"      the strip, a Button, with its label in "Strip/Label"
//
// Main thread only, except RaiseOnWorker's callback.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace AdScreens {

/// A stand-in's state in the running world (a world service): on first use its behaviour is read
/// from the preferences and its frame driver made, an object named `driverName` kept across scene
/// loads that carries a `Driver`. With no world, `fallback` reset to the defaults: reads see them
/// and nothing is kept.
template <class State, class Driver, class Behaviour>
State& WorldState(State& fallback, const char* driverName, Behaviour (*fromPreferences)()) {
    State* s = engine::World::CurrentService<State>();
    if (!s) {
        fallback = State{};
        return fallback;
    }
    if (!s->ready) {
        s->ready = true;
        s->behaviour = fromPreferences();
    }
    if (!s->driver) {
        auto* go = new engine::GameObject(driverName);
        engine::Object::DontDestroyOnLoad(go);
        go->AddComponent<Driver>();
        s->driver = go;
    }
    return *s;
}

struct FullScreenAd {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> panel;  ///< the ad itself
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> close;
};

/// A full-screen ad placeholder named `name`, kept across scene loads. Null parts with no world.
FullScreenAd MakeFullScreenAd(const std::string& name, const std::string& title);

/// Banner placement on the screen, in the SDK's terms.
enum class Anchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct Strip {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> strip;
};

/// A banner strip of `width` x `height` pixels at `anchor`, kept across scene loads, hidden
/// (inactive) until shown.
Strip MakeStrip(const std::string& name, Anchor anchor, float width, float height, const std::string& label);

/// Takes an ad's widgets off the screen and their click listeners away now, and destroys them at
/// the end of the frame (a null or dead root is ignored).
void Remove(const engine::Ref<engine::GameObject>& root);

/// Counts down to a moment: a number of ticks (frames) or of real seconds.
class Deadline {
public:
    /// Due after `frames` ticks when `frames` >= 0, else after `seconds` of real time from now.
    void Start(int frames, double seconds);
    /// One frame passed; true once the moment has come (then again on every later call).
    bool Tick();
    /// Real seconds left (0 for a frame count that has run out), for a countdown.
    double SecondsLeft() const;

private:
    int frames_ = -1;
    double at_ = 0;
};

/// Calls `fn` on a worker thread of its own and waits for it when `onWorker`, else right here.
/// The stand-ins raise their events through it, as the real SDKs raise theirs on threads of their
/// own: a handler that touches game state without marshalling to the main thread is then wrong.
void Raise(bool onWorker, const std::function<void()>& fn);

/// Reads a stand-in setting that `--set` may have stored: `key` as a float or an int, else `def`.
float PrefNumber(const std::string& key, float def);

}  // namespace AdScreens
