// Material: a built-in shader by name plus its colour, texture and named float and vector values.
// Renderers share materials through shared_ptr; changing one changes every user.
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"

namespace engine {

// Names of the built-in shaders.
namespace Shaders {
inline constexpr const char* Lit = "Lit";        // diffuse lighting, ambient and fog
inline constexpr const char* Unlit = "Unlit";    // colour times texture, fog
inline constexpr const char* Sprite = "Sprite";  // unlit, alpha blended, no depth write
inline constexpr const char* UI = "UI";          // screen-space images and text
// Darkens everything outside a hole: "_Center" (x, y in canvas units), "_Slider" (circle radius)
// or "_SliderX"/"_SliderY" (half sizes of a rectangle) when "_Slider" is absent.
inline constexpr const char* Spotlight = "UI/Spotlight";
inline constexpr const char* Grayscale = "Effect/Grayscale";
inline constexpr const char* LensDistortion = "Effect/LensDistortion";
inline constexpr const char* WhiteBalance = "Effect/WhiteBalance";
inline constexpr const char* Vignette = "Effect/Vignette";
inline constexpr const char* ChromaticAberration = "Effect/ChromaticAberration";
}  // namespace Shaders

class Material {
public:
    explicit Material(std::string shader = Shaders::Lit, const glm::vec4& color = glm::vec4(1.f));
    static std::shared_ptr<Material> Create(const std::string& shader = Shaders::Lit,
                                            const glm::vec4& color = glm::vec4(1.f));

    const std::string& Shader() const { return shader_; }
    void SetShader(const std::string& name) { shader_ = name; }
    static bool IsKnownShader(const std::string& name);

    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    const std::shared_ptr<Sprite>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Sprite> s) { texture_ = std::move(s); }

    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name, float fallback = 0.f) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    void SetVector(const std::string& name, const glm::vec4& v) { vectors_[name] = v; }
    glm::vec4 GetVector(const std::string& name, const glm::vec4& fallback = glm::vec4(0.f)) const;
    bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
    const std::map<std::string, float>& Floats() const { return floats_; }
    const std::map<std::string, glm::vec4>& Vectors() const { return vectors_; }

    // Blended and drawn after the opaque pass, far to near: sprite shaders, or colour alpha < 1.
    bool Transparent() const;

private:
    std::string shader_;
    glm::vec4 color_;
    std::shared_ptr<Sprite> texture_;
    std::map<std::string, float> floats_;
    std::map<std::string, glm::vec4> vectors_;
};

}  // namespace engine
