#pragma once
// Scene look-ups of the level components that the level scene must satisfy. A missing object is a
// fault of the scene: these throw std::runtime_error naming the component that looked and what it
// looked for, which the frame loop logs as an exception record with the object's path (the rest of
// that callback is skipped and the game goes on).
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

/// The first active object tagged `tag` (scene order).
engine::GameObject& RequireTagged(std::string_view tag, std::string_view who);
/// Child `index` of `parent` (inactive children count).
engine::GameObject& RequireChild(const engine::GameObject& parent, int index, std::string_view who);
/// The component T on `object`.
template <class T>
T& RequireComponent(const engine::GameObject& object, std::string_view typeName, std::string_view who);

[[noreturn]] void ThrowSceneFault(std::string_view who, std::string_view what);

template <class T>
T& RequireComponent(const engine::GameObject& object, std::string_view typeName, std::string_view who) {
    T* c = object.GetComponent<T>();
    if (!c) ThrowSceneFault(who, "no " + std::string(typeName) + " on '" + object.path() + "'");
    return *c;
}

}  // namespace game
