/*
 * Lists a scene's root objects by filtering the current world's objects, and stores detached
 * templates by root name.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Defined here because destroying templates_ needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (World* w = World::current())
        for (GameObject* go : w->objects())
            if (go && go->scene() == this && !go->transform()->parent()) roots.push_back(go);
    return roots;
}

GameObject* Scene::FindTemplate(const std::string& templateName) const {
    auto it = templates_.find(templateName);
    return it == templates_.end() ? nullptr : it->second.get();
}

void Scene::AddTemplate(std::unique_ptr<GameObject> root) {
    std::string key = root->name();
    // An earlier template with the same name is replaced and destroyed.
    templates_[key] = std::move(root);
}

}  // namespace engine
