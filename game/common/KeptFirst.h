#pragma once
// The rule of the managers the first scene creates and every scene uses: the first copy to wake
// becomes the world's kept copy and survives scene loads on its object; a later copy (a scene
// that carries the manager again) destroys its own object.
//
//     void MoPubAd::Awake() { KeptFirst<MoPubAd>::Claim(this); }
//     MoPubAd* MoPubAd::instance() { return KeptFirst<MoPubAd>::Get(); }
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

template <class T>
class KeptFirst {
public:
    /// The kept copy of the current world; null before one woke, or without a world.
    static T* Get() {
        KeptFirst* s = engine::World::CurrentService<KeptFirst>();
        return s ? s->kept_.get() : nullptr;
    }
    /// From `self`'s Awake: true when `self` is (now) the kept copy, its object kept across scene
    /// loads, or there is no world to keep it in; false for a later copy, whose object is
    /// destroyed.
    static bool Claim(T* self) {
        KeptFirst* s = engine::World::CurrentService<KeptFirst>();
        if (!s) return true;
        if (!s->kept_) {
            s->kept_ = self;
            engine::Object::DontDestroyOnLoad(self->gameObject());
            return true;
        }
        if (s->kept_.get() == self) return true;
        engine::Object::Destroy(self->gameObject());
        return false;
    }

private:
    engine::Ref<T> kept_;
};

}  // namespace game
