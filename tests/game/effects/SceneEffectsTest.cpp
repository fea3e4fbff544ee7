// The scene effect scripts, each in a tiny scene: flares (scale by distance, occlusion checks),
// shafts, the candle, cookies, particle triggers, rotations, the camera cycler and per-layer
// clipping.
#include <memory>
#include <string>

#include "EffectsTestSupport.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/effects/CameraSwitch.h"
#include "game/effects/CycleCookiesTimer.h"
#include "game/effects/ManualCameraClipping.h"
#include "game/effects/ShaftVolume.h"
#include "game/effects/SimpleFlare.h"

using namespace engine;
using game::SimpleFlare;

namespace {

using Effects = effectstest::EffectsFixture;

// The growth is size times distance over 100, here 3 * 500 / 100 = 15. Negative adds it to the
// base scale, giving 16, and Positive multiplies by it, giving 15. Axes that are not named keep
// their base value: in the last row the factor is 2, so (2, 3, 4) becomes (4, 6, 4).
TEST(SimpleFlareScale, GrowsWithDistanceByAddingOrMultiplying) {
    using T = SimpleFlare::FlareType;
    using A = SimpleFlare::FlareAxis;
    const Vector3 one = Vector3::one();
    EXPECT_EQ(SimpleFlare::ScaleAt(T::Negative, A::X, 3, one, 500), Vector3(16, 1, 1));
    EXPECT_EQ(SimpleFlare::ScaleAt(T::Positive, A::X, 3, one, 500), Vector3(15, 1, 1));
    EXPECT_EQ(SimpleFlare::ScaleAt(T::Negative, A::Y, 3, one, 500), Vector3(1, 16, 1));
    EXPECT_EQ(SimpleFlare::ScaleAt(T::Positive, A::XY, 2, Vector3(2, 3, 4), 100), Vector3(4, 6, 4));
}

TEST_F(Effects, AFlareBeyondItsDistanceKeepsItsLastScale) {
    // Raycast is off so that the occlusion check cannot hide the flare. At a distance of 500 the
    // default settings give the same 16 as the first row of the scale test.
    Load(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Flare", "position": [0, 0, 500], "components": [
                {"type": "MeshRenderer", "fields": {"mesh": 0}},
                {"type": "SimpleFlare", "fields": {"Raycast": false}}]})");
    auto* flare = Get<SimpleFlare>("Flare");
    EXPECT_NEAR(flare->transform()->localScale().x, 16.0f, 1e-3f);
    // The distance is now 500 + 700 = 1200. It is still measured, but the scale is left alone; the
    // formula would have given 1 + 36 = 37.
    Find("Main Camera")->transform()->setPosition(Vector3(0, 0, -700));
    Step();
    EXPECT_NEAR(flare->cameraDistance(), 1200.0f, 1e-2f);
    EXPECT_FALSE(flare->inRange());
    EXPECT_NEAR(flare->transform()->localScale().x, 16.0f, 1e-3f);
}

TEST_F(Effects, AFlareBehindAWallHidesAtTheNextCheckAndShowsWhenTheLineIsClear) {
    Load(std::string(kMainCamera) + R"(,
            {"name": "Flare", "position": [0, 0, 20], "components": [
                {"type": "MeshRenderer", "fields": {"mesh": 1}}, {"type": "SimpleFlare"}]},
            {"name": "Wall", "position": [0, 0, 10], "components": [
                {"type": "BoxCollider", "fields": {"size": [10, 10, 1]}}]})");
    auto* r = Get<MeshRenderer>("Flare");
    // The times straddle the checks: 0.26 s is before the first, 0.32 s in total is after it, and
    // a further 0.32 s is longer than one interval and so includes another check. Moving the wall
    // has no effect between checks.
    Simulate(0.26f);
    EXPECT_TRUE(r->enabled()) << "the first check comes 0.3 s after the start";
    Simulate(0.06f);
    EXPECT_FALSE(r->enabled());
    Find("Wall")->SetActive(false);
    Simulate(0.32f);
    EXPECT_TRUE(r->enabled());
}

TEST_F(Effects, AShaftFadesByItsDistanceWhileSeen) {
    Load(std::string(kMainCamera) + R"(,
            {"name": "Shaft", "position": [0, 0, 50], "components": [
                {"type": "MeshRenderer", "fields": {"mesh": 0, "material": {"colors": {"_TintColor": [1, 0.5, 0.25, 1]}}}},
                {"type": "ShaftVolume"}]})");
    Step();
    auto* shaft = Get<game::ShaftVolume>("Shaft");
    EXPECT_TRUE(shaft->canCompute);
    // Just the alpha is changed, to 0.5 at a distance of 50. Red, green and blue keep the values
    // of the material.
    const Color c = shaft->shaftMaterial()->GetColor("_TintColor");
    EXPECT_EQ(c, Color(1, 0.5f, 0.25f, 0.5f));
}

TEST_F(Effects, TheCandleSetsItsColourOnTheFirstFrame) {
    // Set before Load, because Load runs the first frame and the flicker's colour depends on time.
    // With time held at 0 the three components have fixed values that can be compared.
    Time::SetTimeScale(0.0f);  // t stays 0
    Load(R"({"name": "Candle", "components": [{"type": "Light"}, {"type": "CandleLight"}]})");
    const Color c = Get<Light>("Candle")->color;
    EXPECT_FLOAT_EQ(c.g, 0.85f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 0.35f);
    Time::SetTimeScale(1.0f);
}

TEST_F(Effects, CookiesCycleEveryIntervalAndWrap) {
    Load(R"({"name": "Lamp", "components": [{"type": "Light"}, {"type": "CycleCookiesTimer"}]})");
    // Cookies are given in code here: the scene format has no textures to name yet.
    auto* cycle = Get<game::CycleCookiesTimer>("Lamp");
    // Three separate textures of the same size, so the comparison below can tell them apart by
    // pointer.
    for (int i = 0; i < 3; ++i) cycle->cookies.push_back(std::make_shared<Texture2D>(4, 4));
    cycle->Start();  // as a scene with cookies would have started
    auto* light = Get<Light>("Lamp");
    const int expected[] = {0, 1, 2, 0};
    // The offset of 0.1 s keeps each reading clear of the moment of change, where rounding in the
    // summed time could put it on either side. The fourth reading, after 15 s, shows the wrap from
    // index 2 to 0.
    Simulate(0.1f);  // just after 0, 5, 10 and 15 s
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k * 5);
        EXPECT_EQ(cycle->cookieIndex(), expected[k]);
        EXPECT_EQ(light->cookie, cycle->cookies[static_cast<std::size_t>(expected[k])]);
        Simulate(5.0f);
    }
}

TEST_F(Effects, TimedParticlesRestartAfterTheDelayAndEveryFrameWithIntervalZero) {
    Load(R"({"name": "Burst", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}},
            {"type": "TriggerParticlesTimer", "fields": {"delay": 2, "interval": 0}}]})");
    auto* ps = Get<ParticleSystem>("Burst");
    // 1.9 s is just short of the delay of 2, and the next 0.2 s passes it.
    Simulate(1.9f);
    EXPECT_FALSE(ps->isPlaying());
    Simulate(0.2f);
    EXPECT_TRUE(ps->isPlaying());
    // Stopped by hand to show that the timer goes on after its first start: with an interval of 0
    // a single frame is enough to play again.
    ps->Stop();
    Step();
    EXPECT_TRUE(ps->isPlaying()) << "restarted on the next frame";
}

TEST_F(Effects, ATouchRestartsTheParticles) {
    Load(R"({"name": "Fountain", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}},
            {"type": "TriggerParticlesTouch"}, {"type": "TriggerSoundTouch"}]})");
    // The message goes to the object and so reaches both touch scripts. The sound script finds no
    // audio source and has to pass over that without logging an error.
    Find("Fountain")->SendMessage("OnMouseDown");
    EXPECT_TRUE(Get<ParticleSystem>("Fountain")->isPlaying());
    EXPECT_EQ(CountLogs(LogType::Error), 0) << "no audio source is fine";
}

TEST_F(Effects, RotationsFollowGameTimeOrTheFrameCount) {
    Load(R"({"name": "Sign", "components": [{"type": "Rotate", "fields": {"speed": 45}}]},
            {"name": "Beacon", "components": [{"type": "GRCamRotate"}]})");
    const float beacon0 = Find("Beacon")->transform()->eulerAngles().y;
    Simulate(1.0f);
    // The extra 45 * 0.02 = 0.9 degrees come from the frame that Load has already run, so the sign
    // stands at 45.9 after one more second.
    EXPECT_NEAR(Find("Sign")->transform()->eulerAngles().y, 45.0f + 45.0f * 0.02f, 0.05f);
    Time::SetTimeScale(0.0f);
    const float sign = Find("Sign")->transform()->eulerAngles().y;
    const float beacon = Find("Beacon")->transform()->eulerAngles().y;
    // Ten frames turn the beacon by 3 degrees, 0.3 a frame whatever the time scale, while the sign
    // multiplies by a time step that is now 0.
    Step(10);
    EXPECT_FLOAT_EQ(Find("Sign")->transform()->eulerAngles().y, sign) << "paused";
    EXPECT_NEAR(Find("Beacon")->transform()->eulerAngles().y, beacon + 3.0f, 1e-3f) << "turns while paused";
    EXPECT_GT(beacon, beacon0);
    Time::SetTimeScale(1.0f);
}

TEST_F(Effects, TheCameraSwitchWrapsFromTheLastToTheFirstAndLabelsIt) {
    Load(R"({"name": "Cam1"}, {"name": "Cam2"}, {"name": "Cam3"},
            {"name": "Label", "components": [{"type": "Text"}]},
            {"name": "Switch", "components": [{"type": "CameraSwitch", "fields": {
                "objects": ["Cam1", "Cam2", "Cam3"], "text": "Label"}}]})");
    // The first label is already set by the start of the switch, before NextCamera has been
    // called.
    auto* sw = Get<game::CameraSwitch>("Switch");
    auto* label = Get<Text>("Label");
    EXPECT_EQ(label->text, "Cam1");
    sw->NextCamera();
    sw->NextCamera();
    EXPECT_EQ(label->text, "Cam3");
    GameObject* cams[] = {sw->objects[0].get(), sw->objects[1].get(), sw->objects[2].get()};
    // The third call leaves the last index, 2, and wraps to 0. The checks below cover all three
    // objects, since a wrap that failed to switch off the last camera would leave two active.
    sw->NextCamera();
    EXPECT_EQ(sw->currentIndex(), 0);
    EXPECT_EQ(label->text, "Cam1");
    EXPECT_TRUE(cams[0]->activeSelf());
    EXPECT_FALSE(cams[1]->activeSelf());
    EXPECT_FALSE(cams[2]->activeSelf());
}

TEST_F(Effects, ClippingOfZeroLeavesEveryLayerToTheFarPlane) {
    Load(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
                {"type": "ManualCameraClipping"}]},
            {"name": "Far", "position": [0, 0, 900], "components": [{"type": "MeshRenderer", "fields": {"mesh": 0}}]})");
    Step();
    // A distance of 0 means no limit of its own for the layer, so an object at 900 is culled by
    // the far plane alone.
    for (float d : Camera::main()->layerCullDistances) EXPECT_EQ(d, 0.0f);
    EXPECT_TRUE(Get<MeshRenderer>("Far")->isVisible()) << "drawn out to the far plane";
}

TEST_F(Effects, ClippingSlotsMissingFromTheListReadAsZero) {
    Load(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
                {"type": "ManualCameraClipping", "fields": {"defaultClipDistance": 80, "layerClipDistances": [
                    {"layerName": "Default", "clipDistance": 0}, {"layerName": "TransparentFX", "clipDistance": 50}]}}]},
            {"name": "Near", "layer": 1, "position": [0, 0, 40], "components": [{"type": "MeshRenderer", "fields": {"mesh": 0}}]},
            {"name": "Beyond", "layer": 1, "position": [0, 0, 60], "components": [{"type": "MeshRenderer", "fields": {"mesh": 0}}]})");
    Step();
    // The list fills slots 0 and 1. The others become 0 and not the default distance of 80, which
    // is applied by ResetDefaults alone.
    const auto& d = Camera::main()->layerCullDistances;
    EXPECT_EQ(d[1], 50.0f);
    EXPECT_EQ(d[2], 0.0f);
    EXPECT_EQ(d[31], 0.0f);
    // Both objects are on layer 1 with a limit of 50, so the one at 40 is drawn and the one at 60
    // is not.
    EXPECT_TRUE(Get<MeshRenderer>("Near")->isVisible());
    EXPECT_FALSE(Get<MeshRenderer>("Beyond")->isVisible());
    auto* clipping = Get<game::ManualCameraClipping>("Main Camera");
    clipping->ResetDefaults();
    // ResetDefaults overwrites the entries in the list, including the 0 of the first one, so an
    // explicit zero does not survive it.
    for (const auto& entry : clipping->layerClipDistances) EXPECT_EQ(entry.clipDistance, 80.0f);
}

}  // namespace
