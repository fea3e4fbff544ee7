#pragma once
// What makes an object visible: a material and world bounds, culled per camera by the render
// system. MeshRenderer is the concrete one; find any with GetComponent<Renderer>().
//
// Shared versus own material: sharedMaterial() is the material as the scene gave it, possibly
// used by many renderers; changing it changes all of them. The first call of material() makes
// a copy for this renderer alone (named "<name> (Instance)") and uses it from then on, so
// later calls return the same copy. setSharedMaterial() drops the own copy.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    /// Axis-aligned box.
    struct Bounds {
        Vector3 center;
        Vector3 extents;  ///< half size per axis, >= 0
    };

    ~Renderer() override;

    /// May be null (drawn with the window layer's default material).
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    /// Uses `m` (may be null) as given, shared; an own copy made earlier is dropped.
    void setSharedMaterial(std::shared_ptr<Material> m);
    /// This renderer's own material: the first call copies the shared one (or makes a new
    /// default material when there is none) and keeps using the copy. Never null.
    const std::shared_ptr<Material>& material();
    /// Uses `m` as this renderer's own material: material() returns it without copying.
    void setMaterial(std::shared_ptr<Material> m);

    /// Seen by at least one camera in the latest render (false before any render and while
    /// disabled or inactive).
    bool isVisible() const { return isVisible_; }

    /// World bounds of what this renderer draws. Kept until the world matrix or the local
    /// bounds change.
    Bounds bounds() const;

    /// Enabled renderers on active objects of the running world, in the order they were enabled
    /// (render system; empty with no world).
    static const std::vector<Renderer*>& allRenderers();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Renderer>& t) { t.Field("material", &Renderer::sharedMaterial_); }

protected:
    Renderer() = default;
    /// Bounds in the object's own space.
    virtual Bounds localBounds() const = 0;

private:
    friend class RenderSystem;
    std::shared_ptr<Material> sharedMaterial_;
    bool ownsMaterial_ = false;
    bool isVisible_ = false;
    bool seenThisRender_ = false;
    // bounds() as last made, with what it was made from.
    mutable std::uint64_t boundsMatrixVersion_ = 0;  // 0: none made yet
    mutable Bounds boundsLocal_{};
    mutable Bounds bounds_{};
};

}  // namespace engine
