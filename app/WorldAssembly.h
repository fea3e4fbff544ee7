#pragma once
// The one way a game world is put together: the executable's runners, the level benchmark and
// the end-to-end test all take their world from AssembleWorld, so they run the same systems in
// the same order.
//
// The systems, in the order every phase of the frame calls them (kSystemOrder):
//   input       polls setup.input (null: nothing is ever held); the axes come from setup.axesFile
//   pointer     the window's UI pointer (setup.pointer), after input: it reads this frame's pointer
//   clicks      the --click entries (setup.clicks), where a pointer click would run; none: not added
//   gui         the immediate-mode GUI passes (headless too: buttons are clickable by label)
//   physics     steps the physics world, raises trigger and collision callbacks
//   render      draws through setup.renderBackend (null: the callbacks run, nothing is drawn)
//   audio       plays through setup.audioDevice (null: silent)
//   prefsSave   preference autosave at frame end, a save before every scene change and at shutdown
//   demoDriver  the --autoplay driver, when setup.demoDriver
//
// Lifetime: ~GameWorld destroys the world first, while every system is still in it (its
// teardown callbacks may write preferences, and the save system saves them), then the systems.
// What the setup points to is not owned and must outlive the GameWorld.
//
//   auto game = app::AssembleWorld({.input = &script, .axesFile = root + "/input.json"});
//   game->world().Step(0.02f);
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class AudioDevice;
class InputSource;
class RenderBackend;
class World;
class WorldSystem;
}  // namespace engine

namespace app {

class DemoDriver;

enum class SystemSlot { Input, Pointer, Clicks, Gui, Physics, Render, Audio, PrefsSave, DemoDriver };

/// The frame order of the world's systems; AssembleWorld adds them in exactly this order.
inline constexpr SystemSlot kSystemOrder[] = {
    SystemSlot::Input, SystemSlot::Pointer,   SystemSlot::Clicks,
    SystemSlot::Gui,   SystemSlot::Physics,   SystemSlot::Render,
    SystemSlot::Audio, SystemSlot::PrefsSave, SystemSlot::DemoDriver,
};

/// The backends a runner brings; every pointer may be null and none is owned.
struct WorldSetup {
    engine::InputSource* input = nullptr;    ///< what the input system polls
    std::string axesFile;                    ///< input settings; empty or no such file: none loaded
    engine::WorldSystem* pointer = nullptr;  ///< the window's UI pointer system; null: none
    engine::RenderBackend* renderBackend = nullptr;
    engine::AudioDevice* audioDevice = nullptr;
    std::vector<ScriptClick> clicks{};  ///< --click entries; empty: no click script
    bool demoDriver = false;            ///< add the autoplay driver
};

/// A world with the game's systems; see the top of this file.
class GameWorld {
public:
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::World& world() const { return *world_; }
    /// The autoplay driver, or null when the setup asked for none.
    DemoDriver* demoDriver() const { return demoDriver_; }
    /// Did setup.axesFile load? False when none was named, the file is missing or it is bad
    /// (logged).
    bool axesLoaded() const { return axesLoaded_; }

private:
    friend std::unique_ptr<GameWorld> AssembleWorld(const WorldSetup& setup);
    GameWorld() = default;

    std::unique_ptr<engine::World> world_;
    DemoDriver* demoDriver_ = nullptr;  // owned by the world
    bool axesLoaded_ = false;
};

/// Makes the world (it becomes World::current()) and adds the systems in kSystemOrder. Main
/// thread only; one at a time.
std::unique_ptr<GameWorld> AssembleWorld(const WorldSetup& setup);

}  // namespace app
