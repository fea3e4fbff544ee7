// Copying objects: every registered setting of every component, links inside the copied tree
// pointing into the copy. Run-time state that is not a registered setting starts at its default.
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

std::unique_ptr<GameObject> CopyTree(const GameObject* src, CopyMap& map,
                                     std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto dst = GameObject::CreateDetached(src->name());
    dst->tag = src->tag;
    dst->setLayer(src->layer());
    dst->hideFlags = src->hideFlags;
    dst->SetActive(src->activeSelf());
    Transform* st = src->transform();
    Transform* dt = dst->transform();
    dt->setLocalPosition(st->localPosition());
    dt->setLocalRotation(st->localRotation());
    dt->setLocalScale(st->localScale());
    map[src] = dst.get();
    map[st] = dt;
    for (auto& c : src->components()) {
        if (c.get() == st) continue;
        const TypeInfo* type = c->typeInfo();
        std::unique_ptr<Component> copy = type ? TypeRegistry::Get().Create(*type) : nullptr;
        if (!copy) {
            Debug::LogError("Instantiate: component " + c->typeName() + " on '" + src->path() +
                            "' is not a registered type and is left out of the copy");
            continue;
        }
        if (auto* sb = dynamic_cast<const Behaviour*>(c.get()))
            static_cast<Behaviour*>(copy.get())->setEnabled(sb->enabled());
        map[c.get()] = copy.get();
        pairs.emplace_back(c.get(), copy.get());
        dst->AddComponentInstance(std::move(copy));
    }
    for (Transform* child : st->children()) {
        auto childCopy = CopyTree(child->gameObject(), map, pairs);
        childCopy->transform()->SetParent(dt, false);
        childCopy.release();  // owned through the tree until the world adopts it
    }
    return dst;
}

}  // namespace

namespace {
// The copy is a root of the active scene at the given world pose, placed before it wakes so
// that its Awake already sees where it stands.
GameObject* InstantiateAt(const GameObject* original, const Vector3& position, const Quaternion& rotation) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is null");
        return nullptr;
    }
    World* w = World::current();
    if (!w) {
        Debug::LogError("Instantiate with no running world");
        return nullptr;
    }
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = CopyTree(original, map, pairs);
    RemapFn remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    for (auto& [src, dst] : pairs)
        for (const TypeInfo* t = src->typeInfo(); t; t = t->base)
            for (auto& f : t->fields) f.copy(src, dst, remap);
    copy->setName(original->name() + "(Clone)");
    copy->transform()->setLocalPosition(position);
    copy->transform()->setLocalRotation(rotation);
    GameObject* raw = copy.get();
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(copy));
    w->Attach(std::move(roots), w->activeScene());
    return raw;
}
}  // namespace

GameObject* Object::Instantiate(const GameObject* original) {
    if (!original) return InstantiateAt(nullptr, {}, {});
    return InstantiateAt(original, original->transform()->position(), original->transform()->rotation());
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation) {
    return InstantiateAt(original, position, rotation);
}

}  // namespace engine
