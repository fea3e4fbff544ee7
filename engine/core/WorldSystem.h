#pragma once
// A service that takes part in the frame (physics, input, rendering, UI, preferences). Systems
// run in the order they were added; each phase of the frame calls the matching hook.
namespace engine {

class GameObject;
class Component;
class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// The system joined `world` (World::AddSystem); it takes part from the next phase on.
    virtual void OnAttached(World& world) { (void)world; }
    /// The system left `world` (World::RemoveSystem, or the world is going away).
    virtual void OnDetached(World& world) { (void)world; }
    /// Start of the frame, before any callback (input update).
    virtual void OnFrameStart() {}
    /// After the physics-step callbacks of one step: step the simulation, raise contact events.
    virtual void OnFixedStep(float dt) { (void)dt; }
    /// After late-frame callbacks (cameras render).
    virtual void OnRender() {}
    /// The immediate-mode GUI pass (before behaviours' OnGUI).
    virtual void OnGui() {}
    /// After end-of-frame routines and deferred destroys.
    virtual void OnFrameEnd() {}
    /// A component is about to be destroyed (remove it from the system's own lists).
    virtual void OnComponentDestroyed(Component* c) { (void)c; }
    /// A scene is about to be replaced, and when the world shuts down (save state).
    virtual void OnSceneChanging() {}
};

}  // namespace engine
