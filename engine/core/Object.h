#pragma once
// Base of every engine object (game objects and components). Owns the instance id and the slot
// that weak handles (Ref<T>) resolve through. The handle table is process-level: handles stay
// unique across worlds, so a Ref into a world that is gone reads null.
#include <cstdint>
#include <string>

namespace engine {

class GameObject;
struct Vector3;
struct Quaternion;

/// Flags for objects that are never saved or shown in tools; stored, not interpreted.
enum class HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the run; never reused.
    int GetInstanceID() const { return instanceId_; }

    virtual const std::string& name() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }

    HideFlags hideFlags = HideFlags::None;

    /// Destroy at the end of the current frame (or once `delaySeconds` of game time have passed).
    /// The first request for an object wins; later requests do not move it.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    /// Destroy now, with disable and destroy callbacks. Never call it on an object whose
    /// callback is running further up the stack unless you own that stack.
    static void DestroyImmediate(Object* obj);
    /// Moves a root object (or the root of the given object) to the keep-across-scene-loads list.
    static void DontDestroyOnLoad(Object* obj);
    /// Copy of `original` (a game object or a component's object) with every registered setting,
    /// its children and their components; links inside the copied tree point into the copy.
    /// The copy is named "<name>(Clone)", placed at the given world pose, and is live at once.
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation);

    // Ref<T> plumbing: a slot in the object table plus a generation that changes on death.
    std::uint32_t refSlot() const { return slot_; }
    std::uint32_t refGeneration() const { return generation_; }
    /// The live object in `slot` with `generation`, or null once it has been destroyed.
    static Object* ResolveRef(std::uint32_t slot, std::uint32_t generation);

    /// True between a Destroy request being taken and the object being removed.
    bool isDestroyPending() const { return destroyPending_; }

protected:
    std::string name_;

private:
    friend class World;
    int instanceId_;
    std::uint32_t slot_;
    std::uint32_t generation_;
    bool destroyPending_ = false;
    bool destroyRequested_ = false;
};

}  // namespace engine
