#pragma once
// Fixture of the cross-promotion tests: a headless world with the promotion components, a
// loopback HTTP server for the two feeds and their pictures (1 x 1 PNGs of distinct colours), and
// a clean installed-apps bridge. Frames are stepped until a condition holds, with the real clock
// given a moment for the server's answers in between.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/UI.h"
#include "game/promo/Ads.h"
#include "game/promo/Call.h"
#include "game/promo/LoadJarClass.h"
#include "game/promo/PromoTypes.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LoopbackServer.h"

namespace promotest {

using testsupport::LoopbackServer;

/// A 1 x 1 PNG of the colour (r, g, b).
std::string Png(unsigned char r, unsigned char g, unsigned char b);

/// One feed entry.
struct Entry {
    std::string slotid;
    std::string adurl;
    std::string imgurl;
};
std::string FeedText(const std::vector<Entry>& entries);

inline std::string Store(const std::string& app) {
    return "https://play.example.com/store/apps/details?id=com.tovanix." + app;
}

class PromoFixture : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        game::RegisterPromoTypes();
        game::LoadJarClass::ResetBridge();
        engine::AndroidJNI::SetAttachStatus(0);
        saved_ = engine::WebRequest::limits();
        engine::WebRequest::Limits limits;
        limits.totalTimeoutSeconds = 1.0;
        limits.maxBytes = 64 * 1024;
        engine::WebRequest::SetLimits(limits);
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        game::LoadJarClass::ResetBridge();
        engine::WebRequest::SetLimits(saved_);
    }

    /// The picture at /img/NAME.png, coloured by its index.
    std::string Image(const std::string& name, int version = 1) {
        const int n = static_cast<int>(images_.size()) + 1;
        if (std::find(images_.begin(), images_.end(), name) == images_.end()) {
            images_.push_back(name);
            server.Set("/img/" + name + ".png",
                       LoopbackServer::Reply(
                           200, "image/png",
                           Png(static_cast<unsigned char>(n * 20), static_cast<unsigned char>(255 - n * 20),
                               static_cast<unsigned char>(n * 7))));
        }
        return server.Url("/img/" + name + ".png") + "?" + std::to_string(version);
    }
    /// An entry of slot id `id` for app `id`, with its own picture.
    Entry E(const std::string& id) { return Entry{id, Store("app" + id), Image(id)}; }
    /// A back-screen entry for app `name`, with its own picture.
    Entry B(const std::string& name) { return Entry{"1a", Store(name), Image(name)}; }

    void ServeMain(const std::vector<Entry>& entries) {
        server.Set("/main.json", LoopbackServer::Reply(200, "application/json", FeedText(entries)));
    }
    /// `delayMs` holds the answer back, so that the main feed's loader finishes first.
    void ServeBack(const std::vector<Entry>& entries, int delayMs = 0) {
        server.Set("/back.json", LoopbackServer::Reply(200, "application/json", FeedText(entries), delayMs));
    }

    /// A scene with the manager (its extra fields as JSON members, e.g. R"("isAd1": true)") and
    /// the given further objects.
    bool LoadAds(const std::string& extraFields = "", const std::vector<std::string>& objects = {}) {
        std::string fields = R"("BundleID": "com.citydrive.game")";
        if (extraFields.find("frontURL") == std::string::npos)
            fields += R"(, "frontURL": ")" + server.Url("/main.json") + R"(", "bacURL": ")" +
                      server.Url("/back.json") + "\"";
        if (!extraFields.empty()) fields += ", " + extraFields;
        std::string list = R"({"name": "Ads", "components": [{"type": "Ads", "fields": {)" + fields + "}}]}";
        for (const auto& o : objects) list += "," + o;
        return LoadScene(R"({"objects": [)" + list + "]}");
    }
    /// A tile as the scenes make it: a raw image with a button bound to its Call's FncBtnPress.
    static std::string Tile(const std::string& name, int slot, bool back) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "RawImage"}, {"type": "Button", "fields": {"onClick": [{"target": ")" +
               name +
               R"(", "component": "Call", "method": "FncBtnPress"}]}}, {"type": "Call", "fields": {"Slot_Number": )" +
               std::to_string(slot) + R"(, "isBackAd": )" + (back ? "true" : "false") + "}}]}";
    }
    /// Presses the tile through the UI layer, as a player's click does.
    static void Press(const std::string& name) { EXPECT_TRUE(engine::UI::Click(name)) << name; }

    game::Ads* ads() const { return game::Ads::Instance.get(); }

    /// Steps frames until `done` holds (at most about 5 s of real time); false when it never did.
    template <class Pred>
    bool StepUntil(Pred done, int maxFrames = 2500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    bool MainReady() {
        return StepUntil([&] { return ads() && ads()->fronadReady(); });
    }
    bool BothReady() {
        return StepUntil([&] { return ads() && ads()->fronadReady() && ads()->backReady(); });
    }

    std::string CacheDir() const { return engine::Application::persistentDataPath(); }

    LoopbackServer server;

private:
    std::vector<std::string> images_;
    engine::WebRequest::Limits saved_;
};

}  // namespace promotest
