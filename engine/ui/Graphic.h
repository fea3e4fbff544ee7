#pragma once
// The visible widgets: Text, Image and RawImage. They hold what the drawing layer shows and
// nothing draws here; a widget is shown while its component is enabled and its object is active
// in the hierarchy (panels are shown and hidden with SetActive on their object).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"

namespace engine {

class Texture;

/// Base of the visible widgets: a tint colour.
class Graphic : public Behaviour {
public:
    Color color = Color::white();  ///< tint, multiplied with the sprite, texture or glyphs

    static void Reflect(TypeBuilder<Graphic>& t) { t.Field("color", &Graphic::color); }

protected:
    Graphic() = default;
};

/// Where text sits inside its rectangle (scene files give the integer).
enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Length of UTF-8 `text` in 16-bit text units, the way text lengths are counted on screen:
/// one unit per character, two for a character outside the basic plane (emoji and the like).
/// A byte that does not start a well-formed UTF-8 sequence counts as one unit, as the
/// replacement character it is shown as. Markup is text like any other and counts.
int Utf16Length(std::string_view text);

class Text : public Graphic {
public:
    std::string text;   ///< UTF-8
    int fontSize = 14;  ///< px
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// When set, "<color=#RRGGBB>...</color>", "<b>", "<i>" and "<size=N>" are markup for the
    /// drawing layer; when clear they are shown as typed.
    bool richText = true;

    /// Utf16Length(text).
    int length() const { return Utf16Length(text); }

    static void Reflect(TypeBuilder<Text>& t) {
        t.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("richText", &Text::richText);
    }
};

/// How a filled image shows a fillAmount below 1 (scene files give the integer).
enum class FillMethod : int { Horizontal = 0, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  ///< sprite asset name; empty draws a plain rectangle
    FillMethod fillMethod = FillMethod::Radial360;

    /// 0..1. Always within range: the setter clamps (NaN gives 0), so a bar that counts down
    /// with `setFillAmount(fillAmount() - dt / duration)` reaches exactly 0, and one counting
    /// up reaches exactly 1. A scene value outside the range reads clamped as well.
    float fillAmount() const { return Clamp(fillAmount_); }
    void setFillAmount(float value) { fillAmount_ = Clamp(value); }

    static void Reflect(TypeBuilder<Image>& t) {
        t.Field("sprite", &Image::sprite)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::fillAmount_);
    }

private:
    static float Clamp(float v) { return !(v > 0.0f) ? 0.0f : v >= 1.0f ? 1.0f : v; }
    float fillAmount_ = 1.0f;
};

/// A texture shown as is (promotion tiles, render targets).
class RawImage : public Graphic {
public:
    std::string texture;  ///< texture asset name or handle text; empty draws a plain rectangle
    /// A picture made at run time (a downloaded image); when set, the window draws it in place
    /// of `texture`, tinted by the colour. Not a scene field.
    std::shared_ptr<Texture> textureObject;

    static void Reflect(TypeBuilder<RawImage>& t) { t.Field("texture", &RawImage::texture); }
};

}  // namespace engine
