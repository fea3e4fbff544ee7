// The police light bar: the flash cycle at 60 fps and at long frames, freezing and resuming,
// the siren's clip choice, and content faults that only warn.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "game/vehicles/police/PoliceLights.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using namespace engine;
using game::PoliceLights;

// The bar starts inactive (the object), so that the test can hand it its clips before creation.
constexpr const char* kPoliceCar = R"({"objects": [
  {"name": "Police", "active": false, "components": [
    {"type": "AudioSource", "fields": {"loop": true, "playOnAwake": false}},
    {"type": "PoliceLights", "fields": {
      "policeAudioSource": "Police",
      "RedLights": ["Police/Red1", "Police/Red2"], "BlueLights": ["Police/Blue1", "Police/Blue2"]}}
  ], "children": [
    {"name": "Red1", "components": [ {"type": "Light"} ]},
    {"name": "Red2", "components": [ {"type": "Light"} ]},
    {"name": "Blue1", "components": [ {"type": "Light"} ]},
    {"name": "Blue2", "components": [ {"type": "Light"} ]}
  ]}
]})";

std::shared_ptr<AudioClip> Siren(const std::string& name) { return AudioClip::Create(name, 44100, 1, 44100); }

class PoliceLightsTest : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        game::RegisterPoliceTypes();
        world->AddSystem(&render);
        world->AddSystem(&audio);
        Random::InitState(7);
        sirens = {Siren("Wail"), Siren("Yelp"), Siren("Hi-Lo")};
    }

    /// Loads the car; `prepare` runs on the bar before it is created.
    void Load(const std::function<void(PoliceLights&)>& prepare = {}) {
        ASSERT_TRUE(LoadScene(kPoliceCar)) << (lastLoadError ? lastLoadError->ToString() : std::string());
        GameObject* go = nullptr;  // inactive: not found by name, so walk the world
        for (GameObject* o : world->objects())
            if (o && o->name() == "Police") go = o;
        ASSERT_NE(go, nullptr);
        bar = go->GetComponent<PoliceLights>();
        source = go->GetComponent<AudioSource>();
        bar->policeAudioClips = sirens;
        if (prepare) prepare(*bar);
        go->SetActive(true);
    }

    /// 'R' red group on, 'B' blue group on, '-' all dark ('?' for a mixed state).
    char Lights() const {
        auto on = [](const std::vector<Ref<Light>>& group, bool expected) {
            for (const Ref<Light>& l : group)
                if (l->enabled() != expected) return false;
            return true;
        };
        if (on(bar->RedLights, true) && on(bar->BlueLights, false)) return 'R';
        if (on(bar->RedLights, false) && on(bar->BlueLights, true)) return 'B';
        if (on(bar->RedLights, false) && on(bar->BlueLights, false)) return '-';
        return '?';
    }
    std::string Run(int frames) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            Step(1);
            seen += Lights();
        }
        return seen;
    }
    bool IsSiren(const std::shared_ptr<AudioClip>& clip) const {
        for (auto& s : sirens)
            if (s == clip) return true;
        return false;
    }

    RenderSystem render;
    AudioSystem audio;
    std::vector<std::shared_ptr<AudioClip>> sirens;
    PoliceLights* bar = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(PoliceLightsTest, FlashTimingByFrameRate) {
    struct Row {
        float frameDt;  // s
        const char* pattern;
    };
    const Row rows[] = {
        // 3 frames a step (timer 1, 0.667, 0.333, 0): two red, two blue flashes, then 0.2 s dark.
        {1.0f / 60.0f,
         "RRR---RRR---BBB---BBB---"
         "------------"
         "RRR---"},
        {1.0f / 30.0f, "RR--RR--BB--BB----------RR--"},
        // A step needs 0.05 s, but at most one step is taken per frame.
        {0.05f, "R-R-B-B-----R-R-"},
        {0.25f, "R-R-B-B-----R-R-"},
        {1.0f, "R-R-B-B-----R-R-"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frameDt);
        frameDt = r.frameDt;
        Load();
        const std::string pattern = r.pattern;
        EXPECT_EQ(Run(static_cast<int>(pattern.size())), pattern);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FALSE(source->mute);
    }
    EXPECT_EQ(CountLogs(LogType::Warning) + CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

TEST_F(PoliceLightsTest, SwitchedOffDuringAStepItResumesThatStep) {
    frameDt = 1.0f / 60.0f;
    Load();
    EXPECT_EQ(Run(7), "RRR---R");  // step 3 has begun
    bar->activeLight = false;
    EXPECT_EQ(Run(5), "-----");
    EXPECT_TRUE(source->mute);
    bar->activeLight = true;
    EXPECT_EQ(Run(8), "RR---BBB");  // the rest of step 3, then on
    EXPECT_FALSE(source->mute);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(PoliceLightsTest, TheSirenIsChosenAtCreationAndAgainEachTimeTheBarGoesDark) {
    Load();
    EXPECT_TRUE(IsSiren(source->clip()));
    EXPECT_TRUE(source->isPlaying());

    std::set<AudioClip*> chosen;
    for (int i = 0; i < 60; ++i) {
        bar->activeLight = false;
        Step(1);
        ASSERT_TRUE(source->mute);
        ASSERT_TRUE(IsSiren(source->clip()));
        chosen.insert(source->clip().get());

        // While dark and muted no new siren is picked.
        auto other = Siren("Horn");
        source->setClip(other);
        Step(3);
        ASSERT_EQ(source->clip(), other);

        bar->activeLight = true;
        Step(1);
        ASSERT_FALSE(source->mute);
        ASSERT_TRUE(source->isPlaying());  // restarted with whatever clip it holds
    }
    EXPECT_EQ(chosen.size(), sirens.size());  // every siren comes up
}

TEST_F(PoliceLightsTest, MissingSirenPartsWarnOnceAndTheLightsGoOn) {
    struct Row {
        const char* what;
        bool clips, sourceLinked, lights;
        std::vector<const char*> warnings;
    };
    const Row rows[] = {
        {"no clips", false, true, true, {"policeAudioClips is empty"}},
        {"no source", true, false, true, {"no policeAudioSource"}},
        {"neither", false, false, true, {"no policeAudioSource"}},
        {"no lights: the siren still runs", true, true, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ClearLogs();
        frameDt = 0.05f;
        std::shared_ptr<AudioClip> own = Siren("Own");
        Load([&](PoliceLights& b) {
            if (!r.clips) b.policeAudioClips.clear();
            if (!r.sourceLinked) b.policeAudioSource = nullptr;
            if (!r.lights) {
                b.RedLights.clear();
                b.BlueLights.clear();
            }
            b.GetComponent<AudioSource>()->setClip(own);
        });
        const std::string seen = Run(4);
        for (int i = 0; i < 5; ++i) {  // dark and lit a few times: no crash, no repeat
            bar->activeLight = false;
            Step(2);
            bar->activeLight = true;
            Step(2);
        }
        EXPECT_EQ(CountLogs(LogType::Exception) + CountLogs(LogType::Error), 0);
        EXPECT_EQ(CountLogs(LogType::Warning), static_cast<int>(r.warnings.size()));
        for (const char* w : r.warnings) EXPECT_TRUE(HasLog(w, LogType::Warning)) << w;

        if (r.lights) {
            EXPECT_EQ(seen, "R-R-");
        }
        if (r.sourceLinked) {
            EXPECT_TRUE(source->isPlaying());
            EXPECT_FALSE(source->mute);
            if (!r.clips) {
                EXPECT_EQ(source->clip(), own);  // kept through the dark frames
            }
        }
    }
}

}  // namespace
