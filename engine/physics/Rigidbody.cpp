/*
 * Keeps a body's settings, velocities and move targets on the component and passes them to a
 * Bullet body once one is linked. OnEnable hands the component to the physics system, which links
 * the body it made through LinkBody. From then on body_ decides the path: with a body, velocity
 * and pose reads go straight to Bullet; without one they fall back to the pending velocities and
 * the transform. Settings such as mass are stored first and then pushed through the system, so
 * early writes are kept. The last part registers the physics types and reads the named materials
 * of a scene.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/scene/SceneLoader.h"

#include <cmath>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {
PhysicsSystem* Sys() { return PhysicsSystem::current(); }
// Bullet takes a mass of 0 to mean a static body, so the stored mass has to stay above zero.
constexpr float kMinMass = 1e-7f;

// Inertia in world axes: R diag(I) R^T (the body frame's principal axes are its own).
btVector3 WorldInertiaTimes(const btRigidBody& b, const btVector3& alpha) {
    const btMatrix3x3& r = b.getWorldTransform().getBasis();
    const btVector3 inv = b.getInvInertiaDiagLocal();
    // Bullet stores inverse moments, and 0 there means the axis cannot be turned. Such an axis
    // gets 0 here instead of a division by zero.
    const btVector3 diag(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                         inv.z() > 0 ? 1 / inv.z() : 0);
    // The transpose of a rotation is its inverse, so this brings alpha into body axes. With
    // moments (2, 4, 5), no rotation and alpha (0, 3, 0), the result is (0, 12, 0).
    const btVector3 local = r.transpose() * alpha;
    return r * (local * diag);
}
}  // namespace

Rigidbody::Rigidbody() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    centerOfMassField_ = Vector3(nan, nan, nan);  // "computed from the colliders" until a scene sets it
}

Rigidbody::~Rigidbody() {
    // body_ is null once the component has left the world, and the physics system may be gone
    // before the component is.
    if (body_ && Sys()) Sys()->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    // A centre already set through setCenterOfMass wins over the scene field. The x component
    // alone tells whether the scene gave one. This runs before AddBody so that the offset is in
    // place when the system takes the component in.
    if (!customCom_ && !std::isnan(centerOfMassField_.x)) {
        customCom_ = true;
        comOffset_ = centerOfMassField_;
    }
    if (auto* s = Sys()) s->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (auto* s = Sys()) s->RemoveBody(this);
}

void Rigidbody::ApplySettings() {
    if (body_ && Sys()) Sys()->UpdateBodySettings(this);
}

void Rigidbody::setMass(float kg) {
    // Written so that NaN fails the comparison too and ends at kMinMass; setMass(0) stores 1e-7.
    mass_ = kg > kMinMass ? kg : kMinMass;
    ApplySettings();
}
void Rigidbody::setDrag(float d) {
    drag_ = d > 0 ? d : 0;
    ApplySettings();
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d > 0 ? d : 0;
    ApplySettings();
}
void Rigidbody::setUseGravity(bool value) {
    useGravity_ = value;
    ApplySettings();
    // A sleeping body would not react to the new gravity setting until something else woke it.
    if (body_) body_->activate(true);
}
void Rigidbody::setIsKinematic(bool value) {
    // Writing the current value again must not reach the code below, which would discard the
    // velocities.
    if (value == isKinematic_) return;
    isKinematic_ = value;
    if (body_ && Sys()) Sys()->SetBodyKinematic(this, value);
    else pendingVelocity_ = pendingAngularVelocity_ = Vector3::zero();
}
void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    ApplySettings();
}
// Not pushed to the body here: a spin already above the new limit is left alone by this call,
// while setAngularVelocity reads the limit each time.
void Rigidbody::setMaxAngularVelocity(float w) { maxAngularVelocity_ = w > 0 ? w : 0; }
void Rigidbody::SetSleepThresholds(float linear, float angular) {
    sleepLinear_ = linear > 0 ? linear : 0;
    sleepAngular_ = angular > 0 ? angular : 0;
    ApplySettings();
}

Vector3 Rigidbody::centerOfMass() const { return comOffset_; }

void Rigidbody::setCenterOfMass(const Vector3& local) {
    // The flag makes SetComputedCenterOfMass ignore centres computed from the colliders. Without a
    // body the offset is just stored.
    customCom_ = true;
    comOffset_ = local;
    if (body_ && Sys()) Sys()->UpdateCenterOfMass(this);
}

void Rigidbody::ResetCenterOfMass() {
    // Clearing the flag lets SetComputedCenterOfMass write comOffset_ again; the offset itself is
    // not changed on this line.
    customCom_ = false;
    if (body_ && Sys()) Sys()->UpdateCenterOfMass(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (body_) return FromBt(body_->getWorldTransform().getOrigin());
    // The offset is rotated but not scaled, which is why TransformPoint is not used. An unrotated
    // object at (0, 1, 0) with offset (0, -0.5, 0) gives (0, 0.5, 0) at any scale.
    return transform()->position() + transform()->rotation() * comOffset_;
}

Vector3 Rigidbody::inertiaTensor() const { return isKinematic_ ? Vector3::zero() : inertia_; }

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::setVelocity(const Vector3& v) {
    if (isKinematic_) return;
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    // setLinearVelocity takes its argument as it is, so Bullet's per-axis factor is applied by
    // hand. With factor (1, 0, 1), a velocity of (3, 4, 0) becomes (3, 0, 0).
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (isKinematic_) return;
    Vector3 clamped = w;
    // Shortens the vector and keeps its axis: (0, 14, 0) with a limit of 7 becomes (0, 7, 0).
    // Clamping before the body test means the pending value obeys the limit too.
    if (w.magnitude() > maxAngularVelocity_) clamped = w.normalized() * maxAngularVelocity_;
    if (!body_) {
        pendingAngularVelocity_ = clamped;
        return;
    }
    body_->setAngularVelocity(ToBt(clamped) * body_->getAngularFactor());
    body_->activate(true);
}

Vector3 Rigidbody::position() const {
    if (!body_) return transform()->position();
    // The offset is multiplied on the right, so it is taken back along the body's own axes. An
    // unrotated body at (0, 1, 0) with offset (0, -0.5, 0) puts the object at (0, 1.5, 0).
    const btTransform pose =
        body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-comOffset_));
    return FromBt(pose.getOrigin());
}

Quaternion Rigidbody::rotation() const {
    return body_ ? FromBt(body_->getWorldTransform().getRotation()) : transform()->rotation();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!body_)
        return pendingVelocity_ + Vector3::Cross(pendingAngularVelocity_, worldPoint - worldCenterOfMass());
    // Despite its name, getVelocityInLocalPoint expects the arm from the centre of mass in world
    // axes and returns v + w x arm, the same sum as in the branch without a body.
    return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getWorldTransform().getOrigin()));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Forces given without a body are dropped, not turned into a pending velocity.
    if (!body_ || isKinematic_) return;
    const btVector3 f = ToBt(force);
    // Bullet divides by mass, so the two modes that ignore mass multiply by it first. For a mass
    // of 2, an Acceleration of 3 is applied as a force of 6 and comes out as 3 again.
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(transform()->TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    const btVector3 f = ToBt(force);
    // The arm runs from the centre of mass. A point exactly there gives a zero arm and no spin.
    const btVector3 rel = ToBt(worldPoint) - body_->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: body_->applyForce(f, rel); break;
        case ForceMode::Acceleration: body_->applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: body_->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, rel); break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        // Bullet multiplies torque by the inverse inertia, so inertia times the wanted angular
        // acceleration cancels it.
        case ForceMode::Acceleration: body_->applyTorque(WorldInertiaTimes(*body_, t)); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            // Adds straight to the spin, so no inertia is involved. The maxAngularVelocity_ limit
            // is not applied on this path.
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(transform()->TransformDirection(localTorque), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Only recorded here; the target waits for TakeMoveTargets, and a second call before that
    // replaces the first. Position and rotation have separate flags, so either can be pending
    // alone.
    move_.position = p;
    move_.hasPosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    move_.rotation = Quaternion::Normalize(q);
    move_.hasRotation = true;
}

void Rigidbody::LinkBody(btRigidBody* body) {
    // Null always passes, so unlinking is allowed at any time, but a new body needs the old one
    // unlinked first. The pointer is overwritten without deleting anything.
    ENGINE_ASSERT(!body || !body_, "Rigidbody::LinkBody: the component already has a body");
    body_ = body;
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_) return;
    // Cleared so that the body does not resume its old motion when it wakes.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    // The fields are bound to the members, not to the setters. "centerOfMass" goes to
    // centerOfMassField_, which reaches comOffset_ in OnEnable.
    t.Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_)
        .Field("centerOfMass", &Rigidbody::centerOfMassField_)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
        .Field("maxDepenetrationVelocity", &Rigidbody::maxDepenetrationVelocity_)
        .Field("interpolation", &Rigidbody::interpolation_)
        .Op("WakeUp", &Rigidbody::WakeUp)
        .Op("Sleep", &Rigidbody::Sleep);
}

namespace {

// Scene files declare their named materials in "physicMaterials": [{"name": ..., ...}, ...],
// so that their colliders can name them.
class NoLinks final : public LinkResolver {
public:
    // The material codec requires a resolver; this one turns a link inside a material into a read
    // error.
    GameObject* ResolveObject(const std::string&, std::string& error) override {
        error = "a physics material has no links";
        return nullptr;
    }
};

// Stops at the first bad entry and puts its index in the error. If entry 2 fails, entries 0 and 1
// are already registered.
bool ReadMaterialSection(const nlohmann::json& value, std::string& error) {
    if (!value.is_array()) {
        error = "expected an array of physics materials";
        return false;
    }
    NoLinks links;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& m = value[i];
        std::shared_ptr<PhysicMaterial> material;
        // The order matters: the key may be looked up only in an object that has it, and get would
        // throw on a value that is not a string.
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string() ||
            m["name"].get<std::string>().empty()) {
            error = "[" + std::to_string(i) + "]: a declared physics material needs a \"name\"";
            return false;
        }
        if (!FieldCodec<std::shared_ptr<PhysicMaterial>>::Read(m, material, links, error)) {
            error = "[" + std::to_string(i) + "]: " + error;
            return false;
        }
        PhysicMaterial::Register(material);
    }
    return true;
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry* registry) {
    // The function's own address identifies the module; a null result means there is nothing to
    // register.
    TypeRegistry* r = TypeRegistry::BeginModule(registry, &RegisterPhysicsTypes);
    if (!r) return;
    RegisterSceneSection("physicMaterials", ReadMaterialSection);
    r->Register<Rigidbody>("Rigidbody");
    r->Register<Collider>("Collider");
    r->Register<BoxCollider, Collider>("BoxCollider");
    r->Register<SphereCollider, Collider>("SphereCollider");
    r->Register<CapsuleCollider, Collider>("CapsuleCollider");
    r->Register<MeshCollider, Collider>("MeshCollider");
}

}  // namespace engine
