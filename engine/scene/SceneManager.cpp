/*
 * Takes a scene name through one path: a lookup in the build list, the text from memory or from
 * disk, BuildScene, then the swap in the world and the sceneLoaded event. LoadSceneNow runs that
 * path at once, and LoadScene queues it whole for the frame end. LoadSceneAsync reads and builds
 * at the request and queues only the swap. The asset root, build list and registered texts sit in
 * one process-wide State, while listeners, waiting operations and the pace sit in a LoadEvents
 * service of the world. The asset root must be set before LoadBuildList, which reads its file from
 * there.
 */
#include "engine/scene/SceneManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Configuration, set before any world runs: process-wide.
struct State {
    // Prefix of the paths built here, joined with "/scenes/", so it needs no trailing slash.
    std::string assetRoot;
    std::vector<std::string> buildList;
    // Scene name to JSON text; an entry here wins over a file of the same name.
    std::map<std::string, std::string> registered;
    State() {
        const char* env = std::getenv("CITYDRIVE_ASSETS");
        // Testing *env makes a variable that is set but empty count as unset.
        assetRoot = env && *env ? env : "assets";
    }
};

// Built on first use, so the environment variable is read then and not again.
State& S() {
    static State s;
    return s;
}

// The running world's listeners (components subscribe; they go with the world), and its
// asynchronous loads waiting for the end of the frame.
struct LoadEvents {
    Event<Scene*> sceneLoaded;
    // Weak, so this list keeps no operation alive; one whose owners are gone simply fails to lock.
    std::vector<std::weak_ptr<AsyncOperation>> waiting;
    float paceStep = 0;  // progress gained per frame end by an asynchronous load; 0: none
};

// Must follow ReplaceActiveScene, because listeners are handed whatever scene is active at this
// moment.
void RaiseSceneLoaded(World& world) { world.Service<LoadEvents>().sceneLoaded.Invoke(world.activeScene()); }

}  // namespace

// A later request of the same frame replaces a waiting load (the last request wins): the
// operations it leaves behind end there, not done forever at 0.9.
void SceneManager::FinishWaitingLoads(const AsyncOperation* except) {
    // Marks the waiting operations done but leaves their progress alone, which is how a caller can
    // tell a replaced load (below 1) from a finished one (1). `except` is the operation that is
    // completing right now; its own closure sets its final state.
    LoadEvents* events = World::CurrentService<LoadEvents>();
    if (!events) return;
    for (auto& weak : events->waiting)
        if (auto op = weak.lock(); op && op.get() != except) op->done_ = true;
    events->waiting.clear();
}

namespace {

// A scene name is a plain file stem: it is looked up in the build list and never used as a path.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The cast matters where char is signed: bytes of a UTF-8 name above 0x7F would be negative
    // there and be refused as control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// Fills `text` and `file` for BuildScene; `error` is written only when the result is false.
bool ReadSceneText(const std::string& name, std::string& text, std::string& file, SceneLoadError& error) {
    auto& s = S();
    if (auto it = s.registered.find(name); it != s.registered.end()) {
        text = it->second;
        // A registered text has no path, so a marker such as <Menu> stands in its place as the
        // file name.
        file = "<" + name + ">";
        return true;
    }
    file = s.assetRoot + "/scenes/" + name + ".json";
    // Binary mode keeps the bytes as stored, without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = SceneLoadError{file, "", "", "cannot open the scene file"};
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

void ReportFailure(const SceneLoadError& e) { Debug::LogError("Scene load failed: " + e.ToString()); }

}  // namespace

void SceneManager::SetAssetRoot(const std::string& dir) { S().assetRoot = dir; }
const std::string& SceneManager::assetRoot() { return S().assetRoot; }

// Entries are checked into a local list that replaces the current one only at the end, so a
// failure leaves the previous build list untouched. An empty array is accepted and gives an empty
// list.
bool SceneManager::LoadBuildList(std::string& error) {
    std::string file = S().assetRoot + "/scenes/build.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot open the build list";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    if (std::string parseError; !ParseDataFile(text.str(), doc, parseError)) {
        error = file + ": " + parseError;
        return false;
    }
    if (!doc.is_array()) {
        error = file + ": the build list must be an array of scene names";
        return false;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        // The is_string test has to come first: get<std::string>() throws on any other JSON type.
        if (!doc[i].is_string() || !IsPlainName(doc[i].get<std::string>())) {
            error = file + ": entry " + std::to_string(i) + " is not a plain scene name";
            return false;
        }
        // A name must map to one index. BuildIndexOf returns the first match, so a second entry
        // could never be reached by name.
        for (auto& n : names)
            if (n == doc[i].get<std::string>()) {
                error = file + ": scene '" + n + "' is listed twice";
                return false;
            }
        names.push_back(doc[i].get<std::string>());
    }
    S().buildList = std::move(names);
    return true;
}

void SceneManager::SetBuildList(std::vector<std::string> names) { S().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::buildList() { return S().buildList; }

void SceneManager::RegisterSceneText(const std::string& name, std::string text) {
    // Registering a name again replaces its text and keeps its build index.
    S().registered[name] = std::move(text);
    if (BuildIndexOf(name) < 0) S().buildList.push_back(name);
}

void SceneManager::ClearRegisteredScenes() {
    // Runs before the map is cleared because the map supplies the names to erase. Scenes listed
    // after an erased one move down: with A, B, C and B registered, C goes from index 2 to 1.
    for (auto& [name, text] : S().registered) std::erase(S().buildList, name);
    S().registered.clear();
}

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& list = S().buildList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().buildList.size()); }

int SceneManager::sceneCount() { return World::current() ? 1 : 0; }

Scene* SceneManager::GetActiveScene() { return World::current() ? World::current()->activeScene() : nullptr; }

GameObject* SceneManager::FindTemplate(const std::string& name) {
    Scene* s = GetActiveScene();
    return s ? s->FindTemplate(name) : nullptr;
}

Event<Scene*>& SceneManager::sceneLoaded() {
    // The event lives in the world's service, so the returned reference must not be kept beyond
    // that world.
    if (LoadEvents* e = World::CurrentService<LoadEvents>()) return e->sceneLoaded;
    ENGINE_ASSERT(false, "SceneManager::sceneLoaded needs a running world");
    // Without asserts: a handler added here is dropped on the next call and never raised.
    static Event<Scene*> detached;
    detached.Clear();
    return detached;
}

bool SceneManager::LoadSceneNow(const std::string& name, SceneLoadError* errorOut) {
    SceneLoadError local;
    // Binds to a local when the caller passes null, so the code below can write errors without
    // checking.
    SceneLoadError& error = errorOut ? *errorOut : local;
    World* world = World::current();
    int index = BuildIndexOf(name);
    if (index < 0) {
        error = SceneLoadError{"", "", "",
                               "Scene '" + name + "' couldn't be loaded because it is not in the build list"};
        return false;
    }
    if (!world) {
        error = SceneLoadError{"", "", "", "no running world"};
        return false;
    }
    std::string text, file;
    if (!ReadSceneText(name, text, file, error)) return false;
    // Nothing in the world has changed up to here; a text that fails to build leaves the active
    // scene in place.
    auto built = BuildScene(text, file, name, index, error);
    if (!built) return false;
    world->ReplaceActiveScene(std::move(built->scene), std::move(built->roots));
    RaiseSceneLoaded(*world);
    return true;
}

void SceneManager::LoadScene(const std::string& name) {
    World* world = World::current();
    if (!world) return;
    // An unlisted name is reported at the call, while a missing or malformed file shows up only
    // when the queued load runs.
    if (BuildIndexOf(name) < 0) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        return;
    }
    FinishWaitingLoads(nullptr);
    // The name is captured by copy because the closure runs after this call has returned, when the
    // caller's string or the build list entry may be gone.
    world->RequestSceneChange([name] {
        SceneLoadError e;
        if (!LoadSceneNow(name, &e)) ReportFailure(e);
    });
}

void SceneManager::LoadScene(int buildIndex) {
    auto& list = S().buildList;
    // The size is cast to int so that the comparison stays signed. With 3 scenes, 0 to 2 pass, and
    // -1 and 3 are logged.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded: the build list has " + std::to_string(list.size()) + " scenes");
        return;
    }
    LoadScene(list[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    World* world = World::current();
    if (!world) return op;
    if (BuildIndexOf(name) < 0) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        op->done_ = true;
        return op;
    }
    // The file is read and checked now; the scene becomes active at the end of the frame.
    SceneLoadError e;
    std::string text, file;
    std::shared_ptr<BuiltScene> built;
    if (ReadSceneText(name, text, file, e)) built = BuildScene(text, file, name, BuildIndexOf(name), e);
    if (!built) {
        ReportFailure(e);
        op->done_ = true;
        return op;
    }
    LoadEvents& events = world->Service<LoadEvents>();
    // Copied into the closure, so a later change of pace does not affect a load already under way.
    const float step = events.paceStep;
    op->progress_ = step > 0 ? 0.0f : 0.9f;
    // Must precede the push below, or the new operation would be marked done together with the old
    // ones.
    FinishWaitingLoads(nullptr);
    events.waiting.push_back(op);
    // Paced: each frame end adds the step, and the scene becomes active at the end of the frame
    // whose step would reach 0.9. A later request replaces the pending one, as above.
    auto finish = std::make_shared<std::function<void()>>();
    *finish = [op, built, step, weakFinish = std::weak_ptr<std::function<void()>>(finish)] {
        // The closure refers to itself only weakly: a shared_ptr to itself would form a cycle and
        // never be freed. The queued request holds the strong reference.
        World* w = World::current();
        // With a step of 0.25, progress reads 0.25, 0.5 and 0.75 after three frame ends; the
        // fourth would give 1.0, so it goes on to the swap.
        if (step > 0 && op->progress_ + step < 0.9f) {
            op->progress_ += step;
            if (auto again = weakFinish.lock()) w->RequestSceneChange([again] { (*again)(); });
            return;
        }
        FinishWaitingLoads(op.get());
        // Moves the scene out of `built`, so this part can run only once per load.
        w->ReplaceActiveScene(std::move(built->scene), std::move(built->roots));
        // Set before the event is raised, so listeners already see the operation as finished.
        op->progress_ = 1.0f;
        op->done_ = true;
        RaiseSceneLoaded(*w);
    };
    world->RequestSceneChange([finish] { (*finish)(); });
    return op;
}

void SceneManager::SetAsyncLoadPace(float progressPerFrame) {
    World* world = World::current();
    if (!world) return;
    // NaN fails the first comparison and also ends up as 0, no pacing.
    world->Service<LoadEvents>().paceStep =
        progressPerFrame > 0 && progressPerFrame < 0.9f ? progressPerFrame : 0.0f;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto& list = S().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        // A bad index still returns an operation, already done, so a caller that polls it does not
        // wait forever.
        auto op = std::make_shared<AsyncOperation>();
        op->done_ = true;
        return op;
    }
    return LoadSceneAsync(list[static_cast<std::size_t>(buildIndex)]);
}

}  // namespace engine
