#pragma once
// Clips made in code for the sounds the scenes need, since the game ships no recordings.
// AudioClip::Load falls back to them when the assets hold no WAV of that name, so a scene names
// "clip": "Siren" and a recording saved later as assets/audio/Siren.wav takes over unchanged.
//
// Every clip is mono at kFrequency, peaks below 1 and has the same samples on every run (fixed
// seeds, no clock). The looping ones hold a whole number of cycles of every tone they contain
// and their noise is filtered round the loop, so they wrap without a click; set `loop` on the
// source that plays them.
//
//   name         length  loops  sound
//   "EngineHum"  1 s     yes    a low 50 Hz hum with harmonics; raise the source's pitch with speed
//   "Siren"      3 s     yes    a wail rising from 650 to 1550 Hz and falling back
//   "Skid"       1 s     yes    tyre squeal: a wavering tone around 900 Hz over band-passed noise
//   "Splash"     1.2 s   no     a noise burst with a low thump, darkening and fading to silence
//   "MenuMusic"  8 s     yes    four bars of a plain melody over a bass line, 120 beats per minute
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ProceduralClips {
public:
    static constexpr int kFrequency = 48000;  ///< frames per second of every generated clip

    /// The names above, in that order.
    static const std::vector<std::string>& Names();
    /// A new clip named `name`, its samples made when first read (a few milliseconds then; the
    /// siren and the music are the longest). Null for any other name. Not cached: AudioClip::Load shares the
    /// clips it hands out.
    static std::shared_ptr<AudioClip> Generate(const std::string& name);
};

}  // namespace engine
