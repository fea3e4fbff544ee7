// --script-keys FRAME:KEY,...: bytes -> ParseScriptKeys, appended to a list that already holds
// an entry (a bad list must leave it as it was).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<app::ScriptKey> keys(1);
    std::string error;
    if (!app::ParseScriptKeys(fuzz::AsText(data, size), keys, error) && keys.size() != 1) std::abort();
    for (const auto& key : keys)
        if (key.frame < 1) std::abort();
    return 0;
}
