#pragma once
// Position, rotation and scale of an object, local to its parent, and the hierarchy.
// World position, rotation and scale are derived from the parent chain on every read. The world
// matrix and its inverse are cached: a transform's cache goes stale when its own local pose
// changes value or it is reparented, and with it the caches of all its descendants; the matrix
// is remade on the next read, from the parent's, with the same arithmetic as a walk up the chain.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }
    /// World scale as far as a scale survives rotation (product of the chain's scales).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the object so that its forward axis points along `f` (world up as up).
    void setForward(const Vector3& f) { setRotation(Quaternion::LookRotation(f)); }

    /// TRS of the local pose, times the parent's localToWorldMatrix when there is a parent.
    /// The reference stays valid for the transform's life; its value holds until the transform
    /// or one of its parents changes (read it again after that).
    const Matrix4x4& localToWorldMatrix() const;
    /// Inverse of localToWorldMatrix (zero() when that is singular, e.g. a zero scale).
    /// Same lifetime rule as localToWorldMatrix.
    const Matrix4x4& worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotation only (no scale).
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    /// Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Reparents; with `worldPositionStays` the world pose is kept, else the local one.
    /// A null parent makes the object a root of its scene. Cycles are refused with an error log.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void setParent(Transform* parent) { SetParent(parent, true); }
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by index, inactive children included; throws std::out_of_range outside 0..childCount-1.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Direct child by name, or a path of names joined by '/'; inactive children included.
    Transform* Find(const std::string& nameOrPath) const;
    bool IsChildOf(const Transform* other) const;  ///< true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    /// Engine-internal change hook: raised after any pose change of this transform
    /// (not of its parents); the physics layer uses it to teleport bodies.
    bool hasChanged = false;
    /// Counts changes of the local pose's value and of the parent: equal counts, same local pose
    /// under the same parent (a cache key for values derived from a chain of local poses).
    std::uint32_t localVersion() const { return localVersion_; }
    /// Counts remakes of the cached world matrix. Read after localToWorldMatrix(): an equal
    /// count means the same matrix as at the earlier read that gave that count (never 0 then).
    std::uint64_t worldMatrixVersion() const { return worldVersion_; }

private:
    friend class GameObject;
    friend class World;
    void Unlink();
    /// Drops the cached world matrices of this transform and its descendants. A stale
    /// transform's descendants are all stale already (a cache is only made after its parent's),
    /// so the walk stops at the first stale one.
    void MarkWorldStale();
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint32_t localVersion_ = 0;
    mutable std::uint64_t worldVersion_ = 0;
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable bool worldStale_ = true;    // localToWorld_ needs remaking
    mutable bool inverseStale_ = true;  // worldToLocal_ needs remaking
};

}  // namespace engine
