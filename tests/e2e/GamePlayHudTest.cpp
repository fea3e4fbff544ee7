// The "GamePlay" HUD as the player meets it in every level, loaded from the build list: the panel
// that ends a level is drawn over any car-unlock panel (read from the window layer's draw list),
// each panel that waits for the player has a button bound to an operation that exists, and the
// timer reads the level's own limit from the first frame.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/WorldAssembly.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/ScriptInput.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/gl/UiTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"
#include "game/level/TimerReduce.h"
#include "game/level/missionComplete.h"
#include "tests/e2e/AdManagers.h"
#include "tests/e2e/GameWorldFixture.h"

namespace {

using namespace engine;

constexpr float kRelease = 7.5f;  // s: countMax 3 x 2 s + the go sign's 1.5 s
constexpr int kLevels = 20;
/// s, the time limit of level 1..20 as the level table sets it.
constexpr float kLimit[kLevels] = {120, 120, 120, 120, 120, 120, 120, 120, 110, 110,
                                   110, 110, 100, 100, 100, 100, 100, 90,  90,  90};

bool IsUnder(const GameObject* object, const GameObject* root) {
    for (const Transform* t = object->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// The fixture's own world makes way for the game's (AssembleWorld), assembled by the first Play.
class GamePlayHud : public testsupport::GameWorldFixture {
protected:
    /// Stores the level as the menus would and loads the scene by its name. Every Play of a test
    /// drives alike (the first one decides).
    void Play(int level, bool autoplay = false) {
        if (!game_) {
            game_ = app::AssembleWorld({.input = &script,
                                        .axesFile = std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json",
                                        .demoDriver = autoplay});
            ASSERT_TRUE(LoadScene(testsupport::kAdManagersScene, "FirstScene"));
        }
        PlayerPrefs::SetInt("LevelNo", level);
        ASSERT_TRUE(LoadSceneFile("GamePlay")) << (lastLoadError ? lastLoadError->ToString() : std::string());
        ASSERT_NE(Find("Level" + std::to_string(level)), nullptr);
    }
    void Simulate(float seconds) { Step(static_cast<int>(seconds / frameDt + 0.5f)); }

    GameObject* Hud(const std::string& path) {
        Transform* t = Find("HUD")->transform()->Find(path);
        EXPECT_NE(t, nullptr) << "HUD/" << path;
        return t ? t->gameObject() : nullptr;
    }
    game::TimerReduce* Timer() { return GameObject::FindWithTag("Level")->GetComponent<game::TimerReduce>(); }
    game::missionComplete* Odometer() {
        return GameObject::FindWithTag("Player")->GetComponent<game::missionComplete>();
    }
    std::vector<GameObject*> UnlockPanels() {
        game::missionComplete* o = Odometer();
        return {o->carunlocked2_pnl.get(), o->carunlocked3_pnl.get(), o->carunlocked4_pnl.get(),
                o->carunlocked5_pnl.get(), o->carunlocked6_pnl.get(), o->carunlocked7_pnl.get()};
    }

    /// What the window draws over the centre of `widget`: the object of the last drawn graphic
    /// whose rectangle holds that point, or null.
    GameObject* DrawnOnTopOf(GameObject* widget) {
        const ScreenRect r = widget->GetComponent<RectLayout>()->rect();
        const float x = r.x + r.width / 2, y = r.y + r.height / 2;
        const std::vector<UiElement> shown = CollectUi(game_->world());
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->graphic && RectContains(it->rect, x, y)) return it->object;
        return nullptr;
    }
    /// Checks that `panel`, shown now, draws wholly after every unlock panel and that nothing
    /// covers its buttons.
    void ExpectOnTopOfTheUnlocks(GameObject* panel) {
        const std::vector<UiElement> shown = CollectUi(game_->world());
        std::size_t lastUnlock = 0, firstOfPanel = shown.size();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (GameObject* unlock : UnlockPanels())
                if (IsUnder(shown[i].object, unlock)) lastUnlock = i;
            if (IsUnder(shown[i].object, panel) && firstOfPanel == shown.size()) firstOfPanel = i;
        }
        ASSERT_LT(firstOfPanel, shown.size()) << panel->name() << " is not drawn";
        EXPECT_GT(firstOfPanel, lastUnlock) << panel->name() << " is drawn under an unlock panel";
        for (Button* button : panel->GetComponentsInChildren<Button>()) {
            GameObject* top = DrawnOnTopOf(button->gameObject());
            EXPECT_TRUE(top && IsUnder(top, button->gameObject()))
                << panel->name() << "/" << button->gameObject()->name() << " is covered by "
                << (top ? top->path() : std::string("nothing"));
        }
    }
};

TEST_F(GamePlayHud, ResultPanelsDrawOverEveryUnlockPanelInEveryLevel) {
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        Play(n);
        Step();
        // Every car unlocked at once, as the odometer shows them; then each result in turn.
        for (GameObject* unlock : UnlockPanels()) unlock->SetActive(true);
        for (const char* name : {"Complete", "GameOver", "Crash", "TimeUp"}) {
            GameObject* panel = Hud(name);
            panel->SetActive(true);
            ExpectOnTopOfTheUnlocks(panel);
            panel->SetActive(false);
        }
    }
}

TEST_F(GamePlayHud, ACarUnlockedOnTheWayLeavesTheLevelCompletePanelOnTop) {
    // 10 m short of the car 2 window: the drive to the zone crosses it.
    PlayerPrefs::SetFloat("DistanceCovered", 4.99f);
    Play(1, /*autoplay=*/true);
    const int frames = static_cast<int>((kRelease + kLimit[0]) / frameDt);
    for (int i = 0; i < frames && Time::timeScale() != 0.0f; ++i) Step();
    ASSERT_EQ(Time::timeScale(), 0.0f) << "the level did not end";
    ASSERT_TRUE(Hud("Complete")->activeInHierarchy());
    EXPECT_TRUE(Hud("Unlock2")->activeInHierarchy());
    ExpectOnTopOfTheUnlocks(Hud("Complete"));
}

TEST_F(GamePlayHud, EveryPanelThatWaitsForThePlayerHasAButtonBoundToAnExistingOperation) {
    Play(1);
    Step();
    // The panels that stay up until the player acts and that the game can close.
    for (const char* name : {"Complete", "GameOver", "TimeUp", "Unlock7"}) {
        SCOPED_TRACE(name);
        const std::vector<Button*> buttons = Hud(name)->GetComponentsInChildren<Button>(true);
        ASSERT_FALSE(buttons.empty());
        for (const Button* button : buttons) {
            ASSERT_FALSE(button->onClick.calls.empty()) << button->gameObject()->name() << " calls nothing";
            for (const PersistentCall& call : button->onClick.calls) {
                const Component* target = call.target.get();
                ASSERT_NE(target, nullptr) << button->gameObject()->name() << ": no target";
                EXPECT_NE(target->typeInfo()->FindOperation(call.method), nullptr)
                    << button->gameObject()->name() << ": " << target->typeName() << " has no "
                    << call.method;
            }
        }
    }
    // Closing the car 7 panel hides it for good once the total is past its window.
    PlayerPrefs::SetFloat("DistanceCovered", 61.0f);
    Play(1);
    Step();
    Odometer()->carunlocked7_pnl->SetActive(true);
    ASSERT_TRUE(UI::Click("HUD/Unlock7/Close"));
    Step(5);
    EXPECT_FALSE(Hud("Unlock7")->activeInHierarchy());
}

TEST_F(GamePlayHud, TheTimerShowsTheLevelsOwnLimitFromTheFirstFrame) {
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        const float limit = kLimit[n - 1];
        const std::string shown = game::TimerReduce::FormatTime(limit);
        Play(n);
        ASSERT_FLOAT_EQ(Timer()->timeLeft, limit);
        Step();
        EXPECT_EQ(Hud("Timer")->GetComponent<Text>()->text, shown);
        Simulate(kRelease - 0.5f);
        EXPECT_EQ(Hud("Timer")->GetComponent<Text>()->text, shown);
        // Released, it counts down from there.
        Simulate(1.5f);
        EXPECT_NEAR(Timer()->timeLeft, limit - 1.0f, 0.1f);
        EXPECT_EQ(Hud("Timer")->GetComponent<Text>()->text, game::TimerReduce::FormatTime(Timer()->timeLeft));
    }
}

}  // namespace
