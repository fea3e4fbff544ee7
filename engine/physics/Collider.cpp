/*
 * Turns collider settings into Bullet shapes and moves colliders in and out of the physics world.
 * Enabling hands the collider to PhysicsSystem, which gives it a handle through SetHandle; a null
 * handle_ means it is outside the world, and bounds, attachedRigidbody and RefreshShape branch on
 * that. Size setters store the value first and then call RefreshShape, since BuildShape reads the
 * members. Reflect binds the same members directly, past the setters, so BuildShape makes its own
 * sign, axis and index checks.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

// The box is closed: a point exactly on a face is inside, and a box with zero extents contains its
// centre alone.
bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
    // Overlap is needed on all three axes; a gap on a single one separates the boxes. Ranges 0..1
    // and 1..2 still meet, because the comparisons include equality.
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

Collider::~Collider() {
    // A handle still set here means the collider is in the world while being destroyed, so the
    // system has to drop its pointer to it. The system itself may already be gone at shutdown,
    // hence the second test.
    if (handle_ && PhysicsSystem::current()) PhysicsSystem::current()->RemoveCollider(this);
}

void Collider::OnEnable() {
    if (auto* s = PhysicsSystem::current()) s->AddCollider(this);
}

void Collider::OnDisable() {
    if (auto* s = PhysicsSystem::current()) s->RemoveCollider(this);
}

void Collider::setIsTrigger(bool value) {
    if (value == isTrigger_) return;
    PhysicsSystem* s = PhysicsSystem::current();
    const bool inWorld = handle_ && s;
    // The collider leaves under its old flag and rejoins under the new one. Removal also has to
    // come first because SetHandle asserts when a second handle arrives before the first is taken
    // away.
    if (inWorld) s->RemoveCollider(this);
    isTrigger_ = value;
    if (inWorld) s->AddCollider(this);
}

void Collider::setSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    sharedMaterial_ = std::move(material);  // read by every contact made from now on
}

Rigidbody* Collider::attachedRigidbody() const {
    // In the world the answer is the owner recorded when the collider joined, not the current
    // hierarchy, so both can differ after reparenting. No owner means static.
    if (handle_) return handle_->owner ? handle_->owner->rb : nullptr;
    // Outside the world: the body it would join.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    Bounds b;
    b.center = transform()->position();
    // Without a shape there is nothing to measure: the box keeps its zero extents at the object's
    // position.
    if (!handle_ || !handle_->shape) return b;
    btTransform pose;
    // A collider with its own Bullet object has its pose there. One that is part of a body's
    // compound derives it: Bullet places a body at its centre of mass, so the offset is taken back
    // to reach the body object's origin, and the collider's local pose is applied from there.
    if (handle_->object) pose = handle_->object->getWorldTransform();
    else if (handle_->owner)
        pose = handle_->owner->body->getWorldTransform() *
               btTransform(btQuaternion::getIdentity(), ToBt(-handle_->owner->rb->comOffset())) *
               handle_->local;
    else return b;
    btVector3 lo, hi;
    handle_->shape->getAabb(pose, lo, hi);
    // Bullet returns two corners; Bounds wants middle and half size. Corners 1 and 4 on an axis
    // give centre 2.5 and extent 1.5.
    b.center = FromBt((lo + hi) * 0.5f);
    b.extents = FromBt((hi - lo) * 0.5f);
    return b;
}

// The tests read dimensions from the built shape, which already include the scale, so p must be
// scaled too. Shape types not listed here count as open and give false.
bool Collider::ContainsPoint(const Vector3& p, const btCollisionShape& shape) const {
    if (auto* box = dynamic_cast<const btBoxShape*>(&shape)) {
        const btVector3 h = box->getHalfExtentsWithMargin();
        return std::abs(p.x) <= h.x() && std::abs(p.y) <= h.y() && std::abs(p.z) <= h.z();
    }
    if (auto* sphere = dynamic_cast<const btSphereShape*>(&shape))
        return p.sqrMagnitude() <= sphere->getRadius() * sphere->getRadius();
    if (auto* capsule = dynamic_cast<const btCapsuleShape*>(&shape)) {
        const int axis = capsule->getUpAxis();
        const float half = capsule->getHalfHeight();
        float c[3] = {p.x, p.y, p.z};
        // Moves the point along the axis toward the nearest point of the core segment, leaving a
        // plain sphere test. With half 0.5 and radius 0.5, a point 0.9 up the axis becomes 0.4 and
        // is inside; beside the cylinder part the value is 0 and just the distance from the axis
        // counts.
        c[axis] = std::max(std::abs(c[axis]) - half, 0.0f);
        const float r = capsule->getRadius();
        return c[0] * c[0] + c[1] * c[1] + c[2] * c[2] <= r * r;
    }
    return false;
}

void Collider::SetHandle(Handle* handle) {
    // Passing null is accepted in either state; a new handle requires that the old one was cleared
    // first.
    ENGINE_ASSERT(!handle || !handle_, "Collider::SetHandle: the collider already has a handle");
    handle_ = handle;
}

void Collider::RefreshShape() {
    if (handle_ && PhysicsSystem::current()) PhysicsSystem::current()->RefreshCollider(this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger_).Field("material", &Collider::sharedMaterial_);
}

namespace {
Vector3 Abs(const Vector3& v) { return Vector3(std::abs(v.x), std::abs(v.y), std::abs(v.z)); }
float MaxOf(float a, float b, float c) { return std::max(a, std::max(b, c)); }
}  // namespace

// ---- box -----------------------------------------------------------------------------------

void BoxCollider::setCenter(const Vector3& c) {
    center_ = c;
    // BuildShape leaves the centre out, but the system applies it through ShapeCenter, so moving
    // it needs a refresh as well.
    RefreshShape();
}
void BoxCollider::setSize(const Vector3& s) {
    size_ = Abs(s);
    RefreshShape();
}
btCollisionShape* BoxCollider::BuildShape(const Vector3& scale) const {
    // Half extents must not be negative, and both a reflected size and a mirrored scale can be.
    // Size (2, 1, 4) with scale (1, -3, 0.5) gives (1, 1.5, 1).
    const Vector3 half = Vector3::Scale(Abs(size_), Abs(scale)) * 0.5f;
    auto* shape = new btBoxShape(ToBt(half));
    // A margin larger than the box would turn it inside out.
    const float smallest = std::min(half.x, std::min(half.y, half.z));
    // Caps the margin at half the thinnest half extent: with 0.05 there, a margin of 0.04 is cut
    // to 0.025.
    if (shape->getMargin() > smallest * 0.5f) shape->setMargin(smallest * 0.5f);
    return shape;
}
void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

// ---- sphere --------------------------------------------------------------------------------

void SphereCollider::setCenter(const Vector3& c) {
    center_ = c;
    RefreshShape();
}
void SphereCollider::setRadius(float r) {
    radius_ = std::abs(r);
    RefreshShape();
}
btCollisionShape* SphereCollider::BuildShape(const Vector3& scale) const {
    const Vector3 s = Abs(scale);
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 with scale (1, 2, -3) gives
    // 1.5.
    return new btSphereShape(std::abs(radius_) * MaxOf(s.x, s.y, s.z));
}
void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}

// ---- capsule -------------------------------------------------------------------------------

void CapsuleCollider::setCenter(const Vector3& c) {
    center_ = c;
    RefreshShape();
}
void CapsuleCollider::setRadius(float r) {
    radius_ = std::abs(r);
    RefreshShape();
}
void CapsuleCollider::setHeight(float h) {
    height_ = std::abs(h);
    RefreshShape();
}
void CapsuleCollider::setDirection(int axis) {
    // A bad axis is logged and leaves the old direction and shape in place.
    if (axis < 0 || axis > 2) {
        Debug::LogError("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z)");
        return;
    }
    direction_ = axis;
    RefreshShape();
}
btCollisionShape* CapsuleCollider::BuildShape(const Vector3& scale) const {
    const Vector3 s = Abs(scale);
    // A reflected direction has not passed setDirection; anything outside 0..2 falls back to y.
    const int axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
    const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::abs(radius_) * across;
    // Bullet takes the length between the cap centres, so both caps come off the total height.
    // Radius 0.5 and height 2 leave 1; doubling the cross scale makes r 1 and leaves 0, a sphere.
    const float cylinder = std::max(std::abs(height_) * along - 2.0f * r, 0.0f);
    if (axis == 0) return new btCapsuleShapeX(r, cylinder);
    if (axis == 2) return new btCapsuleShapeZ(r, cylinder);
    return new btCapsuleShape(r, cylinder);
}
void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

// ---- mesh ----------------------------------------------------------------------------------

namespace {
// Bullet's mesh shape points into its triangle data: the shape owns it, and the data is built
// first (base classes initialise in order).
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>();
};
// Bases are destroyed in reverse order, so the shape goes before the triangles it points to. The
// shape builds its tree in the constructor, so the triangles must be complete by then.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshStorage{std::move(m)}, btBvhTriangleMeshShape(MeshStorage::mesh.get(), true) {}
};
}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // Indices are not checked here; BuildShape does that on each build.
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    RefreshShape();
}

void MeshCollider::SetGrid(const Vector2& size, int cells) {
    ENGINE_ASSERT(cells <= GridCellCount::kMax, "MeshCollider::SetGrid: too many cells");
    // Zero and negative counts pass the assert and become 1, which keeps the divisions by cells
    // below defined.
    cells = std::clamp(cells, 1, GridCellCount::kMax);
    gridSize_ = size;
    gridCells_.value = cells;
    std::vector<Vector3> v;
    std::vector<int> tri;
    const int n = cells + 1;
    for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix)
            v.emplace_back(size.x * (static_cast<float>(ix) / static_cast<float>(cells) - 0.5f), 0.0f,
                           size.y * (static_cast<float>(iz) / static_cast<float>(cells) - 0.5f));
    for (int iz = 0; iz < cells; ++iz)
        for (int ix = 0; ix < cells; ++ix) {
            // Vertices lie in rows of n along x. With 2 cells n is 3, so the second cell of the
            // first row has corners 1, 2, 4, 5 and yields triangles (1, 4, 5) and (1, 5, 2).
            const int a = iz * n + ix, b = a + 1, c = a + n, d = c + 1;
            // cross(c - a, d - a) points +y: front faces up.
            tri.insert(tri.end(), {a, c, d, a, d, b});
        }
    SetMesh(std::move(v), std::move(tri));
}

void MeshCollider::Awake() {
    // Vertices that are already present win; the grid is only the fallback.
    if (vertices_.empty()) SetGrid(gridSize_, gridCells_.value);
}

btCollisionShape* MeshCollider::BuildShape(const Vector3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(vertices_.size());
    bool dropped = false;
    // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles.
    // Adding to i, rather than subtracting from the unsigned size, keeps short lists from wrapping
    // around.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            dropped = true;
            continue;
        }
        auto at = [&](int k) { return ToBt(Vector3::Scale(vertices_[static_cast<std::size_t>(k)], scale)); };
        mesh->addTriangle(at(a), at(b), at(c), false);
    }
    if (dropped)
        Debug::LogError("MeshCollider on '" + gameObject()->path() +
                        "': triangles with bad indices were dropped");
    if (mesh->getNumTriangles() == 0) return nullptr;  // nothing to collide with
    return new OwnedMeshShape(std::move(mesh));
}

bool FieldCodec<GridCellCount>::Read(const nlohmann::json& v, GridCellCount& out, LinkResolver&,
                                     std::string& err) {
    std::int64_t cells = 0;
    // The bounds are checked on the 64-bit value, so the later cast to int loses nothing; on
    // failure out keeps its old value.
    if (!detail::ReadInteger(v, 1, GridCellCount::kMax, cells, err)) return false;
    out.value = static_cast<int>(cells);
    return true;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Field("vertices", &MeshCollider::vertices_)
        .Field("triangles", &MeshCollider::triangles_)
        .Field("gridSize", &MeshCollider::gridSize_)
        .Field("gridCells", &MeshCollider::gridCells_);
}

}  // namespace engine
