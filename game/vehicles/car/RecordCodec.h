#pragma once
// Reading small settings records (a wheel, a ground material) from scene files: a JSON object
// whose keys are the record's field names, each read by that field's own codec.
#include <initializer_list>
#include <string>

#include "engine/core/FieldCodec.h"

namespace Kelmar::detail {

/// False with `err` set when `v` is not an object or holds a key outside `known`.
inline bool CheckRecordKeys(const nlohmann::json& v, std::initializer_list<const char*> known, const char* record,
                            std::string& err) {
    if (!v.is_object()) {
        err = std::string("expected a ") + record + " object";
        return false;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) {
            err = std::string("unknown ") + record + " field '" + it.key() + "'";
            return false;
        }
    }
    return true;
}

/// Reads `key` into `field` when present; an absent key keeps the field's default.
template <class F>
bool ReadRecordKey(const nlohmann::json& v, const char* key, F& field, engine::LinkResolver& links, std::string& err) {
    auto it = v.find(key);
    if (it == v.end()) return true;
    if (!engine::FieldCodec<F>::Read(*it, field, links, err)) {
        err = std::string(key) + ": " + err;
        return false;
    }
    return true;
}

}  // namespace Kelmar::detail
