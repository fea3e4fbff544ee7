/*
 * Draws a loading screen over an asynchronous scene load and removes it after the load has
 * finished. Start prepares the sound, the texture component and the styles; LoadLevel puts them to
 * use and stores the operation. OnGUI draws nothing until loadOperation is set, then turns its
 * progress into rectangles and text through ComputeLayout and FormatPercent. Update keeps a
 * normalized bar position in range for OnGUI. Start has to run before LoadLevel, which looks up
 * the components it added.
 */
#include "game/frontend/LoadingComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/GUITexture.h"

namespace game {

// The bar keeps the same margin on the right as on the left. On an 800 x 600 screen, normalized
// (0.25, 0.5) gives a bar at (200, 300), 400 wide, and text at (400, 250); progress 0.5 fills 200.
// In pixels, (100, 300) gives a bar 600 wide, with the text at y 280 while loading and 250 once
// done.
LoadingComponent::Layout LoadingComponent::ComputeLayout(int screenWidth, int screenHeight,
                                                         engine::Vector2 position, float barHeight,
                                                         bool normalized, float progress, bool done) {
    const float W = static_cast<float>(screenWidth);
    const float H = static_cast<float>(screenHeight);
    // Integer division drops the half pixel of an odd width: 801 gives 400.
    const float c = static_cast<float>(screenWidth / 2);
    const float x = position.x, y = position.y;
    Layout out;
    if (normalized) {
        out.text = engine::Rect(c, y * H - 50.0f, 50.0f, 50.0f);
        out.bar = engine::Rect(x * W, y * H, W - 2.0f * x * W, barHeight);
    } else {
        out.text = engine::Rect(c, y - (done ? 50.0f : 20.0f), 50.0f, 50.0f);
        out.bar = engine::Rect(x, y, W - 2.0f * x, barHeight);
    }
    out.filled = out.bar;
    out.filled.width = out.bar.width * (progress * 100.0f) / 100.0f;
    return out;
}

// 0.125 becomes 12.5 and gives "12%", while 0.375 becomes 37.5 and gives "38%".
std::string LoadingComponent::FormatPercent(float progress) {
    // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
    return std::to_string(static_cast<long>(std::nearbyint(progress * 100.0f))) + "%";
}

void LoadingComponent::Start() {
    if (loadingAudio) {
        auto* source = GetComponent<engine::AudioSource>();
        if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
        source->loop = true;
        source->playOnAwake = false;
        source->setClip(loadingAudio);
    }
    gameObject()->AddComponent<engine::GUITexture>();

    // The styles take their values from the fields here, so a later change to a colour, font or
    // image field does not reach the drawing.
    barStyle = engine::GUIStyle{};
    barStyle.background = loadingBarImage;
    barStyle.alignment = engine::TextAnchor::MiddleCenter;
    barStyle.textColor = loadingTextColor;
    barStyle.fontStyle = loadingTextFont;
    barStyle.fontSize = loadingTextSize;

    textStyle = engine::GUIStyle{};
    textStyle.alignment = engine::TextAnchor::MiddleCenter;
    textStyle.fontStyle = loadingTextFont;
    textStyle.textColor = loadingTextColor;
    textStyle.fontSize = loadingTextSize;
    textStyle.font = fontType;

    emptyBarStyle = engine::GUIStyle{};
    emptyBarStyle.background = emptyBarImage;
}

void LoadingComponent::Update() {
    // Pixel positions normally exceed 1, so they must not be clamped.
    if (!normalized) return;
    loadingBarPosition.x = std::clamp(loadingBarPosition.x, 0.0f, 1.0f);
    loadingBarPosition.y = std::clamp(loadingBarPosition.y, 0.0f, 1.0f);
}

void LoadingComponent::LoadLevel() {
    engine::Transform* t = transform();
    t->setPosition(engine::Vector3(0.0f, 0.0f, 100.0f));
    t->setLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    if (auto* screen = GetComponent<engine::GUITexture>()) {
        screen->pixelInset = engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                          static_cast<float>(engine::Screen::height()));
        screen->texture = backgroundImage;
    }
    if (loadingAudio)
        if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    // The object has to outlive the old scene, because it draws the progress and holds
    // loadOperation until the load is done.
    engine::Object::DontDestroyOnLoad(gameObject());
    loadOperation = engine::SceneManager::LoadSceneAsync(levelName);
}

void LoadingComponent::OnGUI() {
    if (!loadOperation) return;
    const bool done = loadOperation->isDone();
    const float progress = loadOperation->progress();
    const Layout at = ComputeLayout(engine::Screen::width(), engine::Screen::height(), loadingBarPosition,
                                    loadingBarHeight, normalized, progress, done);
    engine::GUI::Label(at.text, loadingText, textStyle);
    // Later calls draw over earlier ones, so the empty bar comes first, the filled part next and
    // the percentage last.
    engine::GUI::Box(at.bar, "", emptyBarStyle);
    engine::GUI::Label(at.filled, "", barStyle);
    if (showProgressPercentage) engine::GUI::Label(at.bar, FormatPercent(progress), textStyle);
    if (done) engine::Object::Destroy(gameObject(), startDelay);
}

// LoadLevelOnClick sends the string "LoadLevel", so the op's name and that string must stay equal.
void LoadingComponent::Reflect(engine::TypeBuilder<LoadingComponent>& t) {
    using M = LoadingComponent;
    t.Field("levelName", &M::levelName)
        .Field("backgroundImage", &M::backgroundImage)
        .Field("loadingAudio", &M::loadingAudio)
        .Field("loadingBarImage", &M::loadingBarImage)
        .Field("emptyBarImage", &M::emptyBarImage)
        .Field("loadingBarPosition", &M::loadingBarPosition)
        .Field("loadingBarHeight", &M::loadingBarHeight)
        .Field("normalized", &M::normalized)
        .Field("loadingText", &M::loadingText)
        .Field("loadingTextColor", &M::loadingTextColor)
        .Field("loadingTextFont", &M::loadingTextFont)
        .Field("loadingTextSize", &M::loadingTextSize)
        .Field("fontType", &M::fontType)
        .Field("showProgressPercentage", &M::showProgressPercentage)
        .Field("startDelay", &M::startDelay)
        .Op("LoadLevel", &M::LoadLevel);
}

}  // namespace game
