#pragma once
// A component lives on exactly one game object for its whole life.
#include <string>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    /// A component's name is its object's name.
    const std::string& name() const override;
    void setName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    void SendMessage(const std::string& method, const MessageArg& arg = {},
                     bool receiverRequired = true) const;

    /// Registered type of this component (null for a type that was never registered).
    const TypeInfo* typeInfo() const { return typeInfo_; }
    /// Registered name, or the C++ name when unregistered.
    std::string typeName() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class TypeRegistry;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
};

}  // namespace engine
