#pragma once
// Animation state driven by named parameters. Headless there is no state machine: the
// parameters are the state that game code sets and tests (and the window layer's animation)
// read.
//
// A parameter comes into being with its first Set, with that call's type. Setting it later
// with another type is a warning and changes nothing; reading a name never set, or reading it
// as another type, gives false / 0. A trigger stays set until ResetTrigger (nothing consumes it
// here); GetBool reads bools and triggers.
#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"

namespace engine {

enum class AnimatorControllerParameterType : int { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

class Animator : public Behaviour {
public:
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    bool HasParameter(const std::string& name) const { return parameters_.count(name) != 0; }
    int parameterCount() const { return static_cast<int>(parameters_.size()); }

private:
    struct Parameter {
        AnimatorControllerParameterType type;
        float number = 0;
        int integer = 0;
        bool flag = false;  // bool and trigger values
    };
    /// The parameter to write, made with `type` when new; null (after a warning) on a type clash.
    Parameter* Writable(const std::string& name, AnimatorControllerParameterType type);
    const Parameter* Readable(const std::string& name, AnimatorControllerParameterType type) const;

    std::unordered_map<std::string, Parameter> parameters_;
};

}  // namespace engine
