#pragma once
// The running world: every live object, the frame loop and its phases, routines, invokes and
// deferred destruction, and the state of every engine service (clocks, input, physics, render and
// audio lists). One world runs at a time (World::current()); the static facade the components call
// (Time::, Input::, Physics::, GameObject::Find) acts on it, so a new world starts clean.
//
// Process-level and shared by every world: the current-world pointer, the log, the trace sink,
// the type registry and the object handle table. Everything else the engine keeps lives here.
//
// A frame: input (systems) -> pending Start -> physics steps (FixedUpdate, system step) ->
// Update -> routines and invokes -> LateUpdate -> render (systems) -> GUI (systems, then OnGUI
// passes: as many as a system asks for, each between the systems' pass hooks) ->
// end-of-frame routines -> deferred destroys -> requested scene change -> systems' frame end.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Scene;
class WorldSystem;

namespace detail {
std::size_t NextServiceId();
template <class T>
std::size_t ServiceId() {
    static const std::size_t id = NextServiceId();
    return id;
}
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The running world, or null.
    static World* current();

    /// Runs one frame of `frameSeconds` real seconds (scaled by the time scale for game time).
    void Step(float frameSeconds);
    /// Real time: by default it advances with each Step by the frame length (headless and tests:
    /// no wall clock). The window loop feeds the measured frame time instead.
    void AdvanceRealTime(double seconds);

    /// Adds a system that the caller owns; it must outlive the world or be removed first.
    /// Systems run in the order they were added (see WorldAssembly for the game's order).
    void AddSystem(WorldSystem* system);
    /// Adds a system that the world owns; it is destroyed with the world, after its objects.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        ownedSystems_.push_back(std::move(system));
        AddSystem(static_cast<WorldSystem*>(&ref));
        return ref;
    }
    void RemoveSystem(WorldSystem* system);

    /// The world's instance of service state `T` (default-constructed on first use). Services
    /// are destroyed with the world, after its objects and systems, in reverse order of creation.
    template <class T>
    T& Service() {
        const std::size_t id = detail::ServiceId<T>();
        if (id < services_.size() && services_[id])
            return static_cast<ServiceBox<T>*>(services_[id].get())->value;
        return static_cast<ServiceBox<T>*>(MakeService(id, std::make_unique<ServiceBox<T>>()))->value;
    }
    /// The world's instance of `T` if one was made, else null.
    template <class T>
    T* FindService() const {
        const std::size_t id = detail::ServiceId<T>();
        return id < services_.size() && services_[id]
                   ? &static_cast<ServiceBox<T>*>(services_[id].get())->value
                   : nullptr;
    }
    /// The current world's `T`, or null with no world running (the facade's entry point).
    template <class T>
    static T* CurrentService() {
        World* w = current();
        return w ? &w->Service<T>() : nullptr;
    }
    /// This world's clocks. The Time facade reads and sets them; only the world advances them.
    TimeState& clocks() { return clocks_; }
    const TimeState& clocks() const { return clocks_; }
    /// This world's routines and invokes (Behaviour::StartRoutine, Invoke and friends).
    RoutineScheduler& routines() { return routines_; }

    // Scenes.
    Scene* activeScene() const { return activeScene_.get(); }
    Scene* persistentScene() const { return persistentScene_.get(); }
    /// Replaces the active scene: the old scene's components get OnDisable, then OnDestroy, then
    /// the new scene's objects become live (Awake/OnEnable), Start follows before the next frame.
    /// Systems hear WorldSystem::OnSceneChanged once the new scene's objects are awake. Objects
    /// that the old scene's callbacks keep making are given up on after a few passes, with an
    /// error log naming them.
    void ReplaceActiveScene(std::unique_ptr<Scene> scene, std::vector<std::unique_ptr<GameObject>> roots);
    /// Makes detached object trees live in `scene` (active scene when null), in order.
    void Attach(std::vector<std::unique_ptr<GameObject>> roots, Scene* scene = nullptr);
    /// Runs `action` at the end of this frame (scene changes); the last request in a frame wins.
    void RequestSceneChange(std::function<void()> action);

    // Objects.
    const std::vector<GameObject*>& objects() const { return objectOrder_; }
    /// Destroys every object, including kept-across-loads ones (shutdown), then tells the systems
    /// (WorldSystem::OnSceneChanged). Gives up after a few passes on objects that teardown
    /// callbacks keep making, with an error log naming them.
    void Clear();

    // Engine plumbing used by GameObject, Behaviour and Object.
    void Adopt(std::unique_ptr<GameObject> obj, Scene* scene);
    void OnComponentAdded(Component* c);
    void OnActivated(GameObject* root);    // activeInHierarchy became true for root and below
    void OnDeactivated(GameObject* root);  // became false
    void OnBehaviourEnabledChanged(Behaviour* b);
    void RequestDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);
    void MoveToPersistent(GameObject* root);

    /// Calls `fn` on a behaviour inside the fault guard: an exception becomes an exception log
    /// record naming the type, callback and object, and the caller goes on.
    template <class F>
    static void Guard(const Component* c, const char* callback, F&& fn) {
        try {
            fn();
        } catch (...) {
            LogFault(c, callback, std::current_exception());
        }
    }
    /// The fault record of Guard (see engine/core/Fault.h for its shape).
    static void LogFault(const Component* c, const char* callback, std::exception_ptr error);

    /// Live behaviours that take part in `callbackBit` phases, in execution order (systems use
    /// it to raise physics and render callbacks). Entries may be null: skip them.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    /// Live (OnEnable ran, not disabled since) and not inside a tree whose destroy is due.
    static bool IsLive(const Behaviour* b);

private:
    struct ServiceHolder {
        virtual ~ServiceHolder() = default;
    };
    template <class T>
    struct ServiceBox final : ServiceHolder {
        T value{};
    };
    ServiceHolder* MakeService(std::size_t id, std::unique_ptr<ServiceHolder> box);
    void DestroyServices();

    // Frame spine (World.cpp).
    void MergePending();
    void RunPendingStarts();
    void RunFixedStep(float dt);
    void RunPhase(std::uint32_t bit, void (Behaviour::*fn)(), const char* name);
    void RunGuiPass();
    void Compact();
    void ReindexBehaviours();
    bool UnloadScene(Scene* scene);
    std::string DescribeObjects(const Scene* scene) const;

    // Lifecycle and activation (WorldLifecycle.cpp).
    void Wake(const std::vector<Ref<Behaviour>>& wake);
    void ListBehaviour(Behaviour* b);
    void UnlistBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void Enable(Behaviour* b);
    void Disable(Behaviour* b);
    void RunDeferredDestroys();
    void DestroyTree(GameObject* root, bool callbacks);
    void DestroyComponent(Component* c, bool callbacks);
    void StopOwnedWork(const Behaviour* b);

    std::vector<WorldSystem*> systems_;
    std::vector<std::unique_ptr<WorldSystem>> ownedSystems_;
    std::vector<std::unique_ptr<ServiceHolder>> services_;  // by service id; null: not made
    std::vector<std::size_t> serviceOrder_;                 // ids in creation order
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // every attached object (nulls compacted)
    std::vector<GameObject*> objectOrder_;            // same, in creation order
    std::vector<Behaviour*> behaviours_;              // listed behaviours, by (order, sequence)
    std::vector<Behaviour*> pendingList_;             // to merge into behaviours_ at frame start
    // Per update phase (FixedUpdate, Update, LateUpdate, OnGUI), the indices in behaviours_ of
    // the behaviours that have the callback, in list order; remade with the list's indices.
    std::vector<std::uint32_t> phaseLists_[4];
    std::vector<Ref<Behaviour>> pendingStarts_;  // weak: a destroyed entry reads null
    struct DestroyRequest {
        Ref<Object> target;
        double at;
    };
    std::vector<DestroyRequest> destroyRequests_;
    std::function<void()> pendingSceneChange_;
    TimeState clocks_;
    RoutineScheduler routines_{clocks_};  // after clocks_: it reads them
    std::uint64_t nextSequence_ = 1;
    int nextSceneHandle_ = 1;
    int pendingTrees_ = 0;  // game objects whose destroy is due this frame (see IsLive)
    int walking_ = 0;       // > 0 while a phase walks behaviours_: removals only null entries
    bool dirty_ = false;
    bool clearing_ = false;
    double fixedClock_ = 0;
};

}  // namespace engine
