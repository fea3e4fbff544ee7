/*
 * Reads a parsed simdjson document through small views that hold the library's elements and
 * iterators as raw bytes. Each accessor first checks the value's kind, then rebuilds the simdjson
 * object from those bytes and takes the result without a further error check. Lookups and
 * iteration wrap what they find in new views of the same document, while ToJson and the
 * std::string getter copy data out of it.
 */
#include "engine/core/DataValue.h"

#include <bit>
#include <type_traits>

#include <simdjson.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace dom = simdjson::dom;

namespace {

using Raw = std::array<std::byte, 16>;
// The views store these types in 16-byte arrays and copy them with bit_cast, which needs equal
// size and trivial copying. A simdjson release with another layout stops the build here.
static_assert(sizeof(dom::element) == sizeof(Raw) && std::is_trivially_copyable_v<dom::element>);
static_assert(sizeof(dom::array::iterator) == sizeof(Raw) &&
              std::is_trivially_copyable_v<dom::array::iterator>);
static_assert(sizeof(dom::object::iterator) == sizeof(Raw) &&
              std::is_trivially_copyable_v<dom::object::iterator>);
static_assert(!std::is_convertible_v<DataValue, nlohmann::json>,
              "a view must never turn into a json value unnoticed");

template <class T>
T As(const Raw& raw) {
    // The bytes must have come from ToRaw of the same T. Elements and iterators have the same
    // size, so a mix-up would compile.
    return std::bit_cast<T>(raw);
}
template <class T>
Raw ToRaw(const T& value) {
    return std::bit_cast<Raw>(value);
}

// Builds a deep copy, recursing once per nesting level. The switch has settled the type before
// each value_unsafe(), which itself checks nothing.
nlohmann::json Convert(dom::element e) {
    switch (e.type()) {
        case dom::element_type::ARRAY: {
            nlohmann::json out = nlohmann::json::array();
            const dom::array items = e.get_array().value_unsafe();
            for (dom::element item : items) out.push_back(Convert(item));
            return out;
        }
        case dom::element_type::OBJECT: {
            nlohmann::json out = nlohmann::json::object();
            const dom::object members = e.get_object().value_unsafe();
            // Assignment lets a repeated key overwrite the earlier one: {"a":1,"a":2} becomes a =
            // 2, matching the lookup in DataValue::operator[].
            for (dom::key_value_pair member : members) out[std::string(member.key)] = Convert(member.value);
            return out;
        }
        case dom::element_type::INT64: return e.get_int64().value_unsafe();
        case dom::element_type::UINT64: return e.get_uint64().value_unsafe();
        case dom::element_type::DOUBLE: return e.get_double().value_unsafe();
        case dom::element_type::STRING: return std::string(e.get_string().value_unsafe());
        case dom::element_type::BOOL: return e.get_bool().value_unsafe();
        case dom::element_type::NULL_VALUE: return nullptr;
    }
    return nullptr;
}

// Callers must have checked is_array() or is_object() first; neither helper looks at the error
// code.
dom::array ArrayOf(const Raw& raw) { return As<dom::element>(raw).get_array().value_unsafe(); }
dom::object ObjectOf(const Raw& raw) { return As<dom::element>(raw).get_object().value_unsafe(); }

}  // namespace

DataValue DataValue::FromRaw(const Raw& element) {
    DataValue v;
    v.raw_ = element;
    // Set for a JSON null as well, which is what tells a null in the file from a missing key.
    v.present_ = true;
    return v;
}

// present_ is tested first because an absent view holds zero bytes, not an element whose type
// could be asked.
#define ENGINE_DATA_TYPE() (present_ ? As<dom::element>(raw_).type() : dom::element_type::NULL_VALUE)

bool DataValue::is_null() const { return ENGINE_DATA_TYPE() == dom::element_type::NULL_VALUE; }
bool DataValue::is_boolean() const { return ENGINE_DATA_TYPE() == dom::element_type::BOOL; }
bool DataValue::is_number() const {
    const auto t = ENGINE_DATA_TYPE();
    return t == dom::element_type::INT64 || t == dom::element_type::UINT64 || t == dom::element_type::DOUBLE;
}
bool DataValue::is_number_integer() const {
    const auto t = ENGINE_DATA_TYPE();
    return t == dom::element_type::INT64 || t == dom::element_type::UINT64;
}
// False for 5, which simdjson tags as INT64, whereas nlohmann::json calls a parsed 5 unsigned.
// Codecs that read both should test is_number_integer() for plain integers.
bool DataValue::is_number_unsigned() const { return ENGINE_DATA_TYPE() == dom::element_type::UINT64; }
bool DataValue::is_number_float() const { return ENGINE_DATA_TYPE() == dom::element_type::DOUBLE; }
bool DataValue::is_string() const { return ENGINE_DATA_TYPE() == dom::element_type::STRING; }
bool DataValue::is_array() const { return ENGINE_DATA_TYPE() == dom::element_type::ARRAY; }
bool DataValue::is_object() const { return ENGINE_DATA_TYPE() == dom::element_type::OBJECT; }

#undef ENGINE_DATA_TYPE

std::size_t DataValue::size() const {
    if (is_array()) return ArrayOf(raw_).size();
    if (is_object()) return ObjectOf(raw_).size();
    return 0;
}

bool DataValue::contains(std::string_view key) const { return (*this)[key].present_; }

DataValue DataValue::operator[](std::string_view key) const {
    if (!is_object()) return {};
    // The last member of that name, as a file read into a map would keep.
    DataValue found;
    // Runs through all members without stopping at a match, so a lookup costs time in proportion
    // to the object's size.
    for (dom::key_value_pair member : ObjectOf(raw_))
        if (member.key == key) found = FromRaw(ToRaw(member.value));
    return found;
}

DataValue DataValue::operator[](std::size_t index) const {
    if (!is_array()) return {};
    // The index counts down to zero: for index 2, the elements see 2, 1 and 0, and the third is
    // returned. An index past the end runs out of elements and gives an absent value.
    for (dom::element item : ArrayOf(raw_))
        if (index-- == 0) return FromRaw(ToRaw(item));
    return {};
}

template <>
bool DataValue::get<bool>() const {
    return is_boolean() && As<dom::element>(raw_).get_bool().value_unsafe();
}
template <>
std::int64_t DataValue::get<std::int64_t>() const {
    // A literal such as 3.0 is a DOUBLE and therefore reads as 0 here, not 3.
    if (!is_number_integer()) return 0;
    const dom::element e = As<dom::element>(raw_);
    // An unsigned value above the signed range keeps its bits: 18446744073709551615 reads as -1.
    return e.type() == dom::element_type::INT64 ? e.get_int64().value_unsafe()
                                                : static_cast<std::int64_t>(e.get_uint64().value_unsafe());
}
template <>
std::uint64_t DataValue::get<std::uint64_t>() const {
    if (!is_number_integer()) return 0;
    const dom::element e = As<dom::element>(raw_);
    // The reverse of the signed getter: -1 reads as 18446744073709551615.
    return e.type() == dom::element_type::UINT64 ? e.get_uint64().value_unsafe()
                                                 : static_cast<std::uint64_t>(e.get_int64().value_unsafe());
}
template <>
int DataValue::get<int>() const {
    return static_cast<int>(get<std::int64_t>());
}
template <>
double DataValue::get<double>() const {
    if (!is_number()) return 0;
    // simdjson converts integer elements in get_double(), so a literal 5 gives 5.0.
    return As<dom::element>(raw_).get_double().value_unsafe();
}
template <>
float DataValue::get<float>() const {
    return static_cast<float>(get<double>());
}
template <>
std::string DataValue::get<std::string>() const {
    return std::string(text());
}

std::string_view DataValue::text() const {
    if (!is_string()) return {};
    return As<dom::element>(raw_).get_string().value_unsafe();
}

std::string DataValue::dump() const {
    if (!present_) return "null";
    return simdjson::minify(As<dom::element>(raw_));
}

nlohmann::json DataValue::ToJson() const {
    if (!present_) return nullptr;
    return Convert(As<dom::element>(raw_));
}

DataValue DataArrayIterator::operator*() const {
    // raw_ is mere storage, so the simdjson iterator is rebuilt for each access, and operator++
    // must write the advanced one back.
    return DataValue::FromRaw(ToRaw(*As<dom::array::iterator>(raw_)));
}
DataArrayIterator& DataArrayIterator::operator++() {
    auto it = As<dom::array::iterator>(raw_);
    ++it;
    raw_ = ToRaw(it);
    return *this;
}
DataArrayIterator DataValue::begin() const {
    DataArrayIterator it;
    // For anything but an array, begin() and end() both keep zero bytes and compare equal, so a
    // loop over them runs zero times.
    if (is_array()) it.raw_ = ToRaw(ArrayOf(raw_).begin());
    return it;
}
DataArrayIterator DataValue::end() const {
    DataArrayIterator it;
    if (is_array()) it.raw_ = ToRaw(ArrayOf(raw_).end());
    return it;
}

DataMember DataMemberIterator::operator*() const {
    const auto it = As<dom::object::iterator>(raw_);
    DataMember m;
    // The key is a view into the document, so it stays valid after the iterator moves on.
    m.key_ = it.key();
    m.value_ = DataValue::FromRaw(ToRaw(it.value()));
    return m;
}
DataMemberIterator& DataMemberIterator::operator++() {
    auto it = As<dom::object::iterator>(raw_);
    ++it;
    raw_ = ToRaw(it);
    return *this;
}
DataMembers DataValue::items() const {
    DataMembers m;
    if (is_object()) {
        // This conversion can throw for another kind of element; the is_object() test rules that
        // out.
        const dom::object o(As<dom::element>(raw_));
        m.first.raw_ = ToRaw(o.begin());
        m.last.raw_ = ToRaw(o.end());
    }
    return m;
}

}  // namespace engine
