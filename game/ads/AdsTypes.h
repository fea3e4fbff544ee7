#pragma once
// Registers the advertising components for scene files: "AdmobAds_Custom", "AdmobAdCall",
// "KorvaAds" and "MoPubAd", after what they build on: the level types (RespawnScript) and the
// two ad SDK stand-ins' settings ("BannerAdsSettings", "VideoAdsSettings").
namespace engine {
class TypeRegistry;
}

namespace game {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterAdsTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
