/*
 * Keeps one process-wide table of 32 layer names, which lookups search by exact match and
 * SetLayerName edits. Access is not locked, so naming has to be finished before other threads
 * read.
 */
#include "engine/render/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Must list the same indices that Names() fills in, since this is what protects them from
// renaming.
constexpr int kBuiltIn[] = {0, 1, 2, 4, 5};

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lower index is found.
    for (int i = 0; i < 32; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // "Default" and "Water" give 1 | 16 = 17. The shift is unsigned so that layer 31 can use
        // the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("Layer " + std::to_string(layer) + " is outside 0..31; it cannot be named '" + name +
                        "'");
        return;
    }
    for (int b : kBuiltIn) {
        if (b == layer) {
            Debug::LogError("Layer " + std::to_string(layer) + " is built in as '" + Names()[layer] +
                            "'; it cannot be renamed '" + name + "'");
            return;
        }
    }
    Names()[layer] = std::move(name);
}

}  // namespace engine
