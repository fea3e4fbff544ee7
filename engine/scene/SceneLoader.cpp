#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace engine {

std::string SceneLoadError::ToString() const {
    std::string s = file;
    auto sep = [&s](const char* mid) { return s.empty() ? std::string() : std::string(mid); };
    if (!objectPath.empty()) s += sep(": ") + "object '" + objectPath + "'";
    if (!field.empty()) s += sep(objectPath.empty() ? ": " : ", ") + "field '" + field + "'";
    return s + sep(": ") + message;
}

namespace {

using nlohmann::json;

struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const json* fields;
    std::string objectPath;
};

struct Node {
    GameObject* object;
    std::string path;
};

class Builder final : public LinkResolver {
public:
    Builder(std::string file, SceneLoadError& error) : file_(std::move(file)), error_(error) {}

    /// `depth` is the object's level, 1 for a root.
    std::unique_ptr<GameObject> BuildObject(const json& j, GameObject* parent, const std::string& parentPath,
                                            const std::string& where, int depth,
                                            const std::string& rootPrefix = "") {
        static const std::set<std::string> keys = {"name",     "id",       "tag",   "layer",      "active",
                                                   "position", "rotation", "scale", "components", "children"};
        if (!j.is_object()) return Fail(where, "", "an object must be a JSON object");
        if (!j.contains("name") || !j["name"].is_string())
            return Fail(where, "name", "an object needs a \"name\" text");
        std::string name = j["name"].get<std::string>();
        std::string path = parentPath.empty() ? rootPrefix + name : parentPath + "/" + name;
        for (auto& [k, v] : j.items())
            if (!keys.count(k)) return Fail(path, k, "unknown key");

        auto obj = GameObject::CreateDetached(name);
        GameObject* raw = obj.get();
        if (parent) {
            raw->transform()->SetParent(parent->transform(), false);
        }
        // From here the parent's tree owns the object; keep `obj` only for a root.
        std::unique_ptr<GameObject> owned = parent ? nullptr : std::move(obj);
        if (parent) obj.release();

        if (j.contains("id")) {
            if (!j["id"].is_string() || j["id"].get<std::string>().empty())
                return Fail(path, "id", "\"id\" must be a non-empty text");
            std::string id = j["id"].get<std::string>();
            if (!ids_.emplace(id, raw).second) return Fail(path, "id", "duplicate id '" + id + "'");
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) return Fail(path, "tag", "expected a text");
            raw->tag = j["tag"].get<std::string>();
        }
        if (j.contains("layer")) {
            if (!detail::IsIntegerIn(j["layer"], 0, 31))
                return Fail(path, "layer", "expected an integer 0..31");
            raw->setLayer(j["layer"].get<int>());
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) return Fail(path, "active", "expected bool");
            raw->SetActive(j["active"].get<bool>());
        }
        std::string err;
        if (j.contains("position")) {
            Vector3 p;
            if (!FieldCodec<Vector3>::Read(j["position"], p, *this, err)) return Fail(path, "position", err);
            raw->transform()->setLocalPosition(p);
        }
        if (j.contains("rotation")) {
            Quaternion q;
            if (!FieldCodec<Quaternion>::Read(j["rotation"], q, *this, err))
                return Fail(path, "rotation", err);
            raw->transform()->setLocalRotation(q);
        }
        if (j.contains("scale")) {
            Vector3 s;
            if (!FieldCodec<Vector3>::Read(j["scale"], s, *this, err)) return Fail(path, "scale", err);
            raw->transform()->setLocalScale(s);
        }
        if (j.contains("components")) {
            const json& comps = j["components"];
            if (!comps.is_array()) return Fail(path, "components", "expected an array");
            for (std::size_t i = 0; i < comps.size(); ++i) {
                if (!AddComponent(raw, comps[i], path, "components[" + std::to_string(i) + "]"))
                    return Abort(std::move(owned));
            }
        }
        PathEntry& entry = paths_[path];
        if (entry.count++ == 0) entry.first = raw;
        if (j.contains("children")) {
            const json& kids = j["children"];
            if (!kids.is_array()) return Fail(path, "children", "expected an array");
            if (!kids.empty() && depth >= kMaxObjectDepth)
                return Fail(path, "children",
                            "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            for (std::size_t i = 0; i < kids.size(); ++i) {
                BuildObject(kids[i], raw, path, path + "/children[" + std::to_string(i) + "]", depth + 1);
                if (failed_) return Abort(std::move(owned));
            }
        }
        return owned ? std::move(owned) : nullptr;
    }

    bool AddComponent(GameObject* obj, const json& c, const std::string& path, const std::string& where) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Fail(path, where, "a component needs a \"type\" text");
            return false;
        }
        for (auto& [k, v] : c.items())
            if (k != "type" && k != "enabled" && k != "fields") {
                Fail(path, where + "." + k, "unknown key");
                return false;
            }
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) {
            Fail(path, where, "unknown component type '" + typeName + "'");
            return false;
        }
        std::unique_ptr<Component> comp = TypeRegistry::Get().Create(*type);
        if (!comp) {
            Fail(path, where, "component type '" + typeName + "' cannot be created from a scene file");
            return false;
        }
        if (c.contains("enabled")) {
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            if (!c["enabled"].is_boolean() || !b) {
                Fail(path, typeName + ".enabled", b ? "expected bool" : "this component has no enabled flag");
                return false;
            }
            b->setEnabled(c["enabled"].get<bool>());
        }
        if (c.contains("fields") && !c["fields"].is_object()) {
            Fail(path, typeName + ".fields", "expected an object of field values");
            return false;
        }
        Component* raw = obj->AddComponentInstance(std::move(comp));
        if (c.contains("fields")) pending_.push_back(PendingFields{raw, type, &c["fields"], path});
        return true;
    }

    bool FillFields() {
        for (auto& p : pending_) {
            for (auto& [name, value] : p.fields->items()) {
                const FieldInfo* f = p.type->FindField(name);
                if (!f) {
                    Fail(p.objectPath, p.type->name + "." + name, "unknown field");
                    return false;
                }
                std::string err;
                if (!f->read(p.component, value, *this, err)) {
                    Fail(p.objectPath, p.type->name + "." + name, err + " (field type: " + f->typeName + ")");
                    return false;
                }
            }
        }
        return true;
    }

    GameObject* ResolveObject(const std::string& link, std::string& error) override {
        if (link.empty()) {
            error = "broken link: empty link text (use null for no link)";
            return nullptr;
        }
        if (link[0] == '#') {
            auto it = ids_.find(link.substr(1));
            if (it == ids_.end()) {
                error = "broken link: no object with id '" + link.substr(1) + "'";
                return nullptr;
            }
            return it->second;
        }
        auto it = paths_.find(link);
        if (it == paths_.end()) {
            error = "broken link: no object at '" + link + "'";
            return nullptr;
        }
        if (it->second.count > 1) {
            error = "ambiguous link: " + std::to_string(it->second.count) + " objects at '" + link +
                    "' (give one an id)";
            return nullptr;
        }
        return it->second.first;
    }

    bool failed() const { return failed_; }

private:
    std::unique_ptr<GameObject> Fail(const std::string& path, const std::string& field,
                                     const std::string& message) {
        if (!failed_) {
            failed_ = true;
            error_.file = file_;
            error_.objectPath = path;
            error_.field = field;
            error_.message = message;
        }
        return nullptr;
    }
    std::unique_ptr<GameObject> Abort(std::unique_ptr<GameObject>) { return nullptr; }

    std::string file_;
    SceneLoadError& error_;
    bool failed_ = false;
    std::unordered_map<std::string, GameObject*> ids_;
    struct PathEntry {
        GameObject* first = nullptr;
        int count = 0;  // more than one: links to this path are ambiguous
    };
    std::unordered_map<std::string, PathEntry> paths_;
    std::vector<PendingFields> pending_;
};

}  // namespace

namespace {

std::map<std::string, SceneSectionHandler>& Sections() {
    static std::map<std::string, SceneSectionHandler> sections;
    return sections;
}

// A prefab name is a plain file stem under assets/prefabs, never a path.
bool IsPlainPrefabName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// Appends the objects and templates of every prefab named in "include" to the scene's own.
bool ExpandIncludes(const nlohmann::json& doc, nlohmann::json& out, const std::string& file,
                    SceneLoadError& error) {
    const auto& names = doc["include"];
    auto fail = [&](const std::string& field, const std::string& message) {
        error = SceneLoadError{file, "", field, message};
        return false;
    };
    if (!names.is_array()) return fail("include", "expected an array of prefab names");
    out = doc;
    out.erase("include");
    if (!out.contains("objects")) out["objects"] = nlohmann::json::array();
    if (!out.contains("templates")) out["templates"] = nlohmann::json::array();
    if (!out["objects"].is_array() || !out["templates"].is_array()) return true;  // reported by the caller
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string field = "include[" + std::to_string(i) + "]";
        if (!names[i].is_string() || !IsPlainPrefabName(names[i].get<std::string>()))
            return fail(field, "expected a plain prefab name");
        std::string path = SceneManager::assetRoot() + "/prefabs/" + names[i].get<std::string>() + ".json";
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail(field, "cannot open the prefab file " + path);
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json prefab;
        if (std::string parseError; !ParseDataFile(text.str(), prefab, parseError))
            return fail(field, path + ": " + parseError);
        if (!prefab.is_object() || prefab.contains("include"))
            return fail(
                field,
                path + ": a prefab is an object of \"objects\" and \"templates\" and includes nothing");
        for (const char* key : {"objects", "templates"}) {
            if (!prefab.contains(key)) continue;
            if (!prefab[key].is_array()) return fail(field, path + ": \"" + key + "\" must be an array");
            for (auto& o : prefab[key]) out[key].push_back(o);
        }
    }
    return true;
}

}  // namespace

namespace {

// The byte where arrays and objects first nest deeper than `limit`, or npos. Scanned before
// parsing so that nothing recursive ever meets a deeper tree.
std::size_t FindTooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string Position(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < byte; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(byte - lineStart + 1);
}

// The DOM builder, keeping where the parser gave up: a number overflow reaches it with a byte
// position that the thrown exception would lose.
struct PositionedDomParser : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    explicit PositionedDomParser(nlohmann::json& out) : json_sax_dom_parser(out, false) {}
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        // The position is just past the offending token: report where the token starts.
        byte = position >= token.size() ? position - token.size() : 0;
        message = e.what();
        return false;
    }
    std::size_t byte = 0;
    std::string message;
};

}  // namespace

bool ParseDataFile(std::string_view text, nlohmann::json& out, std::string& error) {
    if (std::size_t deep = FindTooDeep(text, kMaxJsonDepth); deep != std::string_view::npos) {
        error = "invalid JSON at " + Position(text, deep) + ": arrays and objects nest deeper than " +
                std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    out = nlohmann::json();
    PositionedDomParser sax(out);
    if (!nlohmann::json::sax_parse(text, &sax)) {
        error = "invalid JSON at " + Position(text, sax.byte) + ": " + sax.message;
        out = nlohmann::json();
        return false;
    }
    return true;
}

void RegisterSceneSection(const std::string& key, SceneSectionHandler handler) {
    Sections()[key] = std::move(handler);
}

namespace {

std::unique_ptr<BuiltScene> BuildCheckedScene(const nlohmann::json& doc, const std::string& file,
                                              const std::string& sceneName, int buildIndex,
                                              SceneLoadError& error) {
    error = SceneLoadError{};
    if (doc.is_object() && doc.contains("include")) {
        nlohmann::json expanded;
        if (!ExpandIncludes(doc, expanded, file, error)) return nullptr;
        return BuildCheckedScene(expanded, file, sceneName, buildIndex, error);
    }
    auto fail = [&](const std::string& field, const std::string& message) -> std::unique_ptr<BuiltScene> {
        error.file = file;
        error.field = field;
        error.message = message;
        return nullptr;
    };
    if (!doc.is_object()) return fail("", "a scene file must hold a JSON object");
    for (auto& [k, v] : doc.items())
        if (k != "name" && k != "objects" && k != "templates" && k != "include" && !Sections().count(k))
            return fail(k, "unknown key");
    if (doc.contains("name") && !doc["name"].is_string()) return fail("name", "expected a text");
    if (doc.contains("objects") && !doc["objects"].is_array()) return fail("objects", "expected an array");
    if (doc.contains("templates") && !doc["templates"].is_array())
        return fail("templates", "expected an array");

    for (auto& [key, handler] : Sections()) {
        if (!doc.contains(key)) continue;
        std::string err;
        if (!handler(doc[key], err)) return fail(key, err);
    }

    auto built = std::make_unique<BuiltScene>();
    built->scene = std::make_unique<Scene>(sceneName, buildIndex);
    Builder b(file, error);
    if (doc.contains("templates")) {
        std::set<std::string> names;
        for (std::size_t i = 0; i < doc["templates"].size(); ++i) {
            const auto& t = doc["templates"][i];
            std::string tname = t.is_object() && t.contains("name") && t["name"].is_string()
                                    ? t["name"].get<std::string>()
                                    : "";
            // Templates are addressed as "@Name/child/...".
            auto root = b.BuildObject(t, nullptr, "", "templates[" + std::to_string(i) + "]", 1, "@");
            if (!root) return nullptr;
            if (!names.insert(tname).second)
                return fail("templates[" + std::to_string(i) + "]",
                            "duplicate template name '" + tname + "'");
            built->scene->AddTemplate(std::move(root));
        }
    }
    if (doc.contains("objects")) {
        for (std::size_t i = 0; i < doc["objects"].size(); ++i) {
            auto root =
                b.BuildObject(doc["objects"][i], nullptr, "", "objects[" + std::to_string(i) + "]", 1);
            if (!root) return nullptr;
            built->roots.push_back(std::move(root));
        }
    }
    if (!b.FillFields()) return nullptr;
    return built;
}

}  // namespace

std::unique_ptr<BuiltScene> BuildScene(const nlohmann::json& doc, const std::string& file,
                                       const std::string& sceneName, int buildIndex, SceneLoadError& error) {
    // A section handler or codec that trips over an unexpected value shape still fails the file,
    // not the frame loop.
    try {
        return BuildCheckedScene(doc, file, sceneName, buildIndex, error);
    } catch (const std::exception& e) {
        error = SceneLoadError{file, "", "", std::string("cannot be loaded: ") + e.what()};
        return nullptr;
    }
}

std::unique_ptr<BuiltScene> BuildScene(const std::string& text, const std::string& file,
                                       const std::string& sceneName, int buildIndex, SceneLoadError& error) {
    nlohmann::json doc;
    if (std::string parseError; !ParseDataFile(text, doc, parseError)) {
        error = SceneLoadError{file, "", "", parseError};
        return nullptr;
    }
    return BuildScene(doc, file, sceneName, buildIndex, error);
}

}  // namespace engine
