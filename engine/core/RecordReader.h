#pragma once
// Settings records in scene files (a wheel, a ground material, a spring): a JSON object whose
// keys are the record's field names. A record type lists its fields once, as name and member
// pointer; that one list checks the keys, reads each field through its FieldCodec and remaps the
// links of a copied record.
//
//     constexpr RecordReader kSpring{"JointSpring", RecordField{"spring", &JointSpring::spring},
//                                    RecordField{"damper", &JointSpring::damper}};
//     bool FieldCodec<JointSpring>::Read(const nlohmann::json& v, JointSpring& out,
//                                        LinkResolver& links, std::string& err) {
//         return kSpring.Read(v, out, links, err);
//     }
// Read takes a scene file's DataValue as well: give the codec that overload too and a scene's
// records are read without a copy.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/DataValue.h"
#include "engine/core/FieldCodec.h"

namespace engine {

namespace detail {

// The member `key` of an object, or nothing, in one walk of its members.
inline const nlohmann::json* FindMember(const nlohmann::json& v, const char* key) {
    const auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}
inline std::optional<DataValue> FindMember(const DataValue& v, const char* key) {
    DataValue m = v[key];
    if (!m.present()) return std::nullopt;
    return m;
}

}  // namespace detail

/// One field of record type R: its key in the scene file and the member it fills.
/// Trap: `&Derived::inheritedField` has the type `F Base::*`, so a field declared in a base class
/// deduces R = Base; spell it `RecordField<Derived, F>{"key", &Derived::inheritedField}`.
template <class R, class F>
struct RecordField {
    const char* name;
    F R::*member;
};

template <class R, class F>
RecordField(const char*, F R::*) -> RecordField<R, F>;

/// The field list of record type R, named `record` in error texts. Make it constexpr at
/// namespace scope next to R's FieldCodec.
template <class R, class... Fs>
class RecordReader {
public:
    constexpr RecordReader(const char* record, RecordField<R, Fs>... fields)
        : record_(record), fields_(fields...) {}

    /// Reads `v` into `out`: absent keys keep the values `out` already holds (pass a fresh R for
    /// the defaults). False with `err` set, and `out` unchanged, when `v` is not an object, holds
    /// a key outside the list, or a field fails its codec (the error then starts with "key: ").
    template <DataView V>
    bool Read(const V& v, R& out, LinkResolver& links, std::string& err) const {
        if (!v.is_object()) {
            err = std::string("expected a ") + record_ + " object";
            return false;
        }
        for (const auto& member : v.items()) {
            if (!Lists(member.key())) {
                err = std::string("unknown ") + record_ + " field '" + std::string(member.key()) + "'";
                return false;
            }
        }
        R read = out;
        const bool ok = std::apply(
            [&](const auto&... field) { return (ReadField(v, field, read, links, err) && ...); }, fields_);
        if (!ok) return false;
        out = std::move(read);
        return true;
    }

    /// Remaps every field of a copied record through its codec (links into the copied tree then
    /// point at the copies; plain values are left alone).
    void Remap(R& record, const RemapFn& remap) const {
        std::apply([&](const auto&... field) { (RemapField(field, record, remap), ...); }, fields_);
    }

    const char* record() const { return record_; }

private:
    bool Lists(std::string_view key) const {
        return std::apply([&](const auto&... field) { return ((key == field.name) || ...); }, fields_);
    }

    template <DataView V, class F>
    static bool ReadField(const V& v, const RecordField<R, F>& field, R& record, LinkResolver& links,
                          std::string& err) {
        const auto member = detail::FindMember(v, field.name);
        if (!member) return true;
        if (!detail::ReadValue(*member, record.*field.member, links, err)) {
            err = std::string(field.name) + ": " + err;
            return false;
        }
        return true;
    }

    template <class F>
    static void RemapField(const RecordField<R, F>& field, R& record, const RemapFn& remap) {
        FieldCodec<F>::Remap(record.*field.member, remap);
    }

    const char* record_;
    std::tuple<RecordField<R, Fs>...> fields_;
};

template <class R, class... Fs>
RecordReader(const char*, RecordField<R, Fs>...) -> RecordReader<R, Fs...>;

}  // namespace engine
