/*
 * Gives the scene tests three components and the call that makes them known to the TypeRegistry.
 * Each type lists in Reflect the strings by which scene text reaches its members: Field for values
 * and links, Op for methods that a binding may call. Clicker holds a link to a Counter and an
 * action list that can call it.
 */
#pragma once
// Small registered components that scene-file tests fill and link.
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace scenetest {

using namespace engine;

class Settings : public Behaviour {
public:
    // The defaults differ from the values in the test scene, for example 1 against 7 here, so a
    // field the loader skipped cannot pass as filled.
    int count = 1;
    float speed = 2.5f;  ///< m/s
    bool flag = false;
    std::string label = "none";
    Vector3 offset = Vector3::zero();
    Color tint = Color::white();
    std::vector<float> steps;
    AnimationCurve curve;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    std::vector<Ref<GameObject>> many;
    // Left out of Reflect, so scene text cannot set it and Awake alone changes it.
    int awakeCalls = 0;
    void Awake() override { ++awakeCalls; }
    static void Reflect(TypeBuilder<Settings>& t) {
        t.Field("count", &Settings::count)
            .Field("speed", &Settings::speed)
            .Field("flag", &Settings::flag)
            .Field("label", &Settings::label)
            .Field("offset", &Settings::offset)
            .Field("tint", &Settings::tint)
            .Field("steps", &Settings::steps)
            .Field("curve", &Settings::curve)
            .Field("target", &Settings::target)
            .Field("anchor", &Settings::anchor)
            .Field("many", &Settings::many);
    }
};

class Counter : public Behaviour {
public:
    int hits = 0;
    int last = 0;
    std::string lastText;
    void Hit() { ++hits; }
    void Add(int n) {
        last = n;
        // Adds up over calls, whereas last keeps only the newest argument: Add(5) and then Add(2)
        // leave hits at 7 and last at 2.
        hits += n;
    }
    void Say(std::string s) { lastText = std::move(s); }
    static void Reflect(TypeBuilder<Counter>& t) {
        t.Op("Hit", &Counter::Hit).Op("Add", &Counter::Add).Op("Say", &Counter::Say);
    }
};

class Clicker : public Behaviour {
public:
    Ref<Counter> counter;
    ActionList onClick;
    static void Reflect(TypeBuilder<Clicker>& t) {
        t.Field("counter", &Clicker::counter).Field("onClick", &Clicker::onClick);
    }
};

inline void RegisterTypes() {
    auto& r = TypeRegistry::Get();
    r.Register<Settings>("Settings");
    r.Register<Counter>("Counter");
    r.Register<Clicker>("Clicker");
}

}  // namespace scenetest
