#pragma once
// Default text of a float as the overlays print it: the shortest form that reads back as the
// same value, with no exponent for everyday sizes ("25", "0.5", "59.876").
#include <string>

namespace game {

std::string FloatText(float value);

}  // namespace game
