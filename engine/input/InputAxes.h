#pragma once
// Named axes and buttons, read from the input settings file (assets/input.json): an array of
// entries
//   {"name": "Horizontal", "positive": "d", "negative": "a", "altPositive": "right",
//    "altNegative": "left", "gravity": 3, "sensitivity": 3, "dead": 0.001, "snap": true,
//    "invert": false, "type": "key", "axis": 0}
// Every field but "name" is optional (defaults below); key names are those of KeyCode.h, "" for
// none. Unknown fields are errors (a misspelt "sensitivty" would otherwise pass silently).
// Several entries may share a name: the one with the largest magnitude wins, so "Horizontal"
// can be both keys and a tilt.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

enum class AxisType { Key, Mouse, Tilt };

struct AxisSettings {
    std::string name;
    std::string positive;  ///< key names; "" for none
    std::string negative;
    std::string altPositive;
    std::string altNegative;
    float gravity = 0;      ///< units/s a key axis falls back toward 0 with no key held
    float sensitivity = 1;  ///< units/s a key axis moves toward its target; scale of mouse and tilt
    float dead = 0;         ///< mouse and tilt: magnitudes below this read 0
    bool snap = false;      ///< key axis: jump to 0 first when the opposite direction is pressed
    bool invert = false;
    AxisType type = AxisType::Key;
    int axis = 0;  ///< mouse: 0 x, 1 y, 2 scroll wheel; tilt: 0 x, 1 y, 2 z
};

/// The loaded axes and their smoothed values.
class AxisSet {
public:
    /// Replaces the axes with those of `path`. On a bad file (unreadable, bad JSON, a bad entry)
    /// logs an error naming the file and the entry, keeps the previous axes and returns false.
    bool Load(const std::string& path);
    /// Same, from text; `source` names it in errors.
    bool LoadText(std::string_view json, std::string_view source);

    /// Advances every axis by one frame of `dt` seconds (0 freezes key glides).
    void Advance(const InputState& now, float dt);
    /// Sets every value back to 0 (a new input source).
    void ResetValues();

    bool Has(const std::string& name) const { return byName_.contains(name); }
    /// Largest-magnitude value among the entries named `name`; 0 for an unknown name.
    float Value(const std::string& name) const;
    float RawValue(const std::string& name) const;
    /// Is any key of any entry named `name` held in `state`?
    bool ButtonHeld(const std::string& name, const InputState& state) const;

private:
    struct Entry {
        AxisSettings settings;
        std::array<std::optional<KeyCode>, 4> keys;  // positive, negative, altPositive, altNegative
        float value = 0;
        float raw = 0;
    };
    static std::optional<std::vector<Entry>> Parse(std::string_view json, std::string_view source);
    void Index();

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::vector<std::size_t>> byName_;
};

}  // namespace engine
