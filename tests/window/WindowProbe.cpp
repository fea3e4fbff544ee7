// The game's executable with the window tests' KeyMover added to the component types.
#include "app/AppMain.h"
#include "engine/core/TypeRegistry.h"
#include "tests/window/KeyMover.h"

int main(int argc, char** argv) {
    engine::TypeRegistry::Get().Register<windowtest::KeyMover>("KeyMover");
    return app::RunMain(argc, argv);
}
