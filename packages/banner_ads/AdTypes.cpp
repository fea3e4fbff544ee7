/*
 * Defines the fixed banner sizes and works out the height of an adaptive one.
 */
#include "packages/banner_ads/AdTypes.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Application.h"

namespace BannerAds {

const AdSize AdSize::Banner{320, 50};
const AdSize AdSize::MediumRectangle{300, 250};
const AdSize AdSize::IABBanner{468, 60};
const AdSize AdSize::Leaderboard{728, 90};
const AdSize AdSize::SmartBanner{0, 50, AdSize::Type::SmartBanner};

// A square screen counts as portrait. A width of 400 dp gives 60 dp in portrait; in landscape its
// 40 is raised to 50.
AdSize AdSize::AnchoredAdaptiveForCurrentOrientation(int width) {
    const bool portrait = engine::Screen::height() >= engine::Screen::width();
    const double share = portrait ? 0.15 : 0.10;
    const double height = std::clamp(std::round(static_cast<double>(width) * share), 50.0, 90.0);
    return AdSize(width, static_cast<int>(height), Type::AnchoredAdaptive);
}

}  // namespace BannerAds
