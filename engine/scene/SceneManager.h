#pragma once
// Scene loading by name or build index. Names are looked up in the build list
// (assets/scenes/build.json, index 0 = first scene) and never used as paths. Loads requested
// during a frame take effect at the end of that frame; a load that fails logs the error and
// leaves the current scene running.
//
// The asset root, the build list and the registered scene texts are configuration, set before
// any world runs, and process-wide. Loads in flight (requested, async) and the sceneLoaded
// listeners belong to the running world and end with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

class Scene;
class GameObject;

/// Progress of an asynchronous load. The file is read and checked at the request: a load that
/// cannot happen is done at once with progress 0 (and logged). Otherwise progress reads 0.9
/// until the scene becomes active at the end of the request's frame, then 1 with isDone true.
/// A later load requested in the same frame replaces it (the last request wins): it is then
/// done at once, at the progress it had, and its scene never becomes active.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    /// Folder that holds scenes/ (default "assets" relative to the working directory, or the
    /// CITYDRIVE_ASSETS environment variable).
    static void SetAssetRoot(const std::string& dir);
    static const std::string& assetRoot();
    /// Reads assets/scenes/build.json (an array of scene names). False with `error` on a bad file.
    static bool LoadBuildList(std::string& error);
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& buildList();
    /// Serves scene `name` from `text` instead of its file (tests, generated scenes). The name
    /// is added to the end of the build list when it is not there yet.
    static void RegisterSceneText(const std::string& name, std::string text);
    static void ClearRegisteredScenes();

    /// Loads at the end of the current frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Paces the running world's later asynchronous loads (loading screens, tests): progress
    /// starts at 0 and gains `progressPerFrame` at each frame end; the scene becomes active at
    /// the end of the frame whose step would reach 0.9 (then progress 1, done). 0 (the default),
    /// or a value outside (0, 0.9), is no pacing: 0.9 at once, active at the end of the frame.
    static void SetAsyncLoadPace(float progressPerFrame);

    /// Loads now (start of the game, tests). False with `error` filled; the current scene stays.
    static bool LoadSceneNow(const std::string& name, SceneLoadError* error = nullptr);

    static Scene* GetActiveScene();
    static int sceneCount();  ///< loaded scenes (the active one)
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(const std::string& name);  ///< -1 when not listed
    /// A template of the active scene, or null.
    static GameObject* FindTemplate(const std::string& name);

    /// Raised after a scene became active (its objects awake), with the scene. The running
    /// world's event: a programmer error with no world.
    static Event<Scene*>& sceneLoaded();

private:
    static void FinishWaitingLoads(const AsyncOperation* except);
};

}  // namespace engine
