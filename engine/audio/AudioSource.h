#pragma once
// Plays clips. Headless it keeps the playing state and the position; the audio system advances
// it every frame and hands it to the audio device, which makes the sound.
//
// Time: a playing source advances by the frame's real (unscaled) seconds times its pitch, so a
// time scale of 0 does not stop sound (pause all sound with AudioListener::setPause). The
// position stops at the clip's end (isPlaying false, time back to 0) unless looping, which wraps.
// A pitch below 0 plays backwards, from the end on Play. A paused listener freezes every
// source; the sources keep their playing state.
//
// Lifecycle: with playOnAwake the source plays each time it becomes enabled (its object
// activated, the component enabled); disabling, deactivating or destroying it stops it.
//
// Scene fields: clip (asset name, see AudioClip.h), volume, pitch, loop, mute, playOnAwake.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    bool loop = false;
    /// Silent while set; the position runs on.
    bool mute = false;
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// The same clip changes nothing (a playing source plays on); another clip (or null) stops
    /// the source and rewinds it.
    void setClip(std::shared_ptr<AudioClip> clip);

    float volume() const;  ///< 0..1
    /// Clamped to 0..1 (NaN gives 0).
    void setVolume(float value);
    float pitch() const;  ///< -3..3, 1 normal speed
    /// Clamped to -3..3 (NaN gives 1).
    void setPitch(float value);

    /// Plays the clip from the start (from the end with a negative pitch), also when playing
    /// or paused. Nothing without a clip; a warning and nothing on a disabled source or an
    /// inactive object.
    void Play();
    /// Stops the clip and every one-shot, and rewinds.
    void Stop();
    /// Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    /// Plays `clip` once, over whatever else this source plays, at volume * volumeScale; clip()
    /// and time() are not touched. Null plays nothing; disabled as Play.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    /// Playing the clip or a one-shot, and not paused (a paused listener does not count).
    bool isPlaying() const;
    /// Position in the clip, s.
    float time() const { return time_; }
    /// Clamped to 0..clip length; 0 without a clip.
    void setTime(float seconds);

    /// A one-shot in flight: the audio system hands these to the device.
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float time = 0;  ///< s
        float volumeScale = 1;
        int id = 0;  ///< unique per source
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    /// The clip is playing (not stopped, ended or paused).
    bool clipPlaying() const { return playing_ && !paused_; }

    /// Moves the positions on by `seconds` of real time times the pitch (the audio system calls
    /// it each frame unless the listener is paused).
    void Advance(float seconds);

    /// Enabled sources on active objects of the running world, in the order they were enabled
    /// (audio system; empty with no world).
    static const std::vector<AudioSource*>& allSources();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip_)
            .Field("volume", &AudioSource::volume_)
            .Field("pitch", &AudioSource::pitch_)
            .Field("loop", &AudioSource::loop)
            .Field("mute", &AudioSource::mute)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Op("Play", &AudioSource::Play)
            .Op("Stop", &AudioSource::Stop)
            .Op("Pause", &AudioSource::Pause)
            .Op("UnPause", &AudioSource::UnPause);
    }

private:
    bool CanPlay() const;  // warns when the source is disabled or its object inactive

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;  // as set; a scene file may hold any number, read clamped
    float pitch_ = 1.0f;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
    int nextOneShotId_ = 1;
};

}  // namespace engine
