#pragma once
// Collision shapes. A collider on an object with a Rigidbody, or below one in the hierarchy,
// joins that body's compound shape (the nearest ancestor's body, the object itself included);
// a collider with no body above it is static. A trigger reports overlaps and never pushes.
//
// Sizes are in the collider object's local space and scale with its lossy scale (a sphere uses
// the largest axis, a capsule the largest of the two cross axes for its radius). A collider is
// in the world while it is enabled on an active object (OnEnable .. OnDisable). Pose and scale
// changes of its transform (or its parents') count at the next physics step.
//
// Trap: the body a collider belongs to is found when it (or the body) joins the world;
// reparenting it under another body later is not followed: disable and enable it.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsSystem;
template <class T>
class TypeBuilder;

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< half the size
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const;
    /// True when the two boxes share a point (touching faces count).
    bool Intersects(const Bounds& other) const;
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    /// Takes effect at once (the collider leaves and rejoins the world).
    void setIsTrigger(bool value);

    /// Null means the default surface (friction 0.6 / 0.6, bounciness 0, Average).
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return sharedMaterial_; }
    /// The material (and its values) is read when a contact starts; contacts already touching
    /// keep the values they started with.
    void setSharedMaterial(std::shared_ptr<PhysicMaterial> material);

    /// The body whose compound this collider belongs to, or null (static, or not in the world).
    Rigidbody* attachedRigidbody() const;
    /// World AABB of the shape; a collider outside the world gives a zero box at its position.
    Bounds bounds() const;

    // Lifecycle (keep calling these when overriding).
    void OnEnable() override;
    void OnDisable() override;

    // ---- physics-layer internals (subclasses, PhysicsSystem) -------------------------------
    /// A new Bullet shape for the given lossy scale, centred on the collider's own origin
    /// (`center` is applied by the system), or null for a collider without a shape (ray-only
    /// colliders such as wheels: they never join the Bullet world).
    virtual btCollisionShape* BuildShape(const Vector3& scale) const = 0;
    /// Offset of the shape from the object origin, local units (scaled by the system).
    virtual Vector3 ShapeCenter() const { return Vector3::zero(); }
    /// Is `localPoint` (collider-local, relative to ShapeCenter, already scaled) inside the
    /// closed shape? Ray casts ignore a collider whose inside the ray starts from. Open shapes
    /// (meshes) say false: they drop back-face hits instead.
    virtual bool ContainsPoint(const Vector3& localPoint, const btCollisionShape& shape) const;
    /// Rebuilds the shape after a size change (no-op outside the world).
    void RefreshShape();

    static void Reflect(TypeBuilder<Collider>& t);

    /// Opaque per-collider state owned by PhysicsSystem; null while outside the world.
    struct Handle;
    Handle* handle() const { return handle_; }
    /// Physics system only: gives the collider its state (null: takes it away, the system
    /// frees it). Giving a collider that has one a second is a programmer error (asserted).
    void SetHandle(Handle* handle);

protected:
    Collider() = default;
    bool isTrigger_ = false;
    std::shared_ptr<PhysicMaterial> sharedMaterial_;

private:
    Handle* handle_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);
    Vector3 size() const { return size_; }
    void setSize(const Vector3& s);  ///< m per axis, local; negative axes are taken as positive

    btCollisionShape* BuildShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return center_; }
    static void Reflect(TypeBuilder<BoxCollider>& t);

private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);  ///< m, local

    btCollisionShape* BuildShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return center_; }
    static void Reflect(TypeBuilder<SphereCollider>& t);

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);  ///< m, local
    /// Total height including both caps, m, local; less than 2 x radius gives a sphere.
    float height() const { return height_; }
    void setHeight(float h);
    /// Axis of the capsule: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void setDirection(int axis);

    btCollisionShape* BuildShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return center_; }
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

/// Cells per side of a MeshCollider's grid, 1..kMax. Its own type so that a scene file's value
/// is checked against the bound before the grid allocates.
struct GridCellCount {
    static constexpr int kMax = 1024;  ///< (cells + 1)^2 vertices and 6 cells^2 indices: about 37 MB
    int value = 1;
};

template <>
struct FieldCodec<GridCellCount> {
    static std::string Name() { return "integer 1..1024"; }
    static bool Read(const nlohmann::json& v, GridCellCount& out, LinkResolver& links, std::string& err);
    static void Remap(GridCellCount&, const RemapFn&) {}
};

/// A triangle mesh for ground and walls: static, or on a kinematic body (a dynamic body with a
/// mesh collider gets it too, but collides poorly: use primitives there). Front faces wind so
/// that cross(b - a, c - a) points out; ray casts see front faces only.
///
/// Scene fields: "vertices" + "triangles" (three indices per triangle), or a flat grid in the
/// local x-z plane facing +y: "gridSize" (m, x and z, centred on the origin) and "gridCells"
/// (cells per side, 1..GridCellCount::kMax) when "vertices" is empty.
class MeshCollider : public Collider {
public:
    /// Replaces the mesh; indices outside the vertex list drop their triangle with an error log.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    /// Makes a flat grid mesh in the local x-z plane, facing +y, centred on the origin. `cells`
    /// is clamped to 1..GridCellCount::kMax (asserts above it).
    void SetGrid(const Vector2& size, int cells);

    btCollisionShape* BuildShape(const Vector3& scale) const override;
    bool ContainsPoint(const Vector3&, const btCollisionShape&) const override { return false; }
    void Awake() override;
    static void Reflect(TypeBuilder<MeshCollider>& t);

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    Vector2 gridSize_ = Vector2(10.0f, 10.0f);
    GridCellCount gridCells_;
};

}  // namespace engine
