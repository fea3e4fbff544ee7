#pragma once
// The banner SDK stand-in's behaviour as a scene sets it (MobileAds.h: StandIn::Behaviour): on
// creation it replaces the running world's behaviour, preferences included, with its fields.
// Registered as "BannerAdsSettings" by RegisterBannerAdsTypes, with the UI widgets it draws with.
#include <string>

#include "engine/core/Behaviour.h"
#include "packages/banner_ads/MobileAds.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BannerAds {

class BannerAdsSettings : public engine::Behaviour {
public:
    LoadOutcome bannerOutcome = LoadOutcome::Load;
    LoadOutcome interstitialOutcome = LoadOutcome::Load;
    int loadFrames = -1;       ///< >= 0: loads end after this many frames; else after loadSeconds
    float loadSeconds = 0.5f;  ///< s of real time
    std::string failMessage = "No fill";
    float showSeconds = 5.0f;  ///< s of real time
    float deviceScale = 1.0f;
    bool eventThread = false;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<BannerAdsSettings>& t);
};

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again.
void RegisterBannerAdsTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace BannerAds
