/*
 * Turns a failed scene look-up into an exception, so that callers receive references they need not
 * test for null.
 */
#include "game/level/LevelLookup.h"

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"

namespace game {

// The message puts the component first, as in: Level1Complete: no active object tagged "Level".
void ThrowSceneFault(std::string_view who, std::string_view what) {
    throw std::runtime_error(std::string(who) + ": " + std::string(what));
}

engine::GameObject& RequireTagged(std::string_view tag, std::string_view who) {
    engine::GameObject* found = engine::GameObject::FindWithTag(std::string(tag));
    if (!found) ThrowSceneFault(who, "no active object tagged \"" + std::string(tag) + "\"");
    return *found;
}

engine::GameObject& RequireChild(const engine::GameObject& parent, int index, std::string_view who) {
    const engine::Transform* t = parent.transform();
    // Checked before GetChild is called: with five children, 0 to 4 pass, and -1 and 5 throw.
    if (index < 0 || index >= t->childCount())
        ThrowSceneFault(who, "'" + parent.path() + "' has no child " + std::to_string(index) + " (it has " +
                                 std::to_string(t->childCount()) + ")");
    return *t->GetChild(index)->gameObject();
}

}  // namespace game
