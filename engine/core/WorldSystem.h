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
    /// The immediate-mode GUI phase, before behaviours' OnGUI passes.
    virtual void OnGui() {}
    /// How many times the behaviours' OnGUI is to run this frame (asked after OnGui); the world
    /// runs the largest count any system asks for, and at least 1.
    virtual int GuiPassCount() const { return 1; }
    /// Around each of those passes, `pass` counting from 0.
    virtual void OnGuiPassBegin(int pass) { (void)pass; }
    virtual void OnGuiPassEnd(int pass) { (void)pass; }
    /// After end-of-frame routines and deferred destroys.
    virtual void OnFrameEnd() {}
    /// A component is about to be destroyed (remove it from the system's own lists).
    virtual void OnComponentDestroyed(Component* c) { (void)c; }
    /// A scene change is done: the old scene's components had OnDisable and OnDestroy and are
    /// gone, the new scene's had Awake and OnEnable (their Start is still to come). Also once at
    /// shutdown (World::Clear), after every object's teardown callbacks. Save state here.
    virtual void OnSceneChanged() {}
};

}  // namespace engine
