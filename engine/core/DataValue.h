#pragma once
// A read-only view of one value in a parsed data file (a scene or a prefab), as the field codecs
// read it. Its names follow nlohmann::json's, so that a codec written once as a template over the
// value type reads both (small documents still come as nlohmann::json). A view is two words; it
// points into its document, which must outlive it. Nothing here throws: a value read as the
// wrong kind gives an empty or zero result, and an absent value (a missing key) reads as null.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class DataArrayIterator;
struct DataMembers;

class DataValue {
public:
    DataValue() = default;  ///< absent: reads as null

    bool is_null() const;
    bool is_boolean() const;
    bool is_number() const;
    bool is_number_integer() const;   ///< an integer literal within 64 bits (signed or unsigned)
    bool is_number_unsigned() const;  ///< an integer above the signed 64-bit range
    bool is_number_float() const;
    bool is_string() const;
    bool is_array() const;
    bool is_object() const;

    /// Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    bool contains(std::string_view key) const;
    /// False for an absent value (what a missing key reads as); true for anything in the file,
    /// null included.
    bool present() const { return present_; }
    /// The member `key` of an object; absent when there is none or this is no object.
    DataValue operator[](std::string_view key) const;
    DataValue operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    /// The element `index` of an array (walks from the front: iterate for whole arrays).
    DataValue operator[](std::size_t index) const;

    /// bool, std::int64_t, std::uint64_t, int, double, float or std::string.
    template <class T>
    T get() const;
    /// A string's bytes, valid as long as the document.
    std::string_view text() const;

    /// The value as compact JSON text (for error messages).
    std::string dump() const;
    /// A copy as nlohmann::json, for readers that take one.
    nlohmann::json ToJson() const;

    /// The elements of an array (none for anything else).
    DataArrayIterator begin() const;
    DataArrayIterator end() const;
    /// The members of an object, in file order (none for anything else).
    DataMembers items() const;

    /// Wraps a parser's element (for the loader that owns the document): `element` is the
    /// bytes of a simdjson::dom::element.
    static DataValue FromRaw(const std::array<std::byte, 16>& element);

private:
    std::array<std::byte, 16> raw_{};
    bool present_ = false;
};

class DataArrayIterator {
public:
    DataValue operator*() const;
    DataArrayIterator& operator++();
    bool operator==(const DataArrayIterator& other) const { return raw_ == other.raw_; }

private:
    friend class DataValue;
    std::array<std::byte, 16> raw_{};
};

class DataMember {
public:
    std::string_view key() const { return key_; }
    DataValue value() const { return value_; }

private:
    friend class DataMemberIterator;
    std::string_view key_;
    DataValue value_;
};

class DataMemberIterator {
public:
    DataMember operator*() const;
    DataMemberIterator& operator++();
    bool operator==(const DataMemberIterator& other) const { return raw_ == other.raw_; }

private:
    friend class DataValue;
    std::array<std::byte, 16> raw_{};
};

struct DataMembers {
    DataMemberIterator first, last;
    DataMemberIterator begin() const { return first; }
    DataMemberIterator end() const { return last; }
};

template <>
bool DataValue::get<bool>() const;
template <>
std::int64_t DataValue::get<std::int64_t>() const;
template <>
std::uint64_t DataValue::get<std::uint64_t>() const;
template <>
int DataValue::get<int>() const;
template <>
double DataValue::get<double>() const;
template <>
float DataValue::get<float>() const;
template <>
std::string DataValue::get<std::string>() const;

}  // namespace engine
