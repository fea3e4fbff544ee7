#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {
namespace {
float g_volume = 1.0f;
bool g_pause = false;
}  // namespace

float AudioListener::volume() { return g_volume; }
void AudioListener::setVolume(float value) { g_volume = value > 0.0f ? std::min(value, 1.0f) : 0.0f; }
bool AudioListener::pause() { return g_pause; }
void AudioListener::setPause(bool value) { g_pause = value; }

}  // namespace engine
