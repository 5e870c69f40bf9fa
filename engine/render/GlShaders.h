// GlShaders: the built-in GLSL programs of the OpenGL backend, compiled on first use.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram(const char* vertex, const char* fragment, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    bool Valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }
    // Uniform location by name, cached; -1 when the program has no such uniform.
    GLint Loc(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

namespace GlShaderSource {
extern const char* MeshVertex;
extern const char* MeshFragment;
extern const char* FullscreenVertex;
extern const char* GrayscaleFragment;
extern const char* LensDistortionFragment;
extern const char* WhiteBalanceFragment;
extern const char* VignetteFragment;
extern const char* ChromaticAberrationFragment;
extern const char* UiVertex;
extern const char* UiFragment;
extern const char* SpotlightFragment;
}  // namespace GlShaderSource

}  // namespace engine
