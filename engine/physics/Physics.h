#pragma once
// Scene queries and world settings. Queries act on the current world's PhysicsSystem (see
// PhysicsSystem.h): without one they find nothing. Settings belong to the current world (a new
// world starts with the defaults) and are kept for a physics system added later; with no world
// running, reads give the defaults and writes do nothing.
//
// Query rules: triggers are never hit; layer 2 ("Ignore Raycast") is outside the default mask;
// a ray (or swept sphere) that starts inside a collider does not hit that collider (closed
// shapes: the start point lies inside; meshes: only front faces are hit). Layers are read at
// query time, so a layer change counts at once.
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;                   ///< world
    Vector3 normal;                  ///< world unit surface normal, facing the ray
    float distance = 0.0f;           ///< m from the ray origin (for SphereCast: how far the sphere travelled)
    Collider* collider = nullptr;    ///< null when nothing was hit
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, or null when static
    Transform* transform = nullptr;  ///< the body's transform when it has one, else the collider's
};

/// Which colliders a query may hit.
struct QueryFilter {
    int layerMask = -1;                     ///< bit per layer
    const Rigidbody* ignoreBody = nullptr;  ///< every collider of this body is skipped (a car's own wheels)
};

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Closest hit along the ray within maxDistance (m). `direction` need not be unit length;
    /// a zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    /// Every collider hit along the ray (one hit per collider, nearest first).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
    /// Is there a collider between start and end? (A ray from start toward end.)
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers);
    /// Sweeps a sphere of `radius` (m) along the ray; colliders the sphere overlaps at the start
    /// are not hit. hit.point is the contact point, hit.distance the travel of the centre.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers);

    /// Queries with a full filter (the wheel colliders' own-body exclusion). maxDistance in m.
    static bool Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit& hit);
    static bool SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter,
                           RaycastHit& hit);

    /// m/s², default (0, -9.81, 0); applies to every body from the next step.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    /// Layer collision matrix (symmetric; all pairs collide by default). Layers 0..31; others
    /// are refused with an error log. Takes effect from the next step; touching pairs that
    /// become ignored stop touching (exit events follow).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
