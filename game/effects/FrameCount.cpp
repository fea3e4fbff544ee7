/*
 * Draws a tuning panel and applies its values to a light, an ocean material and a
 * MirrorReflection. OnGUI edits the fields of this component, and Update pushes the light colour
 * and the two intensities out each frame, so a change made elsewhere to those is overwritten. Only
 * the mirror's switch and alpha are written straight from OnGUI. The frame rate comes from a
 * routine begun in Start.
 */
#include "game/effects/FrameCount.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/FloatText.h"

namespace game {

namespace {
// The caller passes a separate flag for each link, so one missing link does not silence the
// message about another.
void LogMissingOnce(bool& logged, const engine::GameObject* go, const char* what) {
    if (logged) return;
    logged = true;
    engine::Debug::LogError("FrameCount on '" + go->path() + "': no " + what + ", its rows change nothing");
}
}  // namespace

// Done in Awake because Start may take the ocean material from the mirror found here.
void FrameCount::Awake() { mirrorReflection = engine::FindObjectOfType<MirrorReflection>(); }

void FrameCount::Start() {
    if (!oceanMat && mirrorReflection) oceanMat = mirrorReflection->oceanMaterial;
    // Takes over the light's own colour first; otherwise the first Update would paint it with the
    // white default.
    if (directLight) lightColour = directLight->color;
    labelStyle_ = engine::GUIStyle{};
    labelStyle_.fontSize = 25;
    labelStyle_.textColor = engine::Color::white();
    StartRoutine(FrameRateRoutine());
}

engine::Routine FrameCount::FrameRateRoutine() {
    for (;;) {
        UpdateFrameRate();
        co_await engine::WaitForSeconds{updateInterval};
    }
}

void FrameCount::UpdateFrameRate() {
    const int n = engine::Time::frameCount();
    // A zero interval would divide by zero: count the frames as they are.
    frameRate = updateInterval != 0.0f ? static_cast<float>(n - lastFrameCount) / updateInterval
                                       : static_cast<float>(n - lastFrameCount);
    lastFrameCount = n;
}

void FrameCount::Update() {
    if (directLight) directLight->color = lightColour;
    else LogMissingOnce(lightLogged_, gameObject(), "directLight");
    if (oceanMat) {
        oceanMat->SetFloat("_ReflectionIntensity", reflectionIntensity);
        oceanMat->SetFloat("_ShoreLineIntensity", shoreLineIntensity);
    } else {
        LogMissingOnce(materialLogged_, gameObject(), "oceanMat");
    }
}

void FrameCount::OnGUI() {
    using engine::GUILayout;
    // Each scrollbar below is given the present value and returns the new one, so its result must
    // be stored back or the movement is lost.
    GUILayout::Label("frame:" + FloatText(frameRate), labelStyle_);
    GUILayout::Label("press w,s,a,d to move.");
    GUILayout::Label("press UpArrow,LeftArrow,RightArrow,DownArrow to rotate.");
    GUILayout::Label("light red");
    lightColour.r = GUILayout::HorizontalScrollbar(lightColour.r, 0.1f, 0.0f, 1.0f, 200);
    GUILayout::Label("light green");
    lightColour.g = GUILayout::HorizontalScrollbar(lightColour.g, 0.1f, 0.0f, 1.0f, 200);
    GUILayout::Label("light blue");
    lightColour.b = GUILayout::HorizontalScrollbar(lightColour.b, 0.1f, 0.0f, 1.0f, 200);
    GUILayout::Label("Shore line intensity:");
    shoreLineIntensity = GUILayout::HorizontalScrollbar(shoreLineIntensity, 0.2f, 0.0f, 5.0f, 200);
    GUILayout::Label("alpha:");
    alpha = GUILayout::HorizontalScrollbar(alpha, 0.1f, 0.0f, 1.0f, 200);
    MirrorReflection* mirror = mirrorReflection.get();
    if (!mirror) {
        LogMissingOnce(mirrorLogged_, gameObject(), "MirrorReflection");
        // Leaving here drops the mirror switch, the reflection scrollbar and the alpha hand-over;
        // the rows above are already drawn.
        return;
    }
    mirror->enableMirrorReflection = GUILayout::Toggle(mirror->enableMirrorReflection, "Mirror reflection");
    // While the switch is off the scrollbar is hidden, but reflectionIntensity keeps its value and
    // Update goes on writing it to the material.
    if (mirror->enableMirrorReflection) {
        GUILayout::Label("Reflection intensity:");
        reflectionIntensity = GUILayout::HorizontalScrollbar(reflectionIntensity, 0.1f, 0.0f, 1.0f, 200);
    }
    mirror->alpha = alpha;
}

void FrameCount::Reflect(engine::TypeBuilder<FrameCount>& t) {
    t.Field("directLight", &FrameCount::directLight)
        .Field("mirrorReflection", &FrameCount::mirrorReflection)
        .Field("oceanMat", &FrameCount::oceanMat);
}

}  // namespace game
