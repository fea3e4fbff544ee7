/*
 * Turns JSON axis settings into entries and, frame by frame, into axis values. Load passes a
 * file's text to LoadText, which replaces the entries only once Parse has accepted the whole text,
 * then has Index rebuild the name lookup. Advance writes each entry's smoothed and raw value from
 * the frame's input, and Value and RawValue read them back. ButtonHeld ignores those values and
 * tests the keys against the state it is given. Entries that share a name advance separately and
 * are combined only when read.
 */
#include "engine/input/InputAxes.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

using nlohmann::json;

// Thrown for a bad entry by the field readers and by Parse, and caught inside Parse's loop, which
// adds the source and the entry's label to the message.
struct EntryError {
    std::string what;
};

// An absent field and "" both come back empty, which Parse takes as an error for the name and as
// no key for the key names. A JSON null is present but no string, so it throws.
std::string StringField(const json& e, const char* field) {
    if (!e.contains(field)) return {};
    if (!e[field].is_string()) throw EntryError{std::string("'") + field + "' must be a string"};
    return e[field].get<std::string>();
}

float NumberField(const json& e, const char* field, float fallback) {
    if (!e.contains(field)) return fallback;
    if (!e[field].is_number()) throw EntryError{std::string("'") + field + "' must be a number"};
    // Checked as a double: a value beyond float range would otherwise narrow to inf.
    const double v = e[field].get<double>();
    // Negative values are refused for every number field, so a direction is reversed with
    // 'invert', not with a negative sensitivity.
    if (!std::isfinite(v) || v < 0 || v > static_cast<double>(std::numeric_limits<float>::max()))
        throw EntryError{std::string("'") + field + "' must be a number >= 0 within float range"};
    return static_cast<float>(v);
}

bool BoolField(const json& e, const char* field) {
    if (!e.contains(field)) return false;
    if (!e[field].is_boolean()) throw EntryError{std::string("'") + field + "' must be true or false"};
    return e[field].get<bool>();
}

}  // namespace

std::optional<std::vector<AxisSet::Entry>> AxisSet::Parse(std::string_view text, std::string_view source) {
    const std::string where = "input settings '" + std::string(source) + "'";
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {  // bad syntax, or a number beyond double range
        Debug::LogError(where + ": not valid JSON");
        return std::nullopt;
    }
    if (!root.is_array()) {
        Debug::LogError(where + ": expected an array of axis entries");
        return std::nullopt;
    }
    static const char* const kFields[] = {"name",        "positive", "negative",    "altPositive",
                                          "altNegative", "gravity",  "sensitivity", "dead",
                                          "snap",        "invert",   "type",        "axis"};
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < root.size(); ++i) {
        const json& e = root[i];
        std::string label = "entry " + std::to_string(i);
        try {
            if (!e.is_object()) throw EntryError{"not an object"};
            // The name joins the label before the other checks, so their errors can read "entry 2
            // ('Fire'): ...".
            if (e.contains("name") && e["name"].is_string())
                label += " ('" + e["name"].get<std::string>() + "')";
            for (const auto& [key, value] : e.items()) {
                (void)value;
                bool known = false;
                for (const char* f : kFields) known = known || key == f;
                if (!known) throw EntryError{"unknown field '" + key + "'"};
            }
            Entry entry;
            AxisSettings& s = entry.settings;
            s.name = StringField(e, "name");
            if (s.name.empty()) throw EntryError{"'name' is missing or empty"};
            s.positive = StringField(e, "positive");
            s.negative = StringField(e, "negative");
            s.altPositive = StringField(e, "altPositive");
            s.altNegative = StringField(e, "altNegative");
            // An absent field hands back the value already in `s`, so the defaults are kept in
            // AxisSettings alone.
            s.gravity = NumberField(e, "gravity", s.gravity);
            s.sensitivity = NumberField(e, "sensitivity", s.sensitivity);
            s.dead = NumberField(e, "dead", s.dead);
            s.snap = BoolField(e, "snap");
            s.invert = BoolField(e, "invert");
            const std::string type = e.contains("type") ? StringField(e, "type") : "key";
            if (type == "key") s.type = AxisType::Key;
            else if (type == "mouse") s.type = AxisType::Mouse;
            else if (type == "tilt") s.type = AxisType::Tilt;
            else throw EntryError{"unknown type '" + type + "' (key, mouse or tilt)"};
            if (e.contains("axis")) {
                // Checked for every type, because Advance later uses the number to index the tilt
                // vector.
                if (!detail::IsIntegerIn(e["axis"], 0, 2)) throw EntryError{"'axis' must be 0, 1 or 2"};
                s.axis = e["axis"].get<int>();
            }
            // This order fixes the meaning of the slots in `keys`: Advance takes 0 and 2 as the
            // positive side, 1 and 3 as the negative. An empty name leaves its slot without a key,
            // which never counts as held.
            const std::string* names[4] = {&s.positive, &s.negative, &s.altPositive, &s.altNegative};
            for (std::size_t k = 0; k < 4; ++k) {
                if (names[k]->empty()) continue;
                entry.keys[k] = KeyCodeFromName(*names[k]);
                if (!entry.keys[k]) throw EntryError{"unknown key name '" + *names[k] + "'"};
            }
            entries.push_back(std::move(entry));
        } catch (const EntryError& err) {
            Debug::LogError(where + ": " + label + ": " + err.what);
            return std::nullopt;
        }
    }
    // An empty array gets here too and counts as a success with no axes.
    return entries;
}

bool AxisSet::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("input settings '" + path + "': cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

bool AxisSet::LoadText(std::string_view json, std::string_view source) {
    auto parsed = Parse(json, source);
    if (!parsed) return false;
    // The new entries start at value 0, so a glide in progress does not survive a reload.
    entries_ = std::move(*parsed);
    // byName_ holds positions in entries_, so it must be rebuilt whenever that list is replaced;
    // old positions could point past its end.
    Index();
    return true;
}

void AxisSet::Index() {
    byName_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) byName_[entries_[i].settings.name].push_back(i);
}

void AxisSet::ResetValues() {
    for (auto& e : entries_) e.value = e.raw = 0;
}

void AxisSet::Advance(const InputState& now, float dt) {
    // Written as a negation so that a NaN step also becomes 0.
    if (!(dt > 0)) dt = 0;
    for (auto& e : entries_) {
        const AxisSettings& s = e.settings;
        if (s.type == AxisType::Key) {
            auto held = [&](std::size_t k) { return e.keys[k] && KeyHeld(now, *e.keys[k]); };
            // Each side counts once: "d" and "right" together give 1, not 2. One key from each
            // side cancels to 0, and the axis then falls back as if nothing were held.
            float target = ((held(0) || held(2)) ? 1.0f : 0.0f) - ((held(1) || held(3)) ? 1.0f : 0.0f);
            if (s.invert) target = -target;
            e.raw = target;
            if (target != 0) {
                // Must come before the move. At 0.8 with the opposite key pressed and a step of
                // 0.06, snap gives -0.06 this frame; without it the value would be 0.74.
                if (s.snap && e.value != 0 && (e.value > 0) != (target > 0)) e.value = 0;
                e.value = Mathf::MoveTowards(e.value, target, s.sensitivity * dt);
            } else {
                // With gravity 0 the step is 0, and the value stays where it was when the key was
                // released.
                e.value = Mathf::MoveTowards(e.value, 0.0f, s.gravity * dt);
            }
            continue;
        }
        float v = 0;
        if (s.type == AxisType::Mouse) {
            // Not multiplied by dt, since the deltas are already amounts per frame.
            v = s.axis == 0 ? now.mouseDelta.x : s.axis == 1 ? now.mouseDelta.y : now.scrollDelta;
            v *= s.sensitivity;
        } else {
            v = Mathf::Clamp(now.acceleration[s.axis] * s.sensitivity, -1.0f, 1.0f);
        }
        // The dead zone applies after scaling: a tilt of 0.04 with sensitivity 2 is 0.08, which a
        // dead zone of 0.1 turns into 0.
        if (std::fabs(v) < s.dead) v = 0;
        if (s.invert) v = -v;
        e.value = e.raw = v;
    }
}

// Compares magnitudes but returns the signed value: 0.4 and -0.7 give -0.7. On a tie the entry
// earlier in the settings wins.
float AxisSet::Value(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return 0;
    float best = 0;
    for (std::size_t i : it->second)
        if (std::fabs(entries_[i].value) > std::fabs(best)) best = entries_[i].value;
    return best;
}

// Chosen independently of Value, so the two may come from different entries of the same name.
float AxisSet::RawValue(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return 0;
    float best = 0;
    for (std::size_t i : it->second)
        if (std::fabs(entries_[i].raw) > std::fabs(best)) best = entries_[i].raw;
    return best;
}

// Taking the state as a parameter lets callers ask about the current and the previous frame and
// derive edges. The entry's type is not looked at, so keys on a mouse or tilt entry work as
// buttons too.
bool AxisSet::ButtonHeld(const std::string& name, const InputState& state) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return false;
    for (std::size_t i : it->second)
        for (const auto& k : entries_[i].keys)
            if (k && KeyHeld(state, *k)) return true;
    return false;
}

}  // namespace engine
