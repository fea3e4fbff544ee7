#include "engine/render/Shader.h"

#include <memory>
#include <unordered_map>

namespace engine {

Shader* Shader::Find(const std::string& name) {
    // Never freed: materials hold raw pointers for the whole run.
    static auto* shaders = new std::unordered_map<std::string, std::unique_ptr<Shader>>();
    const std::string key = name.empty() ? std::string("Standard") : name;
    auto& slot = (*shaders)[key];
    if (!slot) slot = std::make_unique<Shader>(key);
    return slot.get();
}

}  // namespace engine
