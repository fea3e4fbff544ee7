#pragma once
// A shader as the scene side knows it: a name and a level-of-detail limit. The window layer
// compiles the real programs; here a shader only carries what game code sets on it.
//
// Shaders are found by name and live for the whole run: the table is process-wide, as it holds
// only names; the limit game code sets is the running world's. Every material that names the
// same shader shares one Shader, so a limit set through any material holds for all of them.
#include <string>

namespace engine {

class Shader {
public:
    /// The shader of that name, made on first use. Never null; the pointer stays valid for the
    /// run. An empty name is the "Standard" shader.
    static Shader* Find(const std::string& name);

    const std::string& name() const { return name_; }

    /// Highest level of detail of this shader's variants that may be drawn (the window layer
    /// picks the best variant at or below it). -1 (default, and with no world): no limit. A
    /// setting of the running world; setting it with no world does nothing.
    int maximumLOD() const;
    void setMaximumLOD(int lod);

    explicit Shader(std::string name) : name_(std::move(name)) {}
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    std::string name_;
};

}  // namespace engine
