/*
 * Turns message arguments and their kinds into text, choosing by the kind of value held.
 */
#include "engine/core/Message.h"

#include <sstream>

namespace engine {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::String: return "string";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
    }
    return "?";
}

// No argument and an empty string both give "", so the text alone cannot tell them apart.
std::string MessageArgText(const MessageArg& a) {
    switch (KindOf(a)) {
        case ArgKind::None: return "";
        case ArgKind::String: return std::get<std::string>(a);
        case ArgKind::Int: return std::to_string(std::get<int>(a));
        case ArgKind::Float: {
            // Stream formatting keeps floats short: 0.5 gives "0.5", where std::to_string would
            // give "0.500000".
            std::ostringstream s;
            s << std::get<float>(a);
            return s.str();
        }
        case ArgKind::Bool: return std::get<bool>(a) ? "True" : "False";
    }
    return "";
}

}  // namespace engine
