/*
 * Gives the render tests a world whose drawing turns into text. The fixture installs a render
 * system over a backend that appends one string per call, and a recording component does the same
 * for callbacks, so a test can compare a whole frame with one expected line. Callbacks and backend
 * calls go to separate lists, so their order relative to each other is not recorded.
 */
#pragma once
// A headless world with the render system installed over a recording backend, plus small
// factories for cameras and boxes.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/HeadlessFixture.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of Vector3.
// Failed expectations then print coordinates.
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace rendertest {

/// Records every render callback as "<object>.<Callback>".
class RenderRecorder : public engine::Behaviour {
public:
    void OnPreRender() override { Record("OnPreRender"); }
    void OnPostRender() override { Record("OnPostRender"); }
    void OnWillRenderObject() override { Record("OnWillRenderObject"); }
    void OnBecameVisible() override { Record("OnBecameVisible"); }
    void OnBecameInvisible() override { Record("OnBecameInvisible"); }

private:
    void Record(const char* callback) {
        // Every recorder adds to the one list behind Global(), so callbacks from different objects
        // keep their order relative to each other.
        testsupport::CallRecorder::Global().Add(gameObject()->name() + "." + callback);
    }
};

/// Records the backend calls as "Begin:<camera>", "Draw:<camera>:<object>[:inverted]",
/// "Particles:<camera>:<object>", "End:<camera>".
class RecordingBackend : public engine::RenderBackend {
public:
    std::vector<std::string> calls;
    void BeginCamera(const engine::Camera& c) override { calls.push_back("Begin:" + c.gameObject()->name()); }
    void DrawRenderer(const engine::Camera& c, const engine::Renderer& r) override {
        // The culling switch is read at the moment of the draw, so the suffix shows what a
        // pre-render callback has just set. Names are copied into the text, which stays readable
        // after the objects are gone.
        calls.push_back("Draw:" + c.gameObject()->name() + ":" + r.gameObject()->name() +
                        (engine::GL::invertCulling() ? ":inverted" : ""));
    }
    void DrawParticles(const engine::Camera& c, const engine::ParticleSystem& p) override {
        calls.push_back("Particles:" + c.gameObject()->name() + ":" + p.gameObject()->name());
    }
    void EndCamera(const engine::Camera& c) override { calls.push_back("End:" + c.gameObject()->name()); }
    std::string Joined() const {
        std::string s;
        // The separator goes in only once there is text, so "A" and "B" give "A B" and an empty
        // list gives "".
        for (auto& c : calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }
};

class RenderFixture : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::RegisterRenderTypes();
        // This size gives the 16:9 aspect from which the culling test works out the edge of its
        // view.
        engine::Screen::SetSize(1280, 720, 96.0f);
        render.setBackend(&backend);
        // The system and its backend are members handed over by pointer, so the fixture keeps
        // ownership of both.
        world->AddSystem(&render);
    }

    /// A camera at `position` looking along `forward` (world up as up).
    engine::Camera* MakeCamera(const std::string& name, const engine::Vector3& position,
                               const engine::Vector3& forward = engine::Vector3::forward(),
                               float depth = 0.0f, const std::string& tag = "Untagged") {
        auto* go = new engine::GameObject(name);
        go->tag = tag;
        go->transform()->setPosition(position);
        go->transform()->setRotation(engine::Quaternion::LookRotation(forward));
        auto* cam = go->AddComponent<engine::Camera>();
        cam->depth = depth;
        return cam;
    }

    // The mesh is left at its default, a unit cube, so a box reaches 0.5 from its position on each
    // axis until it is scaled.
    engine::MeshRenderer* MakeBox(const std::string& name, const engine::Vector3& position, int layer = 0) {
        auto* go = new engine::GameObject(name);
        go->setLayer(layer);
        go->transform()->setPosition(position);
        return go->AddComponent<engine::MeshRenderer>();
    }

    RecordingBackend backend;
    engine::RenderSystem render;
};

}  // namespace rendertest
