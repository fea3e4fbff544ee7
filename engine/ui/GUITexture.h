#pragma once
// A picture drawn over the screen by the immediate-mode GUI: `texture` stretched over
// `pixelInset` (GUI pixels, origin top-left), tinted by `color`, in every GUI pass while the
// component is enabled and its object active. It draws before the other OnGUI callbacks of the
// frame (an early execution order), so what they draw lies over it. An inset with no area draws
// nothing.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/GUI.h"

namespace engine {

class GUITexture : public Behaviour {
public:
    static constexpr int kExecutionOrder = -1000;

    std::string texture;  ///< texture name
    Color color = Color::white();
    Rect pixelInset;  ///< where, in GUI pixels

    void OnGUI() override;

    static void Reflect(TypeBuilder<GUITexture>& t) {
        t.Field("texture", &GUITexture::texture)
            .Field("color", &GUITexture::color)
            .ExecutionOrder(kExecutionOrder);
    }
};

}  // namespace engine
