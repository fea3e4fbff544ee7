/*
 * Loads two remote feeds in coroutines and turns each into parallel lists of links, image
 * addresses and textures, where index i belongs to slot i + 1. Start fills InstalledApps before it
 * starts the loaders, because both filter their entries against it. Each picture passes through
 * BeginImage, which answers from memory or disk or hands back a request, and then, if there was a
 * request, through FinishImage once it is done. The ready flags are set last, so a reader that
 * tests them first sees complete lists. The resets act only on a ready feed and reuse the kept
 * document, so they bring new choices without requesting the document again.
 */
#include "game/promo/Ads.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/ImageConversion.h"
#include "game/promo/LoadJarClass.h"

namespace game {

engine::Ref<Ads> Ads::Instance;

namespace {

// An empty part would be found in every text, so it counts as not contained. Without that test an
// empty BundleID would rule out every link, and an empty installed name would mark every app as
// installed.
bool Contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

std::shared_ptr<engine::Texture2D> MissingPicture() {
    auto t = std::make_shared<engine::Texture2D>(2, 2);
    t->name = "missing promotion picture";
    t->SetPixels32(std::vector<engine::Color32>(4, engine::Color32{128, 128, 128, 255}));
    t->Apply();
    return t;
}

// The lambda holds its own shared pointer, so the request stays alive for as long as the wait
// does.
engine::WaitUntil Done(const std::shared_ptr<engine::WebRequest>& r) {
    return engine::WaitUntil{[r] { return r->isDone(); }};
}

}  // namespace

void Ads::Awake() { Instance = engine::Ref<Ads>(this); }

void Ads::Start() {
    UpdateInstalledApps();
    StartRoutine(StartMainFeed(std::nullopt));
    StartRoutine(StartBackFeed(false));
}

void Ads::UpdateInstalledApps() {
    // Cleared before the answers are looked at, so when both are empty the list ends up empty and
    // no app counts as installed.
    InstalledApps.clear();
    const std::string first = LoadJarClass::FetchAllPackages("com.tovanix.");
    const std::string second = LoadJarClass::FetchAllPackages("com.pellucine.");
    if (first.empty() && second.empty()) return;
    for (const std::string* answer : {&first, &second})
        for (std::string& name : ParseInstalledAnswer(*answer)) InstalledApps.push_back(std::move(name));
}

bool Ads::IsInstalled(const std::string& link) const {
    return std::any_of(InstalledApps.begin(), InstalledApps.end(),
                       [&](const std::string& name) { return Contains(link, name); });
}

bool Ads::Eligible(const std::string& link, int slot, const std::vector<bool>& forceSlots) const {
    if (Contains(link, BundleID)) return false;
    // Slots count from 1 and the list from 0, so slot 2 reads index 1. A slot beyond the end of
    // the list is simply not forced, which is why an empty list means that nothing is forced.
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    if (index < forceSlots.size() && forceSlots[index]) return true;
    return !IsInstalled(link);
}

// Does nothing until the feed is ready, because a running loader still appends to these lists and
// a second one would mix its entries in. The flag is cleared first, and mainJson_ stays, so the
// new run goes straight to choosing and moves each stored rotation on.
void Ads::ResetMainBanners() {
    if (!fronadReady_) return;
    SetFronadReady(false);
    mainAdURLs_.clear();
    mainImageURLs_.clear();
    mainTextures_.clear();
    StartRoutine(StartMainFeed(std::nullopt));
}

void Ads::ResetBackscreenBanners() {
    if (!backReady_) return;
    SetBackReady(false);
    backAdURLs_.clear();
    backImageURLs_.clear();
    backTextures_.clear();
    StartRoutine(StartBackFeed(false));
}

// The slot is tested before the cast, since a negative number would turn into a huge index. The
// back lists can differ in length: with five kept apps and backAdCount 3, slot 4 has a link in
// GetAdURL but gives null here.
Ads::TexturePtr Ads::GetAdTexture(int slot, bool back) const {
    const auto& list = back ? backTextures_ : mainTextures_;
    if (slot < 1 || static_cast<std::size_t>(slot) > list.size()) return nullptr;
    return list[static_cast<std::size_t>(slot - 1)];
}

std::string Ads::GetAdURL(int slot, bool back) const {
    const auto& list = back ? backAdURLs_ : mainAdURLs_;
    if (slot < 1 || static_cast<std::size_t>(slot) > list.size()) return {};
    return list[static_cast<std::size_t>(slot - 1)];
}

void Ads::FuncReq(const std::string& address) { StartRoutine(PingRequest(engine::WebRequest::Get(address))); }

// The request is taken by value so that the coroutine owns it across the wait; it can then be
// disposed of once the answer is in.
engine::Routine Ads::PingRequest(std::shared_ptr<engine::WebRequest> request) {
    co_await Done(request);
    request->Dispose();
}

// Any difference in version asks for a new picture, not just a higher number: with 3 remembered,
// both 2 and 4 download.
bool Ads::NeedsDownload(const std::string& key, int version) const {
    auto it = imageVersions_.find(key);
    return it == imageVersions_.end() || it->second != version;
}

// Both maps are written together, so a key found in imageVersions_ also has its picture in
// imageCache_. BeginImage relies on this when it indexes the cache without a lookup test. One
// version is kept per key, and a new one replaces the old.
void Ads::RememberImage(const std::string& key, int version, TexturePtr texture) {
    imageCache_[key] = std::move(texture);
    imageVersions_[key] = version;
}

void Ads::DebugLog([[maybe_unused]] const std::string& text) const {}

// Returns a job in one of three states: texture set (nothing left to do), failed set (the loader
// must end), or request set (the caller waits for it and then calls FinishImage). The main flag
// only affects the log texts.
Ads::ImageJob Ads::BeginImage(const std::string& address, bool main) {
    ImageJob job;
    job.address = address;
    job.parts = SplitImageAddress(address);
    const std::string& key = job.parts.key;
    const int version = job.parts.version;
    if (!NeedsDownload(key, version)) {
        job.texture = imageCache_[key];
        return job;
    }
    const std::string folder = engine::Application::persistentDataPath();
    // The path stays unset when the name is refused or there is no data folder; the picture is
    // then neither read from disk nor written to it.
    if (auto name = CacheFileName(key, version); name && !folder.empty()) job.path = folder + "/" + *name;
    if (job.path && useImageCache && engine::File::Exists(*job.path)) {
        if (main) DebugLog("A local file was found and caching is enabled! (Main)");
        auto bytes = engine::File::ReadAllBytes(*job.path);
        TexturePtr texture = bytes ? engine::ImageConversion::LoadImage(*bytes) : nullptr;
        if (texture) {
            std::string error;
            // SweepOldFiles judges age by the write time, so a fresh time keeps a file in use from
            // being swept. If setting it fails, the picture is still used.
            if (!engine::File::SetLastWriteTime(*job.path, engine::DateTime::Now(), &error))
                DebugLog(std::string(main ? "IAS Image (Main)" : "IAS Image (Backscreen)") +
                         " File IO Exception with set last write time: " + error);
            RememberImage(key, version, texture);
            job.texture = std::move(texture);
            return job;
        }
        // A cache file that does not load goes, and the picture comes from the network once.
        if (!engine::File::Delete(*job.path)) {
            job.failed = true;
            return job;
        }
    }
    if (main) DebugLog("Re-downloading (main) banner from URL: " + address);
    job.request = engine::WebRequest::Get(address);
    return job;
}

// Needs a job whose request is set and done. It returns false only when the cache file can't be
// written, and then nothing is remembered; a failed download or undecodable bytes still give true,
// with the substitute picture in job.texture.
bool Ads::FinishImage(ImageJob& job, bool main) {
    engine::WebRequest& request = *job.request;
    TexturePtr texture;
    if (request.error().empty()) {
        // Decoded before it is written: the cache holds only pictures.
        texture = engine::ImageConversion::LoadImage(request.bytes());
        if (texture && job.path) {
            if (main) DebugLog("IAS Image (Main) WritingAllBytes!");
            if (!engine::File::WriteAllBytes(*job.path, request.bytes())) {
                request.Dispose();
                return false;
            }
        }
    }
    // Reached with no texture after a network error as well as after bytes that do not decode. The
    // substitute is remembered under the same key and version, so later loads take it from memory
    // until the version changes.
    if (!texture) texture = MissingPicture();
    RememberImage(job.parts.key, job.parts.version, texture);
    job.texture = std::move(texture);
    request.Dispose();
    // The local reference points into this request, so the pointer is let go only after the last
    // use.
    job.request.reset();
    return true;
}

engine::Routine Ads::StartMainFeed(std::optional<std::vector<bool>> forceSlots) {
    return MainFeedLoader(forceSlots.value_or(std::vector<bool>{}));
}

engine::Routine Ads::StartBackFeed(bool ignoreInstalled) { return BackFeedLoader(ignoreInstalled); }

// Works in two passes over the same entries: the first counts the eligible variants of each slot,
// the second picks one by position. The list is taken by value because the coroutine outlives its
// caller and appends to its copy. Each early co_return leaves fronadReady_ false.
engine::Routine Ads::MainFeedLoader(std::vector<bool> forceSlots) {
    // True only in a rerun, since the first run gets an empty list. This is what limits the reruns
    // to one.
    const bool forcedRun = std::find(forceSlots.begin(), forceSlots.end(), true) != forceSlots.end();
    if (!mainJson_) {
        auto request = engine::WebRequest::Get(frontURL);
        co_await Done(request);
        if (!request->error().empty()) co_return;
        auto parsed = ParseFeedDocument(request->text());
        request->Dispose();
        if (!parsed) co_return;
        mainJson_ = ReverseFeed(*parsed);
    }
    // Copied: a rerun or a reset may replace nothing here, but the walk must not see changes.
    const std::vector<FeedEntry> entries = *mainJson_;

    // Grouping pass: one group per slot, slots 1, 2, 3, ... in walk order.
    std::vector<PkgInputs> groups;
    int last = 0;
    for (const FeedEntry& e : entries) {
        // One entry without these fields, or with an unreadable slot id, ends the whole load. The
        // choice pass can therefore dereference them without testing again.
        if (!e.slotid || !e.adurl) co_return;
        const auto id = ParseMainSlotId(*e.slotid);
        if (!id) co_return;
        // Slots 1, 1, 2 make two groups. With 1, 3 the second group has size 2 but slot 3, and
        // with 1, 2, 1 the third has size 3 but slot 1, so both end the load.
        if (id->slot != last) {
            groups.emplace_back();
            if (static_cast<int>(groups.size()) != id->slot) co_return;  // a gap, or a slot met twice
            groups.back().id = id->slot;
            last = id->slot;
        }
        // The group exists even if none of its entries is eligible, and its empty SlotIDs is how
        // the next step finds slots to force.
        if (Eligible(*e.adurl, id->slot, forceSlots)) groups.back().SlotIDs.push_back(id->variant);
    }

    bool anyEmpty = false;
    for (const PkgInputs& g : groups) {
        // For three slots of which only the second is empty, a first run builds {false, true,
        // false}, so the rerun lets installed apps into slot 2. In a rerun these values land
        // behind the existing ones, at indexes that no slot of this document reads.
        forceSlots.push_back(g.SlotIDs.empty());
        anyEmpty = anyEmpty || g.SlotIDs.empty();
    }
    if (anyEmpty) {
        // Nothing has been added to the member lists yet, so the rerun starts from the same state
        // and doubles no entry.
        if (!forcedRun) StartRoutine(StartMainFeed(forceSlots));
        co_return;
    }

    // Choice pass: the variant at each slot's new rotation position.
    const bool storeSlot[5] = {isAd1, isAd2, isAd3, isAd4, isAd5};
    std::vector<int> rotation;
    last = 0;
    int position = 0;
    for (const FeedEntry& e : entries) {
        const int slot = ParseMainSlotId(*e.slotid)->slot;
        // Gives the same answers as in the grouping pass: no wait lies between the two, and the
        // values added to the list since are all false. The counts in groups therefore still fit.
        if (!Eligible(*e.adurl, slot, forceSlots)) continue;
        if (slot != last) {
            position = 0;
            const std::string key = kSlotKeyPrefix + std::to_string(slot - 1);
            const std::int64_t stored = std::max(0, engine::PlayerPrefs::GetInt(key, 0));
            const std::int64_t count =
                static_cast<std::int64_t>(groups[static_cast<std::size_t>(slot - 1)].SlotIDs.size());
            // With three eligible variants, a stored 0 gives 1, a stored 1 gives 2, and a stored 2
            // wraps to 0. A stored position beyond a shrunken count also wraps to 0. The 64-bit
            // type keeps the + 1 from overflowing at the largest int.
            const int next = stored + 1 >= count ? 0 : static_cast<int>(stored + 1);
            rotation.push_back(next);
            if (slot <= 5 && storeSlot[slot - 1]) engine::PlayerPrefs::SetInt(key, next);
            last = slot;
        } else {
            ++position;
        }
        // position counts only eligible entries within the slot, so with rotation 2 the third of
        // them is taken. As next is below the count, one entry per slot matches, which keeps index
        // i of the lists at slot i + 1.
        if (position == rotation.back()) {
            if (!e.imgurl) co_return;
            mainAdURLs_.push_back(*e.adurl);
            mainImageURLs_.push_back(*e.imgurl);
        }
    }

    for (std::size_t i = 0; i < mainAdURLs_.size(); ++i) {
        // The placeholder goes in before the slot filter, so a skipped slot still takes up its
        // index and later slots don't shift.
        mainTextures_.push_back(engine::Texture2D::CreateEmpty());
        const int slot = static_cast<int>(i) + 1;
        if (!includedScreenIDs.empty() &&
            std::find(includedScreenIDs.begin(), includedScreenIDs.end(), slot) == includedScreenIDs.end())
            continue;
        ImageJob job = BeginImage(mainImageURLs_[i], true);
        if (job.failed) co_return;
        if (job.request) {
            // Pictures load one after another. The lists can't be cleared during the wait, because
            // ResetMainBanners ignores a feed that is not ready.
            co_await Done(job.request);
            if (!FinishImage(job, true)) co_return;
        }
        mainTextures_[i] = job.texture;
    }

    co_await engine::WaitForEndOfFrame{};
    SetFronadReady(true);
    SetFrontAdLastUpate(engine::Time::time());
    MaybeSweepOldFiles();
}

// Appends to the member lists directly, so a rerun continues with what the first run kept. An
// early co_return leaves backReady_ false.
engine::Routine Ads::BackFeedLoader(bool ignoreInstalled) {
    if (!backJson_) {
        auto request = engine::WebRequest::Get(bacURL);
        co_await Done(request);
        if (!request->error().empty()) co_return;
        auto parsed = ParseFeedDocument(request->text());
        request->Dispose();
        if (!parsed) co_return;
        backJson_ = std::move(parsed);
    }
    const std::vector<FeedEntry> entries = *backJson_;

    for (const FeedEntry& e : entries) {
        if (!e.adurl || !e.imgurl || !e.slotid || !IsBackSlotId(*e.slotid)) co_return;
        const std::string& link = *e.adurl;
        if (!ignoreInstalled && IsInstalled(link)) continue;
        // A repeat contains the identity of a kept link; a kept link without one (no "=", or
        // nothing after it) matches only itself.
        const bool repeat = std::any_of(backAdURLs_.begin(), backAdURLs_.end(), [&](const std::string& kept) {
            const auto identity = AppIdentity(kept);
            return identity && !identity->empty() ? Contains(link, *identity) : link == kept;
        });
        if (repeat) continue;
        backAdURLs_.push_back(link);
        backImageURLs_.push_back(*e.imgurl);
    }

    const std::size_t wanted = static_cast<std::size_t>(std::max(0, backAdCount));
    // Suppose three are wanted and the first run kept two. The rerun walks the document again,
    // drops those two as repeats and adds installed apps behind them. It runs with ignoreInstalled
    // set, so it can't start another.
    if (!ignoreInstalled && backAdURLs_.size() < wanted) {
        StartRoutine(StartBackFeed(true));
        co_return;
    }

    const int n = static_cast<int>(backAdURLs_.size());
    for (int i = 0; i < n; ++i) {
        // A Fisher-Yates shuffle: place i gets a random entry from i to n - 1. Both lists swap the
        // same pair, or links and pictures would no longer match.
        const int r = engine::Random::Range(i, n);
        std::swap(backAdURLs_[static_cast<std::size_t>(i)], backAdURLs_[static_cast<std::size_t>(r)]);
        std::swap(backImageURLs_[static_cast<std::size_t>(i)], backImageURLs_[static_cast<std::size_t>(r)]);
    }

    for (std::size_t i = 0; i < wanted && i < backImageURLs_.size(); ++i) {
        ImageJob job = BeginImage(backImageURLs_[i], false);
        if (job.failed) co_return;
        if (job.request) {
            co_await Done(job.request);
            if (!FinishImage(job, false)) co_return;
        }
        backTextures_.push_back(job.texture);
    }
    // Only a rerun can still be short here. The pictures it loaded remain in memory, but the feed
    // is not marked ready.
    if (backAdURLs_.size() < wanted) co_return;

    co_await engine::WaitForEndOfFrame{};
    SetBackReady(true);
    SetBackAdLastUpate(engine::Time::time());
    MaybeSweepOldFiles();
}

// Both loaders call this when they finish, and the later one passes the test. By then the cache
// files that either feed read have a fresh time, so the sweep spares them.
void Ads::MaybeSweepOldFiles() {
    if (fronadReady_ && backReady_ && !cleanupDone_) SweepOldFiles();
}

void Ads::SweepOldFiles() {
    // Set before any work, so a sweep that stops early is not tried again by this object.
    cleanupDone_ = true;
    const std::string folder = engine::Application::persistentDataPath();
    if (folder.empty()) return;
    // Only regular files directly in the folder: the preference file lives beside it and
    // subfolders are never entered.
    auto files = engine::Directory::GetFiles(folder);
    if (!files) return;
    const engine::DateTime now = engine::DateTime::Now();
    // A file goes once its write time plus the limit is at or before now, so one exactly at the
    // limit is deleted too. The first file that can't be deleted ends the sweep.
    for (const auto& f : *files)
        if (f.lastWriteTime.AddSeconds(kSweepAgeSeconds) <= now && !engine::File::Delete(f.path)) return;
}

// Registers the settings and the two resets by name. Runtime state such as InstalledApps and the
// ready flags is left out.
void Ads::Reflect(engine::TypeBuilder<Ads>& t) {
    t.Field("BundleID", &Ads::BundleID)
        .Field("includedScreenIDs", &Ads::includedScreenIDs)
        .Field("frontURL", &Ads::frontURL)
        .Field("bacURL", &Ads::bacURL)
        .Field("backAdCount", &Ads::backAdCount)
        .Field("isAd1", &Ads::isAd1)
        .Field("isAd2", &Ads::isAd2)
        .Field("isAd3", &Ads::isAd3)
        .Field("isAd4", &Ads::isAd4)
        .Field("isAd5", &Ads::isAd5)
        .Field("useImageCache", &Ads::useImageCache)
        .Op("ResetMainBanners", &Ads::ResetMainBanners)
        .Op("ResetBackscreenBanners", &Ads::ResetBackscreenBanners);
}

}  // namespace game
