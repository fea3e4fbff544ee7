#pragma once
// The level's fuel, on a scene object of "GamePlay": a tank measured in seconds of driving time
// that runs down every physics step from the scene load on (through the start countdown and while
// parked; only the pause, time scale 0, holds it), shown as a filled gauge.
//
// At creation: AdmobAds_Custom::instance()->RequestInterstitial(false); modeValue = stored
// "Mode" (0 when never written); mode 0 hides trafficOff, mode 1 shows it, any other value
// leaves it as the scene has it.
// Before the first frame: hide AdPanel; FirstTime = true.
//
// Every physics step, in this order:
//   1. countdownText's fill = timeLeft / capacity (the value before this step's drain);
//   2. timeLeft -= the physics step;
//   3. when timeLeft is 0 or less: if FirstTime, start ShowInterstitialRoutine when an
//      interstitial is loaded, else ShowVideoAdRoutine, and clear FirstTime; then show menu,
//      audio listener volume 0, time scale 0.
// The pause stops further steps, so one advertisement runs per emptying. A skippable video sets
// the time scale back to 1 when it ends; the next step finds the tank still empty and shows the
// menu and pauses again, without a second advertisement. Completion does not hold the tank: it
// can run dry while the park bar drains.
//
// Both advertisement routines wait in real time (they run while paused): show AdPanel, wait 2 s,
// ShowInterstitial or ShowStandardVideoAd, wait 1 s, hide AdPanel.
//
// Refill (the fuel menu's button), in this order: timeLeft = capacity; hide menu; audio listener
// volume 1; time scale 1; FirstTime = true; the scene's cross-promotion tiles begin a new
// rotation; AdmobAds_Custom::instance()->RequestInterstitial(false).
//
// The ad managers live in the first scene and survive into this one. A scene started on its own
// has none: each missing manager is logged as one error, and what it would do is skipped (no
// interstitial counts as none loaded; the panel still frames the missing video). Missing scene
// links (the gauge, the menu, the panel, trafficOff where the mode needs it) are logged once
// before the first frame and skipped.
//
// Scene fields: timeLeft, countdownText, AdPanel, FirstTime, modeValue, trafficOff, menu.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AdmobAds_Custom;
class MoPubAd;

class RefillFuel : public engine::Behaviour {
public:
    static constexpr float kPanelLeadSeconds = 2.0f;   ///< s of real time before the ad is called
    static constexpr float kPanelTrailSeconds = 1.0f;  ///< s of real time the panel stays after it

    float timeLeft = 5.0f;                       ///< s of fuel left; the scene sets the start amount
    float capacity = 120.0f;                     ///< s, the full tank (not a scene setting)
    engine::Ref<engine::Image> countdownText;    ///< the gauge: fill = timeLeft / capacity
    engine::Ref<engine::GameObject> AdPanel;     ///< framing the empty-tank advertisement
    bool FirstTime = true;                       ///< the empty-tank advertisement may start
    int modeValue = 0;                           ///< the stored play mode, read at creation
    engine::Ref<engine::GameObject> trafficOff;  ///< shown in mode 1, hidden in mode 0
    engine::Ref<engine::GameObject> menu;        ///< the fuel menu with the refill button

    /// The fuel menu's button (see the file comment).
    void Refill();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<RefillFuel>& t);

private:
    engine::Routine ShowInterstitialRoutine();
    engine::Routine ShowVideoAdRoutine();
    void ShowPanel(bool shown);
    void RequestInterstitial();
    AdmobAds_Custom* Banners();
    MoPubAd* Videos();

    bool warnedNoBanners_ = false;
    bool warnedNoVideos_ = false;
};

}  // namespace game
