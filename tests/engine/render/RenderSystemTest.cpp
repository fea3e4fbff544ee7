/*
 * Runs frames of the render system and checks them through two recordings: the callbacks that
 * components receive and the calls that reach the backend. A test places cameras and boxes, steps
 * the world, then compares the joined recordings or asks a renderer for its visibility. The bounds
 * test reads the renderer directly, without a frame. Recordings pile up from frame to frame, so a
 * test that compares the strings of a later frame clears them first. Small behaviours further down
 * change state or throw from inside a callback, to show how far the effect reaches.
 */
#include <functional>
#include <stdexcept>

#include "RenderTestSupport.h"

using namespace engine;
using rendertest::RenderFixture;
using rendertest::RenderRecorder;

namespace {

class RenderSystemTest : public RenderFixture {};

TEST_F(RenderSystemTest, EachCameraCullsThenCallsBackThenDrawsInDepthOrder) {
    // Both cameras face the box at the origin from opposite sides. Back is created second but has
    // the lower depth, -1 against 1, so it must render first; creation order would give the
    // opposite result.
    Camera* front = MakeCamera("Front", Vector3(0, 0, -10), Vector3::forward(), 1);
    Camera* back = MakeCamera("Back", Vector3(0, 0, 10), Vector3::back(), -1);
    front->gameObject()->AddComponent<RenderRecorder>();
    back->gameObject()->AddComponent<RenderRecorder>();
    MakeBox("Box", Vector3::zero())->gameObject()->AddComponent<RenderRecorder>();

    Step();
    // OnWillRenderObject comes once per camera that sees the box, while OnBecameVisible comes once
    // for the frame, after the last camera has finished.
    EXPECT_EQ(calls().Joined(),
              "Box.OnWillRenderObject Back.OnPreRender Back.OnPostRender "
              "Box.OnWillRenderObject Front.OnPreRender Front.OnPostRender Box.OnBecameVisible");
    EXPECT_EQ(backend.Joined(), "Begin:Back Draw:Back:Box End:Back Begin:Front Draw:Front:Box End:Front");
    EXPECT_TRUE(Find("Box")->GetComponent<MeshRenderer>()->isVisible());

    // A disabled camera is not rendered at all.
    calls().Clear();
    backend.calls.clear();
    back->setEnabled(false);
    Step();
    EXPECT_EQ(backend.Joined(), "Begin:Front Draw:Front:Box End:Front");
    // The box was already visible in the frame before, so no second OnBecameVisible is expected.
    EXPECT_EQ(calls().Joined(), "Box.OnWillRenderObject Front.OnPreRender Front.OnPostRender");
}

TEST_F(RenderSystemTest, CullingByFrustumLayerMaskAndCullDistance) {
    struct Case {
        const char* what;
        Vector3 position;
        int layer;
        bool seen;
    };
    const Case cases[] = {
        {"straight ahead", Vector3(0, 0, 20), 0, true},
        {"behind", Vector3(0, 0, -5), 0, false},
        {"beyond the far plane", Vector3(0, 0, 150), 0, false},
        {"well off to the side", Vector3(60, 0, 20), 0, false},
        {"poking in at the edge", Vector3(20.9f, 0, 20), 0, true},  // centre outside, a corner inside
        {"inside the near plane, straddling it", Vector3(0, 0, 0.5f), 0, true},
        {"layer not in the mask", Vector3(0, 0, 20), 3, false},
        {"within its layer's cull distance", Vector3(0, 0, 20), 9, true},
        {"beyond its layer's cull distance", Vector3(0, 0, 40), 9, false},
    };
    Camera* cam = MakeCamera("Cam", Vector3::zero());
    cam->farClipPlane = 100;
    // Clears bit 3 and leaves the other layers on, so layer 9 is still drawn and only its cull
    // distance can reject it.
    cam->cullingMask = ~(1 << 3);
    // The two boxes on layer 9 stand at 20 m and 40 m, either side of this limit. Both lie well
    // within the far plane at 100 m, so the refusal at 40 m can come only from the layer's own
    // distance.
    cam->layerCullDistances[9] = 30;
    // At 20 m the 60 degree, 16:9 view reaches x = 20 * tan(30) * 16/9 = 20.53 m.
    for (const Case& c : cases) {
        // The boxes stay in the world after their case, because the frame below has to draw the
        // whole set. The one at x = 20.9 is a unit cube, so its near side is at 20.4 m, just
        // inside the 20.53 m edge.
        MeshRenderer* r = MakeBox(c.what, c.position, c.layer);
        EXPECT_EQ(RenderSystem::IsSeenBy(*cam, *r), c.seen) << c.what;
    }
    backend.calls.clear();
    Step();
    int draws = 0;
    // Searching with rfind from position 0 is a prefix test, and the comparison adds 1 for a draw
    // and 0 for the Begin and End entries.
    for (const std::string& call : backend.calls) draws += call.rfind("Draw:", 0) == 0;
    // The four draws are the cases marked as seen, so the frame must agree with what IsSeenBy
    // answered one box at a time.
    EXPECT_EQ(draws, 4);
}

TEST_F(RenderSystemTest, VisibilityCallbacksFireOnChangeOnly) {
    MakeCamera("Cam", Vector3::zero());
    MeshRenderer* box = MakeBox("Box", Vector3(0, 0, 10));
    box->gameObject()->AddComponent<RenderRecorder>();
    EXPECT_FALSE(box->isVisible());
    // Several frames in the same state must raise the callback once, which one frame could not
    // show.
    Step(3);
    EXPECT_EQ(calls().Count("Box.OnBecameVisible"), 1);
    EXPECT_TRUE(box->isVisible());

    box->transform()->setPosition(Vector3(0, 0, -10));
    Step(3);
    EXPECT_EQ(calls().Count("Box.OnBecameInvisible"), 1);
    EXPECT_FALSE(box->isVisible());

    // A renderer switched off stops being visible at once, without a callback.
    box->transform()->setPosition(Vector3(0, 0, 10));
    Step();
    // The box has to be visible again first, or the false after switching it off would prove
    // nothing.
    ASSERT_TRUE(box->isVisible());
    box->setEnabled(false);
    EXPECT_FALSE(box->isVisible());
    Step();
    EXPECT_EQ(calls().Count("Box.OnBecameInvisible"), 1);
}

TEST_F(RenderSystemTest, CullingFollowsTheParentsOfARendererAndTheCamerasLatestPose) {
    Camera* cam = MakeCamera("Cam", Vector3::zero());
    auto* root = new GameObject("Root");
    auto* arm = new GameObject("Arm");
    arm->transform()->SetParent(root->transform(), false);
    MeshRenderer* box = MakeBox("Box", Vector3::zero());
    box->transform()->SetParent(arm->transform(), false);
    box->transform()->setLocalPosition(Vector3(0, 0, 10));
    struct Case {
        const char* what;
        std::function<void()> change;
        bool visible;
    };
    // The camera sits at the origin. The box's world z starts at 10, and the root takes it to -30
    // + 10 = -20. After the camera turns, negative z is in front. The arm then gives -30 + 40 + 10
    // = 20, behind. Under the root alone it is back at -20. The root's scale makes it -30 + 6 * 10
    // = 30, behind. Its own scale gives it a half length of 0.5 * 20 * 6 = 60, so it spans -30 to
    // 90 and reaches into view.
    const Case cases[] = {
        {"ahead through its parents", [] {}, true},
        {"the root moves it behind the camera", [&] { root->transform()->setPosition(Vector3(0, 0, -30)); },
         false},
        {"the camera turns round to it", [&] { cam->transform()->setRotation(Quaternion::Euler(0, 180, 0)); },
         true},
        {"the arm moves it behind again", [&] { arm->transform()->setLocalPosition(Vector3(0, 0, 40)); },
         false},
        {"it leaves the arm for the root, keeping its local pose",
         [&] { box->transform()->SetParent(root->transform(), false); }, true},
        {"the root's scale carries it behind", [&] { root->transform()->setLocalScale(Vector3(1, 1, 6)); },
         false},
        {"its own scale stretches it back into view",
         [&] { box->transform()->setLocalScale(Vector3(1, 1, 20)); }, true},
    };
    // Changes add up: a case starts from the poses the previous one left, so the order of the
    // table matters.
    for (const Case& c : cases) {
        c.change();
        Step();
        EXPECT_EQ(box->isVisible(), c.visible) << c.what;
    }
}

TEST_F(RenderSystemTest, BoundsFollowTheMeshAndEveryMoveUpTheChain) {
    auto* root = new GameObject("Root");
    MeshRenderer* box = MakeBox("Box", Vector3::zero());
    box->transform()->SetParent(root->transform(), false);
    box->transform()->setLocalPosition(Vector3(1, 0, 0));
    box->transform()->setLocalScale(Vector3(1, 1, 4));
    struct Case {
        const char* what;
        std::function<void()> change;
        Vector3 center, extents;
    };
    // The scale of 4 on z gives a half length of 2. Turning the root by 90 degrees about y takes
    // the local offset (1, 0, 0) to (0, 0, -1) and swaps the x and z extents. The plane has half
    // sizes of 5, 0 and 5, so scaled and turned it gives (20, 0, 5), and (5, 0, 5) once the scale
    // is one.
    const Case cases[] = {
        {"as placed", [] {}, {1, 0, 0}, {0.5f, 0.5f, 2}},
        {"read again unchanged", [] {}, {1, 0, 0}, {0.5f, 0.5f, 2}},
        {"the root moves",
         [&] { root->transform()->setPosition(Vector3(0, 5, 0)); },
         {1, 5, 0},
         {0.5f, 0.5f, 2}},
        // The world matrix is remade by another reader before the bounds are asked for.
        {"the root turns, its matrix read first",
         [&] {
             // Bounds that were refreshed only while the matrix was still marked as out of date
             // would miss this turn, because the read below has already remade it.
             root->transform()->setRotation(Quaternion::Euler(0, 90, 0));
             (void)box->transform()->localToWorldMatrix();
         },
         {0, 5, -1},
         {2, 0.5f, 0.5f}},
        {"the mesh changes", [&] { box->mesh = PrimitiveMesh::Plane; }, {0, 5, -1}, {20, 0, 5}},
        {"its own scale changes",
         [&] { box->transform()->setLocalScale(Vector3::one()); },
         {0, 5, -1},
         {5, 0, 5}},
    };
    for (const Case& c : cases) {
        c.change();
        const Renderer::Bounds b = box->bounds();
        for (int i = 0; i < 3; ++i) {
            // The turn goes through float trigonometry, which does not give exact zeros, so the
            // axes are compared with a tolerance.
            EXPECT_NEAR(b.center[i], c.center[i], 1e-5f) << c.what << " axis " << i;
            EXPECT_NEAR(b.extents[i], c.extents[i], 1e-5f) << c.what << " axis " << i;
        }
    }
}

/// Turns the culling reversal on around its camera's render, as a mirror camera does.
class InvertCullingAroundRender : public Behaviour {
public:
    void OnPreRender() override { GL::setInvertCulling(true); }
    void OnPostRender() override { GL::setInvertCulling(false); }
};

TEST_F(RenderSystemTest, CullingReversalSetInPreRenderHoldsForThatCameraOnly) {
    MakeCamera("Main", Vector3::zero(), Vector3::forward(), 0);
    // The depth of -1 puts Mirror before Main. A reversal left on by Mirror would therefore show
    // up as a suffix on Main's draw in the same frame.
    MakeCamera("Mirror", Vector3::zero(), Vector3::forward(), -1)
        ->gameObject()
        ->AddComponent<InvertCullingAroundRender>();
    MakeBox("Box", Vector3(0, 0, 10));
    Step();
    EXPECT_EQ(backend.Joined(),
              "Begin:Mirror Draw:Mirror:Box:inverted End:Mirror Begin:Main Draw:Main:Box End:Main");
    EXPECT_FALSE(GL::invertCulling());
}

/// Switches another camera off from its own camera's post-render callback.
class DisableOtherCamera : public Behaviour {
public:
    // Not owned, and used without a null test, so it must be set before the first frame renders.
    Camera* other = nullptr;
    void OnPostRender() override { other->setEnabled(false); }
};

/// Throws from the pre-render callback, as a faulty component would.
class ThrowsInPreRender : public Behaviour {
public:
    void OnPreRender() override { throw std::runtime_error("broken pre-render"); }
};

TEST_F(RenderSystemTest, CallbacksMayChangeLaterCamerasAndFaultsAreContained) {
    Camera* first = MakeCamera("First", Vector3::zero(), Vector3::forward(), 0);
    Camera* second = MakeCamera("Second", Vector3::zero(), Vector3::forward(), 1);
    // First has the lower depth, so it switches Second off while Second is still waiting for its
    // turn in the same frame.
    first->gameObject()->AddComponent<DisableOtherCamera>()->other = second;
    first->gameObject()->AddComponent<ThrowsInPreRender>();
    MakeBox("Box", Vector3(0, 0, 10));
    Step();
    // First still draws and ends although its pre-render callback threw, and Second does not even
    // begin.
    EXPECT_EQ(backend.Joined(), "Begin:First Draw:First:Box End:First");
    EXPECT_TRUE(HasLog("broken pre-render", LogType::Exception));
}

}  // namespace
