#pragma once
// A loaded scene: its name, build index and templates. Objects point to their scene; the
// keep-across-loads list is a scene of its own.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  ///< -1 when not in the build list
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }

    /// Root objects of this scene in scene order (live objects only).
    std::vector<GameObject*> GetRootGameObjects() const;

    /// Templates (prefabs) that came with the scene: detached object trees for Instantiate.
    GameObject* FindTemplate(const std::string& templateName) const;
    void AddTemplate(std::unique_ptr<GameObject> root);
    const std::map<std::string, std::unique_ptr<GameObject>>& templates() const { return templates_; }

private:
    friend class World;
    std::string name_;
    int buildIndex_;
    int handle_ = 0;
    bool loaded_ = false;
    std::map<std::string, std::unique_ptr<GameObject>> templates_;
};

}  // namespace engine
