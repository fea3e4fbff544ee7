#pragma once
// A component with an enabled flag and the lifecycle callbacks. Game components derive from it
// and override the callbacks they need; the world calls only those a type overrides.
//
// Order, per object becoming live: Awake (once, even when disabled), OnEnable (when enabled),
// Start (once, before the first frame step after it is first enabled), then per frame
// FixedUpdate (per physics step), Update, LateUpdate, OnGUI; OnDisable when it stops being
// live; OnDestroy (once, if Awake ran) when destroyed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Collision;

/// Where a behaviour is in its life. Start runs once: Waiting -> Running; disabling or
/// deactivating moves Waiting -> Asleep and Running -> Paused, enabling moves them back.
enum class LifeStage : std::uint8_t {
    Created,    ///< Awake has not run
    Asleep,     ///< Awake ran; not live (disabled or inactive) and Start has not run
    Waiting,    ///< live (OnEnable ran); its Start is due before the next frame step
    Running,    ///< live and started
    Paused,     ///< started, no longer live
    Destroyed,  ///< OnDestroy ran (or it goes without one); terminal
};

/// Which of the world's behaviour lists holds a behaviour.
enum class ListSlot : std::uint8_t { None, Pending, Main };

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
    bool hasStarted() const { return stage_ == LifeStage::Running || stage_ == LifeStage::Paused; }

protected:
    Behaviour() = default;

private:
    friend class BehaviourLifecycle;
    friend class TypeRegistry;
    bool enabled_ = true;
    LifeStage stage_ = LifeStage::Created;
    // World bookkeeping, independent of the stage: membership of the behaviour list and of the
    // queue of pending Starts.
    ListSlot list_ = ListSlot::None;
    bool startQueued_ = false;
    std::size_t listIndex_ = 0;  // index in the list it is in, for O(1) removal
    std::uint32_t callbackMask_ = 0xFFFFFFFFu;
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;  // creation order, for ties of executionOrder
};

/// The world's side of a behaviour's life: the one place that moves it between stages and
/// keeps its list bookkeeping. Engine plumbing; components never call it.
class BehaviourLifecycle {
public:
    static LifeStage stage(const Behaviour& b) { return b.stage_; }
    /// Awake ran or is about to run (any stage after Created, Destroyed included).
    static bool awoken(const Behaviour& b) { return b.stage_ != LifeStage::Created; }
    /// OnEnable ran without a matching OnDisable.
    static bool live(const Behaviour& b) {
        return b.stage_ == LifeStage::Waiting || b.stage_ == LifeStage::Running;
    }

    /// Created -> Asleep; false (nothing changes) in any other stage.
    static bool MarkAwoken(Behaviour& b) { return Move(b, LifeStage::Created, LifeStage::Asleep); }
    /// Asleep -> Waiting, Paused -> Running; false when not awoken, already live or destroyed.
    static bool MarkLive(Behaviour& b) {
        return Move(b, LifeStage::Asleep, LifeStage::Waiting) ||
               Move(b, LifeStage::Paused, LifeStage::Running);
    }
    /// Waiting -> Asleep, Running -> Paused; false when not live.
    static bool MarkAsleep(Behaviour& b) {
        return Move(b, LifeStage::Waiting, LifeStage::Asleep) ||
               Move(b, LifeStage::Running, LifeStage::Paused);
    }
    /// Waiting -> Running; false in any other stage.
    static bool MarkStarted(Behaviour& b) { return Move(b, LifeStage::Waiting, LifeStage::Running); }
    /// Any awoken stage -> Destroyed, so that OnDestroy runs once; false when Awake never ran
    /// or OnDestroy already did.
    static bool MarkDestroyed(Behaviour& b) {
        if (b.stage_ == LifeStage::Created || b.stage_ == LifeStage::Destroyed) return false;
        b.stage_ = LifeStage::Destroyed;
        return true;
    }

    /// Start-queue membership: true when it was not queued yet.
    static bool MarkStartQueued(Behaviour& b) { return !std::exchange(b.startQueued_, true); }
    static void ClearStartQueued(Behaviour& b) { b.startQueued_ = false; }

    static ListSlot list(const Behaviour& b) { return b.list_; }
    static std::size_t listIndex(const Behaviour& b) { return b.listIndex_; }
    static void SetList(Behaviour& b, ListSlot slot, std::size_t index) {
        b.list_ = slot;
        b.listIndex_ = index;
    }
    static std::uint64_t sequence(const Behaviour& b) { return b.sequence_; }
    static void SetSequence(Behaviour& b, std::uint64_t sequence) { b.sequence_ = sequence; }

private:
    static bool Move(Behaviour& b, LifeStage from, LifeStage to) {
        if (b.stage_ != from) return false;
        b.stage_ = to;
        return true;
    }
};

}  // namespace engine
