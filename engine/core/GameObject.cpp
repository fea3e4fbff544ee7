/*
 * Builds scene objects, switches them on and off, passes named messages to their components and
 * looks them up by name, path or tag. An object with no world only keeps its own data and flags,
 * while one with a world also reports activation changes and new components to it. Activity is
 * cached per object as its own flag combined with its parent's cached state, so changes must be
 * pushed down the tree; messages and the static lookups then read that cache.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

// The Transform goes in as the first component and transform_ is a plain pointer to it, so it must
// stay in components_ as long as the object lives.
GameObject::GameObject(std::string name, DetachedTag) {
    name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), DetachedTag{}));
}

GameObject::GameObject(std::string name) : GameObject(std::move(name), DetachedTag{}) {
    // The running world takes ownership of this very pointer, so the object must be created with
    // new, not on the stack. Without a world the caller still owns it.
    if (World* w = World::current()) {
        w->Adopt(std::unique_ptr<GameObject>(this), nullptr);
    } else {
        Debug::LogError("GameObject '" + name_ + "' created with no running world; it stays detached");
    }
}

GameObject::~GameObject() {
    // A detached tree (scene-file objects, templates) is owned by its root; live objects are
    // owned by the world one by one.
    if (!world_) {
        // Iterates over a copy of the child list, so the loop does not depend on that list staying
        // unchanged while children are deleted.
        for (Transform* child : std::vector(transform_->children())) delete child->gameObject();
    }
    while (!components_.empty()) components_.pop_back();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31");
        layer = layer < 0 ? 0 : 31;
    }
    layer_ = layer;
}

// Setting the own flag has no further effect while an ancestor is inactive: under an inactive
// parent, SetActive(true) stores activeSelf_ = true, but was and now are both false, so it returns
// without callbacks.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    bool was = activeInHierarchy_;
    bool now = value && parentActive;
    if (was == now) return;
    // Outside a world only the flags change and no callbacks run, which lets CopyTree set the
    // state of a copy before it is attached.
    if (!world_) {
        UpdateActiveInHierarchy(parentActive);
        return;
    }
    if (now) {
        // The flags of the whole subtree are set first, so OnActivated already finds it active.
        UpdateActiveInHierarchy(parentActive);
        if (Trace::Enabled()) Trace::Emit("object_activated", {{"path", path()}});
        world_->OnActivated(this);
    } else {
        // Disable callbacks see the object still active, as they would in the middle of a frame.
        world_->OnDeactivated(this);
        UpdateActiveInHierarchy(parentActive);
        if (Trace::Enabled()) Trace::Emit("object_deactivated", {{"path", path()}});
    }
}

// A child whose own flag is off stays inactive whatever is passed down, and so does everything
// below it.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (Transform* child : transform_->children())
        child->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Walks upwards and prepends each name: for C under B under A the string grows from "C" to "B/C"
// to "A/B/C".
std::string GameObject::path() const {
    std::string p = name_;
    for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // A component that arrives without type info is looked up by its dynamic type. An unregistered
    // type is still added, but its typeInfo_ stays null and SendMessage passes it over.
    if (!c->typeInfo_) {
        if (const TypeInfo* info = TypeRegistry::Get().Find(typeid(*c)))
            TypeRegistry::Prepare(c, info, info->callbackMask, info->executionOrder);
    }
    components_.push_back(std::move(component));
    // Comes last, when the component already has its owner, any type info found and its place in
    // the list.
    if (world_) world_->OnComponentAdded(c);
    return c;
}

void GameObject::SendMessage(const std::string& method, const MessageArg& arg, bool receiverRequired) {
    bool found = false;
    if (activeInHierarchy_) {
        // Receivers may add components: walk a snapshot.
        std::vector<Ref<Component>> receivers;
        for (auto& c : components_) receivers.emplace_back(c.get());
        for (auto& ref : receivers) {
            // An earlier receiver may have destroyed this one, so the reference is checked again
            // just before the call.
            Component* c = ref.get();
            if (!c || !c->typeInfo()) continue;
            const OperationInfo* op = c->typeInfo()->FindOperation(method);
            if (!op) continue;
            found = true;
            World::Guard(c, method.c_str(), [&] { op->call(c, arg); });
        }
    }
    // An inactive object also ends up here with found still false, so it logs the error when a
    // receiver is required.
    if (!found && receiverRequired)
        Debug::LogError("SendMessage " + method + " has no receiver! (object '" + path() + "')");
}

// Collects the subtree first, parents before children, then sends to each object that still exists
// and is active at its turn.
void GameObject::BroadcastMessage(const std::string& method, const MessageArg& arg, bool receiverRequired) {
    std::vector<Ref<GameObject>> all;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.emplace_back(g);
        auto& kids = g->transform()->children();
        // Children are pushed in reverse because the stack pops the last one first: for children A
        // and B, B is pushed before A, and A is visited first.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    bool any = false;
    for (auto& r : all) {
        GameObject* g = r.get();
        if (!g || !g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (c->typeInfo() && c->typeInfo()->FindOperation(method)) any = true;
        // Passes false so that objects without a receiver stay quiet; one error for the whole tree
        // is logged below.
        g->SendMessage(method, arg, false);
    }
    if (!any && receiverRequired)
        Debug::LogError("BroadcastMessage " + method + " has no receiver! (object '" + path() + "')");
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    World* w = World::current();
    if (!w) return nullptr;
    auto slash = nameOrPath.find('/');
    for (GameObject* go : w->objects()) {
        if (!go || !go->activeInHierarchy_) continue;
        if (slash == std::string::npos) {
            if (go->name_ == nameOrPath) return go;
        } else if (!go->transform_->parent()) {
            // For "A/B/C" the head "A" must name a root and "B/C" is looked up from its transform.
            // If that fails, the search goes on to other roots with the same name.
            std::string head = nameOrPath.substr(0, slash);
            if (go->name_ != head) continue;
            Transform* t = go->transform_->Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    World* w = World::current();
    if (!w) return nullptr;
    for (GameObject* go : w->objects())
        if (go && go->activeInHierarchy_ && go->tag == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    World* w = World::current();
    if (!w) return out;
    for (GameObject* go : w->objects())
        if (go && go->activeInHierarchy_ && go->tag == tag) out.push_back(go);
    return out;
}

}  // namespace engine
