#pragma once
// The relay of a scene with ad buttons: before its first frame it asks AdmobAds_Custom::instance()
// for a new interstitial (replacing the current one, loaded or not), and its operations, bound
// to buttons, forward to that manager. With no manager every operation does nothing.
//
// Btn_Clk shows the interstitial (or requests one when none has loaded) and then starts
// RequestInterstitialLaterRoutine: 5 s of game time later (a pause holds it) a fresh interstitial
// is requested. A scene change ends the routine with this component.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class AdmobAdCall : public engine::Behaviour {
public:
    std::string loadingSceneName;  ///< the scene GoBack loads

    static constexpr float kRequestLaterSeconds = 5.0f;  ///< s of game time

    void LoadBanner();
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();
    void Btn_Clk();
    void GoBack();

    void Start() override;

    static void Reflect(engine::TypeBuilder<AdmobAdCall>& t);

private:
    engine::Routine RequestInterstitialLaterRoutine();
};

}  // namespace game
