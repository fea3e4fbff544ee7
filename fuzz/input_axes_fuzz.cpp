// The input settings file (assets/input.json): bytes -> AxisSet::LoadText, then a frame of
// axis updates with no key held and with every key held, so values read from the file are used.
#include <cstddef>
#include <cstdint>

#include "engine/input/InputAxes.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AxisSet axes;
    if (!axes.LoadText(fuzz::AsText(data, size), "<fuzz>")) return 0;
    engine::InputState idle;
    engine::InputState held;
    held.keys.set();
    held.mouseButtons.set();
    held.mouseDelta = {3, -2};
    held.scrollDelta = 1;
    held.acceleration = {0.5f, -1, 0.25f};
    axes.Advance(held, 0.02f);
    axes.Advance(idle, 0.02f);
    axes.Value("Horizontal");
    axes.ButtonHeld("Fire1", held);
    return 0;
}
