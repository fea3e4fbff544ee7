// citydrive: the game's executable. See README.md for the flags and HeadlessRunner.h for a run.
#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "engine/platform/PlayerPrefs.h"

int main(int argc, char** argv) {
    app::RunOptions options;
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv, options);
    if (!parsed.run) return parsed.exitCode;
    try {
        app::RegisterAllTypes();
        return app::HeadlessRunner(std::move(options)).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "citydrive: %s\n", e.what());
        // The store is never destroyed on its own: save what the run wrote before leaving.
        try {
            engine::PlayerPrefs::Close();
        } catch (...) {
        }
        return 1;
    }
}
