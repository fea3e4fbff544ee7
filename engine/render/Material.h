#pragma once
// A material: a shader plus named properties (floats, colours, textures, matrices) that the
// shader reads. The window layer hands them to the GPU; game code sets them by name, e.g.
// "_Alpha", "_ReflectionTex", "_ProjMatrix", "_TintColor".
//
// A material is known by its instance: renderers share one through std::shared_ptr (see
// Renderer::sharedMaterial and Renderer::material) and code compares the pointers. Copying a
// material copies every property and keeps the same Shader.
//
// Scene files describe one inline (every description makes a new material):
//   "material": {"name": "Ocean", "shader": "Water", "color": [0, 0.3, 0.6, 0.8],
//                "floats": {"_ReflectionIntensity": 0.5}, "colors": {"_TintColor": "#ffffff80"}}
// Every key is optional; an unknown key or a badly typed value is a load error.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/FieldCodec.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    /// A material of the named shader ("Standard" when empty) with "_Color" white.
    explicit Material(const std::string& shaderName = "Standard");
    explicit Material(Shader* shader);
    Material(const Material& source) = default;
    Material& operator=(const Material& source) = default;

    std::string name;
    /// Never null. The level-of-detail limit lives on the shader (shader->maximumLOD()), so it
    /// holds for every material of that shader.
    Shader* shader;

    /// The main colour, property "_Color".
    Color color() const { return GetColor("_Color"); }
    void setColor(const Color& c) { SetColor("_Color", c); }

    // Named properties. A name read before it was set gives 0, Color::clear(), null or the
    // identity matrix. Floats, colours, textures and matrices are separate name spaces.
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;
    void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
    Color GetColor(const std::string& property) const;
    /// `texture` may be null (the property then reads null).
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
        textures_[property] = std::move(texture);
    }
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetMatrix(const std::string& property, const Matrix4x4& value) { matrices_[property] = value; }
    Matrix4x4 GetMatrix(const std::string& property) const;
    /// Has the property been set, as any kind?
    bool HasProperty(const std::string& property) const;

private:
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::unordered_map<std::string, Matrix4x4> matrices_;
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static std::string Name() { return "material (inline object or null)"; }
    static bool Read(const nlohmann::json& v, std::shared_ptr<Material>& out, LinkResolver& links,
                     std::string& err);
    static void Remap(std::shared_ptr<Material>&, const RemapFn&) {}  // copies share the material
};

}  // namespace engine
