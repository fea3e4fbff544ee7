#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components in order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class Scene;
class World;

class GameObject final : public Object {
public:
    /// A new object in the active scene of the running world, live at once.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    GameObject* gameObject() { return this; }

    std::string tag = "Untagged";
    bool CompareTag(const std::string& t) const { return tag == t; }

    int layer() const { return layer_; }
    void setLayer(int layer);  ///< 0..31; others are clamped with an error log

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs Awake/OnEnable of the components that become live; deactivation runs
    /// OnDisable and ends their routines.
    void SetActive(bool value);

    Scene* scene() const { return scene_; }
    /// Path from the scene root, names joined by '/'.
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Adds an already constructed component (the type registry's factory path).
    Component* AddComponentInstance(std::unique_ptr<Component> component);

    /// Calls the registered operation `method` on every component of this object that has it.
    /// With `receiverRequired`, finding none is an error log. Inactive objects receive nothing.
    void SendMessage(const std::string& method, const MessageArg& arg = {}, bool receiverRequired = true);
    /// SendMessage to this object and every descendant.
    void BroadcastMessage(const std::string& method, const MessageArg& arg = {},
                          bool receiverRequired = true);

    // Finding (active objects only, scene order).
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    /// Is this object live in a world (not a template or a detached scene-file object)?
    bool isAttached() const { return world_ != nullptr; }

private:
    friend class World;
    friend class Transform;
    struct DetachedTag {};

public:
    /// An object outside any world (scene loader and templates); becomes live through World::Attach.
    GameObject(std::string name, DetachedTag);
    static std::unique_ptr<GameObject> CreateDetached(std::string name);

private:
    void UpdateActiveInHierarchy(bool parentActive);
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    World* world_ = nullptr;
    std::size_t ownedIndex_ = 0;  // index in the world's object lists
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

}  // namespace engine

// Template members of GameObject and Component; they need Transform for the hierarchy walks.
#include "engine/core/Transform.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AddComponentInstance(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children()) {
        auto more = child->gameObject()->template GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}

/// Every component of type T on active objects, in scene order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
/// The first such component, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/World.h"

namespace engine {
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    World* w = World::current();
    if (!w) return out;
    for (GameObject* go : w->objects()) {
        if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    World* w = World::current();
    if (!w) return nullptr;
    for (GameObject* go : w->objects()) {
        if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}
}  // namespace engine
