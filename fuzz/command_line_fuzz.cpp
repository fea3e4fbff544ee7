// The whole command line: bytes split at NUL into arguments after "citydrive" -> ParseCommandLine.
// A run it accepts holds only what the flags promise: clicks at frames from 1 with a path, a real
// clock start, frame times and levels in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    std::vector<std::string> args{"citydrive"};
    std::size_t start = 0;
    while (start <= text.size() && args.size() < 64) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    app::RunOptions options;
    std::ostringstream out, err;
    const app::ParseResult r =
        app::ParseCommandLine(static_cast<int>(args.size()), argv.data(), options, out, err);
    if (!r.run) return 0;
    for (const app::ScriptClick& c : options.clicks)
        if (c.frame < 1 || c.target.empty()) std::abort();
    if (options.now && !options.now->IsValid()) std::abort();
    if (options.frameDt < app::kMinFrameDt || options.frameDt > app::kMaxFrameDt) std::abort();
    if (options.level && (*options.level < 1 || *options.level > 20)) std::abort();
    for (const app::ScriptKey& k : options.scriptKeys)
        if (k.frame < 1) std::abort();
    return 0;
}
