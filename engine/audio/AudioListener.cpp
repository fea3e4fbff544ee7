/*
 * Keeps the master volume and pause flag in a service of the current world, so all listeners share
 * one setting. Without that service the getters return the defaults and the setters do nothing.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
struct ListenerControls {
    float volume = 1.0f;
    bool pause = false;
};
}  // namespace

float AudioListener::volume() {
    const ListenerControls* c = World::CurrentService<ListenerControls>();
    return c ? c->volume : 1.0f;
}

void AudioListener::setVolume(float value) {
    // NaN fails the comparison and so becomes 0.
    if (ListenerControls* c = World::CurrentService<ListenerControls>())
        c->volume = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

bool AudioListener::pause() {
    const ListenerControls* c = World::CurrentService<ListenerControls>();
    return c && c->pause;
}

void AudioListener::setPause(bool value) {
    if (ListenerControls* c = World::CurrentService<ListenerControls>()) c->pause = value;
}

}  // namespace engine
