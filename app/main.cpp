// citydrive: the game's executable. See README.md for the flags and AppMain.h for a run.
#include "app/AppMain.h"

int main(int argc, char** argv) { return app::RunMain(argc, argv); }
