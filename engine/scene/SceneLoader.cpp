/*
 * Builds a scene from JSON text in two phases: first the objects and components of all files, then
 * the component fields, because a field may link to an object that is built later. BuildScene
 * parses the main file and hands it to BuildCheckedScene, which reads the included prefabs, runs
 * the section handlers and drives one Builder over all of them. The Builder records ids, paths and
 * postponed fields, and FillFields resolves links against those tables. Parsed values are views
 * into DataFile buffers, so the files must stay open until the fields are filled.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include <simdjson.h>

#include "engine/core/DataValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Joins only the parts that are set. File "a.json", object "Player", field "tag" and message
// "expected a text" give "a.json: object 'Player', field 'tag': expected a text"; sep yields
// nothing while the text is still empty, so no separator leads.
std::string SceneLoadError::ToString() const {
    std::string s = file;
    auto sep = [&s](const char* mid) { return s.empty() ? std::string() : std::string(mid); };
    if (!objectPath.empty()) s += sep(": ") + "object '" + objectPath + "'";
    if (!field.empty()) s += sep(objectPath.empty() ? ": " : ", ") + "field '" + field + "'";
    return s + sep(": ") + message;
}

namespace {

namespace dom = simdjson::dom;

// Copies the two words of a simdjson element into a DataValue without copying the data it refers
// to. The bit_cast compiles only while dom::element is trivially copyable and exactly 16 bytes.
// The result is valid only as long as the parser that holds the document.
DataValue View(dom::element e) { return DataValue::FromRaw(std::bit_cast<std::array<std::byte, 16>>(e)); }

// One parsed file. Views into it stay valid while it lives, so it is never moved.
struct DataFile {
    std::string name;        // as errors name it
    std::vector<char> text;  // the file's bytes, and room for the parser to read past their end
    dom::parser parser;
    // A view into the document held by parser; the next parse with the same parser invalidates it.
    DataValue root;
};

// Files are parsed into buffers kept per thread from one load to the next: a parser's buffers
// (about 14 bytes per byte of text, touched in part) cost more to map in afresh than to reuse.
// Those sized for a file beyond kKeptCapacity are let go after use.
constexpr std::size_t kKeptCapacity = std::size_t{32} << 20;
// A load holds one file for the scene and one for each prefab at the same time, so up to four of
// them can be kept for the next load.
constexpr std::size_t kKeptFiles = 4;

std::vector<std::unique_ptr<DataFile>>& SpareFiles() {
    thread_local std::vector<std::unique_ptr<DataFile>> spare;
    return spare;
}

// Deleter that puts a file back on the spare list of the thread that drops the handle. The plain
// unique_ptr takes ownership first, so a file that is too large or finds the list full is freed on
// return. The root is cleared so that a spare file carries no view of its old document.
struct ReturnFile {
    void operator()(DataFile* f) const {
        std::unique_ptr<DataFile> file(f);
        file->root = DataValue();
        auto& spare = SpareFiles();
        if (file->parser.capacity() <= kKeptCapacity && spare.size() < kKeptFiles)
            spare.push_back(std::move(file));
    }
};
using DataFileHandle = std::unique_ptr<DataFile, ReturnFile>;

// Takes the most recently returned spare, or makes a new file when there is none. A reused file
// keeps its text buffer and parser capacity, so ParseSceneFile must not assume that either is
// empty. Dropping the handle runs ReturnFile.
DataFileHandle OpenDataFile(std::string name) {
    auto& spare = SpareFiles();
    DataFileHandle file;
    if (spare.empty()) {
        file.reset(new DataFile);
    } else {
        file.reset(spare.back().release());
        spare.pop_back();
    }
    file->name = std::move(name);
    return file;
}

// The fields of one component, held back until all objects exist. `fields` is a view into a
// DataFile and `file` points at that file's name, so both depend on the file staying open;
// `component` is owned by its object.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    DataValue fields;
    std::string objectPath;
    const std::string* file;
};

// Creates objects and components and serves as the link resolver for the field codecs. One Builder
// covers the scene and its prefabs, so ids and paths share one namespace across files. After the
// first fault it is finished: the caller must drop what was built.
class Builder final : public LinkResolver {
public:
    explicit Builder(SceneLoadError& error) : error_(error) {}

    /// Room for `objects` objects, so that the lookup tables are not regrown while they fill.
    void Reserve(std::size_t objects) {
        paths_.reserve(objects);
        pending_.reserve(objects);
    }

    /// The file that the objects built next come from, as errors name it.
    void SetFile(const std::string& file) { file_ = &file; }

    /// `depth` is the object's level, 1 for a root.
    std::unique_ptr<GameObject> BuildObject(const DataValue& j, GameObject* parent,
                                            const std::string& parentPath, const std::string& where,
                                            int depth, const std::string& rootPrefix = "") {
        // Until the name is known there is no object path, so these first faults are reported
        // under `where`, such as "objects[2]". From here on errors use the path: "Spawn" under
        // "Level1" becomes "Level1/Spawn", and a template root "Bullet" becomes "@Bullet".
        if (!j.is_object()) return Fail(where, "", "an object must be a JSON object");
        const DataValue nameValue = j["name"];
        if (!nameValue.is_string()) return Fail(where, "name", "an object needs a \"name\" text");
        std::string name(nameValue.text());
        std::string path = parentPath.empty() ? rootPrefix + name : parentPath + "/" + name;

        // One pass over the keys: each known one lands in its slot (the last of a name wins).
        enum Key {
            kName,
            kId,
            kTag,
            kLayer,
            kActive,
            kPosition,
            kRotation,
            kScale,
            kComponents,
            kChildren,
            kKeys
        };
        static constexpr std::string_view kKeyNames[kKeys] = {"name",       "id",       "tag",      "layer",
                                                              "active",     "position", "rotation", "scale",
                                                              "components", "children"};
        DataValue v[kKeys];
        bool has[kKeys] = {};
        for (const auto& member : j.items()) {
            int k = 0;
            while (k < kKeys && kKeyNames[k] != member.key()) ++k;
            if (k == kKeys) return Fail(path, std::string(member.key()), "unknown key");
            has[k] = true;
            v[k] = member.value();
        }

        // The object joins its parent before its keys are read. A failure further down then needs
        // no cleanup for a child, since it goes when the root is destroyed; a root is held by
        // `owned` and goes on return.
        auto obj = GameObject::CreateDetached(name);
        GameObject* raw = obj.get();
        if (parent) {
            raw->transform()->SetParent(parent->transform(), false);
        }
        // From here the parent's tree owns the object; keep `obj` only for a root.
        std::unique_ptr<GameObject> owned = parent ? nullptr : std::move(obj);
        // Reached after SetParent, when the parent's tree holds the object; without the release it
        // would be deleted twice.
        if (parent) obj.release();

        if (has[kId]) {
            if (!v[kId].is_string() || v[kId].text().empty())
                return Fail(path, "id", "\"id\" must be a non-empty text");
            std::string id(v[kId].text());
            // The emplace fails on an id that is already taken, including one from another file or
            // from a template, since all share the same table.
            if (!ids_.emplace(id, raw).second) return Fail(path, "id", "duplicate id '" + id + "'");
        }
        if (has[kTag]) {
            if (!v[kTag].is_string()) return Fail(path, "tag", "expected a text");
            raw->tag = v[kTag].get<std::string>();
        }
        if (has[kLayer]) {
            if (!detail::IsIntegerIn(v[kLayer], 0, 31))
                return Fail(path, "layer", "expected an integer 0..31");
            raw->setLayer(v[kLayer].get<int>());
        }
        if (has[kActive]) {
            if (!v[kActive].is_boolean()) return Fail(path, "active", "expected bool");
            raw->SetActive(v[kActive].get<bool>());
        }
        std::string err;
        // The codecs receive this Builder as their resolver, but the link tables are still being
        // filled at this point. Transform values are read at once, while component fields wait for
        // FillFields.
        if (has[kPosition]) {
            Vector3 p;
            if (!FieldCodec<Vector3>::Read(v[kPosition], p, *this, err)) return Fail(path, "position", err);
            raw->transform()->setLocalPosition(p);
        }
        if (has[kRotation]) {
            Quaternion q;
            if (!FieldCodec<Quaternion>::Read(v[kRotation], q, *this, err))
                return Fail(path, "rotation", err);
            raw->transform()->setLocalRotation(q);
        }
        if (has[kScale]) {
            Vector3 s;
            if (!FieldCodec<Vector3>::Read(v[kScale], s, *this, err)) return Fail(path, "scale", err);
            raw->transform()->setLocalScale(s);
        }
        if (has[kComponents]) {
            const DataValue& comps = v[kComponents];
            if (!comps.is_array()) return Fail(path, "components", "expected an array");
            std::size_t i = 0;
            for (const DataValue c : comps) {
                if (!AddComponent(raw, c, path, "components[" + std::to_string(i++) + "]"))
                    return Abort(std::move(owned));
            }
        }
        // Counts objects per path and does not refuse duplicates: two siblings named "Enemy" are
        // allowed, and only a link to their path fails. The first object is kept for the case
        // where the count stays at 1.
        PathEntry& entry = paths_[path];
        if (entry.count++ == 0) entry.first = raw;
        if (has[kChildren]) {
            const DataValue& kids = v[kChildren];
            if (!kids.is_array()) return Fail(path, "children", "expected an array");
            // A root has depth 1, so an object at level 256 may have an empty "children" array but
            // no child. This also bounds the recursion of BuildObject.
            if (!kids.empty() && depth >= kMaxObjectDepth)
                return Fail(path, "children",
                            "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            std::size_t i = 0;
            for (const DataValue kid : kids) {
                // The result is not used, because a child returns null on success as well: its
                // parent already owns it. Only failed_ tells the two cases apart.
                BuildObject(kid, raw, path, path + "/children[" + std::to_string(i++) + "]", depth + 1);
                if (failed_) return Abort(std::move(owned));
            }
        }
        return owned ? std::move(owned) : nullptr;
    }

    // Checks the entry, creates the component and attaches it, but leaves its field values for
    // FillFields. False means that Fail has already recorded the error.
    bool AddComponent(GameObject* obj, const DataValue& c, const std::string& path,
                      const std::string& where) {
        const DataValue typeValue = c["type"];
        if (!c.is_object() || !typeValue.is_string()) {
            Fail(path, where, "a component needs a \"type\" text");
            return false;
        }
        DataValue enabled, fields;
        bool hasEnabled = false, hasFields = false;
        for (const auto& member : c.items()) {
            const std::string_view k = member.key();
            if (k == "enabled") {
                enabled = member.value();
                hasEnabled = true;
            } else if (k == "fields") {
                fields = member.value();
                hasFields = true;
            } else if (k != "type") {
                Fail(path, where + "." + std::string(k), "unknown key");
                return false;
            }
        }
        std::string typeName(typeValue.text());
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
        if (hasEnabled) {
            // Only a Behaviour has an enabled flag, so "enabled" on another component is an error
            // even when its value is a bool. The flag is set before the component is attached to
            // the object.
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            if (!enabled.is_boolean() || !b) {
                Fail(path, typeName + ".enabled", b ? "expected bool" : "this component has no enabled flag");
                return false;
            }
            b->setEnabled(enabled.get<bool>());
        }
        if (hasFields && !fields.is_object()) {
            Fail(path, typeName + ".fields", "expected an object of field values");
            return false;
        }
        Component* raw = obj->AddComponentInstance(std::move(comp));
        // Keeps the current file along with the view, because SetFile will have moved on to other
        // files by the time the fields are read.
        if (hasFields) pending_.push_back(PendingFields{raw, type, fields, path, file_});
        return true;
    }

    // Must run after the objects of all files are built, since reading a field may call
    // ResolveObject, which knows only what is already in the tables. It stops at the first bad
    // field.
    bool FillFields() {
        for (auto& p : pending_) {
            // Switches back to the file the component came from, so that Fail names that file and
            // not the one built last.
            file_ = p.file;
            for (const auto& member : p.fields.items()) {
                const std::string name(member.key());
                const FieldInfo* f = p.type->FindField(name);
                if (!f) {
                    Fail(p.objectPath, p.type->name + "." + name, "unknown field");
                    return false;
                }
                std::string err;
                // The codec writes straight into the component. An error may leave earlier fields
                // already set, which does no harm because the whole scene is then discarded.
                if (!f->read(p.component, member.value(), *this, err)) {
                    Fail(p.objectPath, p.type->name + "." + name, err + " (field type: " + f->typeName + ")");
                    return false;
                }
            }
        }
        return true;
    }

    // Finds the target of a link text: "#player" looks up the id "player", anything else is
    // matched as a complete path from a root, such as "Level1/Spawn" or "@Bullet/Tip". Null comes
    // with `error` set; the field reader adds where it happened.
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

    // Records the first fault and ignores later ones, so the report stays at the original cause.
    // The null result lets BuildObject fail with a single return statement.
    std::unique_ptr<GameObject> Fail(const std::string& path, const std::string& field,
                                     const std::string& message) {
        if (!failed_) {
            failed_ = true;
            error_.file = file_ ? *file_ : std::string();
            error_.objectPath = path;
            error_.field = field;
            error_.message = message;
        }
        return nullptr;
    }

private:
    // Takes the half-built root by value, so it and its subtree are destroyed here. For a child
    // the argument is already null. The error itself was recorded earlier by Fail.
    std::unique_ptr<GameObject> Abort(std::unique_ptr<GameObject>) { return nullptr; }

    // Not owned; it points at the name inside a DataFile, which has to outlive the Builder.
    const std::string* file_ = nullptr;
    SceneLoadError& error_;
    bool failed_ = false;
    // Raw pointers into trees owned elsewhere, valid while the templates and roots built so far
    // are alive.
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

// A function-local static is created on first use, so sections can be registered during static
// initialisation of other source files, whatever their order. It is shared by all threads, unlike
// the spare files.
std::map<std::string, SceneSectionHandler>& Sections() {
    static std::map<std::string, SceneSectionHandler> sections;
    return sections;
}

// A prefab name is a plain file stem under assets/prefabs, never a path.
bool IsPlainPrefabName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The cast matters where char is signed: bytes of a UTF-8 name from 0x80 up would be negative
    // and would count as control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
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
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and brackets inside strings are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 1 the text "[[" returns index 1, the bracket that opens the second
            // level.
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
    // The false turns off exceptions in the base class, so a fault arrives as a call to
    // parse_error and a false result.
    explicit PositionedDomParser(nlohmann::json& out) : json_sax_dom_parser(out, false) {}
    // Hides the base class version by name and is not virtual: sax_parse has to be given this
    // exact type. A position of 10 with the token "1e400" gives byte 5, the offset where the token
    // starts; a token longer than the position gives 0.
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
    // Has to come before the parse, which would otherwise build a tree too deep for recursive
    // code.
    if (std::size_t deep = FindTooDeep(text, kMaxJsonDepth); deep != std::string_view::npos) {
        error = "invalid JSON at " + Position(text, deep) + ": arrays and objects nest deeper than " +
                std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    out = nlohmann::json();
    PositionedDomParser sax(out);
    if (!nlohmann::json::sax_parse(text, &sax)) {
        error = "invalid JSON at " + Position(text, sax.byte) + ": " + sax.message;
        // Drops the partial tree that the parser built up to the fault.
        out = nlohmann::json();
        return false;
    }
    return true;
}

// Registering a key again replaces its handler. Registration also makes the key legal at the top
// level of scene files, so it must happen before a file that uses it is loaded.
void RegisterSceneSection(const std::string& key, SceneSectionHandler handler) {
    Sections()[key] = std::move(handler);
}

namespace {

// Parses a scene or prefab file into `out`. On failure the error names the line and column where
// a position can be had: simdjson reports none, so the text is parsed again by the positioned
// parser, which fails on the same faults (a too-deep nesting, a number beyond double range, bad
// syntax); what only simdjson refuses (an integer beyond 64 bits) is reported without one.
bool ParseSceneFile(std::string_view text, DataFile& out, std::string& error) {
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);  // a byte order mark, as editors write it
    simdjson::error_code code = simdjson::SUCCESS;
    // Allocates only when a reused parser is too small or was set up for another depth, so
    // repeated loads of similar size reuse its buffers.
    if (out.parser.capacity() < body.size() ||
        out.parser.max_depth() != static_cast<std::size_t>(kMaxJsonDepth))
        code = out.parser.allocate(std::max<std::size_t>(body.size(), 64), kMaxJsonDepth);
    if (out.text.size() < body.size() + simdjson::SIMDJSON_PADDING)
        out.text.resize(body.size() + simdjson::SIMDJSON_PADDING);
    // simdjson reads whole blocks and may look past the end of the text, hence the padding after
    // the copy. The buffer only grows, so it can be longer than the current text.
    auto end = std::copy(body.begin(), body.end(), out.text.begin());
    std::fill(end, end + simdjson::SIMDJSON_PADDING, '\0');  // a longer file's tail must not show
    dom::element root;
    // The false tells simdjson to parse in place and not make its own padded copy, which is
    // allowed because out.text has the padding. A failed allocation skips the parse and keeps its
    // code.
    if (!code) code = out.parser.parse(out.text.data(), body.size(), false).get(root);
    if (!code) {
        out.root = View(root);
        return true;
    }
    // Running out of memory is no fault of the text, so a second parse would find nothing. For
    // other codes the slower parser supplies the position; if it accepts the text, the simdjson
    // message below is used.
    if (code != simdjson::MEMALLOC) {
        nlohmann::json unused;
        if (!ParseDataFile(text, unused, error)) return false;
    }
    error = std::string("invalid JSON: ") + simdjson::error_message(code);
    return false;
}

// Opens, parses and checks the outline of one prefab, or returns null with the path in `error`.
// Because a prefab may not have an "include", includes are one level deep and cannot form a cycle.
DataFileHandle ReadPrefab(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the prefab file " + path;
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    DataFileHandle prefab = OpenDataFile(path);
    if (std::string parseError; !ParseSceneFile(text.str(), *prefab, parseError)) {
        error = path + ": " + parseError;
        return nullptr;
    }
    const DataValue& root = prefab->root;
    if (!root.is_object() || root.contains("include")) {
        error = path + ": a prefab is an object of \"objects\" and \"templates\" and includes nothing";
        return nullptr;
    }
    for (const char* key : {"objects", "templates"})
        if (root.contains(key) && !root[key].is_array()) {
            error = path + ": \"" + key + "\" must be an array";
            return nullptr;
        }
    return prefab;
}

// Objects in an "objects" or "children" array and below, as far down as objects may nest.
std::size_t CountObjects(const DataValue& list, int depth) {
    std::size_t n = 0;
    for (const DataValue o : list) {
        ++n;
        if (depth < kMaxObjectDepth) n += CountObjects(o["children"], depth + 1);
    }
    return n;
}

// The scene file first, then each prefab of its "include" in order: their templates, then their
// objects, are built as one scene whose links reach across files; a fault is reported under the
// file that holds it.
std::unique_ptr<BuiltScene> BuildCheckedScene(const DataFile& main, const std::string& sceneName,
                                              int buildIndex, SceneLoadError& error) {
    error = SceneLoadError{};
    const DataValue& doc = main.root;
    auto fail = [&](const std::string& field, const std::string& message) -> std::unique_ptr<BuiltScene> {
        error.file = main.name;
        error.field = field;
        error.message = message;
        return nullptr;
    };
    if (!doc.is_object()) return fail("", "a scene file must hold a JSON object");
    for (const auto& member : doc.items()) {
        const std::string_view k = member.key();
        // A key with no built-in meaning is accepted only if a section was registered for it, so a
        // misspelt key stops the load.
        if (k != "name" && k != "objects" && k != "templates" && k != "include" &&
            !Sections().count(std::string(k)))
            return fail(std::string(k), "unknown key");
    }
    if (doc.contains("name") && !doc["name"].is_string()) return fail("name", "expected a text");
    if (doc.contains("objects") && !doc["objects"].is_array()) return fail("objects", "expected an array");
    if (doc.contains("templates") && !doc["templates"].is_array())
        return fail("templates", "expected an array");

    // These handles keep the prefab buffers open until the function returns, after FillFields has
    // read its views. Declared before the Builder, they also outlive it.
    std::vector<DataFileHandle> prefabs;
    if (doc.contains("include")) {
        const DataValue names = doc["include"];
        if (!names.is_array()) return fail("include", "expected an array of prefab names");
        std::size_t i = 0;
        for (const DataValue name : names) {
            const std::string field = "include[" + std::to_string(i++) + "]";
            if (!name.is_string() || !IsPlainPrefabName(name.text()))
                return fail(field, "expected a plain prefab name");
            std::string prefabError;
            // A prefab that cannot be read is reported at the scene's include entry, with the
            // prefab's path in the message. Faults found later, while its objects are built, are
            // reported under the prefab itself.
            auto prefab = ReadPrefab(
                SceneManager::assetRoot() + "/prefabs/" + name.get<std::string>() + ".json", prefabError);
            if (!prefab) return fail(field, prefabError);
            prefabs.push_back(std::move(prefab));
        }
    }

    // Handlers run in key order, as the map sorts them, not in the order of the file. They come
    // after all includes are read, so an unreadable prefab fails the load before anything is
    // declared. The value is converted to an nlohmann tree because that is what handlers take.
    for (auto& [key, handler] : Sections()) {
        if (!doc.contains(key)) continue;
        std::string err;
        if (!handler(doc[key].ToJson(), err)) return fail(key, err);
    }

    std::vector<const DataFile*> files{&main};
    for (auto& p : prefabs) files.push_back(p.get());

    // Owns the templates and roots while the Builder keeps raw pointers to them. Each early return
    // below destroys everything built so far.
    auto built = std::make_unique<BuiltScene>();
    built->scene = std::make_unique<Scene>(sceneName, buildIndex);
    Builder b(error);
    std::size_t objects = 0;
    for (const DataFile* f : files)
        objects += CountObjects(f->root["templates"], 1) + CountObjects(f->root["objects"], 1);
    b.Reserve(objects);
    std::set<std::string, std::less<>> templateNames;
    for (const DataFile* f : files) {
        b.SetFile(f->name);
        std::size_t i = 0;
        for (const DataValue t : f->root["templates"]) {
            const std::string where = "templates[" + std::to_string(i++) + "]";
            // Templates are addressed as "@Name/child/...".
            auto root = b.BuildObject(t, nullptr, "", where, 1, "@");
            if (!root) return nullptr;
            // The name can be read without a check because BuildObject has already refused a
            // template without a text name.
            const std::string tname = t["name"].get<std::string>();
            // The set spans all files, so a prefab template with the name of a scene template is
            // an error, not an override.
            if (!templateNames.insert(tname).second) {
                b.Fail("", where, "duplicate template name '" + tname + "'");
                return nullptr;
            }
            built->scene->AddTemplate(std::move(root));
        }
    }
    // Uses the same Builder as the templates, so ids must also differ between the two, but roots
    // here get no "@" and so have separate paths.
    for (const DataFile* f : files) {
        b.SetFile(f->name);
        std::size_t i = 0;
        for (const DataValue o : f->root["objects"]) {
            auto root = b.BuildObject(o, nullptr, "", "objects[" + std::to_string(i++) + "]", 1);
            if (!root) return nullptr;
            built->roots.push_back(std::move(root));
        }
    }
    // All files are built by now, so a field in the scene can link to a prefab's object and the
    // other way round.
    if (!b.FillFields()) return nullptr;
    return built;
}

}  // namespace

std::unique_ptr<BuiltScene> BuildScene(const std::string& text, const std::string& file,
                                       const std::string& sceneName, int buildIndex, SceneLoadError& error) {
    // A section handler or codec that trips over an unexpected value shape still fails the file,
    // not the frame loop.
    try {
        // Declared here so that the buffer outlives BuildCheckedScene; the handle returns it to
        // the spare list on success, on failure and when an exception passes through.
        DataFileHandle main = OpenDataFile(file);
        if (std::string parseError; !ParseSceneFile(text, *main, parseError)) {
            error = SceneLoadError{file, "", "", parseError};
            return nullptr;
        }
        return BuildCheckedScene(*main, sceneName, buildIndex, error);
    } catch (const std::exception& e) {
        error = SceneLoadError{file, "", "", std::string("cannot be loaded: ") + e.what()};
        return nullptr;
    }
}

}  // namespace engine
