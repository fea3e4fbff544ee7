// Scene, prefab and build-list files with values built to crash, wrap or overflow the loader.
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

// The scene that a refused load must leave in place: one object with one component, loaded before
// each test.
constexpr const char* kRunning = R"({"objects": [{"name": "Running", "components": [{"type": "Counter"}]}]})";

// `levels` objects, each the only child of the one before: "L1/L2/...".
std::string NestedObjects(int levels) {
    // Two levels give {"objects": [{"name": "L1", "children": [{"name": "L2"}]}]}. The innermost
    // object is closed by itself, then one "]}" closes each parent, and the last "]}" closes the
    // outer array and the file. The brackets nest 2 * levels + 1 deep.
    std::string text = R"({"objects": [)";
    for (int i = 1; i <= levels; ++i) {
        text += R"({"name": "L)" + std::to_string(i) + R"(")";
        if (i < levels) text += R"(, "children": [)";
    }
    text += "}";
    for (int i = 1; i < levels; ++i) text += "]}";
    return text + "]}";
}

std::string NestedPath(int levels) {
    std::string path;
    // Three levels give "L1/L2/L3", the form in which load errors and Find name an object.
    for (int i = 1; i <= levels; ++i) path += (i > 1 ? "/L" : "L") + std::to_string(i);
    return path;
}

class HostileData : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The types must be registered before the load, since the running scene names Counter.
        RegisterTypes();
        ASSERT_TRUE(LoadScene(kRunning, "Running")) << lastLoadError->ToString();
        Step();
        // The baseline is taken after one frame, so whatever the first Step does to the object
        // list is already part of it.
        liveObjects = LiveObjects();
    }
    std::size_t LiveObjects() const {
        std::size_t live = 0;
        // The list can hold null entries, so its size would not do as a count. The comparison adds
        // 1 for a live object and 0 for an empty slot.
        for (auto* o : world->objects()) live += o != nullptr;
        return live;
    }
    // Nothing of a refused file may have come alive, and the scene before it runs on.
    void ExpectRunningSceneKept() {
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Running");
        // Comparing the number of objects also catches one that was built from the refused file
        // and left behind under another name.
        EXPECT_EQ(LiveObjects(), liveObjects);
        EXPECT_NE(Find("Running"), nullptr);
    }
    std::size_t liveObjects = 0;
};

struct HostileCase {
    const char* what;
    std::string objects;  // the "objects" array of a scene file
    std::string path;     // expected object path in the error
    const char* field;    // expected field in the error
    const char* message;  // expected part of the message
};

// Puts the given fields on a single object named A, so the error is expected at path "A" with a
// field of the form "Settings.count".
std::string WithSettings(const std::string& fields) {
    return R"([{"name": "A", "components": [{"type": "Settings", "fields": {)" + fields + "}}]}]";
}

// The integers are chosen to look harmless once cut to 32 bits: 4294967296 is 2^32 and would
// become 0, a valid layer and a valid count, while -2147483649 would become 2147483647. The
// largest, 2^64 - 1, would become -1. They must be checked before they are narrowed. A layer of
// 3.0 is refused too, although its value is in range, because it is not written as an integer.
TEST_F(HostileData, OutOfRangeNumbersAreLoadErrorsNamingTheField) {
    // The largest float is about 3.4e38, so 1e39 and -3.5e38 fit a double but not a float. The
    // quaternion passes that test, as 3e38 fits, but the square of one component is already 9e76,
    // which is why it has a message of its own.
    const HostileCase cases[] = {
        {"layer past 32 bits", R"([{"name": "A", "layer": 4294967296}])", "A", "layer", "0..31"},
        {"layer below 32 bits", R"([{"name": "A", "layer": -2147483649}])", "A", "layer", "0..31"},
        {"layer as a float", R"([{"name": "A", "layer": 3.0}])", "A", "layer", "0..31"},
        {"int past 32 bits", WithSettings(R"("count": 4294967296)"), "A", "Settings.count", "out of range"},
        {"int below 32 bits", WithSettings(R"("count": -2147483649)"), "A", "Settings.count", "out of range"},
        {"int past 64 bits", WithSettings(R"("count": 18446744073709551615)"), "A", "Settings.count",
         "out of range"},
        {"float past float range", WithSettings(R"("speed": 1e39)"), "A", "Settings.speed", "float range"},
        {"float in a vector", WithSettings(R"("offset": [0, -3.5e38, 0])"), "A", "Settings.offset",
         "float range"},
        {"float in an array", WithSettings(R"("steps": [1, 1e39])"), "A", "Settings.steps", "float range"},
        {"float in a curve", WithSettings(R"("curve": [[0, 1e39]])"), "A", "Settings.curve", "float range"},
        {"position", R"([{"name": "A", "position": [1e39, 0, 0]}])", "A", "position", "float range"},
        {"euler rotation", R"([{"name": "A", "rotation": [0, 1e39, 0]}])", "A", "rotation", "float range"},
        {"quaternion too long", R"([{"name": "A", "rotation": [3e38, 3e38, 3e38, 3e38]}])", "A", "rotation",
         "too long"},
        {"scale", R"([{"name": "A", "scale": [1, 1, 1e300]}])", "A", "scale", "float range"},
        {"bound int argument",
         R"([{"name": "A", "components": [{"type": "Counter"}, {"type": "Clicker", "fields": {"onClick": [{"target": "A", "component": "Counter", "method": "Add", "arg": 4294967296}]}}]}])",
         "A", "Clicker.onClick", "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LoadScene(R"({"objects": )" + c.objects + "}", "Bad"));
        // Stops the test here when no error was stored, since the lines below dereference it.
        ASSERT_TRUE(lastLoadError);
        // Text loaded under a name has no file on disk, so the error gives that name in angle
        // brackets.
        EXPECT_EQ(lastLoadError->file, "<Bad>");
        EXPECT_EQ(lastLoadError->objectPath, c.path);
        EXPECT_EQ(lastLoadError->field, c.field);
        EXPECT_NE(lastLoadError->message.find(c.message), std::string::npos) << lastLoadError->ToString();
        // The running scene is not reloaded between cases, so damage from one bad file is reported
        // in the case that did it.
        ExpectRunningSceneKept();
    }
}

TEST_F(HostileData, UnparsableFilesNameTheFileAndThePosition) {
    // Lines and columns count from 1 and point at the first character of the offending token. In
    // the first text, two spaces, "position", a colon, a space and a bracket take up 15 columns,
    // so the number starts in column 16.
    const std::pair<const char*, const char*> cases[] = {
        // A number beyond double range: nlohmann reports it as out_of_range, not a parse error.
        {"{\"objects\": [{\"name\": \"A\",\n  \"position\": [1e400, 0, 0]}]}", "line 2, column 16"},
        {"{\"objects\": [{\"name\": \"A\", \"layer\": -8e888}]}", "line 1, column 37"},
        {"{\"objects\": [\n\n  {\"name\": }]}", "line 3, column 12"},
    };
    for (auto& [text, position] : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LoadScene(text, "Bad"));
        ASSERT_TRUE(lastLoadError);
        EXPECT_EQ(lastLoadError->file, "<Bad>");
        EXPECT_NE(lastLoadError->message.find("invalid JSON"), std::string::npos)
            << lastLoadError->ToString();
        EXPECT_NE(lastLoadError->message.find(position), std::string::npos) << lastLoadError->ToString();
        ExpectRunningSceneKept();
    }
}

// The first two values lie one past the 64-bit limits, 2^64 and -2^63 - 1. By default nlohmann
// turns such integers into rounded doubles, so the expected "invalid JSON" shows that they are
// refused while parsing. The value 2^64 - 1 in the table above still parses and gets an error that
// names its field.
TEST_F(HostileData, IntegersBeyondSixtyFourBitsAreRefusedAsUnreadable) {
    for (const char* number :
         {"18446744073709551616", "-9223372036854775809", "123456789012345678901234567890"}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(
            LoadScene(std::string(R"({"objects": [{"name": "A", "layer": )") + number + "}]}", "Bad"));
        ASSERT_TRUE(lastLoadError);
        EXPECT_EQ(lastLoadError->file, "<Bad>");
        EXPECT_NE(lastLoadError->message.find("invalid JSON"), std::string::npos)
            << lastLoadError->ToString();
        ExpectRunningSceneKept();
    }
}

TEST_F(HostileData, ObjectsNestAtMostTheStatedDepth) {
    ASSERT_TRUE(LoadScene(NestedObjects(kMaxObjectDepth), "Deepest")) << lastLoadError->ToString();
    EXPECT_NE(Find(NestedPath(kMaxObjectDepth)), nullptr);

    // The deep scene has replaced the running one. Loading and stepping again repeats SetUp,
    // because the final check compares with the object count taken there.
    ASSERT_TRUE(LoadScene(kRunning, "Running"));
    Step();
    // One level too many nests about 515 brackets deep, well below the parser's limit of 1024, so
    // the limit on objects is the one that refuses it.
    EXPECT_FALSE(LoadScene(NestedObjects(kMaxObjectDepth + 1), "Bad"));
    ASSERT_TRUE(lastLoadError);
    EXPECT_EQ(lastLoadError->file, "<Bad>");
    // The error names the deepest object still allowed, whose children go too far, and not the
    // child itself.
    EXPECT_EQ(lastLoadError->objectPath, NestedPath(kMaxObjectDepth));
    EXPECT_EQ(lastLoadError->field, "children");
    EXPECT_NE(lastLoadError->message.find("deeper than 256"), std::string::npos) << lastLoadError->ToString();
    ExpectRunningSceneKept();
}

// Nested objects at 8,500 levels make 17,001 nested brackets. The second text is bare arrays with
// no scene in it, so the refusal cannot depend on the file looking like a scene.
TEST_F(HostileData, FilesTooDeepToParseAreRefusedBeforeAnythingRecurses) {
    // 8,500 levels of children used to overflow the stack.
    for (const std::string& text :
         {NestedObjects(8500), std::string(200000, '[') + std::string(200000, ']')}) {
        EXPECT_FALSE(LoadScene(text, "Bad"));
        ASSERT_TRUE(lastLoadError);
        EXPECT_EQ(lastLoadError->file, "<Bad>");
        EXPECT_NE(lastLoadError->message.find("deeper than 1024"), std::string::npos)
            << lastLoadError->ToString();
        // Both texts are a single line, so the line is known in advance; the column is left open.
        EXPECT_NE(lastLoadError->message.find("line 1, column"), std::string::npos);
        ExpectRunningSceneKept();
    }
}

TEST_F(HostileData, FailedLoadDuringPlayLogsTheFileAndKeepsTheRunningScene) {
    // The three scenes fail at different stages: a number that cannot be parsed, nesting that is
    // refused before parsing, and a layer that parses but is out of range.
    SceneManager::RegisterSceneText("Overflow", R"({"objects": [{"name": "B", "position": [1e400, 0, 0]}]})");
    SceneManager::RegisterSceneText("Deep", NestedObjects(8500));
    SceneManager::RegisterSceneText("Wide", R"({"objects": [{"name": "B", "layer": 4294967296}]})");
    for (const char* name : {"Overflow", "Deep", "Wide"}) {
        SCOPED_TRACE(name);
        // Without this, an entry left by an earlier scene could satisfy or spoil the log checks
        // below.
        ClearLogs();
        SceneManager::LoadScene(name);
        // The outcome is checked after a frame. A bad file must neither throw out of the frame nor
        // stop the running scene, and shows up as an error entry that names it.
        EXPECT_NO_THROW(Step());
        EXPECT_TRUE(HasLog(std::string("<") + name + ">", LogType::Error));
        EXPECT_FALSE(HasLog("", LogType::Exception));
        ExpectRunningSceneKept();
        auto op = SceneManager::LoadSceneAsync(name);
        // A load that fails must still report itself as done, or code waiting on the operation
        // would never go on.
        EXPECT_TRUE(op->isDone());
        EXPECT_NO_THROW(Step());
        ExpectRunningSceneKept();
    }
}

TEST_F(HostileData, PrefabAndBuildListParseFailuresNameTheirFile) {
    const std::string root = dataDir + "/assets";
    std::filesystem::create_directories(root + "/prefabs");
    std::filesystem::create_directories(root + "/scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything loads it.
    std::ofstream(root + "/prefabs/Huge.json") << R"({"objects": [{"name": "H", "scale": [1, 8e888, 1]}]})";
    std::ofstream(root + "/scenes/build.json") << "[\"Running\",\n 1e400]";
    SceneManager::SetAssetRoot(root);

    EXPECT_FALSE(LoadScene(R"({"include": ["Huge"]})", "Bad"));
    ASSERT_TRUE(lastLoadError);
    // The fault is in the prefab, not in the scene that includes it, so the field gives the
    // position in the include list and the message gives the prefab's file.
    EXPECT_EQ(lastLoadError->field, "include[0]");
    EXPECT_NE(lastLoadError->message.find("Huge.json: invalid JSON at line 1"), std::string::npos)
        << lastLoadError->ToString();
    ExpectRunningSceneKept();

    // With plain auto this is a copy, not a reference, so it still holds the old list when the two
    // are compared after the failed load.
    const auto listBefore = SceneManager::buildList();
    std::string error;
    EXPECT_FALSE(SceneManager::LoadBuildList(error));
    EXPECT_NE(error.find("build.json: invalid JSON at line 2"), std::string::npos) << error;
    EXPECT_EQ(SceneManager::buildList(), listBefore);
}

}  // namespace
