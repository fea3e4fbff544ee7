/*
 * Keeps a tree of local poses and derives world poses from it, either by walking up the parent
 * chain or through two lazily made matrices. World setters convert their value into the parent's
 * frame and end in the local setters, which bump localVersion_ and mark caches stale down the
 * tree. Parent and child links are raw pointers that must agree in both directions, so reparenting
 * goes through SetParent and Unlink. SetParent also carries scene membership and activity over to
 * the moved object.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Component-wise division in which a zero divisor gives 0, so undoing a flattened axis yields 0
// rather than infinity or NaN: (6, 4, 5) by (2, 0, 1) is (3, 0, 5).
Vector3 Div(const Vector3& a, const Vector3& b) {
    auto safe = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
// Bit-for-bit equality: a write of the same value keeps the caches, while -0 for 0 or another
// NaN counts as a change (either can show in later arithmetic).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Transform::~Transform() {
    // Children are owned by the world, which destroys a tree children first; a transform dying
    // with children left only happens at shutdown: cut the links so nobody follows them.
    for (Transform* c : children_) {
        c->parent_ = nullptr;
        // The local pose is unchanged, but the version also covers the parent, which has just
        // gone.
        ++c->localVersion_;
        c->MarkWorldStale();
    }
    if (parent_) std::erase(parent_->children_, this);
}

void Transform::setLocalPosition(const Vector3& p) {
    if (!SameBits(p, localPosition_)) {
        localPosition_ = p;
        ++localVersion_;
        MarkWorldStale();
    }
    // Set even when the value is the same, so writing the current position still counts as a move
    // for whoever polls the flag, while the caches survive.
    hasChanged = true;
}
void Transform::setLocalRotation(const Quaternion& q) {
    // Normalizing before the comparison means a scaled copy of the current rotation is judged by
    // the unit quaternion that would be stored.
    const Quaternion n = q.normalized();
    if (!SameBits(n, localRotation_)) {
        localRotation_ = n;
        ++localVersion_;
        MarkWorldStale();
    }
    hasChanged = true;
}
void Transform::setLocalScale(const Vector3& s) {
    if (!SameBits(s, localScale_)) {
        localScale_ = s;
        ++localVersion_;
        MarkWorldStale();
    }
    hasChanged = true;
}

void Transform::MarkWorldStale() {
    // Stopping here is sound only while every descendant of a stale transform is stale, so code
    // that links a child must mark that child too.
    if (worldStale_) return;
    worldStale_ = true;
    inverseStale_ = true;
    for (Transform* c : children_) c->MarkWorldStale();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& p) {
    // With a parent at (10, 0, 0), unrotated and scaled by 2, world (14, 0, 0) is stored as local
    // (2, 0, 0).
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    // The parent's inverse goes on the left so that it cancels in rotation(): parent *
    // (inverse(parent) * q) = q.
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldStale_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The recursive read remakes any stale ancestor first, so a fresh matrix never sits below
        // a stale one; MarkWorldStale depends on that.
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldStale_ = false;
        ++worldVersion_;
    }
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    if (worldStale_ || inverseStale_) {
        // Reading localToWorldMatrix() clears worldStale_ but leaves inverseStale_ set, so the
        // inverse is paid for only when someone asks for it.
        worldToLocal_ = localToWorldMatrix().inverse();
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotate, then translate, and on to the parent. InverseTransformPoint undoes this
    // in the opposite order, starting from the outermost ancestor.
    Vector3 local = localRotation_ * Vector3::Scale(p, localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return Div(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = localRotation_ * Vector3::Scale(v, localScale_);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return Div(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // Self turns the offset by the object's rotation but does not scale it, so a delta of length 1
    // moves the object 1 world unit whatever its scale.
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left, about the world's axes.
    if (relativeTo == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDegrees, axis));
    else setRotation(Quaternion::AngleAxis(angleDegrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees) {
    Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
    // The offset from the point is turned and added back: at (3, 0, 0), half a turn about the y
    // axis through the origin gives (-3, 0, 0). The object's own rotation then turns by the same
    // q.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 d = worldPosition - position();
    // The limit is on the squared length, so it means closer than 0.000001 units.
    if (d.sqrMagnitude() < 1e-12f) return;  // looking at itself leaves the rotation alone
    setRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::Unlink() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    ++localVersion_;
    MarkWorldStale();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so parenting an object to itself is refused here as
    // well.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("Cannot parent '" + gameObject()->name() + "' under its own descendant '" +
                        newParent->gameObject()->name() + "'");
        return;
    }
    // The world pose must be read before Unlink, because it is derived from the old parent chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Unlink();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        ++localVersion_;
    }
    // Unlink returns early for a root, so a root gaining a parent is marked stale here.
    MarkWorldStale();
    if (worldPositionStays) {
        // These setters run after parent_ has changed, so they convert into the new parent's
        // frame. World scale 6 under a parent of lossy scale 2 becomes local 3.
        setRotation(wr);
        setPosition(wp);
        setLocalScale(parent_ ? Div(ws, parent_->lossyScale()) : ws);
    }
    GameObject* go = gameObject();
    if (go) {
        // A child follows its new parent's scene and activity.
        if (parent_) {
            Scene* scene = parent_->gameObject()->scene_;
            // The whole subtree takes the scene, inactive children included. With a null parent
            // this block is skipped and scene_ stays as it was.
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->gameObject()->scene_ = scene;
                stack.insert(stack.end(), t->children_.begin(), t->children_.end());
            }
        }
        bool parentActive = parent_ ? parent_->gameObject()->activeInHierarchy() : true;
        bool was = go->activeInHierarchy();
        bool now = go->activeSelf() && parentActive;
        if (was != now && go->world_) {
            // The activity update comes before OnActivated but after OnDeactivated, so both hooks
            // are called on the active side of the change.
            if (now) {
                go->UpdateActiveInHierarchy(parentActive);
                go->world_->OnActivated(go);
            } else {
                go->world_->OnDeactivated(go);
                go->UpdateActiveInHierarchy(parentActive);
            }
        } else {
            go->UpdateActiveInHierarchy(parentActive);
        }
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform child out of bounds: index " + std::to_string(index) + " of " +
                                std::to_string(childCount()) + " on '" + gameObject()->name() + "'");
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(const std::string& nameOrPath) const {
    const Transform* at = this;
    std::size_t start = 0;
    while (at) {
        std::size_t slash = nameOrPath.find('/', start);
        std::string part =
            nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with the name is taken and there is no backtracking: for "a/b" with two
        // children named "a", only the first is searched for "b".
        for (Transform* c : at->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next || slash == std::string::npos) return const_cast<Transform*>(next);
        at = next;
        start = slash + 1;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // The size is taken after removal: with three siblings, two remain, so index 5 becomes 2, the
    // last place. SetAsLastSibling relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // A copy is needed because SetParent erases each child from children_ during the loop.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
