#include "engine/render/Shader.h"

#include <memory>
#include <unordered_map>

#include "engine/core/World.h"

namespace engine {
namespace {
// The limits the running world set, by shader; a shader not listed has none.
struct ShaderLimits {
    std::unordered_map<const Shader*, int> maximumLOD;
};
}  // namespace

Shader* Shader::Find(const std::string& name) {
    // Never freed: materials hold raw pointers for the whole run.
    static auto* shaders = new std::unordered_map<std::string, std::unique_ptr<Shader>>();
    const std::string key = name.empty() ? std::string("Standard") : name;
    auto& slot = (*shaders)[key];
    if (!slot) slot = std::make_unique<Shader>(key);
    return slot.get();
}

int Shader::maximumLOD() const {
    const ShaderLimits* s = World::CurrentService<ShaderLimits>();
    if (!s) return -1;
    auto it = s->maximumLOD.find(this);
    return it != s->maximumLOD.end() ? it->second : -1;
}

void Shader::setMaximumLOD(int lod) {
    if (ShaderLimits* s = World::CurrentService<ShaderLimits>()) s->maximumLOD[this] = lod;
}

}  // namespace engine
