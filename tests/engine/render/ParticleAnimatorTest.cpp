/*
 * Advances a headless world in simulated time and checks what a particle system and an animator
 * report about themselves afterwards. The particle tests build their system through one factory,
 * run it with Simulate or Step and compare live counts with figures worked out from rate, lifetime
 * or cap. The animator test sets parameters by name, then reads them back with the right type, the
 * wrong type and an unknown name.
 */
#include "RenderTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using rendertest::RenderFixture;

namespace {

class ParticleTest : public RenderFixture {
protected:
    ParticleSystem* MakeSystem(float rate, float lifetime, bool playOnAwake = true) {
        auto* go = new GameObject("Particles");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->emission.rateOverTime = rate;
        ps->startLifetime = lifetime;
        ps->playOnAwake = playOnAwake;
        // The flag is set only after AddComponent, when the system may already have started, so it
        // is also stopped by hand.
        if (!playOnAwake) ps->Stop();
        return ps;
    }
};

TEST_F(ParticleTest, CountSettlesAtRateTimesLifetimeAndRunsOutAfterStop) {
    struct Case {
        float rate, lifetime;
    };
    // The expected plateaus are 10, 25 and 12 particles. The tolerance of one particle plus 5%
    // gives 25 a margin of 2.25, which absorbs the rounding of emission to whole steps.
    for (Case c : {Case{10, 1}, Case{50, 0.5f}, Case{3, 4}}) {
        SCOPED_TRACE(std::to_string(c.rate) + "/s for " + std::to_string(c.lifetime) + " s");
        ParticleSystem* ps = MakeSystem(c.rate, c.lifetime);
        ASSERT_TRUE(ps->isPlaying());
        Simulate(c.lifetime * 2.0f);
        const float steady = c.rate * c.lifetime;
        EXPECT_NEAR(ps->particleCount(), steady, 1.0f + steady * 0.05f);

        ps->Stop();
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_TRUE(ps->IsAlive());
        Simulate(c.lifetime * 0.5f);
        // At the plateau, ages are spread evenly over the lifetime, so half a lifetime without
        // emission leaves half the particles: 12.5 of 25.
        EXPECT_NEAR(ps->particleCount(), steady * 0.5f, 1.0f + steady * 0.05f);
        // The extra 0.05 s carries the time since Stop past a full lifetime, so even the last
        // particle emitted has expired.
        Simulate(c.lifetime * 0.5f + 0.05f);
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_FALSE(ps->IsAlive());
        Object::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleTest, NothingIsEmittedWithoutPlayEmissionOrGameTime) {
    ParticleSystem* ps = MakeSystem(20, 1, /*playOnAwake=*/false);
    Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    ps->emission.enabled = false;
    Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->emission.enabled = true;
    Simulate(0.5f);
    const int count = ps->particleCount();
    EXPECT_GT(count, 0);
    Time::SetTimeScale(0);
    Simulate(2.0f);
    EXPECT_EQ(ps->particleCount(), count);  // frozen, neither emitting nor ageing
    Time::SetTimeScale(1);
}

TEST_F(ParticleTest, MaxParticlesBoundsAHugeRate) {
    // A 10 ms step at this rate asks for 1e10 particles, more than a 32-bit int holds. The
    // lifetime of 10 s keeps any from expiring during the three steps.
    ParticleSystem* ps = MakeSystem(1e12f, 10);
    ps->maxParticles = 200;
    Step(3);
    EXPECT_EQ(ps->particleCount(), 200);
}

TEST_F(ParticleTest, PlayOnAwakeRestartsOnEachActivationAndDeactivationClears) {
    ParticleSystem* ps = MakeSystem(20, 5);
    Simulate(0.5f);
    EXPECT_GT(ps->particleCount(), 0);
    ps->gameObject()->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    // The particles live 5 s and are at most 0.5 s old here, so an empty count comes from the
    // deactivation and not from ageing.
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

class AnimatorTest : public RenderFixture {};

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndValue) {
    auto* anim = (new GameObject("Rider"))->AddComponent<Animator>();
    anim->SetBool("Grounded", true);
    anim->SetFloat("Speed", 12.5f);
    anim->SetInteger("Gear", 16777217);  // not representable as a float
    anim->SetTrigger("Crash");
    EXPECT_TRUE(anim->GetBool("Grounded"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 12.5f);
    EXPECT_EQ(anim->GetInteger("Gear"), 16777217);
    EXPECT_TRUE(anim->GetBool("Crash"));  // triggers read as bools and stay set
    Step(3);
    EXPECT_TRUE(anim->GetBool("Crash"));
    anim->ResetTrigger("Crash");
    EXPECT_FALSE(anim->GetBool("Crash"));
    EXPECT_EQ(anim->parameterCount(), 4);
    // Starting from zero warnings makes the count of two below belong to the two mismatched sets
    // alone.
    EXPECT_EQ(CountLogs(LogType::Warning), 0);

    // Another type for a known name: a warning, and the value stays.
    anim->SetFloat("Grounded", 1.0f);
    anim->SetBool("Speed", false);
    EXPECT_EQ(CountLogs(LogType::Warning), 2);
    EXPECT_TRUE(HasLog("parameter 'Grounded' is a Bool, not a Float", LogType::Warning));
    EXPECT_TRUE(anim->GetBool("Grounded"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 12.5f);

    // Unknown names and reads of the wrong type give the defaults.
    EXPECT_FALSE(anim->GetBool("Nope"));
    // Reads do not convert: Grounded is still true yet gives 0 rather than 1, and Speed holds 12.5
    // yet gives 0 rather than 12.
    EXPECT_FLOAT_EQ(anim->GetFloat("Grounded"), 0.0f);
    EXPECT_EQ(anim->GetInteger("Speed"), 0);
    EXPECT_FALSE(anim->HasParameter("Nope"));
}

}  // namespace
