/*
 * Reads rotations, colours, curves and bound calls from parsed documents, and holds the checked
 * number readers that the codecs in the header share. The logic is written once as templates over
 * the value type; two macros then stamp out plain overloads for nlohmann::json and DataValue, so
 * the templates stay private to this file. Composite readers go through detail::ReadFloats and its
 * siblings, which check a number before narrowing it. The codecs parse into locals and assign at
 * the end, so a failed read returns false with `err` set and leaves the destination as it was.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <limits>

#include "engine/core/TypeRegistry.h"

namespace engine {

namespace detail {
namespace {
// Fills `out` as it goes, so a failure at element 2 leaves elements 0 and 1 written; callers here
// pass a scratch array. `out` must have room for `count` floats. A number that fails its own check
// is reported with its index, such as "[2]: number is not finite".
template <class V>
bool Floats(const V& v, float* out, int count, std::string& err) {
    if (!v.is_array() || static_cast<int>(v.size()) != count) {
        err = "expected an array of " + std::to_string(count) + " numbers";
        return false;
    }
    int i = 0;
    for (const auto& item : v) {
        if (!item.is_number()) {
            err = "expected an array of " + std::to_string(count) + " numbers";
            return false;
        }
        if (!ReadFloat(item, out[i], err)) {
            err = "[" + std::to_string(i) + "]: " + err;
            return false;
        }
        ++i;
    }
    return true;
}

// Accepts integers as well as floats, since is_number covers both.
template <class V>
bool Double(const V& v, double& out, std::string& err) {
    if (!v.is_number()) {
        err = "expected number";
        return false;
    }
    const double d = v.template get<double>();
    if (!std::isfinite(d)) {
        err = "number is not finite";
        return false;
    }
    out = d;
    return true;
}

template <class V>
bool Float(const V& v, float& out, std::string& err) {
    double d = 0;
    if (!ReadDouble(v, d, err)) return false;
    // The comparison is made in double, before the cast: 1e39 is a finite double, so ReadDouble
    // lets it through, but it has no float value.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        err = "number " + v.dump() + " is beyond float range (3.4e38)";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// `lo` is signed and `hi` unsigned so that one function can serve ranges from the int64 minimum up
// to the uint64 maximum.
template <class V>
bool Integer(const V& v, std::int64_t lo, std::uint64_t hi, std::int64_t& out, std::string& err) {
    if (!v.is_number_integer()) {
        err = "expected integer";
        return false;
    }
    bool inRange;
    // The two storage forms are compared apart because mixing signs would convert a negative to a
    // huge unsigned value. With a range of 0..255, -1 takes the signed branch and fails on `lo`,
    // while 300 stored unsigned fails on `hi`.
    if (v.is_number_unsigned()) {
        const auto x = v.template get<std::uint64_t>();
        inRange = x <= hi && (lo <= 0 || x >= static_cast<std::uint64_t>(lo));
    } else {
        const auto x = v.template get<std::int64_t>();
        inRange = x >= lo && (x < 0 || static_cast<std::uint64_t>(x) <= hi);
    }
    if (!inRange) {
        err = "integer " + v.dump() + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi);
        return false;
    }
    // A value above the int64 maximum goes out as the negative number with the same bits, and the
    // caller's cast to its unsigned type restores it: 2^64-1 becomes -1 here and 2^64-1 again as
    // uint64.
    out = v.is_number_unsigned() ? static_cast<std::int64_t>(v.template get<std::uint64_t>())
                                 : v.template get<std::int64_t>();
    return true;
}
}  // namespace

// The templates above call ReadFloat and ReadDouble by the header's declarations, so these
// definitions can follow them.
#define ENGINE_READERS_FOR(V)                                                                              \
    bool ReadFloats(const V& v, float* out, int count, std::string& err) {                                 \
        return Floats(v, out, count, err);                                                                 \
    }                                                                                                      \
    bool ReadFloat(const V& v, float& out, std::string& err) { return Float(v, out, err); }                \
    bool ReadDouble(const V& v, double& out, std::string& err) { return Double(v, out, err); }             \
    bool ReadInteger(const V& v, std::int64_t lo, std::uint64_t hi, std::int64_t& out, std::string& err) { \
        return Integer(v, lo, hi, out, err);                                                               \
    }
ENGINE_READERS_FOR(nlohmann::json)
ENGINE_READERS_FOR(DataValue)
#undef ENGINE_READERS_FOR
}  // namespace detail

namespace {
// The array's length picks the form: three numbers are Euler angles, and anything else must be
// four quaternion components.
template <class V>
bool ReadRotation(const V& v, Quaternion& out, std::string& err) {
    float f[4];
    if (v.is_array() && v.size() == 3) {
        if (!detail::ReadFloats(v, f, 3, err)) return false;
        out = Quaternion::Euler(f[0], f[1], f[2]);
        return true;
    }
    if (!detail::ReadFloats(v, f, 4, err)) {
        err = "expected [x, y, z] Euler degrees or [x, y, z, w]";
        return false;
    }
    Quaternion q{f[0], f[1], f[2], f[3]};
    const float lengthSq = Quaternion::Dot(q, q);
    // Rejects lengths up to about 1e-6, where dividing by the length would give no meaningful
    // direction. The negated form would also reject NaN.
    if (!(lengthSq > 1e-12f)) {
        err = "rotation quaternion has zero length";
        return false;
    }
    // Finite components can still overflow when squared: 1e20 fits a float but its square, 1e40,
    // does not.
    if (!std::isfinite(lengthSq)) {
        err = "rotation quaternion is too long to normalise";
        return false;
    }
    out = q.normalized();
    return true;
}

template <class V>
bool ReadColor(const V& v, Color& out, std::string& err) {
    if (v.is_string()) {
        std::string s = v.template get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // Only these two lengths leave whole pairs after the '#', so s[i + 1] below stays inside
        // the text and k stays within c.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {0, 0, 0, 1};
            for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                int hi = hex(s[i]), lo = hex(s[i + 1]);
                if (hi < 0 || lo < 0) {
                    err = "bad colour text '" + s + "'";
                    return false;
                }
                // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0; with no fourth pair,
                // alpha keeps its initial 1.
                c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = Color(c[0], c[1], c[2], c[3]);
            return true;
        }
        err = "bad colour text '" + s + "' (expected #rrggbb or #rrggbbaa)";
        return false;
    }
    float f[4] = {0, 0, 0, 1};
    if (v.is_array() && v.size() == 3) {
        if (!detail::ReadFloats(v, f, 3, err)) return false;
    } else if (!detail::ReadFloats(v, f, 4, err)) {
        err = "expected [r, g, b], [r, g, b, a] or \"#rrggbb\"";
        return false;
    }
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

// Keys are handed over in document order, and an empty array gives a curve built from no keys. A
// two-number key gets zero tangents; a key of three numbers is refused.
template <class V>
bool ReadCurve(const V& v, AnimationCurve& out, std::string& err) {
    if (!v.is_array()) {
        err = "expected an array of [time, value] or [time, value, inTangent, outTangent] keys";
        return false;
    }
    std::vector<Keyframe> keys;
    for (const auto& k : v) {
        float f[4] = {0, 0, 0, 0};
        if (k.is_array() && k.size() == 2) {
            if (!detail::ReadFloats(k, f, 2, err)) return false;
        } else if (!detail::ReadFloats(k, f, 4, err)) {
            err = "curve key must be [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        keys.push_back(Keyframe{f[0], f[1], f[2], f[3]});
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

// Each entry is resolved fully at load: link to object, type name to component, method name to
// operation, then the argument's kind against what the operation takes. One bad entry rejects the
// whole list, with its index in the error. `out.dynamicArg` is an input and must be set before the
// read.
template <class V>
bool ReadCalls(const V& v, ActionList& out, LinkResolver& links, std::string& err) {
    if (!v.is_array()) {
        err = "expected an array of bound calls";
        return false;
    }
    std::vector<PersistentCall> calls;
    std::size_t i = 0;
    for (const auto& c : v) {
        std::string at = "[" + std::to_string(i) + "]: ";
        // The contains tests must come before the lookups, because indexing a const json object by
        // a missing key is undefined.
        if (!c.is_object() || !c.contains("target") || !c.contains("component") || !c.contains("method") ||
            !c["target"].is_string() || !c["component"].is_string() || !c["method"].is_string()) {
            err = at + "a bound call needs \"target\", \"component\" and \"method\" texts";
            return false;
        }
        GameObject* target = links.ResolveObject(c["target"].template get<std::string>(), err);
        if (!target) {
            err = at + err;
            return false;
        }
        std::string typeName = c["component"].template get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) {
            err = at + "unknown component type '" + typeName + "'";
            return false;
        }
        Component* comp = nullptr;
        // The first component that is of the named type or derived from it wins, so with two
        // matches on one object the later one cannot be bound from here.
        for (auto& owned : target->components())
            if (owned->typeInfo() && owned->typeInfo()->IsA(type)) {
                comp = owned.get();
                break;
            }
        if (!comp) {
            err = at + "broken link: '" + target->path() + "' has no " + typeName;
            return false;
        }
        std::string method = c["method"].template get<std::string>();
        // Looked up on the type named in the document, not on the type of the component found,
        // which may be a derived one.
        const OperationInfo* op = type->FindOperation(method);
        if (!op) {
            err = at + typeName + " has no operation '" + method + "'";
            return false;
        }
        MessageArg arg;
        // An explicit null means the same as no "arg" at all.
        if (c.contains("arg") && !c["arg"].is_null()) {
            const auto& a = c["arg"];
            if (a.is_string()) arg = a.template get<std::string>();
            else if (a.is_boolean()) arg = a.template get<bool>();
            else if (a.is_number_integer()) {
                std::int64_t x = 0;
                if (!detail::ReadInteger(a, std::numeric_limits<int>::min(),
                                         static_cast<std::uint64_t>(std::numeric_limits<int>::max()), x,
                                         err)) {
                    err = at + "\"arg\": " + err;
                    return false;
                }
                arg = static_cast<int>(x);
            } else if (a.is_number()) {
                float f = 0;
                if (!detail::ReadFloat(a, f, err)) {
                    err = at + "\"arg\": " + err;
                    return false;
                }
                arg = f;
            } else {
                err = at + "\"arg\" must be a string, number or bool";
                return false;
            }
        }
        const ArgKind stored = KindOf(arg);
        // A call stored without an argument is handed the owner's value when run.
        const ArgKind given = stored == ArgKind::None ? out.dynamicArg : stored;
        // An int may go to a float operation, but a float is not accepted by an int one: 2 fits
        // both, 2.0 only the float. An operation that takes no argument accepts a call whatever is
        // given.
        bool fits = op->arg == given || (op->arg == ArgKind::Float && given == ArgKind::Int);
        if (op->arg != ArgKind::None && !fits) {
            err = at + typeName + "." + method + " takes " + ArgKindName(op->arg) + ", bound with " +
                  ArgKindName(stored);
            return false;
        }
        calls.push_back(PersistentCall{comp, method, arg});
        ++i;
    }
    // Only the calls are replaced; the list's dynamicArg stays as its owner set it.
    out.calls = std::move(calls);
    return true;
}

}  // namespace

// Overloads for both value types let detail::ReadValue pass a DataValue straight through, without
// first copying it to json.
#define ENGINE_CODECS_FOR(V)                                                                                \
    bool FieldCodec<Quaternion>::Read(const V& v, Quaternion& out, LinkResolver&, std::string& err) {       \
        return ReadRotation(v, out, err);                                                                   \
    }                                                                                                       \
    bool FieldCodec<Color>::Read(const V& v, Color& out, LinkResolver&, std::string& err) {                 \
        return ReadColor(v, out, err);                                                                      \
    }                                                                                                       \
    bool FieldCodec<AnimationCurve>::Read(const V& v, AnimationCurve& out, LinkResolver&,                   \
                                          std::string& err) {                                               \
        return ReadCurve(v, out, err);                                                                      \
    }                                                                                                       \
    bool FieldCodec<ActionList>::Read(const V& v, ActionList& out, LinkResolver& links, std::string& err) { \
        return ReadCalls(v, out, links, err);                                                               \
    }
ENGINE_CODECS_FOR(nlohmann::json)
ENGINE_CODECS_FOR(DataValue)
#undef ENGINE_CODECS_FOR

void FieldCodec<ActionList>::Remap(ActionList& list, const RemapFn& remap) {
    // Calls whose target reads as null are skipped. The static_cast relies on `remap` giving back
    // a component for a component: its copy if it lies in the copied tree, else the same object.
    for (auto& c : list.calls)
        if (Component* p = c.target.get()) c.target = static_cast<Component*>(remap(p));
}

}  // namespace engine
