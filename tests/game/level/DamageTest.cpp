// Vehicle damage and knock-over props: hits by tag and speed, the bullet trigger, the health
// thresholds and their effects, the missing damage link, and a prop's restore 10 s after each hit.
#include <string>

#include "LevelTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/level/ResetObject.h"
#include "game/level/damageControl.h"
#include "game/level/damageTrigger.h"

using namespace leveltest;
using namespace engine;

namespace {

/// A free-floating body (no gravity) with a 1 m box.
json Body(const std::string& name, const std::string& tag, const Vector3& at, json extra = json::array()) {
    // Without gravity a body needs no floor and keeps the height and speed a test gives it, so its
    // travel is simply speed times time.
    json components = json::array({Comp("Rigidbody", {{"useGravity", false}, {"mass", 100}}),
                                   Comp("BoxCollider", {{"size", json::array({1, 1, 1})}})});
    for (json& c : extra) components.push_back(std::move(c));
    json o = Obj(name, components);
    o["tag"] = tag;
    o["position"] = Vec(at);
    return o;
}

// Each test drives one car into something and reads the health left from the starting 500. The
// scene is built as JSON for each case, so a loop over cases starts with full health and hidden
// effects every time.
class Damage : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        game::RegisterLevelTypes();
    }

    /// The car "Car" (damageControl and damageTrigger; effects "Car/Smoke", "Car/Fire",
    /// "Car/Explo", hidden) and `others`.
    void LoadCar(json trigger, json others = json::array(), json control = json::object(),
                 const Vector3& carAt = Vector3::zero()) {
        // The effect paths are written over whatever the caller passed in, so `control` is only
        // useful for other fields, such as a starting hdamage.
        control["smoke"] = "Car/Smoke";
        control["fire"] = "Car/Fire";
        control["explo"] = "Car/Explo";
        json car = Body("Car", "Player", carAt,
                        json::array({Comp("damageControl", control), Comp("damageTrigger", trigger)}));
        json effects = json::array();
        for (const char* name : {"Smoke", "Fire", "Explo"}) {
            json e = Obj(name);
            // Effects start hidden, so a visible one proves that the damage code switched it on.
            e["active"] = false;
            effects.push_back(e);
        }
        car["children"] = effects;
        json roots = json::array({car});
        for (json& o : others) roots.push_back(std::move(o));
        ASSERT_TRUE(LoadScene(json{{"objects", roots}}.dump()))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
        Step();
    }
    game::damageControl* health() { return Find("Car")->GetComponent<game::damageControl>(); }
    // Looks below the car by relative name and reads the object's own active flag. An effect that
    // does not exist counts as not shown.
    bool Shown(const std::string& effect) {
        Transform* t = Find("Car")->transform()->Find(effect);
        return t && t->gameObject()->activeSelf();
    }
    void TearDown() override {
        // Only exceptions fail a test here. Plain errors are let through because the test of the
        // missing damage link expects one. The log is read before the base class tears down.
        for (const auto& r : logs)
            EXPECT_NE(r.type, LogType::Exception) << "fault: " << r.message << "\n" << r.stackTrace;
        PhysicsFixture::TearDown();
    }
};

TEST_F(Damage, HitsCostByTagAndImpactSpeed) {
    struct Case {
        const char* tag;
        bool motor;
        float cost;
    };
    // Costs are taken from 500: "concrete bullet" adds 3.5 * 20 = 70 and 2.5, which leaves 427.5.
    // "Concrete" costs nothing because the match is case-sensitive.
    const Case cases[] = {
        {"concrete", false, 70.0f},         // 3.5 per m/s at 20 m/s
        {"bigconcretewall", false, 70.0f},  // the word anywhere in the tag
        {"bullet", false, 2.5f},           {"bullet", true, 500.0f},
        {"concrete bullet", false, 72.5f},  // both words: both messages
        {"Concrete", false, 0.0f},         {"wall", false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.motor ? " (motor)" : ""));
        // A static block 3 m ahead; the car meets it at 20 m/s.
        LoadCar({{"damageControl", "Car"}, {"isthisMotor", c.motor}},
                json::array({Block("Wall", c.tag, {0, 0, 3})}));
        Find("Car")->GetComponent<Rigidbody>()->setVelocity(Vector3(0, 0, 20));
        // 0.3 s at 20 m/s would cover 6 m, enough to reach the block 3 m away.
        Simulate(0.3f);
        EXPECT_FLOAT_EQ(health()->hdamage, 500.0f - c.cost);
    }
}

TEST_F(Damage, ABulletTriggerVolumeCostsFiftyOnItsExactTag) {
    // Unlike the tag match on a collision, which accepts the word anywhere, the trigger volume
    // needs the whole tag, so "bullets" costs nothing.
    for (const char* tag : {"bullet", "bullets"}) {
        SCOPED_TRACE(tag);
        LoadCar({{"damageControl", "Car"}}, json::array({Zone("Shot", tag, {0, 0, 3}, Vector3(1, 1, 1))}));
        Find("Car")->GetComponent<Rigidbody>()->setVelocity(Vector3(0, 0, 10));
        // About 5 m of travel takes the car right through the 1 m volume, so the cost of 50 is
        // charged once for the whole passage.
        Simulate(0.5f);
        EXPECT_FLOAT_EQ(health()->hdamage, std::string(tag) == "bullet" ? 450.0f : 500.0f);
    }
}

TEST_F(Damage, ThresholdsStartEachEffectOnce) {
    struct Case {
        float health;
        bool smoke, explode;
    };
    // The values sit on and just beside both limits, which are inclusive: smoke starts at 150 and
    // the explosion with its fire at 50. The last case overshoots to -300 with a single hit of
    // 800.
    for (const Case& c : {Case{151, false, false}, Case{150, true, false}, Case{51, true, false},
                          Case{50, true, true}, Case{-300, true, true}}) {
        SCOPED_TRACE(c.health);
        LoadCar({{"damageControl", "Car"}});
        health()->ApplyDamage(500.0f - c.health);  // one hit: both effects may start in one frame
        Step();
        EXPECT_EQ(health()->smoking, c.smoke);
        EXPECT_EQ(health()->exploded, c.explode);
        EXPECT_EQ(Shown("Smoke"), c.smoke);
        EXPECT_EQ(Shown("Fire"), c.explode);
        EXPECT_EQ(Shown("Explo"), c.explode);
        // Once started, an effect is left alone: hidden by someone else, it stays hidden.
        Find("Car")->transform()->Find("Smoke")->gameObject()->SetActive(false);
        Step(3);
        EXPECT_FALSE(Shown("Smoke"));
    }
}

TEST_F(Damage, HealthAtZeroOrBelowTakesNoMoreDamage) {
    for (float start : {0.0f, -5.0f, 0.01f}) {
        SCOPED_TRACE(start);
        LoadCar({{"damageControl", "Car"}}, json::array(), {{"hdamage", start}});
        Find("Car")->SendMessage("ApplyDamage", 100.0f);
        // Health is tested before the subtraction and is not clamped afterwards: 0.01 still takes
        // the full hit and ends at -99.99, while 0 and -5 stay as they are.
        EXPECT_FLOAT_EQ(health()->hdamage, start > 0 ? start - 100.0f : start);
    }
}

TEST_F(Damage, ATriggerWithoutItsDamageLinkLogsOnceAndGoesOn) {
    // The empty trigger object leaves the link unset. The walls stand on both sides of the car so
    // that it can hit twice in one scene, and the second hit must not log again.
    LoadCar(json::object(),
            json::array({Block("Wall", "concrete", {0, 0, 3}), Block("Wall2", "concrete", {0, 0, -3})}));
    Rigidbody* body = Find("Car")->GetComponent<Rigidbody>();
    body->setVelocity(Vector3(0, 0, 20));
    Simulate(0.3f);
    // Back to the middle, so the second run covers the same 3 m in the other direction.
    Find("Car")->transform()->setPosition(Vector3(0, 0, 0));
    body->setVelocity(Vector3(0, 0, -20));
    Simulate(0.3f);
    EXPECT_FLOAT_EQ(health()->hdamage, 500.0f);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_TRUE(HasLog("no damageControl", LogType::Error));
}

// ---------------------------------------------------------------------------------------------

class Props : public Damage {
protected:
    void LoadProp() {
        json prop = Body("Post", "Untagged", Vector3(0, 0, 0), json::array({Comp("ResetObject")}));
        // The turn of 30 degrees makes the restore prove itself on rotation as well as position;
        // an upright default pose would hide a lost rotation.
        prop["rotation"] = json::array({0, 30, 0});
        json others = json::array({prop, Body("Stranger", "Untagged", Vector3(-20, 0, 0))});
        // The car parks far off until it is sent into the prop.
        LoadCar({{"damageControl", "Car"}}, others, json::object(), Vector3(20, 0, 0));
    }
    /// Sends `who` into the prop from 1 m off; after half a second it and the prop are at rest
    /// again, the prop knocked to a pose of its own.
    void Hit(const std::string& who = "Car") {
        Transform* hitter = Find(who)->transform();
        // Placed relative to where the prop is now, since a second hit finds it at the knocked
        // pose. Centres 2 m apart leave about 1 m between the boxes, which 4 m/s closes in about
        // 0.25 s.
        hitter->setPosition(Find("Post")->transform()->position() + Vector3(0, 0, -2));
        hitter->gameObject()->GetComponent<Rigidbody>()->setVelocity(Vector3(0, 0, 4));
        Simulate(0.5f);
        // Each hitter returns to its own side, out of the way of the prop when it is set up again.
        hitter->setPosition(Vector3(who == "Car" ? 20.0f : -20.0f, 0, 0));
        hitter->gameObject()->GetComponent<Rigidbody>()->setVelocity(Vector3::zero());
        Knock();
    }
    // Gives the prop a known fallen pose whatever the collision did to it. Both velocities are
    // cleared because nothing else would stop a body without gravity, and a drifting prop would
    // miss the tight tolerances of Standing.
    void Knock() {
        Transform* post = Find("Post")->transform();
        post->setPosition(Vector3(5, 0, 5));
        post->setRotation(Quaternion::Euler(0, 0, 90));
        Rigidbody* body = post->gameObject()->GetComponent<Rigidbody>();
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
    // Compares with the pose LoadProp gave the prop, so the two must be changed together.
    bool Standing() {
        Transform* post = Find("Post")->transform();
        return (post->position() - Vector3(0, 0, 0)).magnitude() < 1e-4f &&
               Quaternion::Angle(post->rotation(), Quaternion::Euler(0, 30, 0)) < 0.01f;
    }
    float now() const { return Time::time(); }
    // Takes an absolute time that must not lie before now(), which keeps the checks independent of
    // how long Hit took.
    void RunTo(float t) { Simulate(t - now()); }
};

// Each hit has its own 10 s wait, and a later hit neither cancels nor delays an earlier one. The
// contacts at about 0.25 s and 4.25 s give restores at about 10.25 s and 14.25 s, and the checks
// stand on either side of each.
TEST_F(Props, APropStandsAgainTenSecondsAfterEachHit) {
    LoadProp();
    const float t0 = now();
    Hit();  // meets the prop about 0.25 s in
    RunTo(t0 + 4.0f);
    Hit();
    RunTo(t0 + 9.9f);
    EXPECT_FALSE(Standing()) << "not before 10 s";
    RunTo(t0 + 10.6f);
    EXPECT_TRUE(Standing()) << "10 s after the first hit";
    // The prop is knocked over again without a hit, so only the wait still running from the second
    // hit can set it up.
    Knock();
    RunTo(t0 + 13.9f);
    EXPECT_FALSE(Standing());
    RunTo(t0 + 14.6f);
    EXPECT_TRUE(Standing()) << "10 s after the second hit";
    Knock();
    RunTo(t0 + 30.0f);
    EXPECT_FALSE(Standing()) << "two hits, two restores";
}

TEST_F(Props, OnlyThePlayersVehicleSetsThePropUp) {
    LoadProp();
    const float t0 = now();
    // The same box at the same speed as the car, but untagged and without the damage components.
    // 12 s is well past the restore that a hit by the car would bring at about 10.25 s.
    Hit("Stranger");
    RunTo(t0 + 12.0f);
    EXPECT_FALSE(Standing());
}

}  // namespace
