#pragma once
// The sky of the camera on the same object: a camera that clears to the skybox draws this
// material behind everything.
//
// Scene field: material (see Material.h).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {

class Skybox : public Behaviour {
public:
    std::shared_ptr<Material> material;  ///< null: the window layer's default sky

    static void Reflect(TypeBuilder<Skybox>& t) { t.Field("material", &Skybox::material); }
};

}  // namespace engine
