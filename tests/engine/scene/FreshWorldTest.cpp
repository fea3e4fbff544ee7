// A new world starts clean: whatever a world did to the engine's services (lists of live
// components, input, listener controls, render switches, typed text, debug lines, the shared
// random stream, scene-load listeners) is gone in the next world, with no reset by hand.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIInput.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class FreshWorld : public testsupport::HeadlessFixture {
protected:
    void NewWorld() {
        // The old world must be gone before the next is built. Assignment alone would construct
        // the new world first and tear the old one down afterwards, so the two would overlap and
        // the old one's teardown could touch state the new one had just set up.
        world.reset();
        world = std::make_unique<World>();
    }
    ScriptInput script;  // outlives every world of the test
};

TEST_F(FreshWorld, NothingOneWorldDidReachesTheNext) {
    struct Case {
        const char* what;
        std::function<void()> dirty;  // runs in the first world
        std::function<bool()> clean;  // checked in the next one
    };
    // The dirty steps return void because ASSERT macros leave the enclosing function with a plain
    // return. A failed one therefore ends only its own lambda, and the loop still goes on to the
    // clean check.
    const Case cases[] = {
        {"camera list",
         [] {
             auto* go = new GameObject("Cam");
             go->tag = "MainCamera";
             go->AddComponent<Camera>();
             ASSERT_EQ(Camera::allCamerasCount(), 1);
         },
         [] { return Camera::allCamerasCount() == 0 && Camera::main() == nullptr; }},
        {"renderer list",
         [] {
             (new GameObject("Box"))->AddComponent<MeshRenderer>();
             // Seeing the entry here is what gives meaning to the empty list in the next world.
             ASSERT_EQ(Renderer::allRenderers().size(), 1u);
         },
         [] { return Renderer::allRenderers().empty(); }},
        {"audio source list",
         [] {
             (new GameObject("Horn"))->AddComponent<AudioSource>();
             ASSERT_EQ(AudioSource::allSources().size(), 1u);
         },
         [] { return AudioSource::allSources().empty(); }},
        {"listener volume and pause",
         [] {
             AudioListener::setVolume(0.25f);
             AudioListener::setPause(true);
         },
         [] { return AudioListener::volume() == 1.0f && !AudioListener::pause(); }},
        {"held key",
         [this] {
             world->AddSystem(std::make_unique<InputSystem>(&script));
             // The key is never released, so the script still holds it when the next world starts.
             // The clean check can pass only if Input has dropped its own record of the key.
             script.Press(KeyCode::Space);
             Step();
             ASSERT_TRUE(Input::GetKey(KeyCode::Space));
         },
         [] { return !Input::GetKey(KeyCode::Space) && !Input::anyKey(); }},
        {"loaded axes",
         [] { ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json")); },
         [] { return Input::GetAxisRaw("Horizontal") == 0.0f && !Input::GetButton("Jump"); }},
        {"mouse as touch", [] { Input::setMouseAsTouch(false); }, [] { return Input::mouseAsTouch(); }},
        {"inverted culling", [] { GL::setInvertCulling(true); }, [] { return !GL::invertCulling(); }},
        {"shader level-of-detail limit", [] { Shader::Find("FreshWorldShader")->setMaximumLOD(100); },
         [] { return Shader::Find("FreshWorldShader")->maximumLOD() == -1; }},
        {"typed text", [] { UIInput::TypeText("abc"); }, [] { return UIInput::TakeTypedText().empty(); }},
        {"debug lines", [] { Debug::DrawLine(Vector3::zero(), Vector3::up(), Color::red(), 60.0f); },
         [] { return DebugDraw::Lines().empty(); }},
        {"random stream",
         [] {
             // Both the seed and the position in the stream are moved away from the start, so a
             // reset has to restore both.
             Random::InitState(99);
             Random::value();
         },
         [] {
             // A new world is expected to begin with the first number of seed 0. Drawing a value
             // advances the shared stream, so this must be the first draw in that world.
             Random::Generator seededWithZero(0);
             return Random::value() == seededWithZero.value();
         }},
        {"sleep timeout", [] { Screen::setSleepTimeout(SleepTimeout::NeverSleep); },
         [] { return Screen::sleepTimeout() == SleepTimeout::SystemSetting; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives the case a world without leftovers from the case before, on which the counts of
        // exactly one in the dirty steps depend. The second call separates the dirty step from its
        // check.
        NewWorld();
        c.dirty();
        NewWorld();
        EXPECT_TRUE(c.clean()) << c.what;
    }
}

TEST_F(FreshWorld, SceneLoadedListenersEndWithTheirWorld) {
    int raised = 0;
    SceneManager::sceneLoaded().Add([&raised](Scene*) { ++raised; });
    // A scene without objects is still a valid load and raises the event.
    ASSERT_TRUE(LoadScene(R"({"objects": []})"));
    EXPECT_EQ(raised, 1);
    NewWorld();
    // This load has to succeed, because after a failed one the count would stay at 1 whether or
    // not the listener was gone.
    ASSERT_TRUE(LoadScene(R"({"objects": []})"));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(SceneManager::sceneLoaded().empty());
}

}  // namespace
