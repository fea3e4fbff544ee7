#pragma once
// A simulated body. Its colliders are the colliders on its object and on descendants that have
// no Rigidbody of their own. The body exists in the physics world while the component is live
// (OnEnable .. OnDisable); before that the setters only store their values.
//
// Poses: the simulation frame sits at the centre of mass, so object pose = body pose x inverse
// centre-of-mass offset. After every physics step the object's transform is written from the
// body. Writing the transform's position or rotation (or a parent's) teleports the body at the
// next step and keeps its velocity.
//
// Kinematic bodies move only by MovePosition / MoveRotation (or teleports); they get the
// velocity of that motion during the step, so they push dynamic bodies, and are never pushed.
// Switching isKinematic on zeroes the velocities; switching it off starts the body at rest and
// awake (the motion velocity of the kinematic phase does not carry over). velocity /
// angularVelocity writes and forces on a kinematic body are ignored.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class btRigidBody;

namespace engine {

template <class T>
class TypeBuilder;

enum class ForceMode : int {
    Force = 0,           ///< N, continuous: applied over the step, divided by mass
    Impulse = 1,         ///< N s, instant, divided by mass
    VelocityChange = 2,  ///< m/s, instant, mass ignored
    Acceleration = 5,    ///< m/s², continuous, mass ignored
};

/// Bit flags (scene files give the integer). Position axes are world axes; rotation axes too.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// Stored and read back only: the world is stepped at a fixed rate and poses are written as
/// simulated (read it as "none" vs "something").
enum class RigidbodyInterpolation : int { None = 0, Interpolate = 1, Extrapolate = 2 };

class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Settings.
    float mass() const { return mass_; }
    void setMass(float kg);  ///< kg; values below 1e-7 are clamped up
    float drag() const { return drag_; }
    void setDrag(float d);  ///< 1/s linear damping, 0 = none
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);  ///< 1/s angular damping (default 0.05)
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radPerSecond);  ///< rad/s, clamp applied after each step (default 7)
    /// m/s; stored for game code (the solver recovers penetration by split impulses, which add
    /// no velocity at all).
    float maxDepenetrationVelocity() const { return maxDepenetrationVelocity_; }
    void setMaxDepenetrationVelocity(float v) { maxDepenetrationVelocity_ = v; }
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }

    /// Centre of mass, m, in the object's axes from its origin (the object's scale is not
    /// applied). Computed from the colliders (volume-weighted shape centres) until set, and
    /// again whenever they change; setting it takes effect at once (worldCenterOfMass,
    /// inertia) and keeps the object pose. Scene field "centerOfMass" sets it.
    Vector3 centerOfMass() const;
    void setCenterOfMass(const Vector3& local);
    /// Goes back to the centre computed from the colliders.
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    /// Moments of inertia (kg m²) about the centre of mass along the object's axes, from the
    /// colliders (mass shared by volume, parallel-axis rule; products of inertia are dropped,
    /// so the object's axes are the principal frame and inertiaTensorRotation is identity).
    /// Zero while kinematic.
    Vector3 inertiaTensor() const;
    Quaternion inertiaTensorRotation() const { return Quaternion::identity(); }

    // State.
    Vector3 velocity() const;  ///< m/s, world
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  ///< rad/s, world
    void setAngularVelocity(const Vector3& w);
    /// World pose of the object as last simulated (or as set before it joined the world).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Velocity of the body at a world point, m/s.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    // Forces. Continuous modes accumulate until the next Bullet step; instant modes change the
    // velocity at once. All of them wake the body; all are ignored on a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);

    /// Kinematic bodies: moved to this object pose at the next step, with the velocity of that
    /// motion. Dynamic bodies: a teleport that keeps velocity (as a transform write).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Sleeping: a body below both thresholds for 2 s stops simulating until something awake
    // touches it or a force, velocity or pose write wakes it. Kinematic bodies never sleep.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    /// Linear speed (m/s) and angular speed (rad/s) under which the body may fall asleep.
    float sleepLinearThreshold() const { return sleepLinear_; }
    float sleepAngularThreshold() const { return sleepAngular_; }
    void SetSleepThresholds(float linear, float angular);

    // Lifecycle (keep calling these when overriding).
    void OnEnable() override;
    void OnDisable() override;

    // ---- physics-layer internals (wheel colliders, PhysicsSystem) ---------------------------
    /// The Bullet body while in the world, else null. Its frame sits at the centre of mass.
    btRigidBody* bulletBody() const { return body_; }
    /// Object-local centre-of-mass offset the body frame uses.
    Vector3 comOffset() const { return comOffset_; }

    /// What the scene and the setters tune, in one copy (the values the getters above give).
    struct Settings {
        float mass;         ///< kg
        float drag;         ///< 1/s
        float angularDrag;  ///< 1/s
        bool useGravity;
        bool isKinematic;
        RigidbodyConstraints constraints;
        float maxAngularVelocity;  ///< rad/s
        float sleepLinear;         ///< m/s
        float sleepAngular;        ///< rad/s
    };
    Settings settings() const {
        return {mass_,        drag_,        angularDrag_,        useGravity_,
                isKinematic_, constraints_, maxAngularVelocity_, sleepLinear_,
                sleepAngular_};
    }

    /// MovePosition / MoveRotation targets given since they were last taken.
    struct MoveTargets {
        Vector3 position;
        Quaternion rotation;
        bool hasPosition = false;
        bool hasRotation = false;
    };

    // ---- physics system only: what PhysicsSystem writes back ------------------------------
    /// Links the body made for this component (null: unlinked). Linking a linked component is
    /// a programmer error (asserted).
    void LinkBody(btRigidBody* body);
    /// Velocities kept while out of the world, given to the body it joins with next.
    void SetPendingVelocities(const Vector3& linear, const Vector3& angular) {
        pendingVelocity_ = linear;
        pendingAngularVelocity_ = angular;
    }
    /// Centre of mass computed from the colliders; ignored while a custom one is set.
    void SetComputedCenterOfMass(const Vector3& local) {
        if (!customCom_) comOffset_ = local;
    }
    /// kg m², about the centre of mass along the object's axes.
    void SetInertia(const Vector3& inertia) { inertia_ = inertia; }
    /// False when no target is pending; otherwise fills `out` and clears the targets.
    bool TakeMoveTargets(MoveTargets& out) {
        if (!move_.hasPosition && !move_.hasRotation) return false;
        out = move_;
        move_.hasPosition = move_.hasRotation = false;
        return true;
    }

    static void Reflect(TypeBuilder<Rigidbody>& t);

private:
    void ApplySettings();  // pushes the stored settings into body_
    void ApplyMassProperties();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;
    float maxDepenetrationVelocity_ = 1e32f;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    Vector3 centerOfMassField_;  // scene field; NaN = not given
    bool customCom_ = false;
    Vector3 comOffset_ = Vector3::zero();
    Vector3 inertia_ = Vector3::one();
    float sleepLinear_ = 0.05f;
    float sleepAngular_ = 0.05f;
    Vector3 pendingVelocity_ = Vector3::zero();  // set before the body exists
    Vector3 pendingAngularVelocity_ = Vector3::zero();
    MoveTargets move_;
    btRigidBody* body_ = nullptr;
};

}  // namespace engine
