/*
 * Polls the promotion manager every frame until the slot's texture can be shown, then waits for a
 * newer feed update to fetch it again. The loaded flag and refreshStamp drive this cycle: TryShow
 * sets the flag and Update clears it. The manager is looked up on each use, so a tile copes with
 * one that appears late or goes away.
 */
#include "game/promo/Call.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "game/promo/Ads.h"
#include "game/promo/PromoFeed.h"

namespace game {

bool Call::FeedReady(const Ads& ads) const { return isBackAd ? ads.backReady() : ads.fronadReady(); }

void Call::Awake() {
    image = gameObject()->GetComponent<engine::RawImage>();
    if (!image) {
        engine::Debug::LogError("Call on \"" + gameObject()->path() +
                                "\": no RawImage on this object; the tile shows nothing");
        return;
    }
    // A tile that starts with loaded set keeps its own colour and picture.
    if (!loaded) image->color = engine::Color(0, 0, 0, 0);
}

void Call::Start() {
    if (!loaded) TryShow();
}

void Call::Update() {
    if (!loaded) TryShow();
    const Ads* ads = Ads::Instance.get();
    if (!ads) return;
    const float lastUpdate = isBackAd ? ads->backAdLastUpate() : ads->frontAdLastUpate();
    // If the feed finished at 12.0 and this frame is at 12.02, the stamp becomes 12.02 and the
    // next frame runs TryShow again; after that 12.02 is above 12.0 and the tile rests. TryShow
    // comes earlier in Update, so the new picture appears a frame after the re-arm.
    if (refreshStamp <= lastUpdate) {
        refreshStamp = engine::Time::time();
        loaded = false;
    }
}

void Call::TryShow() {
    const Ads* ads = Ads::Instance.get();
    engine::RawImage* raw = image.get();
    if (!ads || !raw || !FeedReady(*ads)) return;
    auto texture = ads->GetAdTexture(Slot_Number, isBackAd);
    // loaded stays clear, so the next frame tries again.
    if (!texture) return;
    raw->textureObject = texture;
    loaded = true;
    raw->color = engine::Color::white();
}

void Call::FncBtnPress() {
    const Ads* ads = Ads::Instance.get();
    if (!ads || !FeedReady(*ads)) return;
    const std::string link = ads->GetAdURL(Slot_Number, isBackAd);
    if (link.empty()) return;
    if (!IsOpenableLink(link)) {
        engine::Debug::LogWarning("Call on \"" + gameObject()->path() + "\": the promotion link of slot " +
                                  std::to_string(Slot_Number) + " is not an https or store link; not opened");
        return;
    }
    engine::Application::OpenURL(link);
}

void Call::Reflect(engine::TypeBuilder<Call>& t) {
    t.Field("loaded", &Call::loaded)
        .Field("Slot_Number", &Call::Slot_Number)
        .Field("isBackAd", &Call::isBackAd)
        .Op("FncBtnPress", &Call::FncBtnPress)
        .Op("TryShow", &Call::TryShow);
}

}  // namespace game
