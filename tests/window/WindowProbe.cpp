// The game's executable with the window tests' KeyMover, ClickAtFrame and LineDrawer added to the
// component types.
#include "app/AppMain.h"
#include "engine/core/TypeRegistry.h"
#include "tests/window/ClickAtFrame.h"
#include "tests/window/KeyMover.h"
#include "tests/window/LineDrawer.h"

int main(int argc, char** argv) {
    engine::TypeRegistry::Get().Register<windowtest::KeyMover>("KeyMover");
    engine::TypeRegistry::Get().Register<windowtest::ClickAtFrame>("ClickAtFrame");
    engine::TypeRegistry::Get().Register<windowtest::LineDrawer>("LineDrawer");
    return app::RunMain(argc, argv);
}
