/*
 * Looks up a material's named properties and builds materials from scene JSON. Both constructors
 * settle the shader and the default white "_Color", and the JSON reader then goes through the
 * ordinary setters, so a loaded material behaves like one made in code.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

// A null shader falls back to "Standard", so code using the material need not test for null.
Material::Material(Shader* s) : shader(s ? s : Shader::Find("Standard")) {
    colors_["_Color"] = Color::white();
}

float Material::GetFloat(const std::string& property) const {
    // Uses find, not operator[], in this and the other getters: reading a missing name must not
    // create it, or HasProperty would start to answer true.
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::clear() : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

Matrix4x4 Material::GetMatrix(const std::string& property) const {
    auto it = matrices_.find(property);
    return it == matrices_.end() ? Matrix4x4::identity() : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    // Counts entries, not values, so a texture set to null still counts as a property.
    return floats_.count(property) || colors_.count(property) || textures_.count(property) ||
           matrices_.count(property);
}

// Fills a separate material and assigns `out` only at the end, so a failed read leaves `out` as it
// was and `err` says which key was wrong.
bool FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& v, std::shared_ptr<Material>& out,
                                                 LinkResolver& links, std::string& err) {
    if (v.is_null()) {
        out = nullptr;
        return true;
    }
    if (!v.is_object()) {
        err = "expected a material object {\"name\": ..., \"color\": ...} or null";
        return false;
    }
    // The shader first: it is fixed at construction.
    std::string shaderName = "Standard";
    if (auto it = v.find("shader"); it != v.end()) {
        if (!it->is_string()) {
            err = "material \"shader\": expected string";
            return false;
        }
        shaderName = it->get<std::string>();
    }
    auto m = std::make_shared<Material>(shaderName);
    // nlohmann::json iterates keys in sorted order, so "color" is applied before "colors", and a
    // "_Color" given in "colors" wins.
    for (auto& [key, value] : v.items()) {
        if (key == "shader") continue;
        if (key == "name") {
            if (!FieldCodec<std::string>::Read(value, m->name, links, err)) {
                err = "material \"name\": " + err;
                return false;
            }
        } else if (key == "color") {
            Color c;
            if (!FieldCodec<Color>::Read(value, c, links, err)) {
                err = "material \"color\": " + err;
                return false;
            }
            m->setColor(c);
        } else if (key == "floats" || key == "colors") {
            if (!value.is_object()) {
                err = "material \"" + key + "\": expected an object of property names";
                return false;
            }
            for (auto& [prop, pv] : value.items()) {
                if (key == "floats") {
                    float f = 0;
                    if (!FieldCodec<float>::Read(pv, f, links, err)) {
                        // Puts the path in front of the inner reader's message, so a bad "_Alpha"
                        // reads as material "floats"._Alpha: and then the reason.
                        err = "material \"floats\"." + prop + ": " + err;
                        return false;
                    }
                    m->SetFloat(prop, f);
                } else {
                    Color c;
                    if (!FieldCodec<Color>::Read(pv, c, links, err)) {
                        err = "material \"colors\"." + prop + ": " + err;
                        return false;
                    }
                    m->SetColor(prop, c);
                }
            }
        } else {
            // Refusing unknown keys makes a misspelt one fail the load instead of being silently
            // dropped.
            err = "unknown material key '" + key + "' (expected name, shader, color, floats, colors)";
            return false;
        }
    }
    out = std::move(m);
    return true;
}

}  // namespace engine
