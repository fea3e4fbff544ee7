#pragma once
// The car fixture with scripted input: keys and engine axes through ScriptInput and the axes of
// assets/input.json, on-screen axes through the on-screen layer, and the vehicle input and
// camera types registered.
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "game/vehicles/cameras/CameraTypes.h"
#include "game/vehicles/car/VehicleStandardInput.h"
#include "packages/sample_input/OnScreenInput.h"
#include "tests/game/vehicles/car/CarTestSupport.h"
#include "tests/support/ScriptedKeys.h"

namespace vehicleinput {

using namespace engine;
using Kelmar::VehicleController;
using Kelmar::VehicleControllerProbe;
using Kelmar::VehicleStandardInput;
using SampleInput::OnScreenInput;

class VehicleInputTest : public testsupport::ScriptedKeys<cartest::CarTest> {
protected:
    void SetUp() override {
        ScriptedKeys::SetUp();
        Kelmar::RegisterVehicleInputTypes();
        Kelmar::RegisterCameraTypes();
        world->AddSystem(&render);
        world->AddSystem(std::make_unique<InputSystem>(&script));
        ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"));
    }

    RenderSystem render;
};

}  // namespace vehicleinput
