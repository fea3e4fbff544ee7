#pragma once
// Rides on a mirror's reflection camera: the mirrored view turns faces inside out, so back-face
// culling is reversed while the camera renders (on in OnPreRender, off in OnPostRender and when
// destroyed). After each render it points the camera at the shared reflection texture, so from
// its second render on the camera draws into it.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ReflectionCameraControl : public engine::Behaviour {
public:
    void OnPreRender() override;
    void OnPostRender() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<ReflectionCameraControl>& t);
};

}  // namespace game
