#pragma once
// The repair station's side on the player's vehicle: a contact with a collider whose object is
// tagged "Repair" (a solid station hit, or a trigger volume entered) puts this object at the
// repair pose. Nothing else changes: the body's velocity, damage and fuel stay as they are.
//
// The pose is a place in the "GamePlay" world: kRepairPosition, turned a quarter turn about the
// up axis. The rotation is written as the raw components x 0.224, y 90.00001, z -0.106, w 90 and
// normalised to unit length before use (x ~ 0.00176, y ~ 0.70711, z ~ -0.00083, w ~ 0.70711): an
// unnormalised quaternion would scale and shear the transform.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Repairing : public engine::Behaviour {
public:
    static constexpr std::string_view kTag = "Repair";
    static constexpr engine::Vector3 kRepairPosition{-228.0281f, 0.3829823f, -172.8251f};  ///< m, world
    /// The pose's rotation as written, before it is normalised.
    static constexpr engine::Quaternion kRawRepairRotation{0.224f, 90.00001f, -0.106f, 90.0f};
    /// kRawRepairRotation at unit length.
    static engine::Quaternion RepairRotation();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<Repairing>& t);

private:
    void Repair();
};

}  // namespace game
