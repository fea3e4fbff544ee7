/*
 * Stores the culling switch as a service of the current world, so both accessors look it up on
 * every call.
 */
#include "engine/render/GL.h"

#include "engine/core/World.h"

namespace engine {
namespace {
struct GlState {
    bool invertCulling = false;
};
}  // namespace

bool GL::invertCulling() {
    const GlState* s = World::CurrentService<GlState>();
    return s && s->invertCulling;
}

void GL::setInvertCulling(bool value) {
    if (GlState* s = World::CurrentService<GlState>()) s->invertCulling = value;
}

}  // namespace engine
