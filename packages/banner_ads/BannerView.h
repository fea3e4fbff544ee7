#pragma once
// A banner: made with its unit id, size and position, then loaded with a request. A loaded banner
// shows at once unless hidden (the SDK places it; nobody needs to call Show after a load), as a
// strip of its size at its position (AdScreens.h: "Banner Ad/Strip"). Clicking the strip raises
// opening, leaving the application and closed, in that order.
//
// A destroyed banner is gone for good: LoadAd, Show and Hide on it are programmer errors, logged
// as errors, and change nothing.
#include <string>

#include "packages/ad_screens/AdScreens.h"
#include "packages/banner_ads/AdUnit.h"

namespace BannerAds {

class BannerView final : public AdUnit {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView() override;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    /// The stand-in's view of it: is the strip on screen, and its size in pixels.
    bool IsShowing() const;
    void Tick() override;

private:
    bool Refuse(const char* call) const;
    void MakeStrip();

    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
    AdScreens::Strip strip_;
};

}  // namespace BannerAds
