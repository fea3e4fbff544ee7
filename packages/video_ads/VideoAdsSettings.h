#pragma once
// The video module stand-in's behaviour as a scene sets it (Advertisement.h: StandIn::Behaviour):
// on creation it replaces the running world's behaviour, preferences included, and with
// `initializeOnLoad` it initialises the module with `gameId` and `testMode`, as a project may
// have the module set itself up at start. Registered as "VideoAdsSettings".
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace VideoAds {

class VideoAdsSettings : public engine::Behaviour {
public:
    bool ready = true;
    int result = -1;       ///< -1: the player decides; else the result code reported
    float seconds = 5.0f;  ///< s of real time
    bool eventThread = false;
    bool initializeOnLoad = false;
    std::string gameId;
    bool testMode = true;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<VideoAdsSettings>& t);
};

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again.
void RegisterVideoAdsTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace VideoAds
