// The car sets of the driving scenes (SelectedCar, DataImplementer), the carrier kept across
// loads (DataHandler) and the turntable (ShowRoom), in tiny scenes of their own.
#include <cmath>
#include <optional>

#include "FrontendTestSupport.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/common/ProgressKeys.h"
#include "game/frontend/DataHandler.h"
#include "game/frontend/ShowRoom.h"

using namespace frontendtest;

namespace {

/// A root "Set" holding the component `type` linked to seven cars "Cars/Car1".."Car7"; the scene
/// shows car 2 and car 5.
std::string CarSetScene(const std::string& type) {
    std::string cars, links;
    const char* fields[7] = {"firstCar", "SecondCar", "thirdCar",  "fourthCar",
                             "fifthCar", "sixthCar",  "seventhCar"};
    for (int k = 1; k <= 7; ++k) {
        cars += std::string(k > 1 ? "," : "") + R"({"name": "Car)" + std::to_string(k) + R"(", "active": )" +
                (k == 2 || k == 5 ? "true" : "false") + "}";
        // k counts from 1 and the field names from 0, so car 4 is linked as "fourthCar":
        // "Cars/Car4".
        links += std::string(k > 1 ? "," : "") + "\"" + fields[k - 1] + R"(": "Cars/Car)" +
                 std::to_string(k) + "\"";
    }
    return R"({"objects": [{"name": "Cars", "children": [)" + cars +
           R"(]}, {"name": "Set", "components": [{"type": ")" + type + R"(", "fields": {)" + links + "}}]}]}";
}

class CarSets : public FrontendTest {
protected:
    // Gives the numbers in rising order. Shown looks hidden objects up too, so a hidden car is
    // just left out, while a missing one records a failure.
    std::vector<int> ShownCars() {
        std::vector<int> shown;
        for (int k = 1; k <= 7; ++k)
            if (Shown("Cars/Car" + std::to_string(k))) shown.push_back(k);
        return shown;
    }
};

TEST_F(CarSets, TheStoredCarIsShownAloneAndOtherNumbersChangeNothing) {
    // Must match the cars CarSetScene makes active. With two of them on, an untouched scene cannot
    // pass for one where a single car was chosen.
    const std::vector<int> asInScene{2, 5};
    struct Case {
        std::optional<int> carNo;  // none: never written
        std::vector<int> selectedCar, dataImplementer;
        std::optional<int> storedAfterSelectedCar;  // none: still absent
    };
    // Outside 1 to 7 the number is neither clamped nor replaced: with 9 stored, cars 2 and 5 stay
    // as they were and 9 is still stored afterwards.
    const Case cases[] = {
        {std::nullopt, {1}, asInScene, 1},  // SelectedCar's default 1 is written back
        {1, {1}, {1}, 1},
        {4, {4}, {4}, 4},
        {7, {7}, {7}, 7},
        {0, asInScene, asInScene, 0},
        {9, asInScene, asInScene, 9},
        {-1, asInScene, asInScene, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carNo ? std::to_string(*c.carNo) : "never written");
        // Deleting the key matters as much as writing it, since "never written" and a stored 0 are
        // different cases for SelectedCar: one shows car 1, the other changes nothing.
        auto store = [&] {
            if (c.carNo) game::Progress::SetCarNo(*c.carNo);
            else PlayerPrefs::DeleteKey("CarNo");
        };
        store();
        ASSERT_TRUE(LoadScene(CarSetScene("DataImplementer")));
        // No frame is stepped first, so the choice of car has to be complete when LoadScene
        // returns.
        EXPECT_EQ(ShownCars(), c.dataImplementer);
        EXPECT_EQ(PlayerPrefs::HasKey("CarNo"), c.carNo.has_value()) << "DataImplementer writes nothing";

        // Stored afresh so that SelectedCar starts from the case's number whatever the first load
        // did.
        store();
        ASSERT_TRUE(LoadScene(CarSetScene("SelectedCar")));
        EXPECT_EQ(ShownCars(), c.selectedCar);
        if (c.storedAfterSelectedCar) {
            // The fallback -99 is in no case, whereas -1 is, so an absent key cannot look like a
            // kept number.
            EXPECT_EQ(PlayerPrefs::GetInt("CarNo", -99), *c.storedAfterSelectedCar);
        }
    }
}

TEST_F(CarSets, DataHandlerLivesOnAcrossLoadsWithTheLastNumber) {
    const std::string scene = R"({"objects": [{"name": "Handler", "components": [{"type": "DataHandler"}]},
        {"name": "Pick", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "Handler", "component": "DataHandler", "method": "selectCar", "arg": 5}]}}]}]})";
    ASSERT_TRUE(LoadScene(scene));
    Step();
    auto handlers = [] { return FindObjectsOfType<game::DataHandler>(); };
    ASSERT_EQ(handlers().size(), 1u);
    // The number before any click is 1, so the 5 below can only come from the button's argument.
    EXPECT_EQ(handlers()[0]->carSel, 1);
    ASSERT_TRUE(ClickAndStep("Pick"));
    EXPECT_EQ(handlers()[0]->carSel, 5);
    // Kept to prove identity: the same object must come through the load, not a new one with the
    // same number.
    game::DataHandler* first = handlers()[0];

    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Other"}]})", "Other"));
    Step();
    ASSERT_EQ(handlers().size(), 1u);
    EXPECT_EQ(handlers()[0], first);
    EXPECT_EQ(first->carSel, 5);
    // Every visit of a scene with one adds a copy: nothing removes them.
    ASSERT_TRUE(LoadScene(scene));
    Step();
    EXPECT_EQ(handlers().size(), 2u);
}

TEST(ShowRoomWrap, WrapsIntoTheRange) {
    struct Case {
        int value, min, max, expected;
    };
    // Both ends belong to the range, so 0..3 has four values: 9 gives 9 - 8 = 1 and -6 gives -6 +
    // 8 = 2. The empty range 0..-1 gives 0. The largest int must not overflow on the way:
    // 2147483647 leaves 1 when divided by 3.
    const Case cases[] = {{0, 0, 3, 0},  {3, 0, 3, 3},  {4, 0, 3, 0},  {-1, 0, 3, 3},        {9, 0, 3, 1},
                          {-6, 0, 3, 2}, {5, 2, 5, 5},  {6, 2, 5, 2},  {1, 2, 5, 5},         {7, 4, 4, 4},
                          {0, 0, 0, 0},  {-1, 0, 0, 0}, {3, 0, -1, 0}, {2147483647, 0, 2, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(game::ShowRoom::WrapIndex(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;
}

class Turntable : public FrontendTest {
protected:
    void Load(int children) {
        std::string kids;
        for (int i = 0; i < children; ++i)
            kids += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"(", "active": )" +
                    (i == 0 ? "true" : "false") + "}";
        ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Table", "position": [3, 0, 0],
            "components": [{"type": "ShowRoom"}], "children": [)" +
                              kids + "]}]}"));
        Step();
    }
    // Returns -1 when no child is active. Within this class it hides the fixture's Shown(path).
    int Shown() {
        Transform* t = Find("Table")->transform();
        int shown = -1, count = 0;
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf()) {
                shown = i;
                ++count;
            }
        EXPECT_LE(count, 1);
        return shown;
    }
    /// A key press and release, seen as pressed in one frame.
    void Tap(KeyCode key) {
        script.Press(key);
        Step();
        // Without this release and its frame, a second tap of the same key would look like one
        // long press.
        script.Release(key);
        Step();
    }
};

TEST_F(Turntable, ArrowKeysStepTheChildrenWithWrapping) {
    Load(3);
    struct Tapped {
        KeyCode key;
        int shown;
    };
    const Tapped taps[] = {{KeyCode::RightArrow, 1}, {KeyCode::RightArrow, 2}, {KeyCode::RightArrow, 0},
                           {KeyCode::LeftArrow, 2},  {KeyCode::LeftArrow, 1},  {KeyCode::LeftArrow, 0}};
    for (const Tapped& t : taps) {
        Tap(t.key);
        EXPECT_EQ(Shown(), t.shown);
        EXPECT_EQ(Get<game::ShowRoom>("Table")->currentIndex, t.shown);
    }
    // Both arrows in one frame: Next, then Previous.
    script.Press(KeyCode::RightArrow);
    script.Press(KeyCode::LeftArrow);
    Step();
    EXPECT_EQ(Shown(), 0);
}

TEST_F(Turntable, OneChildStaysShownAndNoChildrenIsHarmless) {
    Load(1);
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(Shown(), 0);
    Load(0);
    Tap(KeyCode::RightArrow);
    // Shown() would give -1 here, so the index itself is checked.
    EXPECT_EQ(Get<game::ShowRoom>("Table")->currentIndex, 0);
}

TEST_F(Turntable, TurnsTenDegreesASecondAboutTheOriginInGameTime) {
    Load(1);
    Transform* t = Find("Table")->transform();
    // Nine seconds at 10 degrees make 90; the frame stepped in Load adds 0.02 s, or 0.2 degrees.
    Simulate(9.0f);
    // 90.2 degrees with the first frame's: about the downward axis +x swings toward +z, at the
    // same distance from the world origin (not about the object's own centre).
    const float a = 90.2f * 3.14159265f / 180.0f;
    EXPECT_NEAR(t->position().x, 3.0f * std::cos(a), 0.02f);
    EXPECT_NEAR(t->position().z, 3.0f * std::sin(a), 0.02f);
    EXPECT_NEAR(t->position().magnitude(), 3.0f, 1e-3f);
    Time::SetTimeScale(0.0f);
    const Vector3 paused = t->position();
    // Unpaused, these 50 frames would be one second, or 10 degrees, and move the table about half
    // a unit.
    Step(50);
    EXPECT_NEAR(Vector3::Distance(paused, t->position()), 0.0f, 1e-5f) << "game time: still while paused";
    // Put back because the scale is set through a static call, not on an object of this test.
    Time::SetTimeScale(1.0f);
}

}  // namespace
