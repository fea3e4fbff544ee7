#pragma once
// Ref<T>: the link between scene objects. A weak handle that reads as null once its target has
// been destroyed; dereferencing a null or dead Ref throws MissingReferenceException, which the
// frame loop logs as an exception record and survives.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class MissingReferenceException : public std::runtime_error {
public:
    explicit MissingReferenceException(const std::string& what) : std::runtime_error(what) {}
};

/// Throws MissingReferenceException naming the handle's target type.
[[noreturn]] void ThrowMissingReference(const char* typeName);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {
        if (obj) {
            slot_ = obj->refSlot();
            generation_ = obj->refGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null once destroyed (or never set).
    T* get() const {
        Object* o = Object::ResolveRef(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* checked() const {
        T* p = get();
        if (!p) ThrowMissingReference(typeid(T).name());
        return p;
    }
    std::uint32_t slot_ = 0;  // slot 0 is never used: a default Ref is null
    std::uint32_t generation_ = 0;
};

}  // namespace engine
