// The static Random API over the running world's stream (engine/math/Random.h).
#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

namespace engine {
namespace {
struct RandomStream {
    Random::Generator generator;
};
}  // namespace

Random::Generator& Random::shared() {
    if (RandomStream* s = World::CurrentService<RandomStream>()) return s->generator;
    ENGINE_ASSERT(false, "Random needs a running world; own a Random::Generator elsewhere");
    // Without asserts: a throwaway stream, restarted on every call, so nothing carries over.
    static Generator detached;
    detached.InitState(0);
    return detached;
}

}  // namespace engine
