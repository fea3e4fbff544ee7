// Objects becoming live and going away: attach and wake, enable and disable, activation,
// deferred and immediate destroys.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"
#include "engine/core/WorldSystem.h"

namespace engine {

using namespace worlddetail;
using Life = BehaviourLifecycle;

bool World::IsLive(const Behaviour* b) {
    // Once a destroy is due the object and its tree take no further callbacks; they go at the
    // end of the frame. The walk up the parents happens only in frames with such a destroy due.
    if (!Life::live(*b) || b->isDestroyPending()) return false;
    const World* w = b->gameObject() ? b->gameObject()->world_ : nullptr;
    if (!w || w->pendingTrees_ == 0) return true;
    for (const Transform* t = b->transform(); t; t = t->parent())
        if (t->gameObject()->isDestroyPending()) return false;
    return true;
}

void World::Adopt(std::unique_ptr<GameObject> obj, Scene* scene) {
    GameObject* go = obj.get();
    go->world_ = this;
    go->scene_ = scene ? scene : activeScene_.get();
    go->ownedIndex_ = owned_.size();
    owned_.push_back(std::move(obj));
    objectOrder_.push_back(go);
}

void World::Attach(std::vector<std::unique_ptr<GameObject>> roots, Scene* scene) {
    if (!scene) scene = activeScene_.get();
    std::vector<Ref<Behaviour>> wake;
    for (auto& root : roots) {
        GameObject* r = root.get();
        bool parentActive =
            r->transform()->parent() ? r->transform()->parent()->gameObject()->activeInHierarchy() : true;
        r->UpdateActiveInHierarchy(parentActive);
        // The tree's objects are owned by their root's unique_ptr chain only through the
        // loader's list; take each object over separately (children are separate objects).
        std::vector<GameObject*> tree;
        WalkTree(r, [&](GameObject* g) { tree.push_back(g); });
        root.release();
        for (GameObject* g : tree) {
            Adopt(std::unique_ptr<GameObject>(g), scene);
            for (auto& c : g->components_) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    Life::SetSequence(*b, nextSequence_++);
                    ListBehaviour(b);
                    if (g->activeInHierarchy_) wake.emplace_back(b);
                }
            }
        }
    }
    std::stable_sort(wake.begin(), wake.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        return ExecBefore(a.get(), b.get());
    });
    Wake(wake);
}

void World::Wake(const std::vector<Ref<Behaviour>>& wake) {
    // Per component: Awake once, then OnEnable, so an Awake that switches objects off or
    // destroys components is seen by those that follow.
    for (auto& ref : wake) {
        Behaviour* b = ref.get();
        if (!b || !b->gameObject()->activeInHierarchy_) continue;
        if (Life::MarkAwoken(*b)) Guard(b, "Awake", [&] { b->Awake(); });
        if (ref.get() && b->enabled() && b->gameObject()->activeInHierarchy_ && !b->isDestroyPending())
            Enable(b);
    }
}

void World::ListBehaviour(Behaviour* b) {
    if (Life::list(*b) != ListSlot::None) return;
    Life::SetList(*b, ListSlot::Pending, pendingList_.size());
    pendingList_.push_back(b);
}

void World::UnlistBehaviour(Behaviour* b) {
    const ListSlot slot = Life::list(*b);
    if (slot == ListSlot::None) return;
    const std::size_t index = Life::listIndex(*b);
    Life::SetList(*b, ListSlot::None, 0);
    auto& list = slot == ListSlot::Pending ? pendingList_ : behaviours_;
    if (index < list.size() && list[index] == b) {
        list[index] = nullptr;
        dirty_ = true;
    }
}

void World::QueueStart(Behaviour* b) {
    if (b->hasStarted() || !Life::MarkStartQueued(*b)) return;
    pendingStarts_.push_back(b);
}

void World::Enable(Behaviour* b) {
    if (!Life::MarkLive(*b)) return;
    Guard(b, "OnEnable", [&] { b->OnEnable(); });
    if (Life::live(*b)) QueueStart(b);
}

void World::Disable(Behaviour* b) {
    if (!Life::MarkAsleep(*b)) return;
    Guard(b, "OnDisable", [&] { b->OnDisable(); });
}

void World::StopOwnedWork(const Behaviour* b) {
    routines_.StopAllOf(b);
    routines_.CancelInvokes(b, nullptr);
}

void World::OnComponentAdded(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    Life::SetSequence(*b, nextSequence_++);
    ListBehaviour(b);
    GameObject* go = b->gameObject();
    if (!go->activeInHierarchy_) return;
    Ref<Behaviour> ref(b);
    if (Life::MarkAwoken(*b)) Guard(b, "Awake", [&] { b->Awake(); });
    if (ref.get() && b->enabled() && go->activeInHierarchy_ && !b->isDestroyPending()) Enable(b);
}

void World::OnActivated(GameObject* root) {
    std::vector<Ref<Behaviour>> wake;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeInHierarchy_) continue;
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) wake.emplace_back(b);
        auto& kids = g->transform()->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    Wake(wake);
}

void World::OnDeactivated(GameObject* root) {
    std::vector<Ref<Behaviour>> sleepers;
    WalkTree(root, [&](GameObject* g) {
        if (!g->activeInHierarchy_) return;
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) sleepers.emplace_back(b);
    });
    for (auto& ref : sleepers) {
        if (Behaviour* b = ref.get()) {
            // Disable first: a routine started by OnDisable must not outlive the object.
            Disable(b);
            routines_.StopAllOf(b);
        }
    }
}

void World::OnBehaviourEnabledChanged(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!go->activeInHierarchy_ || !Life::awoken(*b)) return;
    if (b->enabled()) Enable(b);
    else Disable(b);
}

void World::RequestDestroy(Object* obj, float delay) {
    if (obj->destroyRequested_) return;  // the first request wins
    if (auto* t = dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its object '" +
                        t->gameObject()->name() + "'");
        return;
    }
    obj->destroyRequested_ = true;
    double at = clocks_.time + (delay > 0 ? delay : 0);
    if (!(delay > 0)) {
        obj->destroyPending_ = true;
        if (dynamic_cast<GameObject*>(obj)) ++pendingTrees_;
    }
    destroyRequests_.push_back(DestroyRequest{Ref<Object>(obj), at});
}

void World::RunDeferredDestroys() {
    if (destroyRequests_.empty()) return;
    const double now = clocks_.time;
    // Destroy callbacks may request more destroys: those wait for the next frame.
    auto requests = std::move(destroyRequests_);
    destroyRequests_.clear();
    pendingTrees_ = 0;  // every due destroy goes now; those requested meanwhile count again
    for (auto& r : requests) {
        Object* o = r.target.get();
        if (!o) continue;
        if (r.at > now + kClockSlack) {
            destroyRequests_.push_back(r);
            continue;
        }
        o->destroyPending_ = true;
        DestroyNow(o);
    }
}

void World::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->world_ != this) {
            Debug::LogError("DestroyImmediate of an object that is not live in this world ('" + go->name() +
                            "')");
            return;
        }
        DestroyTree(go, true);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying a Transform is not allowed");
            return;
        }
        DestroyComponent(c, true);
    }
}

void World::DestroyComponent(Component* c, bool callbacks) {
    GameObject* go = c->gameObject();
    Ref<Component> ref(c);
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (callbacks) Disable(b);
        StopOwnedWork(b);
        if (callbacks && ref.get() && Life::MarkDestroyed(*b)) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        if (!ref.get()) return;
        // OnDestroy may have started routines or invokes of its own: they go with it.
        StopOwnedWork(b);
        UnlistBehaviour(b);
    }
    for (auto* s : systems_) s->OnComponentDestroyed(c);
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyTree(GameObject* root, bool callbacks) {
    std::vector<Ref<GameObject>> tree;
    WalkTree(root, [&](GameObject* g) { tree.emplace_back(g); });
    for (auto& r : tree)
        if (GameObject* g = r.get()) g->destroyPending_ = true;
    if (callbacks) {
        // All disables first, then all destroys, as when a scene goes away.
        for (auto& r : tree) {
            GameObject* g = r.get();
            if (!g) continue;
            for (std::size_t i = 0; i < g->components_.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) {
                    Disable(b);
                    routines_.StopAllOf(b);
                }
        }
        for (auto& r : tree) {
            GameObject* g = r.get();
            if (!g) continue;
            for (std::size_t i = 0; i < g->components_.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get()); b && Life::MarkDestroyed(*b))
                    Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    // Remove deepest first so that no transform is left with a dead parent. Routines and
    // invokes that OnDestroy started stop here with their owners.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = it->get();
        if (!g) continue;
        for (auto& c : g->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                StopOwnedWork(b);
                UnlistBehaviour(b);
                Life::MarkAsleep(*b);
            }
            for (auto* s : systems_) s->OnComponentDestroyed(c.get());
        }
        g->transform()->Unlink();
        for (Transform* child : std::vector(g->transform()->children_)) child->Unlink();
        std::size_t idx = g->ownedIndex_;
        objectOrder_[idx] = nullptr;
        dirty_ = true;
        owned_[idx].reset();
    }
}

void World::MoveToPersistent(GameObject* root) {
    WalkTree(root, [&](GameObject* g) { g->scene_ = persistentScene_.get(); });
}

}  // namespace engine
