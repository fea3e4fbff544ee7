// --set KEY=VALUE: bytes -> ParsePreset (which types the value through TypedPrefValue), and the
// bytes whole as a value. A float it gives is finite, by its contract.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    std::string error;
    app::ParsePreset(text, error);
    const engine::PrefValue value = app::TypedPrefValue(text);
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) std::abort();
    return 0;
}
