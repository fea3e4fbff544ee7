/*
 * Feeds scene text in JSON to the loader and checks both outcomes: the objects, fields and links
 * it builds, and the error record it leaves when it refuses. SceneFile registers the test
 * components before each test; a test then calls LoadScene and inspects the world through Find, or
 * reads lastLoadError right after the load that failed. Prefabs extends that fixture with prefab
 * files on disk, so that errors, links and templates can be followed across several files joined
 * into one scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SceneTestTypes.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using namespace scenetest;
using testsupport::HeadlessFixture;

namespace {

class SceneFile : public HeadlessFixture {
protected:
    // The component types must be registered before a load, because scene text names them by
    // string and an unregistered name is refused as an unknown component type.
    void SetUp() override {
        HeadlessFixture::SetUp();
        RegisterTypes();
    }
};

// Links are written in three forms: an object path ("Garage/Door"), an id after a hash sign
// ("#car") and a path inside a template after an at sign ("@Bullet/Trail"). The Car links to the
// Garage, which comes later in the array, so a link can be resolved only after the objects that
// follow it have been made. The Button links to the inactive Wheel, so link lookup has to see
// inactive objects too.
const char* kCity = R"({
  "name": "City",
  "objects": [
    { "name": "Car", "id": "car", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [ { "type": "Settings", "fields": {
          "count": 7, "speed": 12.5, "flag": true, "label": "fast", "offset": [0, 1, 0], "tint": "#ff000080",
          "steps": [1, 2, 3], "curve": [[0, 0], [1, 10, 0, 0]],
          "target": "Garage/Door", "anchor": "#car", "many": ["Garage", "Garage/Door", null] } } ],
      "children": [ { "name": "Wheel", "active": false, "components": [ { "type": "Counter" } ] } ] },
    { "name": "Garage", "children": [ { "name": "Door" } ] },
    { "name": "Button", "components": [ { "type": "Clicker", "fields": {
        "counter": "Car/Wheel",
        "onClick": [ { "target": "Car/Wheel", "component": "Counter", "method": "Add", "arg": 5 },
                     { "target": "Car/Wheel", "component": "Counter", "method": "Say", "arg": "hello" } ] } } ] }
  ],
  "templates": [ { "name": "Bullet", "components": [ { "type": "Settings", "fields": { "target": "@Bullet/Trail" } } ],
                   "children": [ { "name": "Trail" } ] } ]
})";

TEST_F(SceneFile, FillsSettingsLinksAndPose) {
    ASSERT_TRUE(LoadScene(kCity, "City")) << lastLoadError->ToString();
    GameObject* car = Find("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag, "Player");
    EXPECT_EQ(car->layer(), 8);
    EXPECT_TRUE(car->transform()->position() == Vector3(1, 2, 3));
    // The rotation [0, 90, 0] is in degrees, and a quarter turn about y carries the forward axis
    // onto the right axis.
    EXPECT_TRUE(car->transform()->forward() == Vector3::right());

    auto* s = car->GetComponent<Settings>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 7);
    EXPECT_FLOAT_EQ(s->speed, 12.5f);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "fast");
    EXPECT_TRUE(s->offset == Vector3::up());
    // The last two hex digits of "#ff000080" are the alpha: 80 in hex is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(s->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(s->steps, (std::vector<float>{1, 2, 3}));
    // A curve key starts with its time and its value and may carry two more numbers. Evaluating at
    // 1 lands on the second key, [1, 10, 0, 0], and so gives 10.
    EXPECT_NEAR(s->curve.Evaluate(1.0f), 10.0f, 1e-5f);
    EXPECT_EQ(s->target.get(), Find("Garage/Door"));
    // The id names an object, but the field is a Ref<Transform>, so the loader stores the
    // transform of that object.
    EXPECT_EQ(s->anchor.get(), car->transform());
    // The null entry keeps its place in the list, so the size is 3 and not 2. The assertion stops
    // the test before the indexed reads below could run past the end.
    ASSERT_EQ(s->many.size(), 3u);
    EXPECT_EQ(s->many[0].get(), Find("Garage"));
    EXPECT_EQ(s->many[2], nullptr);
    EXPECT_EQ(s->awakeCalls, 1);

    // Inactive children are loaded, reachable by index, and their components not awake.
    Transform* wheel = car->transform()->GetChild(0);
    EXPECT_FALSE(wheel->gameObject()->activeInHierarchy());
    // Find skips inactive objects, so null here does not mean that the Wheel was left out; the
    // child index above is what proves it was loaded.
    EXPECT_EQ(Find("Car/Wheel"), nullptr);
}

TEST_F(SceneFile, ButtonBindingCallsOperationsWithArguments) {
    ASSERT_TRUE(LoadScene(kCity, "City")) << lastLoadError->ToString();
    auto* clicker = Find("Button")->GetComponent<Clicker>();
    auto* counter = clicker->counter.get();
    // The scene text links the field to the object "Car/Wheel", and the loader picks the Counter
    // on that object because of the field's type.
    ASSERT_NE(counter, nullptr);
    // One Invoke runs both bindings: Add(5) takes hits from 0 to 5, and Say stores the text. The
    // Wheel is inactive throughout, so a bound call does not depend on its target being active.
    clicker->onClick.Invoke();
    EXPECT_EQ(counter->hits, 5);
    EXPECT_EQ(counter->lastText, "hello");
}

TEST_F(SceneFile, TemplatesInstantiateWithInternalLinksRemapped) {
    ASSERT_TRUE(LoadScene(kCity, "City")) << lastLoadError->ToString();
    GameObject* tmpl = SceneManager::FindTemplate("Bullet");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(Find("Bullet"), nullptr);  // templates are not in the scene
    // A template is built with its components but stays asleep. Awake belongs to the instance,
    // which is why the clone below counts 1.
    EXPECT_EQ(tmpl->GetComponent<Settings>()->awakeCalls, 0);

    GameObject* a = Object::Instantiate(tmpl, Vector3(0, 0, 5), Quaternion::identity());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Bullet(Clone)");
    auto* s = a->GetComponent<Settings>();
    EXPECT_EQ(s->awakeCalls, 1);
    // The template's target is its own child Trail. The clone must refer to the clone's Trail
    // instead, otherwise every bullet would share the one child of the template.
    EXPECT_EQ(s->target.get(), a->transform()->GetChild(0)->gameObject());
    EXPECT_TRUE(a->transform()->position() == Vector3(0, 0, 5));
}

// One faulty scene and the error it must produce. The path and the field have to match exactly,
// while the message needs only to contain the given text, so its wording can grow without breaking
// a row.
struct BadCase {
    const char* what;
    const char* objects;  // the "objects" array text
    const char* path;     // expected object path in the error
    const char* field;    // expected field in the error
    const char* message;  // expected part of the message
};

// The error names the object that holds the faulty data, not the one it refers to. In "link to
// wrong component" the object A lacks the Counter, yet the path is B, where the link is written;
// for a duplicate id it is the second holder.
TEST_F(SceneFile, BadDataIsALoadErrorNamingFileObjectAndField) {
    // The field column has three shapes. A fault in a component's field reads "Settings.count", a
    // key of the object itself stands alone as in "position", and an unknown component type is
    // given by its index, "components[0]", since there is no registered type to name.
    const BadCase cases[] = {
        {"unknown type", R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}])",
         "A/B", "components[0]", "unknown component type 'Nope'"},
        {"unknown field", R"([{"name": "A", "components": [{"type": "Settings", "fields": {"cuont": 1}}]}])",
         "A", "Settings.cuont", "unknown field"},
        {"wrong value type",
         R"([{"name": "A", "components": [{"type": "Settings", "fields": {"count": "x"}}]}])", "A",
         "Settings.count", "expected integer"},
        {"float for int",
         R"([{"name": "A", "components": [{"type": "Settings", "fields": {"count": 1.5}}]}])", "A",
         "Settings.count", "expected integer"},
        {"broken link",
         R"([{"name": "A", "components": [{"type": "Settings", "fields": {"target": "A/Missing"}}]}])", "A",
         "Settings.target", "broken link"},
        {"link to wrong component",
         R"([{"name": "A"}, {"name": "B", "components": [{"type": "Clicker", "fields": {"counter": "A"}}]}])",
         "B", "Clicker.counter", "no component"},
        {"duplicate id", R"([{"name": "A", "id": "x"}, {"name": "B", "id": "x"}])", "B", "id",
         "duplicate id 'x'"},
        {"ambiguous path",
         R"([{"name": "A"}, {"name": "A"}, {"name": "C", "components": [{"type": "Settings", "fields": {"target": "A"}}]}])",
         "C", "Settings.target", "ambiguous"},
        {"unknown object key", R"([{"name": "A", "colour": 1}])", "A", "colour", "unknown key"},
        {"bad vector", R"([{"name": "A", "position": [1, 2]}])", "A", "position", "3 numbers"},
        {"binding to missing op",
         R"([{"name": "A", "components": [{"type": "Counter"}, {"type": "Clicker", "fields": {"onClick": [{"target": "A", "component": "Counter", "method": "Nope"}]}}]}])",
         "A", "Clicker.onClick", "no operation 'Nope'"},
        {"binding with wrong arg",
         R"([{"name": "A", "components": [{"type": "Counter"}, {"type": "Clicker", "fields": {"onClick": [{"target": "A", "component": "Counter", "method": "Add", "arg": "x"}]}}]}])",
         "A", "Clicker.onClick", "takes int"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row holds only the array, so it is wrapped into a whole document here: [{"name":
        // "A"}] becomes {"objects": [{"name": "A"}]}.
        std::string text = std::string(R"({"objects": )") + c.objects + "}";
        EXPECT_FALSE(LoadScene(text, "Bad"));
        // A scene loaded from text has no path to report, so the error carries its name in angle
        // brackets.
        EXPECT_EQ(lastLoadError->file, "<Bad>");
        EXPECT_EQ(lastLoadError->objectPath, c.path);
        EXPECT_EQ(lastLoadError->field, c.field);
        EXPECT_NE(lastLoadError->message.find(c.message), std::string::npos) << lastLoadError->ToString();
    }
}

TEST_F(SceneFile, FailedLoadLeavesTheRunningSceneWholeAndCreatesNothing) {
    ASSERT_TRUE(LoadScene(kCity, "City")) << lastLoadError->ToString();
    Step();
    std::size_t live = 0;
    // The world's object list can contain null slots, so the live objects are counted one by one
    // instead of taking the size of the list.
    for (auto* o : world->objects()) live += o != nullptr;
    // The second object is fine, the third is bad: nothing of the file may come alive.
    const char* bad = R"({"objects": [{"name": "New", "components": [{"type": "Settings"}]},
                                      {"name": "Worse", "components": [{"type": "Nope"}]}]})";
    EXPECT_FALSE(LoadScene(bad, "Bad"));
    std::size_t after = 0;
    for (auto* o : world->objects()) after += o != nullptr;
    // An unchanged count covers both directions: nothing from the bad text was created, not even
    // the valid "New", and nothing of the running City was destroyed to make room for it.
    EXPECT_EQ(after, live);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "City");
    EXPECT_EQ(Find("New"), nullptr);
    EXPECT_NE(Find("Car"), nullptr);
}

TEST_F(SceneFile, InvalidJsonNamesTheFile) {
    // The array and the outer object are left open, so the text already fails as JSON, before
    // there is an object or field to name.
    EXPECT_FALSE(LoadScene("{ \"objects\": [ ", "Broken"));
    EXPECT_EQ(lastLoadError->file, "<Broken>");
    EXPECT_NE(lastLoadError->message.find("invalid JSON"), std::string::npos);
}

}  // namespace

namespace {

class Prefabs : public SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        root = dataDir + "/assets";
        std::filesystem::create_directories(root + "/prefabs");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test loads it.
        std::ofstream(root + "/prefabs/Crate.json") << R"({
          "objects": [ { "name": "Crate", "components": [ { "type": "Settings", "fields": { "target": "Crate/Lid" } } ],
                         "children": [ { "name": "Lid" } ] } ],
          "templates": [ { "name": "Splinter" } ] })";
        SceneManager::SetAssetRoot(root);
    }
    std::string root;
};

TEST_F(Prefabs, IncludedPrefabsJoinTheSceneWithTheirLinksAndTemplates) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Floor"}], "include": ["Crate"]})", "Yard"))
        << lastLoadError->ToString();
    GameObject* crate = Find("Crate");
    ASSERT_NE(crate, nullptr);
    // The prefab writes its link as "Crate/Lid", starting from its own top-level object. The path
    // still holds after the join because the prefab's objects become top-level objects of the
    // scene.
    EXPECT_EQ(crate->GetComponent<Settings>()->target.get(), Find("Crate/Lid"));
    EXPECT_NE(SceneManager::FindTemplate("Splinter"), nullptr);
    EXPECT_NE(Find("Floor"), nullptr);
}

TEST_F(Prefabs, FaultsInsideAPrefabNameThePrefabsOwnFile) {
    struct Case {
        const char* what;
        const char* prefab;  // assets/prefabs/Broken.json
        const char* path;
        const char* field;
        const char* message;
    };
    // Some rows need a substitute for a missing name. An object without a name is given by its
    // position, "objects[1]", and a template fault has an empty object path with the position in
    // the field, "templates[0]".
    const Case cases[] = {
        {"unknown field",
         R"({"objects": [{"name": "P", "components": [{"type": "Settings", "fields": {"nope": 1}}]}]})", "P",
         "Settings.nope", "unknown field"},
        {"bad value",
         R"({"objects": [{"name": "P", "components": [{"type": "Settings", "fields": {"count": "x"}}]}]})",
         "P", "Settings.count", "expected integer"},
        {"broken link",
         R"({"objects": [{"name": "P", "components": [{"type": "Settings", "fields": {"target": "Nowhere"}}]}]})",
         "P", "Settings.target", "broken link"},
        {"unknown key", R"({"objects": [{"name": "P", "colour": 1}]})", "P", "colour", "unknown key"},
        {"nameless object", R"({"objects": [{"name": "P"}, {"tag": "Player"}]})", "objects[1]", "name",
         "\"name\""},
        {"duplicate template", R"({"templates": [{"name": "Splinter"}]})", "", "templates[0]",
         "duplicate template"},
        {"duplicate id", R"({"objects": [{"name": "P", "id": "floor"}]})", "P", "id", "duplicate id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the stream truncates the file, so nothing of a longer earlier case remains
        // behind a shorter one.
        std::ofstream(root + "/prefabs/Broken.json") << c.prefab;
        // The good parts around the broken prefab matter. Crate already defines the template
        // "Splinter" and Floor already holds the id "floor"; without them the two duplicate rows
        // would have nothing to clash with.
        EXPECT_FALSE(LoadScene(
            R"({"objects": [{"name": "Floor", "id": "floor"}], "include": ["Crate", "Broken"]})", "Yard"));
        ASSERT_TRUE(lastLoadError);
        // For a prefab the error gives the real file path, not a name in angle brackets, so the
        // fault can be found even when the scene includes several prefabs.
        EXPECT_EQ(lastLoadError->file, root + "/prefabs/Broken.json") << lastLoadError->ToString();
        EXPECT_EQ(lastLoadError->objectPath, c.path);
        EXPECT_EQ(lastLoadError->field, c.field);
        EXPECT_NE(lastLoadError->message.find(c.message), std::string::npos) << lastLoadError->ToString();
    }

    // The scene's own faults stay the scene's, prefabs or not; links reach across the files.
    std::ofstream(root + "/prefabs/Broken.json")
        << R"({"objects": [{"name": "P", "components": [{"type": "Settings", "fields": {"target": "Floor"}}]}]})";
    // Here the included prefab is valid and the fault sits in the scene text, so the error must go
    // back to naming the scene.
    EXPECT_FALSE(LoadScene(
        R"({"objects": [{"name": "Floor", "components": [{"type": "Settings", "fields": {"nope": 1}}]}], "include": ["Broken"]})",
        "Yard"));
    ASSERT_TRUE(lastLoadError);
    EXPECT_EQ(lastLoadError->file, "<Yard>");
    EXPECT_EQ(lastLoadError->field, "Settings.nope");
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Floor"}], "include": ["Broken"]})", "Yard"))
        << lastLoadError->ToString();
    EXPECT_EQ(Find("P")->GetComponent<Settings>()->target.get(), Find("Floor"));
}

TEST_F(Prefabs, PrefabNamesAreLookedUpNeverUsedAsPaths) {
    // Each row fails at a different stage: a plain name with no file behind it, a name refused for
    // its form and so given its own message, and an include value that is not an array.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"include": ["Missing"]})", "cannot open the prefab file"},
        {R"({"include": ["../assets/prefabs/Crate"]})", "plain prefab name"},
        {R"({"include": "Crate"})", "array of prefab names"},
    };
    for (auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LoadScene(text, "Bad"));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the field must begin with "include", whatever follows it.
        EXPECT_EQ(lastLoadError->field.rfind("include", 0), 0u);
        EXPECT_NE(lastLoadError->message.find(message), std::string::npos) << lastLoadError->ToString();
    }
}

}  // namespace
