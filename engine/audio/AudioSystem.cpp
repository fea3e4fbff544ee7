/*
 * Advances the listed sources at frame start and rebuilds the voice list at frame end, so a sound
 * started during a frame is first sent at its starting position.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::OnFrameStart() {
    if (AudioListener::pause()) return;
    const float seconds = Time::unscaledDeltaTime();
    for (AudioSource* s : AudioSource::allSources()) s->Advance(seconds);
}

void AudioSystem::OnFrameEnd() {
    voices_.clear();
    for (const AudioSource* s : AudioSource::allSources()) {
        // A muted source still sends its voice, at volume 0, so the device keeps following the
        // position.
        const float volume = s->mute ? 0.0f : s->volume();
        if (s->clipPlaying())
            voices_.push_back(
                AudioVoice{s->GetInstanceID(), 0, s->clip(), s->time(), volume, s->pitch(), s->loop});
        if (!s->isPlaying()) continue;  // paused: the one-shots hold too
        for (const AudioSource::OneShot& shot : s->oneShots())
            voices_.push_back(AudioVoice{s->GetInstanceID(), shot.id, shot.clip, shot.time,
                                         volume * shot.volumeScale, s->pitch(), false});
    }
    // Called even with no voices, since absence from the list is how the device learns that a
    // sound stopped.
    device_->Update(voices_, AudioListener::volume(), AudioListener::pause());
}

}  // namespace engine
