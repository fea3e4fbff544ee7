/*
 * Keeps the play state of each source and moves its clip and one-shot positions on. Enabled
 * sources are listed per world: OnEnable adds them, OnDisable and the destructor take them out,
 * and the audio system walks that list. Play, Stop and Pause only change flags and positions;
 * Advance does the moving and ends what has run out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
// The world's enabled sources.
struct SourceList {
    std::vector<AudioSource*> sources;
};

void Unlist(AudioSource* s) {
    if (World* w = World::current())
        if (SourceList* l = w->FindService<SourceList>()) std::erase(l->sources, s);
}

float ClampVolume(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN -> 0
// std::clamp would pass NaN through, so it is tested first.
float ClampPitch(float p) { return std::isnan(p) ? 1.0f : std::clamp(p, -3.0f, 3.0f); }
}  // namespace

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning("Can not play a disabled audio source ('" +
                      (gameObject() ? gameObject()->path() : std::string()) + "')");
    return false;
}

// The list holds raw pointers, so a source must leave it before its memory goes.
AudioSource::~AudioSource() { Unlist(this); }

const std::vector<AudioSource*>& AudioSource::allSources() {
    static const std::vector<AudioSource*> none;
    const SourceList* l = World::CurrentService<SourceList>();
    return l ? l->sources : none;
}

void AudioSource::OnEnable() {
    SourceList* l = World::CurrentService<SourceList>();
    // A source listed twice would advance twice per frame and send its voices twice.
    if (l && std::find(l->sources.begin(), l->sources.end(), this) == l->sources.end())
        l->sources.push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Unlist(this);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Only the clip's own state is reset; one-shots in flight play on.
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    clip_ = std::move(clip);
}

// Reflection writes volume_ and pitch_ directly, past the setters, so the getters clamp as well.
float AudioSource::volume() const { return ClampVolume(volume_); }
void AudioSource::setVolume(float value) { volume_ = ClampVolume(value); }
float AudioSource::pitch() const { return ClampPitch(pitch_); }
void AudioSource::setPitch(float value) { pitch_ = ClampPitch(value); }

void AudioSource::Play() {
    if (!CanPlay()) return;
    paused_ = false;
    if (!clip_) {
        playing_ = false;
        return;
    }
    playing_ = true;
    // Backwards play has to start at the end; from 0 the first step would go below 0 and end it.
    time_ = pitch() < 0.0f ? clip_->length() : 0.0f;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    OneShot shot;
    // Must read the length before the next line moves the clip away.
    shot.time = pitch() < 0.0f ? clip->length() : 0.0f;
    shot.clip = std::move(clip);
    shot.volumeScale = volumeScale > 0.0f ? volumeScale : 0.0f;
    // Ids start at 1, because voice id 0 stands for the source's own clip.
    shot.id = nextOneShotId_++;
    oneShots_.push_back(std::move(shot));
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::setTime(float seconds) {
    const float len = clip_ ? clip_->length() : 0.0f;
    time_ = seconds > 0.0f ? std::min(seconds, len) : 0.0f;
}

void AudioSource::Advance(float seconds) {
    // Written as a negated test so that NaN is refused along with zero and negative times.
    if (paused_ || !(seconds > 0.0f)) return;
    const float step = seconds * pitch();
    if (playing_) {
        const float len = clip_ ? clip_->length() : 0.0f;
        time_ += step;
        // An empty clip ends here even when looping, so Repeat is never given a length of 0.
        if (!(len > 0.0f)) {
            playing_ = false;
            time_ = 0.0f;
        } else if (time_ >= len || time_ < 0.0f) {
            if (loop) {
                // With a length of 2 s, 2.5 wraps to 0.5 and -0.25 to 1.75.
                time_ = Mathf::Repeat(time_, len);
                // Rounding can turn a tiny negative position into exactly len, which is outside
                // the valid range.
                if (time_ >= len) time_ = 0.0f;
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    for (OneShot& s : oneShots_) s.time += step;
    // One-shots ignore `loop`; each is dropped once it leaves its clip at either end.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time < 0.0f || s.time >= s.clip->length(); });
}

}  // namespace engine
