#pragma once
// The cross-promotion manager of a scene: fills the main promotion slots and the back-screen
// slots from two remote feed documents (PromoFeed.h), with the images from memory, from cache
// files in the persistent data folder or from the network, and sweeps cache files unused for
// 30 days once both feeds are in. One per scene, not kept across loads; Instance names the one
// created last (null once it is gone). The tiles (Call.h) read it.
//
// Before the first frame: InstalledApps from the installed-apps bridge (prefixes "com.tovanix."
// then "com.pellucine."), then the main loader and the back-screen loader run side by side.
//
// Main loader: the main document (requested from frontURL while none is kept) is kept reversed;
// its entries are walked in that order, grouped by slot (slot numbers must start at 1 and rise by
// one, each slot's entries together), and per slot one eligible variant is chosen by rotation:
// the stored position "IAS_ADSlot_" + (slot - 1) (a negative one counts as 0) advances by one and
// wraps at the slot's eligible count; slots 1..5 store the new position when isAd1..isAd5 is set.
// An entry is never eligible when its link contains BundleID; else it is when its slot is forced,
// else when its link contains no installed name (substring tests). Slots with no eligible entry
// make one rerun with those slots forced; a forced run that still has such a slot ends not ready.
// Then the chosen images (only the slots of includedScreenIDs when it is not empty; the others
// keep a 0 x 0 placeholder), and at the end of the frame fronadReady and frontAdLastUpate.
//
// Back-screen loader: the back document (from bacURL while none is kept) in document order; an
// app is kept once (a link containing the identity of a kept link is a repeat), installed apps
// are left out unless fewer than backAdCount remain (then one rerun lets them in); the kept apps
// are shuffled (engine Random) and the images of the first backAdCount loaded; with fewer apps
// the feed never becomes ready.
//
// Image: from memory when imageVersions holds the key with this version; else from its cache
// file (its time then set to now) when the file exists and useImageCache is on; a cache file that
// fails to read or decode is deleted and the image fetched from the network; a downloaded image
// is written to the cache only once it decodes. A failed download gives a grey 2 x 2 stand-in
// picture (remembered and shown, never cached). Cache names come from CacheFileName: an image
// whose name is not safe is shown but not cached.
//
// Failures end a loader quietly (its feed stays not ready); nothing reaches the game's log.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Texture.h"
#include "game/promo/PromoFeed.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

/// One main slot while the main loader groups the document.
class PkgInputs {
public:
    int id = 0;                 ///< slot number, from 1
    std::vector<char> SlotIDs;  ///< variant letter of each eligible entry, in walk order
};

class Ads : public engine::Behaviour {
public:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    static constexpr int kSweepAgeSeconds = 2592000;  ///< 30 days
    static constexpr const char* kSlotKeyPrefix = "IAS_ADSlot_";

    // Settings (scene data).
    std::string BundleID = "com.xyz.xyz";
    std::vector<int> includedScreenIDs;
    std::string frontURL = "http://127.0.0.1:8765/main.json";
    std::string bacURL = "http://127.0.0.1:8765/back.json";
    int backAdCount = 3;
    bool isAd1 = false;
    bool isAd2 = false;
    bool isAd3 = false;
    bool isAd4 = false;
    bool isAd5 = false;
    bool useImageCache = true;

    static engine::Ref<Ads> Instance;

    std::vector<std::string> InstalledApps;

    bool fronadReady() const { return fronadReady_; }
    bool backReady() const { return backReady_; }
    float frontAdLastUpate() const { return frontAdLastUpate_; }  ///< game s
    float backAdLastUpate() const { return backAdLastUpate_; }    ///< game s

    const std::vector<std::string>& mainAdURLs() const { return mainAdURLs_; }
    const std::vector<std::string>& mainImageURLs() const { return mainImageURLs_; }
    const std::vector<TexturePtr>& mainTextures() const { return mainTextures_; }
    const std::vector<std::string>& backAdURLs() const { return backAdURLs_; }
    const std::vector<std::string>& backImageURLs() const { return backImageURLs_; }
    const std::vector<TexturePtr>& backTextures() const { return backTextures_; }
    const std::map<std::string, int>& imageVersions() const { return imageVersions_; }
    bool cleanupDone() const { return cleanupDone_; }

    void ResetMainBanners();
    void ResetBackscreenBanners();
    /// Slot counted from 1; null outside the feed's slots.
    TexturePtr GetAdTexture(int slot, bool back) const;
    /// Slot counted from 1; "" outside the feed's slots.
    std::string GetAdURL(int slot, bool back) const;
    /// A GET of `address` whose answer nobody reads.
    void FuncReq(const std::string& address);

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<Ads>& t);

private:
    struct ImageJob {
        ImageAddress parts;
        std::string address;
        std::optional<std::string> path;  // cache file; none when the name is not safe
        std::shared_ptr<engine::WebRequest> request;
        TexturePtr texture;
        bool failed = false;  // a file failure ends the loader
    };

    void UpdateInstalledApps();
    bool Eligible(const std::string& link, int slot, const std::vector<bool>& forceSlots) const;
    bool IsInstalled(const std::string& link) const;
    bool NeedsDownload(const std::string& key, int version) const;
    void RememberImage(const std::string& key, int version, TexturePtr texture);
    void MaybeSweepOldFiles();
    void SweepOldFiles();
    void DebugLog(const std::string& text) const;
    ImageJob BeginImage(const std::string& address, bool main);
    bool FinishImage(ImageJob& job, bool main);

    /// A main loader for this object (none: no force list); the caller starts it.
    engine::Routine StartMainFeed(std::optional<std::vector<bool>> forceSlots);
    /// A back-screen loader for this object; the caller starts it.
    engine::Routine StartBackFeed(bool ignoreInstalled);
    void SetFronadReady(bool ready) { fronadReady_ = ready; }
    void SetBackReady(bool ready) { backReady_ = ready; }
    void SetFrontAdLastUpate(float time) { frontAdLastUpate_ = time; }
    void SetBackAdLastUpate(float time) { backAdLastUpate_ = time; }

    engine::Routine MainFeedLoader(std::vector<bool> forceSlots);
    engine::Routine BackFeedLoader(bool ignoreInstalled);
    engine::Routine PingRequest(std::shared_ptr<engine::WebRequest> request);

    std::map<std::string, TexturePtr> imageCache_;
    std::map<std::string, int> imageVersions_;
    std::vector<std::string> mainAdURLs_, mainImageURLs_, backAdURLs_, backImageURLs_;
    std::vector<TexturePtr> mainTextures_, backTextures_;
    bool fronadReady_ = false;
    bool backReady_ = false;
    float frontAdLastUpate_ = 0;
    float backAdLastUpate_ = 0;
    bool cleanupDone_ = false;
    std::optional<std::vector<FeedEntry>> mainJson_;  // reversed
    std::optional<std::vector<FeedEntry>> backJson_;
};

}  // namespace game
