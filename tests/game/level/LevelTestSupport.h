#pragma once
// Fixture and scene builder of the level tests: a headless world with physics and a script input,
// every type a level scene needs registered, and a small level scene made from a few options:
// level objects "Level1".."LevelN" (tag "Level", each with a TimerReduce, its spawn point as child
// 0 and a child 1 holding the particles and finish camera at children 3 and 4), the player
// (tag "Player": Rigidbody, BoxCollider, Level1Complete, missionComplete, the car-physics car
// controller and an engine sound), the HUD panels and texts, the menu music on "MainSound", and
// whatever zones and obstacles a test adds.
//
// The player's body has no gravity: a test moves it by velocity (dynamic) or leaves it parked
// (kinematic), so a speed read by the components is exactly the one the test set.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"
#include "game/common/ProgressKeys.h"
#include "game/level/Level1Complete.h"
#include "game/level/LevelTypes.h"
#include "game/level/ParkLoad.h"
#include "game/level/TimerReduce.h"
#include "game/level/missionComplete.h"
#include "game/vehicles/car/CarTypes.h"
#include "packages/ai_driver/AIDriver.h"
#include "packages/car_physics/CarController.h"
#include "tests/support/PhysicsFixture.h"

namespace leveltest {

using nlohmann::json;
using namespace engine;

inline json Vec(const Vector3& v) { return json::array({v.x, v.y, v.z}); }

inline json Obj(const std::string& name, json components = json::array(), json children = json::array()) {
    json o = {{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}
inline json Comp(const std::string& type, json fields = json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}
inline json TextObj(const std::string& name, const std::string& text = "") {
    return Obj(name, json::array({Comp("Text", {{"text", text}})}));
}
/// A static trigger box.
inline json Zone(const std::string& name, const std::string& tag, const Vector3& position,
                 const Vector3& size = Vector3(10, 4, 10)) {
    json z = Obj(name, json::array({Comp("BoxCollider", {{"isTrigger", true}, {"size", Vec(size)}})}));
    z["tag"] = tag;
    z["position"] = Vec(position);
    return z;
}
/// A static solid box.
inline json Block(const std::string& name, const std::string& tag, const Vector3& position,
                  const Vector3& size = Vector3(4, 4, 1)) {
    json b = Obj(name, json::array({Comp("BoxCollider", {{"size", Vec(size)}})}));
    b["tag"] = tag;
    b["position"] = Vec(position);
    return b;
}

struct Rig {
    int levelCount = 1;                    ///< level objects "Level1".."LevelN"
    std::vector<std::string> strayLevels;  ///< more level objects by exact name ("Level07")
    bool withLoader = false;        ///< a LevelLoadManager over all level objects (all inactive in the file)
    int activeLevel = 1;            ///< without a loader: the level object active in the file
    std::optional<float> timeLeft;  ///< the levels' TimerReduce.timeLeft; none: the default
    float loadingTime = 1.0f;       ///< ParkLoad.loadingTime, s
    Vector3 spawn{0.0f, 1.0f, 0.0f};
    bool kinematicPlayer = true;
    bool wheeledPlayer = false;  ///< a four-wheel VehicleController car with gravity, on the ground
    json playerComponents = json::array();  ///< appended to the player's components
    json objects = json::array();           ///< more root objects
};

/// The wheel rig of the countdown tests: the car rests with its origin at this height.
inline constexpr float kWheeledRestHeight = 0.8f;

inline std::string LevelSceneJson(const Rig& rig) {
    json roots = json::array();
    roots.push_back([] {
        json g = Obj("Ground", json::array({Comp("BoxCollider", {{"size", json::array({400, 1, 400})}})}));
        g["position"] = json::array({0, -0.5, 0});
        return g;
    }());

    std::vector<std::string> levelNames;
    for (int n = 1; n <= rig.levelCount; ++n) levelNames.push_back("Level" + std::to_string(n));
    levelNames.insert(levelNames.end(), rig.strayLevels.begin(), rig.strayLevels.end());
    for (const std::string& name : levelNames) {
        json timer = {{"countdownText", "HUD/Timer"}, {"menu", "HUD/TimeUp"}, {"MoneyText", "HUD/Money"}};
        if (rig.timeLeft) timer["timeLeft"] = *rig.timeLeft;
        json spawn = Obj("Spawn", json::array(), json::array({Obj("S0"), Obj("S1"), Obj("ArrowTarget")}));
        spawn["position"] = Vec(rig.spawn);
        json finish = Obj("Finish", json::array(),
                          json::array({Obj("F0"), Obj("F1"), Obj("F2"), Obj("Party"), Obj("FinishCam")}));
        json level = Obj(name, json::array({Comp("TimerReduce", timer)}), json::array({spawn, finish}));
        level["tag"] = "Level";
        level["active"] = !rig.withLoader && name == "Level" + std::to_string(rig.activeLevel);
        roots.push_back(level);
    }
    if (rig.withLoader) {
        json links = json::array();
        for (const std::string& name : levelNames) links.push_back(name);
        roots.push_back(
            Obj("Loader", json::array({Comp("LevelLoadManager", {{"Level", links},
                                                                 {"Gasbutton", "HUD/Gas"},
                                                                 {"Reversebutton", "HUD/Reverse"},
                                                                 {"Dgearbutton", "HUD/DGear"},
                                                                 {"Rgearbutton", "HUD/RGear"},
                                                                 {"Loadingg", "HUD/Loading"}})})));
    }

    json park = Obj(
        "ParkPanel", json::array(),
        json::array({Obj("Bar", json::array({Comp("Image", {{"fillAmount", 1.0}}),
                                             Comp("ParkLoad", {{"loadingTime", rig.loadingTime},
                                                               {"loadingBar", "HUD/ParkPanel/Bar"}})}))}));
    park["tag"] = "ParkPnl";
    json hud = json::array({park, Obj("Complete"), Obj("GameOver"), Obj("Crash"), Obj("Rate"), Obj("TimeUp"),
                            TextObj("Timer", "--"), TextObj("Money"), TextObj("Distance"), TextObj("Count"),
                            TextObj("Go"), TextObj("Thief"), Obj("Controls"), Obj("Loading"), Obj("Gas"),
                            Obj("Reverse"), Obj("DGear"), Obj("RGear")});
    for (int car = 2; car <= 7; ++car) hud.push_back(Obj("Unlock" + std::to_string(car)));
    roots.push_back(Obj("HUD", json::array(), hud));

    json mission = {
        {"LevelCompleted", "HUD/Complete"}, {"ParkLoad", "HUD/ParkPanel"}, {"Gameoverpnl", "HUD/GameOver"},
        {"CrashPnl", "HUD/Crash"},          {"RatePnl", "HUD/Rate"},       {"Policecar", "Police"}};
    json odometer = {{"camera", "FixCam"}, {"distanceTraveledText", "HUD/Distance"}};
    for (int car = 2; car <= 7; ++car)
        odometer["carunlocked" + std::to_string(car) + "_pnl"] = "HUD/Unlock" + std::to_string(car);

    json player = Obj("Player");
    player["tag"] = "Player";
    json& pc = player["components"];
    if (rig.wheeledPlayer) {
        pc.push_back(Comp("Rigidbody", {{"mass", 1200}}));
        json wheels = json::array();
        json children = json::array();
        const char* names[4] = {"FL", "FR", "RL", "RR"};
        const Vector3 at[4] = {
            {-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            json w =
                Obj(names[i],
                    json::array({Comp("WheelCollider", {{"radius", 0.35}, {"suspensionDistance", 0.3}})}));
            w["position"] = Vec(at[i]);
            children.push_back(w);
            wheels.push_back(
                {{"wheelCollider", std::string("Player/") + names[i]}, {"steer", i < 2}, {"drive", i >= 2}});
        }
        player["children"] = children;
        pc.push_back(Comp("VehicleController", {{"wheels", wheels}}));
    } else {
        pc.push_back(Comp("Rigidbody", {{"isKinematic", rig.kinematicPlayer}, {"useGravity", false}}));
    }
    pc.push_back(Comp("BoxCollider", {{"size", json::array({2, 1, 4})}}));
    // The odometer comes first in scene order: the mission's execution order alone must place
    // the vehicle before the odometer takes its start position.
    pc.push_back(Comp("missionComplete", odometer));
    pc.push_back(Comp("Level1Complete", mission));
    pc.push_back(Comp("CarPhysics.CarController"));
    pc.push_back(Comp("AudioSource", {{"playOnAwake", false}, {"volume", 0.4}}));
    for (const json& c : rig.playerComponents) pc.push_back(c);
    player["position"] = json::array({0, 1, -100});  // the opening step moves it to the spawn point
    roots.push_back(player);

    roots.push_back(Obj("Police", json::array({{{"type", "Animator"}, {"enabled", false}}})));
    roots.push_back(Obj("FixCam"));
    roots.push_back(
        Obj("MainSound", json::array({Comp("AudioSource", {{"playOnAwake", false}, {"volume", 0.3}})})));
    json radio = Obj("Radio", json::array({Comp("AudioSource", {{"playOnAwake", false}, {"volume", 0.5}})}));
    radio["active"] = false;
    roots.push_back(radio);
    for (const json& o : rig.objects) roots.push_back(o);
    return json{{"objects", roots}}.dump();
}

class LevelTest : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        game::RegisterLevelTypes();
        world->AddSystem(std::make_unique<InputSystem>(&script));
    }
    void TearDown() override {
        for (const auto& r : logs)
            EXPECT_NE(r.type, LogType::Exception) << "fault: " << r.message << "\n" << r.stackTrace;
        PhysicsFixture::TearDown();
    }

    void Load(const Rig& rig) {
        ASSERT_TRUE(LoadScene(LevelSceneJson(rig)))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
    }

    template <class T>
    T* Get(const std::string& path) {
        GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    /// Active-in-hierarchy state of an object that may be inactive (Find sees active objects only).
    bool Shown(const std::string& path) {
        GameObject* hud = Find("HUD");
        if (path.rfind("HUD/", 0) == 0 && hud) {
            Transform* t = hud->transform()->Find(path.substr(4));
            EXPECT_NE(t, nullptr) << path;
            return t && t->gameObject()->activeInHierarchy();
        }
        return Find(path) != nullptr;
    }
    game::Level1Complete* mission() { return Get<game::Level1Complete>("Player"); }
    game::missionComplete* odometer() { return Get<game::missionComplete>("Player"); }
    Rigidbody* playerBody() { return Get<Rigidbody>("Player"); }
    Image* bar() {
        Transform* t = Find("HUD")->transform()->Find("ParkPanel/Bar");
        return t ? t->gameObject()->GetComponent<Image>() : nullptr;
    }
    game::TimerReduce* timer(int level = 1) {
        GameObject* go = Find("Level" + std::to_string(level));
        return go ? go->GetComponent<game::TimerReduce>() : nullptr;
    }
    Text* hudText(const std::string& name) {
        Transform* t = Find("HUD")->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<Text>() : nullptr;
    }
    float volumeOf(const std::string& name) {
        for (AudioSource* s : FindObjectsOfType<AudioSource>(true))
            if (s->gameObject()->name() == name) return s->volume();
        ADD_FAILURE() << "no audio source on " << name;
        return -1.0f;
    }

    /// Steps single frames until `done` holds (at most `maxSeconds` of frames); false on time-out.
    template <class F>
    bool StepUntil(F done, float maxSeconds) {
        const int frames = static_cast<int>(maxSeconds / frameDt);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    ScriptInput script;
};

}  // namespace leveltest
