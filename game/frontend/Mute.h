#pragma once
// The sound button: pauses or resumes all game audio through the audio listener (sources keep
// their own volume and playing state), shows which state is active and stores it in "Mute".
//
// At creation ApplyStoredMute: muted exactly when the stored "Mute" is 1 (any other value, as 2,
// counts as sound on); MuteOnText shown while muted, MuteOffText otherwise; CanMute = 1 / 0; the
// listener paused / resumed. The setting thus survives scene loads and restarts.
// MuteButton: from sound on, pauses the listener, shows MuteOnText, hides MuteOffText, CanMute =
// 1 and writes "Mute" = 1; from muted the reverse, writing 0.
//
// Scene fields: CanMute, MuteOnText, MuteOffText.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Mute : public engine::Behaviour {
public:
    int CanMute = 0;                              ///< 1 while muted, 0 while sound is on
    engine::Ref<engine::GameObject> MuteOnText;   ///< shown while muted
    engine::Ref<engine::GameObject> MuteOffText;  ///< shown while sound is on

    void MuteButton();
    void ApplyStoredMute();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<Mute>& t);

private:
    void SetMuted(bool muted);
};

}  // namespace game
