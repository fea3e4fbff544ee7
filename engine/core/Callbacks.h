#pragma once
// Which lifecycle callbacks a behaviour type overrides, found at compile time, so that the frame
// loop calls a component only for the phases it takes part in.
#include <cstdint>
#include <type_traits>

namespace engine {

enum CallbackBit : std::uint32_t {
    kCbFixedUpdate = 1u << 0,
    kCbUpdate = 1u << 1,
    kCbLateUpdate = 1u << 2,
    kCbOnGUI = 1u << 3,
    kCbTrigger = 1u << 4,    // any of OnTriggerEnter/Stay/Exit
    kCbCollision = 1u << 5,  // any of OnCollisionEnter/Stay/Exit
    kCbRender = 1u << 6,     // visibility and camera render callbacks
};

class Behaviour;

#define ENGINE_OVERRIDES(T, fn) (!std::is_same_v<decltype(&T::fn), decltype(&Behaviour::fn)>)

template <class T>
constexpr std::uint32_t CallbackMaskOf() {
    std::uint32_t m = 0;
    if constexpr (ENGINE_OVERRIDES(T, FixedUpdate)) m |= kCbFixedUpdate;
    if constexpr (ENGINE_OVERRIDES(T, Update)) m |= kCbUpdate;
    if constexpr (ENGINE_OVERRIDES(T, LateUpdate)) m |= kCbLateUpdate;
    if constexpr (ENGINE_OVERRIDES(T, OnGUI)) m |= kCbOnGUI;
    if constexpr (ENGINE_OVERRIDES(T, OnTriggerEnter) || ENGINE_OVERRIDES(T, OnTriggerStay) ||
                  ENGINE_OVERRIDES(T, OnTriggerExit))
        m |= kCbTrigger;
    if constexpr (ENGINE_OVERRIDES(T, OnCollisionEnter) || ENGINE_OVERRIDES(T, OnCollisionStay) ||
                  ENGINE_OVERRIDES(T, OnCollisionExit))
        m |= kCbCollision;
    if constexpr (ENGINE_OVERRIDES(T, OnBecameVisible) || ENGINE_OVERRIDES(T, OnBecameInvisible) ||
                  ENGINE_OVERRIDES(T, OnPreRender) || ENGINE_OVERRIDES(T, OnPostRender) ||
                  ENGINE_OVERRIDES(T, OnWillRenderObject))
        m |= kCbRender;
    return m;
}

#undef ENGINE_OVERRIDES

}  // namespace engine
