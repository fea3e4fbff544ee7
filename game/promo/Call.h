#pragma once
// A promotion tile: a raw image that shows one slot of the scene's cross-promotion manager
// (Ads::Instance) and opens that app's store link when pressed (FncBtnPress, bound to a button
// on the same object). Slot_Number counts from 1; isBackAd picks the back-screen feed.
//
// At creation: image = the RawImage of this object; unless loaded, its colour is transparent
// black (nothing shows). Before the first frame and every frame while not loaded: TryShow.
// Every frame after that, re-arm: when refreshStamp is at or below the feed's last-update time,
// refreshStamp = now (game time) and loaded clears; the old picture stays until TryShow replaces
// it, so a reload never blanks a shown tile.
// TryShow: with the feed ready and a texture for the slot, the texture goes on the image, loaded
// sets and the colour turns opaque white.
// FncBtnPress: with the feed ready, the slot's link is opened, only when it is a link a tile may
// open (https or market, IsOpenableLink); any other link is refused with a warning.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Ads;

class Call : public engine::Behaviour {
public:
    bool loaded = false;
    engine::Ref<engine::RawImage> image;
    float refreshStamp = 0;  ///< game s of the last re-arm
    int Slot_Number = 0;     ///< from 1
    bool isBackAd = false;

    void FncBtnPress();
    void TryShow();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<Call>& t);

private:
    bool FeedReady(const Ads& ads) const;
};

}  // namespace game
