#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WorldSystem.h"

namespace engine {
namespace {
World* g_current = nullptr;

// Clock targets are sums of float steps: compare with a little slack so that 5 x 0.02 s
// reaches a 0.1 s wait in the fifth frame, not the sixth.
constexpr double kClockSlack = 1e-5;

// Objects whose destroy is due this frame (their trees stop taking callbacks).
int g_pendingTrees = 0;

bool ExecBefore(const Behaviour* a, const Behaviour* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return false;
}

// Depth-first, parent before children, components in order.
template <class F>
void WalkTree(GameObject* root, const F& fn) {
    fn(root);
    for (Transform* c : root->transform()->children()) WalkTree(c->gameObject(), fn);
}
}  // namespace

struct World::RoutineEntry {
    std::uint64_t id = 0;
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    int suspendFrame = 0;
    bool suspendedAtEnd = false;
    bool running = false;
    bool killed = false;
    bool done = false;
};

struct World::InvokeEntry {
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw = nullptr;
    std::string method;
    double at = 0;
    float interval = 0;
    bool repeat = false;
    bool cancelled = false;
};

World::World() {
    g_current = this;
    g_pendingTrees = 0;
    TimeStateRef() = TimeState{};
    Log::SetMainThread();
    activeScene_ = std::make_unique<Scene>("Untitled", -1);
    activeScene_->loaded_ = true;
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistentScene_->loaded_ = true;
}

World::~World() {
    Clear();
    // Routines of objects that never lived in a list (none expected) go with the world.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    // Systems leave before the services they may use; the world stays current meanwhile so that
    // their teardown reaches this world's services, not a fresh set.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->OnDetached(*this);
    systems_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();
    DestroyServices();
    if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }

namespace detail {
std::size_t NextServiceId() {
    static std::atomic<std::size_t> next{0};  // a type's id, fixed for the process: not world state
    return next++;
}
}  // namespace detail

World::ServiceHolder* World::MakeService(std::size_t id, std::unique_ptr<ServiceHolder> box) {
    if (id >= services_.size()) services_.resize(id + 1);
    services_[id] = std::move(box);
    serviceOrder_.push_back(id);
    return services_[id].get();
}

void World::DestroyServices() {
    // A service's destructor may reach another service made before it: reverse creation order.
    while (!serviceOrder_.empty()) {
        const std::size_t id = serviceOrder_.back();
        serviceOrder_.pop_back();
        services_[id].reset();
    }
    services_.clear();
}

void World::AddSystem(WorldSystem* system) {
    ENGINE_ASSERT(system != nullptr, "AddSystem(null)");
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    systems_.push_back(system);
    system->OnAttached(*this);
}

void World::RemoveSystem(WorldSystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it == systems_.end()) return;
    systems_.erase(it);
    system->OnDetached(*this);
    std::erase_if(ownedSystems_, [system](const std::unique_ptr<WorldSystem>& s) { return s.get() == system; });
}

void World::AdvanceRealTime(double seconds) {
    if (seconds > 0) TimeStateRef().realtime += seconds;
}

void World::LogFault(const Component* c, const char* callback, std::exception_ptr error) {
    std::string where = c ? c->typeName() + "." + callback + "()" : std::string(callback);
    if (c && c->gameObject()) where += " on '" + c->gameObject()->path() + "'";
    where += "\n";  // a stack trace is lines, each ending in a line feed
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogException(std::string(typeid(e).name()) == typeid(MissingReferenceException).name()
                                ? std::string("MissingReferenceException: ") + e.what()
                                : std::string(e.what()),
                            where);
    } catch (...) {
        Debug::LogException("unknown exception", where);
    }
}

bool World::IsLive(const Behaviour* b) {
    // Once a destroy is due the object and its tree take no further callbacks; they go at the
    // end of the frame. The walk up the parents happens only in frames with such a destroy due.
    if (!b->live_ || b->isDestroyPending()) return false;
    if (g_pendingTrees == 0) return true;
    for (const Transform* t = b->transform(); t; t = t->parent())
        if (t->gameObject()->isDestroyPending()) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The frame.

void World::Step(float frameSeconds) {
    if (!(frameSeconds >= 0)) frameSeconds = 0;
    TimeState& ts = TimeStateRef();
    ts.frameCount++;
    ts.realtime += frameSeconds;
    ts.unscaledTime += frameSeconds;
    ts.unscaledDeltaTime = frameSeconds;
    const double dt = static_cast<double>(std::min(frameSeconds, ts.maximumDeltaTime)) * ts.timeScale;
    ts.deltaTime = static_cast<float>(dt);  // this frame's value from its first phase on

    Log::DeliverQueued();
    MergePending();
    for (auto* s : std::vector(systems_)) s->OnFrameStart();
    RunPendingStarts();

    // Physics steps catch the fixed clock up with the game clock.
    const double target = ts.time + dt;
    const double fixed = ts.fixedDeltaTime;
    while (fixedClock_ + fixed <= target + 1e-9) {
        fixedClock_ += fixed;
        ts.fixedTime = fixedClock_;
        RunFixedStep(ts.fixedDeltaTime);
    }
    ts.time = target;

    RunPhase(kCbUpdate, &Behaviour::Update, "Update");
    inRoutinePhase_ = true;
    ResumeRoutines(false);
    RunInvokes();
    inRoutinePhase_ = false;
    RunPhase(kCbLateUpdate, &Behaviour::LateUpdate, "LateUpdate");
    for (auto* s : std::vector(systems_)) s->OnRender();
    for (auto* s : std::vector(systems_)) s->OnGui();
    if (!guiBySystem_) RunGuiPass();
    inEndOfFramePhase_ = true;
    ResumeRoutines(true);
    inEndOfFramePhase_ = false;
    RunDeferredDestroys();
    if (pendingSceneChange_) {
        auto change = std::move(pendingSceneChange_);
        pendingSceneChange_ = nullptr;
        change();
    }
    for (auto* s : std::vector(systems_)) s->OnFrameEnd();
    Compact();
}

void World::RunGuiPass() { RunPhase(kCbOnGUI, &Behaviour::OnGUI, "OnGUI"); }

void World::RunFixedStep(float dt) {
    TimeState& ts = TimeStateRef();
    ts.inFixedStep = true;
    RunPhase(kCbFixedUpdate, &Behaviour::FixedUpdate, "FixedUpdate");
    for (auto* s : std::vector(systems_)) s->OnFixedStep(dt);
    ts.inFixedStep = false;
}

void World::RunPhase(std::uint32_t bit, void (Behaviour::*fn)(), const char* name) {
    ++walking_;
    // Entries appended during the walk wait for the next frame; removed ones become null.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !(b->callbackMask_ & bit) || !b->started_ || !IsLive(b)) continue;
        Guard(b, name, [&] { (b->*fn)(); });
    }
    --walking_;
}

void World::MergePending() {
    if (pendingList_.empty()) return;
    auto byOrder = [](const Behaviour* a, const Behaviour* b) {
        if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
        return a->sequence_ < b->sequence_;
    };
    std::erase(pendingList_, nullptr);
    std::erase(behaviours_, nullptr);
    std::sort(pendingList_.begin(), pendingList_.end(), byOrder);
    std::vector<Behaviour*> merged;
    merged.reserve(behaviours_.size() + pendingList_.size());
    std::merge(behaviours_.begin(), behaviours_.end(), pendingList_.begin(), pendingList_.end(),
               std::back_inserter(merged), byOrder);
    behaviours_ = std::move(merged);
    pendingList_.clear();
    ReindexBehaviours();
}

void World::ReindexBehaviours() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        behaviours_[i]->listIndex_ = i;
        behaviours_[i]->inPending_ = false;
    }
}

void World::RunPendingStarts() {
    // Starts may enable further components; they start in this same pass.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Behaviour>> batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
            return a.get() && b.get() && ExecBefore(a.get(), b.get());
        });
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || !IsLive(b)) continue;
            b->started_ = true;
            Guard(b, "Start", [&] { b->Start(); });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Objects becoming live and going away.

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
        bool parentActive = r->transform()->parent() ? r->transform()->parent()->gameObject()->activeInHierarchy() : true;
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
                    b->sequence_ = nextSequence_++;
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
        if (!b->awoken_) {
            b->awoken_ = true;
            Guard(b, "Awake", [&] { b->Awake(); });
        }
        if (ref.get() && b->enabled_ && b->gameObject()->activeInHierarchy_ && !b->isDestroyPending()) Enable(b);
    }
}

void World::ListBehaviour(Behaviour* b) {
    if (b->listed_) return;
    b->listed_ = true;
    b->inPending_ = true;
    b->listIndex_ = pendingList_.size();
    pendingList_.push_back(b);
}

void World::UnlistBehaviour(Behaviour* b) {
    if (!b->listed_) return;
    b->listed_ = false;
    auto& list = b->inPending_ ? pendingList_ : behaviours_;
    if (b->listIndex_ < list.size() && list[b->listIndex_] == b) {
        list[b->listIndex_] = nullptr;
        dirty_ = true;
    }
}

void World::QueueStart(Behaviour* b) {
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    pendingStarts_.push_back(b);
}

void World::Enable(Behaviour* b) {
    if (b->live_) return;
    b->live_ = true;
    Guard(b, "OnEnable", [&] { b->OnEnable(); });
    if (b->live_) QueueStart(b);
}

void World::Disable(Behaviour* b) {
    if (!b->live_) return;
    b->live_ = false;
    Guard(b, "OnDisable", [&] { b->OnDisable(); });
}

void World::OnComponentAdded(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    b->sequence_ = nextSequence_++;
    ListBehaviour(b);
    GameObject* go = b->gameObject();
    if (!go->activeInHierarchy_) return;
    Ref<Behaviour> ref(b);
    b->awoken_ = true;
    Guard(b, "Awake", [&] { b->Awake(); });
    if (ref.get() && b->enabled_ && go->activeInHierarchy_ && !b->isDestroyPending()) Enable(b);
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
            StopRoutinesOf(b);
        }
    }
}

void World::OnBehaviourEnabledChanged(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!go->activeInHierarchy_ || !b->awoken_) return;
    if (b->enabled_) Enable(b);
    else Disable(b);
}

void World::RequestDestroy(Object* obj, float delay) {
    if (obj->destroyRequested_) return;  // the first request wins
    if (auto* t = dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its object '" + t->gameObject()->name() + "'");
        return;
    }
    obj->destroyRequested_ = true;
    double at = TimeStateRef().time + (delay > 0 ? delay : 0);
    if (!(delay > 0)) {
        obj->destroyPending_ = true;
        if (dynamic_cast<GameObject*>(obj)) ++g_pendingTrees;
    }
    destroyRequests_.push_back(DestroyRequest{Ref<Object>(obj), at});
}

void World::RunDeferredDestroys() {
    if (destroyRequests_.empty()) return;
    const double now = TimeStateRef().time;
    // Destroy callbacks may request more destroys: those wait for the next frame.
    auto requests = std::move(destroyRequests_);
    destroyRequests_.clear();
    g_pendingTrees = 0;  // every due destroy goes now; those requested meanwhile count again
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
            Debug::LogError("DestroyImmediate of an object that is not live in this world ('" + go->name() + "')");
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
        StopRoutinesOf(b);
        CancelInvokes(b, nullptr);
        if (callbacks) {
            if (b->awoken_ && ref.get()) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
        if (!ref.get()) return;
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
                    StopRoutinesOf(b);
                }
        }
        for (auto& r : tree) {
            GameObject* g = r.get();
            if (!g) continue;
            for (std::size_t i = 0; i < g->components_.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get()); b && b->awoken_) {
                    b->awoken_ = false;
                    Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
                }
        }
    }
    // Remove deepest first so that no transform is left with a dead parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = it->get();
        if (!g) continue;
        for (auto& c : g->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                StopRoutinesOf(b);
                CancelInvokes(b, nullptr);
                UnlistBehaviour(b);
                b->live_ = false;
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

// ---------------------------------------------------------------------------------------------
// Scenes.

void World::RequestSceneChange(std::function<void()> action) { pendingSceneChange_ = std::move(action); }

void World::UnloadScene(Scene* scene) {
    for (auto* s : std::vector(systems_)) s->OnSceneChanging();
    // Callbacks of the going scene may make objects in it: repeat until it is empty.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<GameObject*> roots;
        for (GameObject* go : objectOrder_)
            if (go && go->scene_ == scene && !go->transform()->parent()) roots.push_back(go);
        if (roots.empty()) break;
        std::vector<Ref<GameObject>> rootRefs(roots.begin(), roots.end());
        std::vector<Ref<Behaviour>> all;
        for (GameObject* r : roots)
            WalkTree(r, [&](GameObject* g) {
                g->destroyPending_ = true;
                for (auto& c : g->components_)
                    if (auto* b = dynamic_cast<Behaviour*>(c.get())) all.emplace_back(b);
            });
        for (auto& ref : all)
            if (Behaviour* b = ref.get()) {
                Disable(b);
                StopRoutinesOf(b);
            }
        for (auto& ref : all)
            if (Behaviour* b = ref.get(); b && b->awoken_) {
                b->awoken_ = false;
                Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
            }
        for (auto& r : rootRefs)
            if (GameObject* g = r.get()) DestroyTree(g, false);
    }
    std::erase_if(destroyRequests_, [](const DestroyRequest& r) { return !r.target.get(); });
}

void World::ReplaceActiveScene(std::unique_ptr<Scene> scene, std::vector<std::unique_ptr<GameObject>> roots) {
    UnloadScene(activeScene_.get());
    Compact();
    activeScene_ = std::move(scene);
    activeScene_->loaded_ = true;
    static int nextHandle = 1;
    activeScene_->handle_ = nextHandle++;
    TimeState& ts = TimeStateRef();
    ts.levelLoadTime = ts.time;
    Attach(std::move(roots), activeScene_.get());
    if (Trace::Enabled())
        Trace::Emit("scene_loaded", {{"scene", activeScene_->name()}, {"buildIndex", activeScene_->buildIndex()}});
}

void World::Clear() {
    clearing_ = true;
    for (auto* s : std::vector(systems_)) s->OnSceneChanging();
    for (int pass = 0; pass < 8; ++pass) {
        UnloadScene(activeScene_.get());
        UnloadScene(persistentScene_.get());
        Compact();
        bool any = false;
        for (auto& o : owned_)
            if (o) any = true;
        if (!any) break;
        // Objects whose scene pointer went stale (made during teardown) go too.
        for (auto& o : owned_)
            if (o && !o->transform()->parent()) DestroyTree(o.get(), false);
        Compact();
    }
    pendingList_.clear();
    behaviours_.clear();
    pendingStarts_.clear();
    destroyRequests_.clear();
    g_pendingTrees = 0;
    invokes_.clear();
    clearing_ = false;
}

void World::Compact() {
    // A scene replaced from inside a phase (a callback loading a scene at once) must not pull
    // lists from under the loop that walks them: compaction then waits for the frame's end.
    if (walking_ > 0 || inRoutinePhase_ || inEndOfFramePhase_) return;
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->done; });
    std::erase_if(invokes_, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
    if (!dirty_) return;
    dirty_ = false;
    std::erase(behaviours_, nullptr);
    ReindexBehaviours();
    std::size_t w = 0;
    for (std::size_t r = 0; r < owned_.size(); ++r) {
        if (!owned_[r]) continue;
        if (w != r) {
            owned_[w] = std::move(owned_[r]);
            objectOrder_[w] = objectOrder_[r];
        }
        owned_[w]->ownedIndex_ = w;
        ++w;
    }
    owned_.resize(w);
    objectOrder_.resize(w);
}

// ---------------------------------------------------------------------------------------------
// Routines and invokes.

RoutineHandle World::StartRoutine(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->handle = h;
    entry->owner = owner;
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    Resume(*raw);
    return raw->done ? RoutineHandle{} : RoutineHandle{raw->id};
}

void World::Resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& p = e.handle.promise();
    if (p.error) {
        LogFault(e.owner && !e.killed ? e.owner : nullptr, "routine", p.error);
        e.done = true;
    } else if (e.handle.done() || e.killed) {
        e.done = true;
    } else {
        e.suspendFrame = TimeStateRef().frameCount;
        e.suspendedAtEnd = inEndOfFramePhase_;
    }
    if (e.done) {
        e.handle.destroy();
        e.handle = {};
    }
}

void World::ResumeRoutines(bool endOfFrame) {
    const TimeState& ts = TimeStateRef();
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->done || e->running) continue;
        const WaitState& w = e->handle.promise().wait;
        bool due = false;
        if (endOfFrame) {
            due = w.kind == WaitKind::EndOfFrame && !(e->suspendFrame == ts.frameCount && e->suspendedAtEnd);
        } else if (w.kind != WaitKind::EndOfFrame && e->suspendFrame < ts.frameCount) {
            switch (w.kind) {
                case WaitKind::None:
                case WaitKind::NextFrame: due = true; break;
                case WaitKind::GameSeconds: due = ts.time + kClockSlack >= w.until; break;
                case WaitKind::RealSeconds: due = ts.realtime + kClockSlack >= w.until; break;
                case WaitKind::Until:
                case WaitKind::While: {
                    bool holds = false;
                    bool failed = false;
                    try {
                        holds = w.predicate ? w.predicate() : true;
                    } catch (...) {
                        LogFault(e->owner, "routine wait condition", std::current_exception());
                        failed = true;
                    }
                    if (failed) {
                        Kill(*e);
                        continue;
                    }
                    due = w.kind == WaitKind::Until ? holds : !holds;
                    break;
                }
                case WaitKind::Routine: due = !IsRoutineRunning(w.routine); break;
                case WaitKind::EndOfFrame: break;
            }
        }
        if (due) Resume(*e);
    }
}

void World::Kill(RoutineEntry& e) {
    // A routine cannot be torn down while it runs: it ends at its next wait.
    if (e.running) {
        e.killed = true;
        return;
    }
    e.handle.destroy();
    e.handle = {};
    e.done = true;
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& e : routines_) {
        if (e->id != handle.id || e->done) continue;
        Kill(*e);
    }
}

void World::StopRoutinesOf(const Behaviour* owner) {
    for (auto& e : routines_) {
        if (e->owner != owner || e->done) continue;
        Kill(*e);
    }
}

bool World::IsRoutineRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (auto& e : routines_)
        if (e->id == handle.id) return !e->done && !e->killed;
    return false;
}

void World::AddInvoke(Behaviour* owner, const std::string& method, float first, float interval, bool repeat) {
    if (repeat && !(interval > 0)) {
        Debug::LogError("InvokeRepeating of '" + method + "' needs an interval above 0");
        return;
    }
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner;
    e->ownerRaw = owner;
    e->method = method;
    e->at = TimeStateRef().time + std::max(0.0f, first);
    e->interval = interval;
    e->repeat = repeat;
    invokes_.push_back(std::move(e));
}

void World::RunInvokes() {
    const double now = TimeStateRef().time;
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->cancelled || e->at > now + kClockSlack) continue;
        Behaviour* b = e->owner.get();
        if (!b) {
            e->cancelled = true;
            continue;
        }
        const OperationInfo* op = b->typeInfo() ? b->typeInfo()->FindOperation(e->method) : nullptr;
        if (!op || op->arg != ArgKind::None) {
            Debug::LogError("Trying to Invoke method: " + b->typeName() + "." + e->method + " couldn't be called.");
            e->cancelled = true;
            continue;
        }
        if (e->repeat) e->at += e->interval;
        else e->cancelled = true;
        Guard(b, e->method.c_str(), [&] { op->call(b, MessageArg{}); });
    }
}

void World::CancelInvokes(const Behaviour* owner, const std::string* method) {
    for (auto& e : invokes_)
        if (e->ownerRaw == owner && (!method || e->method == *method)) e->cancelled = true;
}

bool World::IsInvoking(const Behaviour* owner, const std::string& method) const {
    for (auto& e : invokes_)
        if (!e->cancelled && e->ownerRaw == owner && e->method == method && e->owner.get()) return true;
    return false;
}

}  // namespace engine
