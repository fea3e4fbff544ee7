/*
 * Lays the marks of one wheel as segments in a vector that grows to maxMarks and is then reused as
 * a ring. LateUpdate adds at most one segment and redraws the whole trail each frame. hasLast_
 * says whether last_ can be joined to; losing the ground or being disabled clears it but keeps the
 * laid segments.
 */
#include "packages/motorbike/SkidMarks.h"

#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"

namespace Motorbike {

using engine::Vector3;

void SkidMarks::OnDisable() { hasLast_ = false; }

void SkidMarks::LateUpdate() {
    engine::WheelCollider* wheel = gameObject()->GetComponent<engine::WheelCollider>();
    engine::WheelHit hit;
    if (!wheel || !wheel->GetGroundHit(hit)) {
        hasLast_ = false;
    } else {
        // A hair above the ground so the mark is not hidden in it.
        const Vector3 point = hit.point + hit.normal * 0.02f;
        if (!hasLast_) {
            last_ = point;
            hasLast_ = true;
        } else if ((point - last_).magnitude() >= minDistance && maxMarks > 0) {
            const Segment s{last_, point};
            if (segments_.size() < static_cast<std::size_t>(maxMarks)) {
                segments_.push_back(s);
            } else {
                // Once full, next_ points at the oldest segment: with maxMarks 3 the fourth
                // overwrites index 0, the fifth index 1.
                segments_[next_] = s;
                next_ = (next_ + 1) % segments_.size();
            }
            // Moves only when a segment is laid, so small steps add up: at minDistance 0.2,
            // contacts at 0, 0.15 and 0.25 m give one segment from 0 to 0.25.
            last_ = point;
        }
    }
    for (const Segment& s : segments_) engine::Debug::DrawLine(s.start, s.end, markColor);
}

void SkidMarks::Reflect(engine::TypeBuilder<SkidMarks>& t) {
    t.Field("maxMarks", &SkidMarks::maxMarks)
        .Field("minDistance", &SkidMarks::minDistance)
        .Field("markColor", &SkidMarks::markColor);
}

void RegisterMotorbikePackageTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterMotorbikePackageTypes);
    if (!r) return;
    engine::RegisterWheelColliderType(r);
    r->Register<SkidMarks>("SkidMarks");
}

}  // namespace Motorbike
