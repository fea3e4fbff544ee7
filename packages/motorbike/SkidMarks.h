#pragma once
// Skid marks of one wheel: sits on a wheel collider's object; the bike enables it while that
// wheel touches the ground and disables it in the air. While enabled it lays a mark each frame
// from the last contact to the new one (at least minDistance apart), kept as a trail of at most
// maxMarks segments that is drawn as dark lines on the ground; disabling it breaks the trail (the
// next contact starts a new mark). The laid segments stay readable for tests.
//
// Scene fields: maxMarks, minDistance, markColor.
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace Motorbike {

class SkidMarks : public engine::Behaviour {
public:
    struct Segment {
        engine::Vector3 start;
        engine::Vector3 end;
    };

    int maxMarks = 256;        ///< segments kept; the oldest go first
    float minDistance = 0.2f;  ///< m between two laid points
    engine::Color markColor{0.05f, 0.05f, 0.05f, 1.0f};

    const std::vector<Segment>& segments() const { return segments_; }

    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<SkidMarks>& t);

private:
    std::vector<Segment> segments_;
    std::size_t next_ = 0;  // ring position once the trail is full
    engine::Vector3 last_;
    bool hasLast_ = false;
};

/// Registers "SkidMarks", the wheel collider first. Null `registry`: engine::TypeRegistry::Get().
void RegisterMotorbikePackageTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace Motorbike
