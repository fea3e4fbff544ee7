/*
 * Builds the widget trees for full-screen ads and banner strips, and supplies timing, event and
 * settings helpers. Both builders start from Root, hang anchored boxes on it with Child and return
 * references to the parts a caller updates or listens to. With no current world those references
 * are null, so callers must check them. Remove accepts the root of either tree. A Deadline needs
 * Start before Tick means anything.
 */
#include "packages/ad_screens/AdScreens.h"

#include <cmath>
#include <limits>
#include <thread>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectLayout.h"

namespace AdScreens {

using engine::GameObject;
using engine::Vector2;

namespace {

// Offsets are measured from the anchors: equal anchors give a fixed size, spread ones stretch with
// the parent. The close button, at (1, 1) with offsets (-220, -110) to (-30, -30), is 190 by 80
// and sits 30 in from the top right corner.
GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 offsetMin, Vector2 offsetMax) {
    auto* go = new GameObject(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* layout = go->AddComponent<engine::RectLayout>();
    layout->anchorMin = anchorMin;
    layout->anchorMax = anchorMax;
    layout->offsetMin = offsetMin;
    layout->offsetMax = offsetMax;
    return go;
}

engine::Text* AddText(GameObject* go, const std::string& text, int size, engine::Color color) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Keeps any markup in a title or label as literal text.
    t->richText = false;
    t->color = color;
    return t;
}

GameObject* Root(const std::string& name) {
    auto* root = new GameObject(name);
    engine::Object::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>();
    return root;
}

}  // namespace

FullScreenAd MakeFullScreenAd(const std::string& name, const std::string& title) {
    FullScreenAd ad;
    if (!engine::World::current()) return ad;
    GameObject* root = Root(name);
    ad.root = root;

    GameObject* panel = Child(root, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->AddComponent<engine::Image>()->color = engine::Color(0.08f, 0.08f, 0.12f, 0.96f);
    ad.panel = panel->AddComponent<engine::Button>();

    GameObject* titleObj = Child(root, "Title", {0, 1}, {1, 1}, {40, -200}, {-40, -60});
    AddText(titleObj, title, 48, engine::Color(1, 1, 1, 1));

    GameObject* countdown = Child(root, "Countdown", {0, 0.5f}, {1, 0.5f}, {40, -40}, {-40, 40});
    ad.countdown = AddText(countdown, "", 32, engine::Color(1.0f, 0.82f, 0.1f, 1));

    GameObject* close = Child(root, "Close", {1, 1}, {1, 1}, {-220, -110}, {-30, -30});
    close->AddComponent<engine::Image>()->color = engine::Color(0.9f, 0.9f, 0.9f, 1);
    ad.close = close->AddComponent<engine::Button>();
    GameObject* label = Child(close, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddText(label, "Close", 28, engine::Color(0.1f, 0.1f, 0.1f, 1));
    return ad;
}

Strip MakeStrip(const std::string& name, Anchor anchor, float width, float height, const std::string& label) {
    Strip s;
    if (!engine::World::current()) return s;
    GameObject* root = Root(name);
    s.root = root;

    // The anchor point on the screen and where the strip sits around it (fractions of its size).
    Vector2 at{0.5f, 0.5f}, from{-0.5f, -0.5f};
    switch (anchor) {
        case Anchor::Top: at = {0.5f, 1}, from = {-0.5f, -1}; break;
        case Anchor::Bottom: at = {0.5f, 0}, from = {-0.5f, 0}; break;
        case Anchor::TopLeft: at = {0, 1}, from = {0, -1}; break;
        case Anchor::TopRight: at = {1, 1}, from = {-1, -1}; break;
        case Anchor::BottomLeft: at = {0, 0}, from = {0, 0}; break;
        case Anchor::BottomRight: at = {1, 0}, from = {-1, 0}; break;
        case Anchor::Center: break;
    }
    // A 320 x 50 strip at TopRight gets offsets (-320, -50) to (0, 0), flush with the corner;
    // Center keeps the initial values and gets (-160, -25) to (160, 25).
    const Vector2 lo{from.x * width, from.y * height};
    GameObject* strip = Child(root, "Strip", at, at, lo, {lo.x + width, lo.y + height});
    strip->AddComponent<engine::Image>()->color = engine::Color(0.95f, 0.75f, 0.1f, 1);
    s.strip = strip->AddComponent<engine::Button>();
    GameObject* text = Child(strip, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddText(text, label, 18, engine::Color(0.1f, 0.1f, 0.1f, 1));
    // Only the strip is switched off while the root stays active, so showing the banner means
    // activating the strip's object.
    strip->SetActive(false);
    return s;
}

void Remove(const engine::Ref<GameObject>& root) {
    GameObject* go = root.get();
    if (!go) return;
    // Gone from the screen and from clicks at once; the objects themselves go at the frame's end,
    // and their buttons' listeners may point at an ad that is already gone.
    for (engine::Button* b : go->GetComponentsInChildren<engine::Button>(true))
        b->onClick.RemoveAllListeners();
    go->SetActive(false);
    engine::Object::Destroy(go);
}

void Deadline::Start(int frames, double seconds) {
    frames_ = frames;
    at_ = engine::Time::realtimeSinceStartup() + (seconds > 0 ? seconds : 0);
}

// Start with 3 frames gives false, false, then true on the third tick; 0 frames gives true on the
// first. The counter stops at 0 because a negative value selects the clock instead.
bool Deadline::Tick() {
    if (frames_ >= 0) {
        if (frames_ > 0) --frames_;
        return frames_ == 0;
    }
    return engine::Time::realtimeSinceStartup() >= at_;
}

double Deadline::SecondsLeft() const {
    // Frames have no fixed length in seconds, so a frame count reports 0 even while ticks remain.
    if (frames_ >= 0) return 0;
    const double left = at_ - engine::Time::realtimeSinceStartup();
    return left > 0 ? left : 0;
}

// The caller blocks until `fn` returns either way, so on the worker path a handler that waits for
// the calling thread would hang. An exception from `fn` reaches the caller when run inline, but
// terminates the program if it escapes the worker.
void Raise(bool onWorker, const std::function<void()>& fn) {
    if (!onWorker) {
        fn();
        return;
    }
    std::thread worker(fn);
    worker.join();
}

// Each read passes a default that marks a missing key: NaN for the float, the smallest int for the
// int. A key held as the int 3 falls through the float read and returns 3.0, and a stored smallest
// int counts as absent.
float PrefNumber(const std::string& key, float def) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float f = engine::PlayerPrefs::GetFloat(key, nan);
    if (!std::isnan(f)) return f;
    constexpr int kNone = std::numeric_limits<int>::min();
    const int i = engine::PlayerPrefs::GetInt(key, kNone);
    return i == kNone ? def : static_cast<float>(i);
}

}  // namespace AdScreens
