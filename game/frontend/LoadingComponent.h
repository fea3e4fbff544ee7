#pragma once
// A click-to-load screen drawn with the immediate-mode GUI (with LoadLevelOnClick on the same
// object, a press anywhere sends it LoadLevel).
//
// Before the first frame: with loadingAudio set, the object's AudioSource (one is added when it
// has none) loops, does not play by itself and gets the clip; a GUITexture is added; the three
// styles are made: barStyle (background loadingBarImage, text centred, loadingTextColor,
// loadingTextFont, loadingTextSize), textStyle (centred, the same font settings and fontType,
// no background) and emptyBarStyle (background emptyBarImage only).
// Every frame: with normalized set, both parts of loadingBarPosition are clamped to 0..1.
//
// LoadLevel: the object goes to (0, 0, 100) with scale 0 and its GUITexture covers the screen
// with backgroundImage; the loading sound plays (with loadingAudio set); the object is kept
// across scene loads; levelName starts loading asynchronously (loadOperation). Every call
// starts another load of the same scene (a second click while loading does too).
//
// While loadOperation exists, each GUI pass draws (Layout) the loadingText with textStyle, an
// empty box with emptyBarStyle over the bar, an empty label with barStyle over the filled part
// and, with showProgressPercentage, the percentage (FormatPercent) over the bar with textStyle.
// Once the load is done the object is destroyed startDelay seconds later (the first request
// decides), which also stops the sound.
//
// Scene fields: levelName, backgroundImage, loadingAudio, loadingBarImage, emptyBarImage,
// loadingBarPosition, loadingBarHeight, normalized, loadingText, loadingTextColor,
// loadingTextFont, loadingTextSize, fontType, showProgressPercentage, startDelay.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/GUI.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LoadingComponent : public engine::Behaviour {
public:
    std::string levelName;
    std::string backgroundImage;  ///< texture name
    std::shared_ptr<engine::AudioClip> loadingAudio;
    std::string loadingBarImage;         ///< texture name of the filled part
    std::string emptyBarImage;           ///< texture name of the whole, empty bar
    engine::Vector2 loadingBarPosition;  ///< left and top: pixels, or screen fractions when normalized
    float loadingBarHeight = 25.0f;      ///< px
    bool normalized = false;
    std::string loadingText = "Loading Now...";
    engine::Color loadingTextColor = engine::Color(0, 0, 0, 0);
    engine::FontStyle loadingTextFont = engine::FontStyle::Normal;
    int loadingTextSize = 5;
    std::string fontType;  ///< font name
    bool showProgressPercentage = true;
    float startDelay = 1.0f;  ///< s the screen stays after the load is done

    std::shared_ptr<engine::AsyncOperation> loadOperation;
    engine::GUIStyle barStyle;
    engine::GUIStyle textStyle;
    engine::GUIStyle emptyBarStyle;

    /// The three rectangles of one pass on a `screenWidth` x `screenHeight` screen.
    struct Layout {
        engine::Rect text;
        engine::Rect bar;
        engine::Rect filled;
    };
    static Layout ComputeLayout(int screenWidth, int screenHeight, engine::Vector2 position, float barHeight,
                                bool normalized, float progress, bool done);
    /// progress x 100 rounded to the nearest whole number, halves to the even one, and "%".
    static std::string FormatPercent(float progress);

    void LoadLevel();

    void Start() override;
    void Update() override;
    void OnGUI() override;

    static void Reflect(engine::TypeBuilder<LoadingComponent>& t);
};

}  // namespace game
