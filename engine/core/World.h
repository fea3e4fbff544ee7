#pragma once
// The running world: every live object, the frame loop and its phases, routines, invokes and
// deferred destruction, and the state of every engine service (clocks, input, physics, render and
// audio lists). One world runs at a time (World::current()); the static facade the components call
// (Time::, Input::, Physics::, GameObject::Find) acts on it, so a new world starts clean.
//
// A frame: input (systems) -> pending Start -> physics steps (FixedUpdate, system step) ->
// Update -> routines and invokes -> LateUpdate -> render (systems) -> GUI (systems, OnGUI) ->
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
    template <class T> T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        ownedSystems_.push_back(std::move(system));
        AddSystem(static_cast<WorldSystem*>(&ref));
        return ref;
    }
    void RemoveSystem(WorldSystem* system);

    /// The world's instance of service state `T` (default-constructed on first use). Services
    /// are destroyed with the world, after its objects and systems, in reverse order of creation.
    template <class T> T& Service() {
        const std::size_t id = detail::ServiceId<T>();
        if (id < services_.size() && services_[id]) return static_cast<ServiceBox<T>*>(services_[id].get())->value;
        return static_cast<ServiceBox<T>*>(MakeService(id, std::make_unique<ServiceBox<T>>()))->value;
    }
    /// The world's instance of `T` if one was made, else null.
    template <class T> T* FindService() const {
        const std::size_t id = detail::ServiceId<T>();
        return id < services_.size() && services_[id] ? &static_cast<ServiceBox<T>*>(services_[id].get())->value
                                                       : nullptr;
    }
    /// The current world's `T`, or null with no world running (the facade's entry point).
    template <class T> static T* CurrentService() {
        World* w = current();
        return w ? &w->Service<T>() : nullptr;
    }
    template <class T> T* GetSystem() const {
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // Scenes.
    Scene* activeScene() const { return activeScene_.get(); }
    Scene* persistentScene() const { return persistentScene_.get(); }
    /// Replaces the active scene: the old scene's components get OnDisable, then OnDestroy, then
    /// the new scene's objects become live (Awake/OnEnable), Start follows before the next frame.
    void ReplaceActiveScene(std::unique_ptr<Scene> scene, std::vector<std::unique_ptr<GameObject>> roots);
    /// Makes detached object trees live in `scene` (active scene when null), in order.
    void Attach(std::vector<std::unique_ptr<GameObject>> roots, Scene* scene = nullptr);
    /// Runs `action` at the end of this frame (scene changes); the last request in a frame wins.
    void RequestSceneChange(std::function<void()> action);
    bool sceneChangePending() const { return static_cast<bool>(pendingSceneChange_); }

    // Objects.
    const std::vector<GameObject*>& objects() const { return objectOrder_; }
    /// Destroys every object, including kept-across-loads ones (shutdown).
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

    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Behaviour* owner);
    bool IsRoutineRunning(RoutineHandle handle) const;

    void AddInvoke(Behaviour* owner, const std::string& method, float first, float interval, bool repeat);
    void CancelInvokes(const Behaviour* owner, const std::string* method);
    bool IsInvoking(const Behaviour* owner, const std::string& method) const;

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
    static void LogFault(const Component* c, const char* callback, std::exception_ptr error);
    /// Runs one immediate-mode GUI pass over the behaviours that draw (the GUI system may run
    /// several per frame; without one the world runs one pass after the systems' GUI hook).
    void RunGuiPass();
    void SetGuiPassesBySystem(bool bySystem) { guiBySystem_ = bySystem; }

    /// Live behaviours that take part in `callbackBit` phases, in execution order (systems use
    /// it to raise physics and render callbacks). Entries may be null: skip them.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    static bool IsLive(const Behaviour* b);

private:
    struct ServiceHolder {
        virtual ~ServiceHolder() = default;
    };
    template <class T> struct ServiceBox final : ServiceHolder {
        T value{};
    };
    ServiceHolder* MakeService(std::size_t id, std::unique_ptr<ServiceHolder> box);
    void DestroyServices();

    struct RoutineEntry;
    struct InvokeEntry;
    struct Pending;

    void MergePending();
    void RunPendingStarts();
    void RunFixedStep(float dt);
    void RunPhase(std::uint32_t bit, void (Behaviour::*fn)(), const char* name);
    void ResumeRoutines(bool endOfFrame);
    void RunInvokes();
    void RunDeferredDestroys();
    void Compact();
    void ReindexBehaviours();
    void AwakeAndEnable(GameObject* root);
    void DisableTree(GameObject* root);
    void DestroyTree(GameObject* root, bool callbacks);
    void DestroyComponent(Component* c, bool callbacks);
    void UnlistBehaviour(Behaviour* b);
    void ListBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void Enable(Behaviour* b);
    void Disable(Behaviour* b);
    void UnloadScene(Scene* scene);
    void Resume(RoutineEntry& e);
    void Kill(RoutineEntry& e);
    void Wake(const std::vector<Ref<Behaviour>>& wake);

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
    std::vector<Ref<Behaviour>> pendingStarts_;  // weak: a destroyed entry reads null
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    struct DestroyRequest {
        Ref<Object> target;
        double at;
    };
    std::vector<DestroyRequest> destroyRequests_;
    std::function<void()> pendingSceneChange_;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t nextRoutineId_ = 1;
    int walking_ = 0;  // > 0 while a phase walks behaviours_: removals only null entries
    bool dirty_ = false;
    bool inRoutinePhase_ = false;
    bool inEndOfFramePhase_ = false;
    bool clearing_ = false;
    bool guiBySystem_ = false;
    double fixedClock_ = 0;
};

}  // namespace engine
