#pragma once
// What a collision callback receives. Pointers are valid for the duration of the callback
// (objects destroyed in a callback die at the end of the frame); do not keep them.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;                     ///< world, midway between the two surfaces
    Vector3 normal;                    ///< world unit normal, pointing toward the reporting body
    Collider* thisCollider = nullptr;  ///< the reporting side's collider
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  ///< m, negative while penetrating
};

/// Enter and stay reports carry contacts and velocities; exit reports name the other side only
/// (no contacts, zero velocity and impulse).
class Collision {
public:
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's body, or null when it is static
    /// The other side's object: its body's object when it has one, else the collider's.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;  ///< transform of gameObject
    /// The other side's velocity minus the reporting side's (each at its centre of mass), as
    /// it was before this step's solver ran, m/s.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
    /// Sum of the solver's contact impulses on the reporting side this step, N s, world.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine
