// The game's executable with the window tests' KeyMover and ClickAtFrame added to the component
// types.
#include "app/AppMain.h"
#include "engine/core/TypeRegistry.h"
#include "tests/window/ClickAtFrame.h"
#include "tests/window/KeyMover.h"

int main(int argc, char** argv) {
    engine::TypeRegistry::Get().Register<windowtest::KeyMover>("KeyMover");
    engine::TypeRegistry::Get().Register<windowtest::ClickAtFrame>("ClickAtFrame");
    return app::RunMain(argc, argv);
}
