/*
 * Finds the enabled click handlers among an object's components and calls them in turn; the query
 * and the send share one lookup, so they agree on what counts as a handler.
 */
#include "engine/ui/PointerClick.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

std::vector<Ref<Behaviour>> Handlers(const GameObject* object) {
    std::vector<Ref<Behaviour>> found;
    if (!object) return found;
    for (Component* c : object->GetComponents<Component>()) {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b && b->isActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(b)) found.emplace_back(b);
    }
    return found;
}

}  // namespace

bool HasPointerClickHandler(const GameObject* object) { return !Handlers(object).empty(); }

bool SendPointerClick(GameObject* object, const PointerEventData& eventData) {
    // The list is fixed before the first call, so a handler may change the object's components; a
    // Ref that has become null is skipped, yet the result stays true.
    const std::vector<Ref<Behaviour>> handlers = Handlers(object);
    for (const Ref<Behaviour>& h : handlers)
        if (Behaviour* b = h.get()) dynamic_cast<IPointerClickHandler*>(b)->OnPointerClick(eventData);
    return !handlers.empty();
}

}  // namespace engine
