/*
 * Reads the on-screen axes and the brake button each physics step and passes them to the
 * controller's Move.
 */
#include "packages/aeroplane/AeroplaneUserControl2Axis.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "packages/aeroplane/AeroplaneController.h"
#include "packages/sample_input/OnScreenInput.h"

namespace Aeroplane {

using SampleInput::OnScreenInput;

void AeroplaneUserControl2Axis::Awake() {
    aeroplane_ = engine::Ref<AeroplaneController>(GetComponent<AeroplaneController>());
    // Logged once here; FixedUpdate then returns quietly.
    if (!aeroplane_) engine::Debug::LogError(gameObject()->name() + ": no aeroplane controller to fly");
}

void AeroplaneUserControl2Axis::FixedUpdate() {
    AeroplaneController* plane = aeroplane_.get();
    if (!plane) return;
    const float roll = OnScreenInput::GetAxis("Horizontal");
    const float pitch = OnScreenInput::GetAxis("Vertical");
    // The empty check comes first, so no button is looked up without a name.
    const bool airBrakes = !airBrakeButton.empty() && OnScreenInput::GetButton(airBrakeButton);
    // A centred axis passes exactly 0, which switches on the controller's self-levelling for that
    // axis.
    plane->Move(roll, pitch, 0.0f, airBrakes ? -1.0f : 1.0f, airBrakes);
}

void AeroplaneUserControl2Axis::Reflect(engine::TypeBuilder<AeroplaneUserControl2Axis>& t) {
    t.Field("airBrakeButton", &AeroplaneUserControl2Axis::airBrakeButton);
}

}  // namespace Aeroplane
