/*
 * Builds a GameWorld by walking kSystemOrder and adding the system for each slot to a new world. A
 * slot whose setup field is null, empty or false may add nothing, which leaves the order of the
 * others unchanged.
 */
#include "app/WorldAssembly.h"

#include <filesystem>
#include <system_error>

#include "app/ClickScript.h"
#include "app/DemoDriver.h"
#include "app/PrefsSaveSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/GUI.h"

namespace app {

std::unique_ptr<GameWorld> AssembleWorld(const WorldSetup& setup) {
    // make_unique cannot reach the private constructor; this function can, as a friend.
    std::unique_ptr<GameWorld> game(new GameWorld());
    game->world_ = std::make_unique<engine::World>();
    engine::World& world = *game->world_;
    for (const SystemSlot slot : kSystemOrder) {
        // There is no default case, so a compiler can warn when a new slot is not handled.
        switch (slot) {
            case SystemSlot::Input: {
                world.AddSystem(std::make_unique<engine::InputSystem>(setup.input));
                std::error_code ec;
                // The error_code overload returns false instead of throwing, so a path that cannot
                // be examined just leaves axesLoaded_ false.
                if (!setup.axesFile.empty() && std::filesystem::is_regular_file(setup.axesFile, ec))
                    game->axesLoaded_ = engine::Input::LoadAxes(setup.axesFile);
                break;
            }
            case SystemSlot::Pointer:
                if (setup.pointer) world.AddSystem(setup.pointer);
                break;
            case SystemSlot::Clicks:
                if (!setup.clicks.empty()) world.AddSystem(std::make_unique<ClickScript>(setup.clicks));
                break;
            case SystemSlot::Gui: world.AddSystem(std::make_unique<engine::GuiSystem>()); break;
            case SystemSlot::Physics: world.AddSystem(std::make_unique<engine::PhysicsSystem>()); break;
            case SystemSlot::Render:
                world.AddSystem(std::make_unique<engine::RenderSystem>(setup.renderBackend));
                break;
            case SystemSlot::Audio:
                world.AddSystem(std::make_unique<engine::AudioSystem>(setup.audioDevice));
                break;
            case SystemSlot::PrefsSave: world.AddSystem(std::make_unique<PrefsSaveSystem>()); break;
            case SystemSlot::DemoDriver:
                // Keeps the address of the driver the world now owns, so it is valid only as long
                // as the world.
                if (setup.demoDriver) game->demoDriver_ = &world.AddSystem(std::make_unique<DemoDriver>());
                break;
        }
    }
    return game;
}

// reset() nulls world_ before it deletes the world, so teardown callbacks must not call world() on
// this object.
GameWorld::~GameWorld() { world_.reset(); }

}  // namespace app
