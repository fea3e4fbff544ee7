/*
 * Builds and drives a banner strip around the load cycle kept by the base class. LoadAd starts a
 * load; Tick waits for it to end, then raises the failure, or builds the strip and raises loaded.
 * The strip handle stays empty until a load succeeds, so Show and Hide record their wish in a flag
 * that Tick applies later.
 */
#include "packages/banner_ads/BannerView.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"

namespace BannerAds {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : AdUnit(StandIn::Kind::Banner, std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() { AdScreens::Remove(strip_.root); }

bool BannerView::Refuse(const char* call) const {
    if (phase_ != Phase::Destroyed) return false;
    engine::Debug::LogError(std::string("BannerAds: ") + call + " on a destroyed banner (" + unitId_ + ")");
    return true;
}

void BannerView::LoadAd(const AdRequest& request) {
    if (Refuse("LoadAd")) return;
    BeginLoad(request, size_, position_);
}

void BannerView::Show() {
    if (Refuse("Show")) return;
    hidden_ = false;
    if (auto* b = strip_.strip.get()) b->gameObject()->SetActive(true);
}

void BannerView::Hide() {
    if (Refuse("Hide")) return;
    hidden_ = true;
    if (auto* b = strip_.strip.get()) b->gameObject()->SetActive(false);
}

void BannerView::Destroy() {
    if (phase_ == Phase::Destroyed) return;
    // The phase makes later LoadAd, Show and Hide calls refuse; the emptied handle makes IsShowing
    // answer false.
    phase_ = Phase::Destroyed;
    AdScreens::Remove(strip_.root);
    strip_ = {};
}

bool BannerView::IsShowing() const {
    const auto* b = strip_.strip.get();
    return b && b->gameObject()->activeInHierarchy();
}

void BannerView::MakeStrip() {
    // A reload keeps the strip it already has, which also keeps the click listener from being
    // added twice.
    if (strip_.root) return;
    const float scale = MobileAds::GetDeviceScale();
    // With scale 2, a banner 320 wide becomes 640 pixels wide. A scale that is zero, negative, NaN
    // or infinite counts as 1.
    const float px = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
    const float width = size_.type() == AdSize::Type::SmartBanner
                            ? static_cast<float>(engine::Screen::width())
                            : static_cast<float>(size_.width()) * px;
    const float height = static_cast<float>(size_.height()) * px;
    const std::string label = "Banner " + std::to_string(size_.width()) + "x" +
                              std::to_string(size_.height()) + " (" + unitId_ + ")";
    strip_ =
        AdScreens::MakeStrip("Banner Ad", static_cast<AdScreens::Anchor>(position_), width, height, label);
    if (engine::Button* b = strip_.strip.get()) {
        // The listener outlives nothing: the strip dies with this banner.
        b->onClick.AddListener([this] {
            RaiseOpening();
            RaiseLeaving();
            RaiseClosed();
        });
    }
}

void BannerView::Tick() {
    if (!TickLoad()) return;
    if (phase_ == Phase::Failed) {
        RaiseFailed(failMessage_);
        return;
    }
    // The strip exists and has its visibility set before loaded is raised, so a handler that asks
    // IsShowing sees the final state.
    MakeStrip();
    if (auto* b = strip_.strip.get()) b->gameObject()->SetActive(!hidden_);
    RaiseLoaded();
}

}  // namespace BannerAds
