#pragma once
// The executable's whole run behind main(): parse the command line, register the component
// types, choose a window or headless run, and turn faults into an exit code. Test drivers that
// add component types of their own register them first and then call RunMain.

namespace app {

/// Returns the process exit code (see README.md and RunSession.h).
int RunMain(int argc, char** argv);

}  // namespace app
