#pragma once
// The argument of a named message, an invoked operation or a button binding: nothing, or one
// text, integer, decimal or truth value.
#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, std::string, int, float, bool>;

enum class ArgKind { None, String, Int, Float, Bool };

inline ArgKind KindOf(const MessageArg& a) { return static_cast<ArgKind>(a.index()); }
const char* ArgKindName(ArgKind kind);
std::string MessageArgText(const MessageArg& a);

}  // namespace engine
