#pragma once
// How a setting's value is read from a scene file and remapped when objects are copied.
// Specialise FieldCodec<T> for a new setting type (other engine layers do, for clips, materials).
// Numbers are checked before they are narrowed: an integer outside its field's range, a float
// field beyond float range (|x| > 3.4e38) and a non-finite value are errors, never wrapped or
// turned into inf.
// Scene and prefab files reach the codecs as DataValue views of a parsed document; small
// documents (a feed, a section handler's value) as nlohmann::json. The codecs here read both;
// a codec that takes only nlohmann::json still works for scene fields, through a copy of the value.
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ActionList.h"
#include "engine/core/DataValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

/// Turns the link texts of a scene file into objects: "Path/To/Object" (from the scene root),
/// "#id" (an object's "id"), "@Template" (a template of the scene), null for no link.
class LinkResolver {
public:
    virtual ~LinkResolver() = default;
    /// Null with `error` set when the link names nothing (or is ambiguous).
    virtual GameObject* ResolveObject(const std::string& link, std::string& error) = 0;
};

/// Maps an object inside a copied tree to its copy; any other object maps to itself.
using RemapFn = std::function<Object*(Object*)>;

template <class T, class = void>
struct FieldCodec;  // undefined: a setting of this type cannot be registered

/// The value types a field codec reads.
template <class V>
concept DataView = std::same_as<V, nlohmann::json> || std::same_as<V, DataValue>;

namespace detail {
bool ReadFloats(const nlohmann::json& v, float* out, int count, std::string& err);
bool ReadFloats(const DataValue& v, float* out, int count, std::string& err);
/// A finite number that fits a float; false with `err` set otherwise (integers always fit).
bool ReadFloat(const nlohmann::json& v, float& out, std::string& err);
bool ReadFloat(const DataValue& v, float& out, std::string& err);
/// A finite number; false with `err` set otherwise.
bool ReadDouble(const nlohmann::json& v, double& out, std::string& err);
bool ReadDouble(const DataValue& v, double& out, std::string& err);
/// An integer (not a float, even 2.0) in lo..hi, compared before any narrowing; false with `err`
/// set ("expected integer", or the range) otherwise.
bool ReadInteger(const nlohmann::json& v, std::int64_t lo, std::uint64_t hi, std::int64_t& out,
                 std::string& err);
bool ReadInteger(const DataValue& v, std::int64_t lo, std::uint64_t hi, std::int64_t& out, std::string& err);
/// The same without the value: for checks that read it later.
template <DataView V>
bool IsIntegerIn(const V& v, std::int64_t lo, std::int64_t hi) {
    if (v.is_number_unsigned()) {
        const auto x = v.template get<std::uint64_t>();
        return hi >= 0 && x <= static_cast<std::uint64_t>(hi) &&
               (lo <= 0 || x >= static_cast<std::uint64_t>(lo));
    }
    if (!v.is_number_integer()) return false;
    const auto x = v.template get<std::int64_t>();
    return x >= lo && x <= hi;
}

/// Reads a scene-file value through FieldCodec<T>, copying it to nlohmann::json first when
/// that codec reads nothing else.
template <class T>
bool ReadValue(const DataValue& v, T& out, LinkResolver& links, std::string& err) {
    if constexpr (requires { FieldCodec<T>::Read(v, out, links, err); })
        return FieldCodec<T>::Read(v, out, links, err);
    else return FieldCodec<T>::Read(v.ToJson(), out, links, err);
}
template <class T>
bool ReadValue(const nlohmann::json& v, T& out, LinkResolver& links, std::string& err) {
    return FieldCodec<T>::Read(v, out, links, err);
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Name() { return std::is_integral_v<T> ? "integer" : "number"; }
    template <DataView V>
    static bool Read(const V& v, T& out, LinkResolver&, std::string& err) {
        if (!v.is_number()) {
            err = "expected " + Name();
            return false;
        }
        if constexpr (std::is_integral_v<T>) {
            std::int64_t x = 0;
            if (!detail::ReadInteger(v, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                     static_cast<std::uint64_t>(std::numeric_limits<T>::max()), x, err))
                return false;
            out = static_cast<T>(x);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!detail::ReadFloat(v, out, err)) return false;
        } else {
            double d = 0;
            if (!detail::ReadDouble(v, d, err)) return false;
            out = static_cast<T>(d);
        }
        return true;
    }
    static void Remap(T&, const RemapFn&) {}
};

template <>
struct FieldCodec<bool> {
    static std::string Name() { return "bool"; }
    template <DataView V>
    static bool Read(const V& v, bool& out, LinkResolver&, std::string& err) {
        if (!v.is_boolean()) {
            err = "expected bool";
            return false;
        }
        out = v.template get<bool>();
        return true;
    }
    static void Remap(bool&, const RemapFn&) {}
};

template <>
struct FieldCodec<std::string> {
    static std::string Name() { return "string"; }
    template <DataView V>
    static bool Read(const V& v, std::string& out, LinkResolver&, std::string& err) {
        if (!v.is_string()) {
            err = "expected string";
            return false;
        }
        out = v.template get<std::string>();
        return true;
    }
    static void Remap(std::string&, const RemapFn&) {}
};

/// Enumerations read as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Name() { return "enum (integer)"; }
    template <DataView V>
    static bool Read(const V& v, E& out, LinkResolver&, std::string& err) {
        using U = std::underlying_type_t<E>;
        std::int64_t x = 0;
        if (!v.is_number_integer()) {
            err = "expected enum value (integer)";
            return false;
        }
        if (!detail::ReadInteger(v, static_cast<std::int64_t>(std::numeric_limits<U>::min()),
                                 static_cast<std::uint64_t>(std::numeric_limits<U>::max()), x, err))
            return false;
        out = static_cast<E>(x);
        return true;
    }
    static void Remap(E&, const RemapFn&) {}
};

template <>
struct FieldCodec<Vector2> {
    static std::string Name() { return "Vector2"; }
    template <DataView V>
    static bool Read(const V& v, Vector2& out, LinkResolver&, std::string& err) {
        float f[2];
        if (!detail::ReadFloats(v, f, 2, err)) return false;
        out = Vector2(f[0], f[1]);
        return true;
    }
    static void Remap(Vector2&, const RemapFn&) {}
};

template <>
struct FieldCodec<Vector3> {
    static std::string Name() { return "Vector3"; }
    template <DataView V>
    static bool Read(const V& v, Vector3& out, LinkResolver&, std::string& err) {
        float f[3];
        if (!detail::ReadFloats(v, f, 3, err)) return false;
        out = Vector3(f[0], f[1], f[2]);
        return true;
    }
    static void Remap(Vector3&, const RemapFn&) {}
};

template <>
struct FieldCodec<Vector4> {
    static std::string Name() { return "Vector4"; }
    template <DataView V>
    static bool Read(const V& v, Vector4& out, LinkResolver&, std::string& err) {
        float f[4];
        if (!detail::ReadFloats(v, f, 4, err)) return false;
        out = Vector4(f[0], f[1], f[2], f[3]);
        return true;
    }
    static void Remap(Vector4&, const RemapFn&) {}
};

/// A rotation: [x, y, z] Euler degrees, or [x, y, z, w] quaternion.
template <>
struct FieldCodec<Quaternion> {
    static std::string Name() { return "rotation ([x,y,z] degrees or [x,y,z,w])"; }
    static bool Read(const nlohmann::json& v, Quaternion& out, LinkResolver&, std::string& err);
    static bool Read(const DataValue& v, Quaternion& out, LinkResolver&, std::string& err);
    static void Remap(Quaternion&, const RemapFn&) {}
};

/// A colour: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static std::string Name() { return "Color"; }
    static bool Read(const nlohmann::json& v, Color& out, LinkResolver&, std::string& err);
    static bool Read(const DataValue& v, Color& out, LinkResolver&, std::string& err);
    static void Remap(Color&, const RemapFn&) {}
};

/// A curve: [[time, value], ...] or [[time, value, inTangent, outTangent], ...].
template <>
struct FieldCodec<AnimationCurve> {
    static std::string Name() { return "AnimationCurve"; }
    static bool Read(const nlohmann::json& v, AnimationCurve& out, LinkResolver&, std::string& err);
    static bool Read(const DataValue& v, AnimationCurve& out, LinkResolver&, std::string& err);
    static void Remap(AnimationCurve&, const RemapFn&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Name() { return "array of " + FieldCodec<T>::Name(); }
    template <DataView V>
    static bool Read(const V& v, std::vector<T>& out, LinkResolver& links, std::string& err) {
        if (!v.is_array()) {
            err = "expected " + Name();
            return false;
        }
        std::vector<T> items(v.size());
        std::size_t i = 0;
        for (const auto& item : v) {
            if (!detail::ReadValue(item, items[i], links, err)) {
                err = "[" + std::to_string(i) + "]: " + err;
                return false;
            }
            ++i;
        }
        out = std::move(items);
        return true;
    }
    static void Remap(std::vector<T>& items, const RemapFn& remap) {
        for (auto& item : items) FieldCodec<T>::Remap(item, remap);
    }
};

/// A link to an object, its transform, or one of its components (found by type on that object).
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Name() {
        return std::is_same_v<T, GameObject> ? "link to an object" : "link to a component";
    }
    template <DataView V>
    static bool Read(const V& v, Ref<T>& out, LinkResolver& links, std::string& err) {
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        if (!v.is_string()) {
            err = "expected a link (object path, #id or @template) or null";
            return false;
        }
        GameObject* obj = links.ResolveObject(v.template get<std::string>(), err);
        if (!obj) return false;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = obj;
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = obj->transform();
        } else {
            T* typed = obj->GetComponent<T>();
            if (!typed) {
                err = "broken link: '" + v.template get<std::string>() +
                      "' has no component of the linked type";
                return false;
            }
            out = typed;
        }
        return true;
    }
    static void Remap(Ref<T>& ref, const RemapFn& remap) {
        if (T* p = ref.get()) ref = static_cast<T*>(remap(p));
    }
};

/// Bound calls: [{"target": link, "component": "TypeName", "method": "Op", "arg": value}, ...].
template <>
struct FieldCodec<ActionList> {
    static std::string Name() { return "bound calls"; }
    static bool Read(const nlohmann::json& v, ActionList& out, LinkResolver& links, std::string& err);
    static bool Read(const DataValue& v, ActionList& out, LinkResolver& links, std::string& err);
    static void Remap(ActionList& list, const RemapFn& remap);
};

}  // namespace engine
