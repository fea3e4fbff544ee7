/*
 * Keeps named parameters, each with the type given by the first setter to use its name. Setters go
 * through Writable, which creates a missing parameter, while getters go through Readable, which
 * creates nothing and leaves them to return false or zero on a miss.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "?";
}
}  // namespace

// After SetInteger("speed", 2), SetFloat("speed", 1.5f) logs a warning, gets null and leaves the 2
// in place, so setters must test the result before storing.
Animator::Parameter* Animator::Writable(const std::string& name, AnimatorControllerParameterType type) {
    auto [it, added] = parameters_.try_emplace(name, Parameter{type});
    if (!added && it->second.type != type) {
        Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->path() : std::string()) +
                          "': parameter '" + name + "' is a " + TypeName(it->second.type) + ", not a " +
                          TypeName(type));
        return nullptr;
    }
    return &it->second;
}

// Null means an unknown name or a wrong type, with no warning for either. The one mismatch let
// through is a Trigger read as a Bool; Writable still refuses SetBool on a Trigger.
const Animator::Parameter* Animator::Readable(const std::string& name,
                                              AnimatorControllerParameterType type) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return nullptr;
    const auto t = it->second.type;
    const bool boolish =
        type == AnimatorControllerParameterType::Bool && t == AnimatorControllerParameterType::Trigger;
    return t == type || boolish ? &it->second : nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Parameter* p = Writable(name, AnimatorControllerParameterType::Bool)) p->flag = value;
}

// Reading a trigger this way leaves its flag as it was.
bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = Readable(name, AnimatorControllerParameterType::Bool);
    return p && p->flag;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Parameter* p = Writable(name, AnimatorControllerParameterType::Float)) p->number = value;
}

float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = Readable(name, AnimatorControllerParameterType::Float);
    return p ? p->number : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (Parameter* p = Writable(name, AnimatorControllerParameterType::Int)) p->integer = value;
}

int Animator::GetInteger(const std::string& name) const {
    const Parameter* p = Readable(name, AnimatorControllerParameterType::Int);
    return p ? p->integer : 0;
}

void Animator::SetTrigger(const std::string& name) {
    if (Parameter* p = Writable(name, AnimatorControllerParameterType::Trigger)) p->flag = true;
}

// Resetting an unused name still creates it as a Trigger, so a later SetBool on that name is
// refused.
void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = Writable(name, AnimatorControllerParameterType::Trigger)) p->flag = false;
}

}  // namespace engine
