// Settings records read from scene files by their one field list: keys checked, absent keys kept,
// errors named by key, links remapped in copies.
#include <gtest/gtest.h>

#include "engine/core/RecordReader.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

// The starting values of grip and axis differ from zero and empty, so a field that was kept can be
// told from one that was cleared.
struct Sample {
    float grip = 1.0f;
    std::string axis = "Horizontal";
    bool enabled = false;
    Ref<GameObject> target;
};

// Each entry pairs a JSON key with a pointer to a member, and the same list drives both Read and
// Remap. The reader holds no record of its own; the record is passed in with each call.
constexpr RecordReader kSample{"Sample", RecordField{"grip", &Sample::grip},
                               RecordField{"axis", &Sample::axis}, RecordField{"enabled", &Sample::enabled},
                               RecordField{"target", &Sample::target}};

// Resolves one name; anything else is a broken link.
class OneLink : public LinkResolver {
public:
    GameObject* object = nullptr;
    // Failure is a null result together with a text in error. The reader puts the key in front of
    // that text, as in "target: broken link: 'Nowhere'".
    GameObject* ResolveObject(const std::string& link, std::string& error) override {
        if (link == "Target") return object;
        error = "broken link: '" + link + "'";
        return nullptr;
    }
};

class RecordReaderTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The tests compare links by pointer, so the object that "Target" stands for is made once
        // here.
        links.object = new GameObject("Target");
    }
    OneLink links;
};

TEST_F(RecordReaderTest, PresentKeysAreReadAndAbsentOnesKeepTheRecordsValues) {
    Sample s;
    // The value is changed from the default before reading. A reader that reset absent keys to
    // their defaults would give "Horizontal" here and fail.
    s.axis = "Vertical";
    std::string err;
    // The JSON value 2 is an integer, and a float field must accept it.
    ASSERT_TRUE(kSample.Read(nlohmann::json::parse(R"({"grip": 2, "target": "Target"})"), s, links, err))
        << err;
    EXPECT_EQ(s.grip, 2.0f);
    EXPECT_EQ(s.target, links.object);
    EXPECT_EQ(s.axis, "Vertical");
    EXPECT_FALSE(s.enabled);
}

TEST_F(RecordReaderTest, ABadRecordIsAnErrorNamingTheKeyAndLeavesTheRecordAsItWas) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Several cases hold a valid grip of 2 beside the bad key. Since grip must still be 1
    // afterwards, nothing may be written to the record until the whole input has passed. The
    // expected texts are compared in full, so rewording an error in the reader means changing them
    // here.
    const Case cases[] = {
        {R"([1, 2])", "expected a Sample object"},
        {R"(2.5)", "expected a Sample object"},
        {R"({"grip": 2, "gripp": 3})", "unknown Sample field 'gripp'"},
        {R"({"grip": "high"})", "grip: expected number"},
        {R"({"axis": 4})", "axis: expected string"},
        {R"({"grip": 2, "enabled": 1})", "enabled: expected bool"},
        {R"({"grip": 2, "target": "Nowhere"})", "target: broken link: 'Nowhere'"},
    };
    for (const Case& c : cases) {
        Sample s;
        std::string err;
        EXPECT_FALSE(kSample.Read(nlohmann::json::parse(c.json), s, links, err)) << c.json;
        EXPECT_EQ(err, c.error) << c.json;
        EXPECT_EQ(s.grip, 1.0f) << c.json;
        EXPECT_EQ(s.target, nullptr) << c.json;
    }
}

TEST_F(RecordReaderTest, RemapMovesLinksAndLeavesPlainValues) {
    GameObject* copy = new GameObject("Copy");
    Sample s;
    s.grip = 3.0f;
    s.target = links.object;
    // The mapping returns objects it doesn't know unchanged, so a link to something outside the
    // copied set would keep pointing where it did.
    kSample.Remap(s, [&](Object* o) -> Object* { return o == links.object ? copy : o; });
    EXPECT_EQ(s.target, copy);
    EXPECT_EQ(s.grip, 3.0f);
}

}  // namespace
}  // namespace coretest
