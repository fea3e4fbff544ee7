// The "GamePlay" scene's damage, props and HUD helpers as the player meets them, loaded from the
// build list: the camera buttons (clicked by label through the immediate-mode GUI), the police
// lights and their HUD button, the direction arrow while the demo driver drives, a post knocked
// over by the car and stood up again, and a hit on a building.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/WorldAssembly.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "game/level/damageControl.h"
#include "game/vehicles/police/PoliceLights.h"
#include "tests/e2e/AdManagers.h"
#include "tests/e2e/GameWorldFixture.h"

namespace {

using namespace engine;

constexpr float kRelease = 7.5f;  // s: countMax 3 x 2 s + the go sign's 1.5 s

class GamePlayHelpers : public testsupport::GameWorldFixture {
protected:
    void Play(int level, bool autoplay = false) {
        game_ = app::AssembleWorld({.input = &script,
                                    .axesFile = std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json",
                                    .demoDriver = autoplay});
        PlayerPrefs::SetInt("LevelNo", level);
        ASSERT_TRUE(LoadScene(testsupport::kAdManagersScene, "FirstScene"));
        ASSERT_TRUE(LoadSceneFile("GamePlay")) << (lastLoadError ? lastLoadError->ToString() : std::string());
        Step();
    }
    void RunTo(float t) {
        while (Time::time() < t - 1e-4f) Step();
    }
    GameObject* Car() { return GameObject::FindWithTag("Player"); }
    std::string EnabledViews() {
        std::string s;
        for (const char* path : {"Main Camera", "PlayerCar/HoodCamera", "PlayerCar/TopCamera"})
            if (Find(path)->GetComponent<Camera>()->enabled()) s += std::string(s.empty() ? "" : ",") + path;
        return s;
    }
};

TEST_F(GamePlayHelpers, TheCameraButtonsAreDrawnAndEachLeavesOnlyItsView) {
    Play(1);
    std::vector<GuiItem> buttons;
    for (const GuiItem& i : GUI::drawn())
        if (i.kind == GuiItem::Kind::Button) buttons.push_back(i);
    ASSERT_EQ(buttons.size(), 3u);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const char* captions[] = {"Camera01", "Camera02", "Camera03"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i].text, captions[i]);
        EXPECT_EQ(buttons[i].rect, Rect(0.02f * w + 200.0f * i, 0.1f * h, 0.14f * w, 0.06f * h));
    }
    EXPECT_EQ(EnabledViews(), "Main Camera");
    GUI::QueueClick("Camera03");
    Step();
    EXPECT_EQ(EnabledViews(), "PlayerCar/TopCamera");
    GUI::QueueClick("Camera02");
    Step();
    EXPECT_EQ(EnabledViews(), "PlayerCar/HoodCamera");
    GUI::QueueClick("Camera01");
    Step();
    EXPECT_EQ(EnabledViews(), "Main Camera");
}

TEST_F(GamePlayHelpers, PoliceLightsComeOnAtSevenSecondsAndTheHudButtonSwitchesThem) {
    Play(3);
    auto* bar = Car()->GetComponent<game::PoliceLights>();
    ASSERT_NE(bar, nullptr);
    RunTo(6.9f);
    EXPECT_FALSE(bar->activeLight);
    RunTo(7.1f);
    EXPECT_TRUE(bar->activeLight);
    Image* image = Find("HUD/Police")->GetComponent<Image>();
    const Color on = image->color;
    ASSERT_TRUE(UI::Click("HUD/Police"));
    EXPECT_FALSE(bar->activeLight);
    EXPECT_NE(image->color, on) << "the button shows the off colour";
    ASSERT_TRUE(UI::Click("HUD/Police"));
    EXPECT_TRUE(bar->activeLight);
    EXPECT_EQ(image->color, on);
}

TEST_F(GamePlayHelpers, TheArrowRidesOverTheCarAndPointsAtTheTarget) {
    Play(2, true);
    Transform* target = GameObject::FindWithTag("Level")->transform()->GetChild(0)->GetChild(2);
    Transform* pivot = Find("PlayerCar/ArrowPivot")->transform();
    for (float t : {kRelease + 4.0f, kRelease + 12.0f}) {
        RunTo(t);
        SCOPED_TRACE(t);
        const Vector3 want = (target->position() - pivot->position()).normalized();
        EXPECT_GT(Vector3::Dot(pivot->forward(), want), 0.9999f);
        EXPECT_LT((pivot->position() - Car()->transform()->TransformPoint(Vector3(0, 2.8f, 0))).magnitude(),
                  0.3f)
            << "over the roof, wherever the car has gone";
        EXPECT_EQ(Find("PlayerCar/ArrowPivot/Arrow") != nullptr, true);
    }
}

TEST_F(GamePlayHelpers, APostKnockedOverByTheCarStandsAgainTenSecondsLater) {
    Play(1);
    RunTo(kRelease + 0.5f);
    Transform* post = GameObject::FindWithTag("Level")->transform()->Find("Props/Post0");
    ASSERT_NE(post, nullptr);
    const Vector3 start = post->position();
    const Quaternion upright = post->rotation();
    // The car set down 10 m before the post, facing it, and driven at it on the up arrow.
    Transform* car = Car()->transform();
    Vector3 toPost = start - car->position();
    toPost.y = 0;
    toPost = toPost.normalized();
    car->setPosition(Vector3(start.x, car->position().y, start.z) - toPost * 10.0f);
    car->setRotation(Quaternion::LookRotation(toPost));
    script.Press(KeyCode::UpArrow);
    float hit = -1;
    for (int i = 0; i < 400 && hit < 0; ++i) {
        Step();
        if ((post->position() - start).magnitude() > 0.05f ||
            Quaternion::Angle(post->rotation(), upright) > 2.0f)
            hit = Time::time();
    }
    script.Release(KeyCode::UpArrow);
    ASSERT_GT(hit, 0) << "the car never reached the post";
    // Out of the way: the car would knock it again when it stands.
    car->setPosition(car->position() + Vector3(0, 0, 0) - toPost * 30.0f);
    Car()->GetComponent<Rigidbody>()->setVelocity(Vector3::zero());
    RunTo(hit + 3.0f);
    EXPECT_GT(Quaternion::Angle(post->rotation(), upright) + (post->position() - start).magnitude(), 2.0f)
        << "knocked over";
    RunTo(hit + 10.2f);
    EXPECT_LT((post->position() - start).magnitude(), 0.1f) << "standing again at its place";
    EXPECT_LT(Quaternion::Angle(post->rotation(), upright), 3.0f);
    EXPECT_FLOAT_EQ(Car()->GetComponent<game::damageControl>()->hdamage, 500.0f) << "a post is not concrete";
}

TEST_F(GamePlayHelpers, AHitOnABuildingCostsThreeAndAHalfPerMetrePerSecond) {
    Play(1);
    RunTo(kRelease + 0.5f);
    // Level 1 starts on the centre node facing east: the block north-east of it has its south
    // face at z = 12. The car is set 2 m short of it, facing north, at 10 m/s.
    Transform* car = Car()->transform();
    car->setPosition(Vector3(30, car->position().y, 7.5f));
    car->setRotation(Quaternion::LookRotation(Vector3(0, 0, 1)));
    Rigidbody* body = Car()->GetComponent<Rigidbody>();
    body->setVelocity(Vector3(0, 0, 10));
    body->setAngularVelocity(Vector3::zero());
    auto* health = Car()->GetComponent<game::damageControl>();
    for (int i = 0; i < 50 && health->hdamage == 500.0f; ++i) Step();
    const float cost = 500.0f - health->hdamage;
    EXPECT_GT(cost, 3.5f * 9.0f);
    EXPECT_LE(cost, 3.5f * 10.2f);
    EXPECT_FALSE(health->smoking);
}

}  // namespace
