/*
 * Gives each object an instance id and a slot in a table, which weak handles look up by slot and
 * generation to find out whether their target is still alive. Construction claims a slot and
 * destruction retires it, so the table follows object lifetime without help from callers. The
 * static destroy and keep-alive requests check their argument and hand the work to the current
 * world.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Fault.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Slots that weak handles resolve through. A slot's generation changes when its object dies,
// so a handle to a dead object can never see a new occupant of the same slot.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null handle
    std::vector<std::uint32_t> freeSlots;
    int nextInstanceId = 1;
};

// Built on first use, so it is ready for objects with static lifetime and outlives them.
ObjectTable& Table() {
    static ObjectTable t;
    return t;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    instanceId_ = t.nextInstanceId++;
    if (!t.freeSlots.empty()) {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    // Slot 3 at generation 1 moves to 2 here; its next occupant takes 2, so an old handle (3, 1)
    // fails the comparison in ResolveRef.
    ++s.generation;
    t.freeSlots.push_back(slot_);
}

Object* Object::ResolveRef(std::uint32_t slot, std::uint32_t generation) {
    if (slot == 0) return nullptr;
    const Slot& s = Table().slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

namespace {
// Carries the call chain from the dereference to the fault record (see Fault.h).
class TracedMissingReference final : public MissingReferenceException, public TracedException {
public:
    TracedMissingReference(const std::string& what, std::string trace)
        : MissingReferenceException(what), TracedException(std::move(trace)) {}
};
}  // namespace

void ThrowMissingReference(const char* typeName) {
    throw TracedMissingReference(
        std::string("The object of type '") + DemangleTypeName(typeName) +
            "' has been destroyed or was never assigned, but you are still trying to access it.",
        CaptureNativeTrace(1));
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    World* w = World::current();
    if (!w) {
        Debug::LogError("Destroy called with no running world");
        return;
    }
    w->RequestDestroy(obj, delaySeconds);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    // Without a world this does nothing, and unlike Destroy it logs nothing.
    if (World* w = World::current()) w->DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    // Takes a game object or a component of one; any other object is ignored.
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (!go) return;
    if (go->transform()->parent()) {
        // Logged before go is replaced, so the warning names the child rather than its root.
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping the root of '" +
                          go->name() + "'");
        go = go->transform()->root()->gameObject();
    }
    if (World* w = World::current()) w->MoveToPersistent(go);
}

}  // namespace engine
