#pragma once
// Scene files (JSON) to objects. A file is checked whole before anything becomes live: on any
// error nothing of it is loaded and the error names the file, the object path and the field.
//
// {
//   "name": "GamePlay",
//   "objects": [
//     { "name": "Player", "id": "player", "tag": "Player", "layer": 0, "active": true,
//       "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [ { "type": "Level1Complete", "enabled": true, "fields": { "countMax": 3 } } ],
//       "children": [ ... ] } ],
//   "templates": [ { "name": "Bullet", ... same as an object ... } ],
//   "include": [ "Console" ]
// }
// "include" names prefabs: files assets/prefabs/<Name>.json holding "objects" and "templates"
// that are appended to the scene's own (the name is looked up, never used as a path). A fault
// inside a prefab is reported under the prefab's own file.
// "rotation" is [x, y, z] Euler degrees or an [x, y, z, w] quaternion. Links are texts: an
// object path from the scene root ("Level1/Spawn"), "#id", or "@Template"; null for none.
//
// Limits: objects nest at most kMaxObjectDepth levels ("children" in "children"), and a file's
// arrays and objects at most kMaxJsonDepth levels; deeper files are load errors, refused before
// anything recurses that deep. A number beyond double range (1e400) is a load error with its
// line and column, never an exception out of the load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Scene;

constexpr int kMaxObjectDepth = 256;  ///< a root object is level 1
constexpr int kMaxJsonDepth = 1024;   ///< nested JSON arrays and objects in a data file

/// Parses the text of a data file (scene, prefab, build list) within kMaxJsonDepth. False with
/// `error` set ("invalid JSON at line L, column C: ...", without the file name) on bad JSON, a
/// number beyond double range or too deep a nesting; `out` is then unspecified.
bool ParseDataFile(std::string_view text, nlohmann::json& out, std::string& error);

/// A top-level key of scene files that another engine layer handles (the physics layer's
/// "physicMaterials", say). The handler gets the key's value before any object is built, so the
/// objects' fields may refer to what it declares; false with `error` set rejects the file.
/// What a handler declared stays declared when a later part of the same file fails.
using SceneSectionHandler = std::function<bool(const nlohmann::json& value, std::string& error)>;
void RegisterSceneSection(const std::string& key, SceneSectionHandler handler);

struct SceneLoadError {
    std::string file;
    std::string objectPath;  ///< empty when the fault is not inside an object
    std::string field;       ///< component type and field ("Rigidbody.mass"), or object key
    std::string message;
    std::string ToString() const;
};

/// Objects built from a scene file but not yet live.
struct BuiltScene {
    std::unique_ptr<Scene> scene;
    std::vector<std::unique_ptr<GameObject>> roots;
};

/// Parses and checks `text` (labelled `file` in errors). Null on error with `error` filled; never
/// throws for bad content.
/// Scene and prefab files are parsed by simdjson; fields reach their codecs as DataValue views.
std::unique_ptr<BuiltScene> BuildScene(const std::string& text, const std::string& file,
                                       const std::string& sceneName, int buildIndex, SceneLoadError& error);

}  // namespace engine
