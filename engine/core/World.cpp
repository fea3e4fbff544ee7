// The world's frame spine: construction and teardown, systems and services, Step and its phases,
// and the scene swap. Objects becoming live and going away are in WorldLifecycle.cpp; routines
// and invokes in RoutineScheduler.cpp.
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/WorldInternal.h"
#include "engine/core/WorldSystem.h"

namespace engine {

using namespace worlddetail;

namespace {
// Set by the constructor and cleared by the destructor, so the world built last is the current
// one.
World* g_current = nullptr;
}  // namespace

World::World() {
    g_current = this;
    Log::SetMainThread();
    // Both scene records exist from here on, because Adopt falls back to activeScene_ when it is
    // given no scene. Neither gets a handle here; numbering starts at 1 with the first
    // ReplaceActiveScene.
    activeScene_ = std::make_unique<Scene>("Untitled", -1);
    activeScene_->loaded_ = true;
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistentScene_->loaded_ = true;
}

World::~World() {
    // Objects go while the systems are still attached, since DestroyTree reports each component it
    // removes to every system through OnComponentDestroyed.
    Clear();
    // Systems leave before the services they may use; the world stays current meanwhile so that
    // their teardown reaches this world's services, not a fresh set.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->OnDetached(*this);
    systems_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();
    DestroyServices();
    // A world constructed after this one has taken over the pointer, and it must stay current.
    if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }

namespace detail {
std::size_t NextServiceId() {
    // Ids count up from 0 without gaps, so they serve directly as indices into services_.
    static std::atomic<std::size_t> next{0};  // a type's id, fixed for the process: not world state
    return next++;
}
}  // namespace detail

// The box, and the T inside it, is fully built before this call. A service whose constructor asks
// for another one is therefore recorded after it and destroyed before it. With id 5 and a table of
// two, the table grows to six and slots 2 to 4 stay null, meaning not made.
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
        // The id leaves the list before the destructor runs: a service made by that destructor is
        // appended behind it, and the loop then takes that one down too.
        serviceOrder_.pop_back();
        services_[id].reset();
    }
    services_.clear();
}

void World::AddSystem(WorldSystem* system) {
    ENGINE_ASSERT(system != nullptr, "AddSystem(null)");
    // A system added twice stays listed once and hears OnAttached once.
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    systems_.push_back(system);
    system->OnAttached(*this);
}

void World::RemoveSystem(WorldSystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it == systems_.end()) return;
    systems_.erase(it);
    system->OnDetached(*this);
    // Ownership is released last, so an owned system is still alive in OnDetached. For a system
    // the caller owns, nothing matches here.
    std::erase_if(ownedSystems_,
                  [system](const std::unique_ptr<WorldSystem>& s) { return s.get() == system; });
}

void World::AdvanceRealTime(double seconds) {
    // Only the real-time clock moves; game time and the unscaled clock advance in Step alone.
    // Zero, negative and NaN input is ignored.
    if (seconds > 0) clocks_.realtime += seconds;
}

void World::LogFault(const Component* c, const char* callback, std::exception_ptr error) {
    LogCallbackFault(c, callback, std::move(error));
}

// ---------------------------------------------------------------------------------------------
// The frame.

void World::Step(float frameSeconds) {
    // The negated test also catches NaN, which a plain "less than zero" would let through into
    // every clock.
    if (!(frameSeconds >= 0)) frameSeconds = 0;
    TimeState& ts = clocks_;
    ts.frameCount++;
    ts.realtime += frameSeconds;
    ts.unscaledTime += frameSeconds;
    ts.unscaledDeltaTime = frameSeconds;
    // Only game time is capped and scaled. With a maximum of 0.1 and a scale of 2, a 0.5 s frame
    // adds 0.2 s of game time but 0.5 s to realtime and unscaledTime.
    const double dt = static_cast<double>(std::min(frameSeconds, ts.maximumDeltaTime)) * ts.timeScale;
    ts.deltaTime = static_cast<float>(dt);  // this frame's value from its first phase on

    Log::DeliverQueued();
    // Phases walk only merged behaviours, so this precedes them. One attached later in the frame,
    // even from a Start, may get its own Start this frame but joins the phases after the next
    // merge.
    MergePending();
    // The loop walks a copy because a hook may add a system, which would invalidate iterators into
    // systems_. The newcomer is called from the next such loop on.
    for (auto* s : std::vector(systems_)) s->OnFrameStart();
    RunPendingStarts();

    // Physics steps catch the fixed clock up with the game clock.
    const double target = ts.time + dt;
    const double fixed = ts.fixedDeltaTime;
    // The remainder carries over. With a 0.02 step and 0.05 s frames, the first frame runs 2 steps
    // (to 0.04) and the second runs 3 (to 0.10). The small tolerance keeps rounding from pushing a
    // step that lands on the target into the next frame.
    while (fixedClock_ + fixed <= target + 1e-9) {
        fixedClock_ += fixed;
        ts.fixedTime = fixedClock_;
        RunFixedStep(ts.fixedDeltaTime);
    }
    // Until this line ts.time holds the previous frame's value, so Start and FixedUpdate see the
    // old time next to the new deltaTime.
    ts.time = target;

    RunPhase(kCbUpdate, &Behaviour::Update, "Update");
    routines_.ResumeFramePhase();
    routines_.RunInvokes();
    RunPhase(kCbLateUpdate, &Behaviour::LateUpdate, "LateUpdate");
    for (auto* s : std::vector(systems_)) s->OnRender();
    for (auto* s : std::vector(systems_)) s->OnGui();
    RunGuiPass();
    routines_.ResumeEndOfFrame();
    RunDeferredDestroys();
    if (pendingSceneChange_) {
        // The request is taken out before it runs, so one made by the action itself is kept for
        // the next frame. A moved-from std::function has no specified content, hence the explicit
        // null.
        auto change = std::move(pendingSceneChange_);
        pendingSceneChange_ = nullptr;
        change();
    }
    for (auto* s : std::vector(systems_)) s->OnFrameEnd();
    Compact();
}

void World::RunGuiPass() {
    // One snapshot serves all passes, so the same systems get both the begin and the end hook of a
    // pass.
    const std::vector<WorldSystem*> systems = systems_;
    int passes = 1;
    // The largest answer wins, with at least one pass: if systems ask for 1 and 3, all of them get
    // hooks for three passes.
    for (auto* s : systems) passes = std::max(passes, s->GuiPassCount());
    for (int pass = 0; pass < passes; ++pass) {
        for (auto* s : systems) s->OnGuiPassBegin(pass);
        RunPhase(kCbOnGUI, &Behaviour::OnGUI, "OnGUI");
        for (auto* s : systems) s->OnGuiPassEnd(pass);
    }
}

void World::RunFixedStep(float dt) {
    clocks_.inFixedStep = true;
    RunPhase(kCbFixedUpdate, &Behaviour::FixedUpdate, "FixedUpdate");
    for (auto* s : std::vector(systems_)) s->OnFixedStep(dt);
    clocks_.inFixedStep = false;
}

void World::RunPhase(std::uint32_t bit, void (Behaviour::*fn)(), const char* name) {
    // A counter rather than a flag, so nested walks work. While it is above zero Compact returns
    // early, which keeps the indices in phaseLists_ valid.
    ++walking_;
    // Entries appended during the walk wait for the next frame; removed ones become null.
    ENGINE_ASSERT(std::countr_zero(bit) < 4, "RunPhase: not an update phase");
    const std::vector<std::uint32_t>& list = phaseLists_[std::countr_zero(bit) & 3];
    const std::size_t n = list.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = list[k];
        Behaviour* b = i < behaviours_.size() ? behaviours_[i] : nullptr;
        // Tested per entry at its turn, since an earlier callback in this phase may have disabled
        // or destroyed this one. A behaviour enabled mid-frame is skipped until its Start has run.
        if (!b || !(b->callbackMask() & bit) || !b->hasStarted() || !IsLive(b)) continue;
        Guard(b, name, [&] { (b->*fn)(); });
    }
    --walking_;
}

void World::MergePending() {
    if (pendingList_.empty()) return;
    // Sequence numbers break ties, so order does not depend on the sort. Orders 0, -10, 0 with
    // sequences 5, 9, 2 come out as -10, then 0 (sequence 2), then 0 (sequence 5).
    auto byOrder = [](const Behaviour* a, const Behaviour* b) {
        if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
        return BehaviourLifecycle::sequence(*a) < BehaviourLifecycle::sequence(*b);
    };
    // UnlistBehaviour leaves nulls in both lists, and the comparator dereferences its arguments,
    // so they go before sorting and merging.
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

// Needs a list without nulls. It must follow every change of positions: UnlistBehaviour finds an
// entry by its stored index, and with a stale one it would leave the pointer in the list. A
// behaviour at index 7 with mask bits 1 and 2 set is entered as 7 in phase lists 1 and 2.
void World::ReindexBehaviours() {
    for (auto& list : phaseLists_) list.clear();
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        BehaviourLifecycle::SetList(*behaviours_[i], ListSlot::Main, i);
        const std::uint32_t mask = behaviours_[i]->callbackMask();
        for (int phase = 0; phase < 4; ++phase)
            if (mask & (1u << phase)) phaseLists_[phase].push_back(static_cast<std::uint32_t>(i));
    }
}

void World::RunPendingStarts() {
    // Starts may enable further components; they start in this same pass.
    while (!pendingStarts_.empty()) {
        // The queue is moved out so that a Start which enables others appends to an empty list,
        // not to the one being walked.
        std::vector<Ref<Behaviour>> batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        // A component that died while queued has no order to sort by: drop it first, since a
        // comparison that treats it as equal to everything is no ordering at all.
        std::erase_if(batch, [](const Ref<Behaviour>& r) { return !r.get(); });
        // The stable sort keeps queue order among equal execution orders.
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
            return ExecBefore(a.get(), b.get());
        });
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the liveness test, so a behaviour disabled ahead of its Start can be
            // queued again by its next Enable.
            BehaviourLifecycle::ClearStartQueued(*b);
            // MarkStarted comes last, so a skipped behaviour is not marked, and before the call,
            // so a Start that throws is not repeated.
            if (!IsLive(b) || !BehaviourLifecycle::MarkStarted(*b)) continue;
            Guard(b, "Start", [&] { b->Start(); });
        }
    }
}

void World::Compact() {
    // A scene replaced from inside a phase (a callback loading a scene at once) must not pull
    // lists from under the loop that walks them: compaction then waits for the frame's end.
    if (walking_ > 0 || routines_.busy()) return;
    routines_.Compact();
    if (!dirty_) return;
    dirty_ = false;
    // pendingList_ keeps its nulls here: its behaviours store their positions in it, and
    // ReindexBehaviours rewrites only those of the main list.
    std::erase(behaviours_, nullptr);
    ReindexBehaviours();
    // Both arrays close up in step, keeping order, because DestroyTree uses ownedIndex_ for
    // either. From A, null, C, the object C moves from slot 2 to 1, its index becomes 1 and both
    // arrays shrink to two.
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
// Scenes.

void World::RequestSceneChange(std::function<void()> action) { pendingSceneChange_ = std::move(action); }

// Returns true when no object of the scene is left, and false when callbacks still kept some alive
// after the last pass.
bool World::UnloadScene(Scene* scene) {
    // Callbacks of the going scene may make objects in it: repeat until it is empty.
    for (int pass = 0; pass < kMaxTeardownPasses; ++pass) {
        std::vector<GameObject*> roots;
        for (GameObject* go : objectOrder_)
            if (go && go->scene_ == scene && !go->transform()->parent()) roots.push_back(go);
        if (roots.empty()) break;
        // Weak references, because the callbacks below may destroy any of these objects before
        // their turn.
        std::vector<Ref<GameObject>> rootRefs(roots.begin(), roots.end());
        std::vector<Ref<Behaviour>> all;
        for (GameObject* r : roots)
            WalkTree(r, [&](GameObject* g) {
                g->destroyPending_ = true;
                for (auto& c : g->components_)
                    if (auto* b = dynamic_cast<Behaviour*>(c.get())) all.emplace_back(b);
            });
        // Every component is disabled before the first OnDestroy runs. Routines stop after
        // Disable, so those started by OnDisable stop too.
        for (auto& ref : all)
            if (Behaviour* b = ref.get()) {
                Disable(b);
                routines_.StopAllOf(b);
            }
        for (auto& ref : all)
            if (Behaviour* b = ref.get(); b && BehaviourLifecycle::MarkDestroyed(*b))
                Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        for (auto& r : rootRefs)
            if (GameObject* g = r.get()) DestroyTree(g, false);
    }
    // Delayed destroys aimed at surviving objects, such as those in the other scene, stay queued.
    std::erase_if(destroyRequests_, [](const DestroyRequest& r) { return !r.target.get(); });
    return std::none_of(objectOrder_.begin(), objectOrder_.end(),
                        [scene](const GameObject* go) { return go && go->scene_ == scene; });
}

// A null scene means all objects. Twelve matches give ten quoted paths followed by " and 2 more".
std::string World::DescribeObjects(const Scene* scene) const {
    constexpr int kMaxNames = 10;
    std::string names;
    int count = 0;
    for (const GameObject* go : objectOrder_) {
        if (!go || (scene && go->scene_ != scene)) continue;
        if (count < kMaxNames) names += (count ? ", '" : "'") + go->path() + "'";
        ++count;
    }
    if (count > kMaxNames) names += " and " + std::to_string(count - kMaxNames) + " more";
    return names;
}

void World::ReplaceActiveScene(std::unique_ptr<Scene> scene, std::vector<std::unique_ptr<GameObject>> roots) {
    Scene* old = activeScene_.get();
    if (!UnloadScene(old)) {
        Debug::LogError(
            "Unloading scene '" + old->name() + "' gave up after " + std::to_string(kMaxTeardownPasses) +
            " passes: teardown callbacks keep making objects; these go without OnDisable/OnDestroy: " +
            DescribeObjects(old));
        // They must not outlive their scene's record.
        for (GameObject* go : std::vector(objectOrder_))
            if (go && go->scene_ == old && !go->transform()->parent()) DestroyTree(go, false);
    }
    Compact();
    // This frees the old scene's record, to which its objects hold plain pointers, so they have to
    // be gone by now.
    activeScene_ = std::move(scene);
    activeScene_->loaded_ = true;
    activeScene_->handle_ = nextSceneHandle_++;
    // Set before Attach, so Awake and OnEnable of the new objects already read the new load time.
    clocks_.levelLoadTime = clocks_.time;
    Attach(std::move(roots), activeScene_.get());
    if (Trace::Enabled())
        Trace::Emit("scene_loaded",
                    {{"scene", activeScene_->name()}, {"buildIndex", activeScene_->buildIndex()}});
    for (auto* s : std::vector(systems_)) s->OnSceneChanged();
}

void World::Clear() {
    clearing_ = true;
    auto anyLeft = [this] {
        // Looks for non-null entries instead of an empty vector, since Compact leaves the nulls in
        // place while a phase or routine is running.
        return std::any_of(owned_.begin(), owned_.end(), [](const auto& o) { return o != nullptr; });
    };
    for (int pass = 0; pass < kMaxTeardownPasses; ++pass) {
        // Two separate statements, so the persistent scene is unloaded even when the active one
        // reports failure.
        const bool activeGone = UnloadScene(activeScene_.get());
        const bool persistentGone = UnloadScene(persistentScene_.get());
        if (!activeGone || !persistentGone)
            Debug::LogError(
                "Clearing the world gave up on callbacks after " + std::to_string(kMaxTeardownPasses) +
                " passes: teardown callbacks keep making objects; these go without OnDisable/OnDestroy: " +
                DescribeObjects(nullptr));
        Compact();
        if (!anyLeft()) break;
        // Objects whose scene pointer went stale (made during teardown) go too.
        for (auto& o : owned_)
            if (o && !o->transform()->parent()) DestroyTree(o.get(), false);
        Compact();
    }
    if (anyLeft())
        Debug::LogError("Clearing the world stopped after " + std::to_string(kMaxTeardownPasses) +
                        " passes; left: " + DescribeObjects(nullptr));
    // What remains here refers to destroyed objects. The phase lists index into behaviours_ and
    // must be emptied with it; pendingTrees_ counts requests dropped here, and left above zero it
    // would keep IsLive walking up the parents.
    pendingList_.clear();
    behaviours_.clear();
    for (auto& list : phaseLists_) list.clear();
    pendingStarts_.clear();
    destroyRequests_.clear();
    pendingTrees_ = 0;
    routines_.CancelAllInvokes();
    clearing_ = false;
    for (auto* s : std::vector(systems_)) s->OnSceneChanged();
}

}  // namespace engine
