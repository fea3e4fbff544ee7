/*
 * Switches the game's sound through SetMuted, which changes the listener, both labels and CanMute
 * together so that they agree.
 */
#include "game/frontend/Mute.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/ProgressKeys.h"

namespace game {

void Mute::Awake() { ApplyStoredMute(); }

// Only reads the setting: a stored 2 turns sound on and stays 2 until the button is pressed.
void Mute::ApplyStoredMute() { SetMuted(Progress::Mute() == 1); }

void Mute::MuteButton() {
    // Taken from CanMute before SetMuted overwrites it.
    const bool muted = CanMute == 0;
    SetMuted(muted);
    Progress::SetMute(muted ? 1 : 0);
}

void Mute::SetMuted(bool muted) {
    engine::AudioListener::setPause(muted);
    MuteOnText->SetActive(muted);
    MuteOffText->SetActive(!muted);
    CanMute = muted ? 1 : 0;
}

void Mute::Reflect(engine::TypeBuilder<Mute>& t) {
    t.Field("CanMute", &Mute::CanMute)
        .Field("MuteOnText", &Mute::MuteOnText)
        .Field("MuteOffText", &Mute::MuteOffText)
        .Op("MuteButton", &Mute::MuteButton)
        .Op("ApplyStoredMute", &Mute::ApplyStoredMute);
}

}  // namespace game
