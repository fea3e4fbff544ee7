#pragma once
// A light source. Headless it is state only; the window layer lights the scene with the enabled
// lights on active objects.
//
// Scene fields: color, intensity.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Light : public Behaviour {
public:
    Color color = Color::white();
    float intensity = 1.0f;           ///< multiplier of color
    std::shared_ptr<Texture> cookie;  ///< light mask; null: none

    static void Reflect(TypeBuilder<Light>& t) {
        t.Field("color", &Light::color).Field("intensity", &Light::intensity);
    }
};

}  // namespace engine
