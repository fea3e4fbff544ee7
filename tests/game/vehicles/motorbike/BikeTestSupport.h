#pragma once
// A headless physics world with the bike types, the game's axes and scripted keys, and a small
// bike scene: a 200 m street (tag "street") and one bike with every link the controller uses.
// `Load` takes the bike's extra BikeControl fields (",\"controlMode\": 2", ...) so that a test
// states only what it changes.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "game/vehicles/motorbike/BikeControl.h"
#include "game/vehicles/motorbike/BikeTypes.h"
#include "tests/support/PhysicsFixture.h"

namespace biketest {

using namespace engine;
using game::BikeControl;

/// The bike's object, its links given by path from the scene root.
inline std::string BikeJson(const std::string& controlFields, const std::string& settingFields,
                            const std::string& extraComponents = "") {
    return R"({"name": "Bike", "tag": "Player", "position": [0, 1.0, 0], "components": [
      {"type": "Rigidbody", "fields": {"mass": 250}},
      {"type": "BoxCollider", "fields": {"size": [0.4, 0.5, 1.4], "center": [0, -0.2, 0]}},
      {"type": "BikeControl", "fields": {
        "bikeWheels": {"wheels": {"wheelFront": "Bike/AxleFront/WheelFront", "wheelBack": "Bike/AxleBack/WheelBack",
                                  "AxleFront": "Bike/AxleFront", "AxleBack": "Bike/AxleBack"},
                       "setting": {"Weight": 20}},
        "bikeLights": {"brakeLights": ["Bike/MainBody/BrakeLight"]},
        "bikeSounds": {"IdleEngine": "Bike/Sounds/Idle", "LowEngine": "Bike/Sounds/Low",
                       "HighEngine": "Bike/Sounds/High", "lowCrash": "Bike/Sounds/Crash",
                       "nitro": "Bike/Sounds/Nitro", "switchGear": "Bike/Sounds/Gear"},
        "bikeParticles": {"brakeParticlePrefab": "@WheelParticle",
                          "shiftParticle1": "Bike/MainBody/Exhaust1", "shiftParticle2": "Bike/MainBody/Exhaust2"},
        "bikeSetting": {"MainBody": "Bike/MainBody", "bikerMan": "Bike/MainBody/Rider",
                        "hitGround": [{"tag": "street", "brakeSound": "Skid", "groundSound": "EngineHum"}])" +
           settingFields + R"(})" + controlFields + R"(}})" + extraComponents + R"(],
      "children": [
        {"name": "MainBody", "children": [
          {"name": "Rider"},
          {"name": "BrakeLight", "components": [{"type": "Light", "fields": {"intensity": 0}}]},
          {"name": "Exhaust1", "components": [{"type": "ParticleSystem", "fields": {"emission": {"rateOverTime": 0}}}]},
          {"name": "Exhaust2", "components": [{"type": "ParticleSystem", "fields": {"emission": {"rateOverTime": 0}}}]}]},
        {"name": "AxleFront", "position": [0, -0.6, 0.7], "children": [{"name": "WheelFront"}]},
        {"name": "AxleBack", "position": [0, -0.6, -0.7], "children": [{"name": "WheelBack"}]},
        {"name": "Sounds", "children": [
          {"name": "Idle", "components": [{"type": "AudioSource", "fields": {"clip": "EngineHum", "loop": true}}]},
          {"name": "Low", "components": [{"type": "AudioSource", "fields": {"clip": "EngineHum", "loop": true}}]},
          {"name": "High", "components": [{"type": "AudioSource", "fields": {"clip": "EngineHum", "loop": true}}]},
          {"name": "Crash", "components": [{"type": "AudioSource", "fields": {"clip": "Splash", "playOnAwake": false}}]},
          {"name": "Nitro", "components": [{"type": "AudioSource", "fields": {"clip": "EngineHum", "loop": true, "volume": 0, "playOnAwake": false}}]},
          {"name": "Gear", "components": [{"type": "AudioSource", "fields": {"clip": "Splash", "playOnAwake": false}}]}]}
      ]})";
}

class BikeTest : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        game::RegisterMotorbikeTypes();
        world->AddSystem(&render);
        world->AddSystem(&audio);
        world->AddSystem(std::make_unique<InputSystem>(&script));
        ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"));
    }

    /// The street and the bike; `controlFields`, `settingFields`, `extraObjects` and
    /// `bikeComponents` (more components on the bike) start with a comma.
    void Load(const std::string& controlFields = "", const std::string& settingFields = "",
              const std::string& extraObjects = "", const std::string& bikeComponents = "") {
        const std::string json = R"({"objects": [)" + GroundJson(200.0f, "", "Street") + "," +
                                 BikeJson(controlFields, settingFields, bikeComponents) + extraObjects +
                                 R"(], "templates": [{"name": "WheelParticle", "components": [
                                     {"type": "ParticleSystem", "fields": {"emission": {"enabled": false}}}]}]})";
        ASSERT_TRUE(LoadScene(json)) << (lastLoadError ? lastLoadError->ToString() : std::string());
        Find("Street")->tag = "street";
        bike = Find("Bike")->GetComponent<BikeControl>();
        body = bike->GetComponent<Rigidbody>();
    }

    /// Holds `key` from the next frame on / lets it go.
    void Hold(KeyCode key) {
        script.At(Time::frameCount() + 1, [key](ScriptInput& s) { s.Press(key); });
    }
    void Let(KeyCode key) {
        script.At(Time::frameCount() + 1, [key](ScriptInput& s) { s.Release(key); });
    }

    /// Sets the body moving forward so that the next step reads `speed` (never a hair below it).
    void SetSpeed(float speed) {
        const Vector3 dir = bike->transform()->forward();
        float v = speed / 2.7f;
        while (2.7f * (dir * v).magnitude() < speed) v = std::nextafter(v, 2.0f * v + 1.0f);
        body->setVelocity(dir * v);
    }

    /// The bike's up axis against world up, in degrees.
    float Tilt() const {
        const float c = Vector3::Dot(bike->transform()->up(), Vector3::up());
        return std::acos(std::clamp(c, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }

    WheelCollider& Rear() const { return *bike->wheelComponents()[1].collider; }
    WheelCollider& Front() const { return *bike->wheelComponents()[0].collider; }
    AudioSource* Sound(const std::string& name) const {
        return Find("Bike/Sounds/" + name)->GetComponent<AudioSource>();
    }

    ScriptInput script;
    RenderSystem render;
    AudioSystem audio;
    BikeControl* bike = nullptr;
    Rigidbody* body = nullptr;
};

}  // namespace biketest
