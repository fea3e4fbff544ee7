/*
 * Logs the gathered names behind the prefix, staying silent for a fully linked component.
 */
#include "game/common/MissingLinks.h"

#include "engine/core/Log.h"

namespace game {

void MissingLinks::Report(std::string_view prefix) const {
    if (any()) engine::Debug::LogError(std::string(prefix) + list_);
}

}  // namespace game
