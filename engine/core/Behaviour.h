#pragma once
// A component with an enabled flag and the lifecycle callbacks. Game components derive from it
// and override the callbacks they need; the world calls only those a type overrides.
//
// Order, per object becoming live: Awake (once, even when disabled), OnEnable (when enabled),
// Start (once, before the first frame step after it is first enabled), then per frame
// FixedUpdate (per physics step), Update, LateUpdate, OnGUI; OnDisable when it stops being
// live; OnDestroy (once, if Awake ran) when destroyed.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Collision;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    /// Switching on or off runs OnEnable / OnDisable at once when the object is active.
    void setEnabled(bool value);
    /// Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks (raised after the physics step; see the physics layer).
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    // Render-side callbacks (raised by the render layer).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
    virtual void OnWillRenderObject() {}

    /// Starts a routine owned by this component: it runs at once up to its first wait and dies
    /// with this object (destroy or deactivation) and with its scene. Disabling the component
    /// alone does not stop it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Calls the registered no-argument operation `method` after `delaySeconds` of game time.
    void Invoke(const std::string& method, float delaySeconds);
    /// Calls it after `firstSeconds`, then every `intervalSeconds` of game time.
    void InvokeRepeating(const std::string& method, float firstSeconds, float intervalSeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    /// Which callbacks this type overrides (a bit per callback); set at creation.
    std::uint32_t callbackMask() const { return callbackMask_; }
    /// Per-type execution order (lower first); ties keep scene order.
    int executionOrder() const { return executionOrder_; }
    /// Start has run (a behaviour takes frame, physics-step and contact callbacks only after it).
    bool hasStarted() const { return started_; }

protected:
    Behaviour() = default;

private:
    friend class World;
    friend class GameObject;
    friend class TypeRegistry;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool listed_ = false;   // in the world's behaviour list (or waiting to join it)
    bool inPending_ = false;
    std::size_t listIndex_ = 0;  // index in the list it is in, for O(1) removal
    std::uint32_t callbackMask_ = 0xFFFFFFFFu;
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
