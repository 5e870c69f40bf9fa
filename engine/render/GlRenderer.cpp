/*
 * Turns a FrameData into GL calls, over caches of meshes, textures and programs that are filled on
 * demand. DrawFrame runs the steps: DrawPass for each camera, then ApplyEffects if it has effects,
 * and after all cameras DrawUi, the copy to the output and CollectGarbage. The steps share
 * current_, which names whichever of the two targets holds the newest picture; each effect reads
 * that one and writes the other. GL state carries over between steps, so their order matters:
 * uniforms need their program in use, and an upload changes the texture binding.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {
// Both limits match the array sizes in the mesh vertex shader (uDirDir[2], uPointPos[8] and so on)
// and must change together with them; otherwise the counts sent along would make the shader index
// past its arrays.
constexpr int kMaxDirectional = 2;
constexpr int kMaxPoint = 8;
// GPU copies of meshes not drawn for this many frames are freed.
constexpr int64_t kMeshIdleFrames = 300;

// Leaves the new texture bound to the active unit, so a caller in the middle of drawing has to
// bind its own again. A null rgba reserves storage with undefined contents, which is how
// EnsureTargets makes its colour targets.
GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // There is one mip level, so the minifying filter must be one without mipmaps; with GL's
    // default the texture would be incomplete.
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// Sprites come with rows top to bottom; GL wants the first row at v = 0, so flip on upload.
GLuint UploadSprite(const Sprite& s) {
    std::vector<uint8_t> flipped(s.rgba.size());
    size_t row = static_cast<size_t>(s.width) * 4;
    for (int y = 0; y < s.height; ++y)
        std::memcpy(flipped.data() + row * (s.height - 1 - y), s.rgba.data() + row * y, row);
    return MakeTexture(s.width, s.height, flipped.data(), true);
}

// Copies a material's values into the uniforms of the same names. The program must already be in
// use, because glUniform acts on the current one. Names the shader lacks are skipped, and a
// uniform the material does not set keeps its last value.
void SetMaterialValues(GlProgram& p, const Material& m) {
    for (const auto& [name, v] : m.Floats())
        if (GLint l = p.Loc(name.c_str()); l >= 0) glUniform1f(l, v);
    for (const auto& [name, v] : m.Vectors())
        if (GLint l = p.Loc(name.c_str()); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
}

// One UI vertex. uv may cover just a part of an atlas, while local runs 0..1 across the quad
// itself, so a radial fill does not depend on the texture region.
struct UiPoint {
    glm::vec2 pos, uv;
    glm::vec4 color;
    glm::vec2 local;
};
}  // namespace

// epoxy gives the version as major * 10 + minor, so 3.3 is 33. OpenGL ES is refused whatever its
// version.
bool GlRenderer::ContextUsable() { return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33; }

// A target needs a colour texture, a depth renderbuffer and a viewport of its size, so the
// smallest limit wins: 16384, 16384 and a viewport of 8192 x 16384 give 8192.
int GlRenderer::MaxRenderSize() {
    GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({texture, renderbuffer, viewport[0], viewport[1]});
}

GlRenderer::GlRenderer(int outputFramebuffer) : output_(outputFramebuffer) {
    uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false);
    // A soft disc for blob shadows: opaque in the middle, fading to nothing at the rim.
    const int n = 64;
    std::vector<uint8_t> blob(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
            float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            uint8_t* p = &blob[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // The factor widens the solid core: alpha is full up to distance 0.375 from the centre
            // (a = 0.625). At distance 0.6875 it is 0.3125 * 1.6 = 0.5, stored as 127, and beyond
            // 1 it is 0.
            p[3] = static_cast<uint8_t>(std::min(1.f, a * 1.6f) * 255.f);
        }
    blob_ = MakeTexture(n, n, blob.data(), true);
    glGenBuffers(1, &instanceVbo_);
    // The core profile needs a vertex array bound for every draw. This one has no attributes; the
    // effects use it, as their vertices come from gl_VertexID.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    // glVertexAttribPointer records the buffer bound at that moment, so uiVbo_ is bound first.
    // DrawUi later just refills it.
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiPoint),
                          reinterpret_cast<void*>(offsetof(UiPoint, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiPoint),
                          reinterpret_cast<void*>(offsetof(UiPoint, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiPoint),
                          reinterpret_cast<void*>(offsetof(UiPoint, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiPoint),
                          reinterpret_cast<void*>(offsetof(UiPoint, local)));
    glBindVertexArray(0);
}

// The context must be current here and also just after the body, when programs_ destroys its
// programs. Names that are still 0, such as the targets before a first frame, are ignored by GL.
GlRenderer::~GlRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [s, t] : dynamic_) glDeleteTextures(1, &t.texture);
    for (auto& [s, t] : static_) glDeleteTextures(1, &t.texture);
    for (Target& t : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
    }
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &blob_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &instanceVbo_);
}

// Returns at once when the size is unchanged. A change keeps the framebuffer names but drops the
// old picture, so this has to run before anything of the frame is drawn.
void GlRenderer::EnsureTargets(int width, int height) {
    if (width == width_ && height == height_ && targets_[0].fbo) return;
    width_ = width;
    height_ = height;
    if (!depth_) glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Both targets share this one buffer. After an effect has switched targets, a later camera
    // that does not clear depth still tests against what earlier cameras drew.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    for (Target& t : targets_) {
        if (!t.fbo) glGenFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        t.color = MakeTexture(width, height, nullptr, true);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("off-screen render target is incomplete");
    }
}

// Builds a program at its first use and keeps it for the renderer's life. Lit, Unlit and Sprite
// use the same sources, yet each name gets its own program with its own uniform values. The map
// holds pointers, so a returned reference stays valid while others are added; DrawUi compares such
// addresses.
GlProgram& GlRenderer::Program(const std::string& shader) {
    auto it = programs_.find(shader);
    if (it != programs_.end()) return *it->second;
    using namespace GlShaderSource;
    const char* vs = MeshVertex;
    const char* fs = MeshFragment;
    if (shader == Shaders::Grayscale) {
        vs = FullscreenVertex, fs = GrayscaleFragment;
    } else if (shader == Shaders::LensDistortion) {
        vs = FullscreenVertex, fs = LensDistortionFragment;
    } else if (shader == Shaders::WhiteBalance) {
        vs = FullscreenVertex, fs = WhiteBalanceFragment;
    } else if (shader == Shaders::Vignette) {
        vs = FullscreenVertex, fs = VignetteFragment;
    } else if (shader == Shaders::ChromaticAberration) {
        vs = FullscreenVertex, fs = ChromaticAberrationFragment;
    } else if (shader == Shaders::UI) {
        vs = UiVertex, fs = UiFragment;
    } else if (shader == Shaders::Spotlight) {
        vs = UiVertex, fs = SpotlightFragment;
    } else if (shader != Shaders::Lit && shader != Shaders::Unlit && shader != Shaders::Sprite) {
        Log::Warning("unknown shader, drawn as Lit: " + shader);
        return Program(Shaders::Lit);
    }
    auto p = std::make_unique<GlProgram>(vs, fs, shader);
    GlProgram& ref = *p;
    programs_[shader] = std::move(p);
    return ref;
}

// Uploads when the mesh's version differs from the stored one. A new entry starts at version 0, so
// a mesh has to have another version to be uploaded the first time. The vertex array is bound here
// on upload only, so callers bind it themselves.
GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.Id()];
    if (g.version != mesh.Version()) {
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        // The vertex array stores the index buffer binding and the attribute pointers, so it is
        // bound before they are set.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        GLenum usage = mesh.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(Vertex), mesh.vertices.data(), usage);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t), mesh.indices.data(),
                     usage);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        // Per-instance model matrix, colour and normal matrix, from the shared instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // A mat4 attribute takes one location per column, here 4 to 7 at 16-byte steps; the mat3
        // below takes 9 to 11 at 12-byte steps. Divisor 1 advances them once per instance, not per
        // vertex.
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(4 + c);
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(glm::vec4) * c));
            glVertexAttribDivisor(4 + c, 1);
        }
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(8, 1);
        for (int c = 0; c < 3; ++c) {
            glEnableVertexAttribArray(9 + c);
            glVertexAttribPointer(
                9 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<void*>(offsetof(Instance, normal) + sizeof(glm::vec3) * c));
            glVertexAttribDivisor(9 + c, 1);
        }
        g.count = static_cast<GLsizei>(mesh.indices.size());
        g.version = mesh.Version();
    }
    g.lastUsed = frame_;
    return g;
}

GLuint GlRenderer::TextureFor(const Sprite* sprite, const std::shared_ptr<const Sprite>& owned) {
    // A missing or empty sprite, or one with too few bytes (10 x 5 needs 200), draws as plain
    // white. The size test also keeps the row copies in UploadSprite within the pixel buffer.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->rgba.size() < static_cast<size_t>(sprite->width) * sprite->height * 4)
        return white_;
    if (owned) {
        // Per-frame images (text) are tracked so their textures go when the image does.
        DynamicTexture& d = dynamic_[sprite];
        // An address alone does not identify an image, since a new one may be allocated where an
        // old one was. lock() gives null once the old image is gone, so the comparison fails and
        // the texture is made again.
        if (!d.texture || d.owner.lock() != owned) {
            if (d.texture) glDeleteTextures(1, &d.texture);
            d.texture = UploadSprite(*sprite);
            d.owner = owned;
        }
        return d.texture;
    }
    // Resource-store sprites stay cached, so one upload per renderer serves; the pixel buffer and
    // size tell a sprite apart from a later one at the same address, and a new version (a video
    // frame written into the same pixels) is uploaded again.
    StaticTexture& t = static_[sprite];
    if (!t.texture || t.pixels != sprite->rgba.data() || t.width != sprite->width ||
        t.height != sprite->height || t.version != sprite->version) {
        if (t.texture) glDeleteTextures(1, &t.texture);
        t = {UploadSprite(*sprite), sprite->rgba.data(), sprite->width, sprite->height, sprite->version};
    }
    return t.texture;
}

void GlRenderer::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh last drawn in frame 100 survives frame 400 and is freed at the end of frame 401.
        // If it is drawn again later, MeshFor uploads it anew.
        if (frame_ - it->second.lastUsed > kMeshIdleFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = dynamic_.begin(); it != dynamic_.end();) {
        // The frame being drawn still holds its own images here, so their textures go at the end
        // of a later frame. Textures in static_ stay until the destructor.
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = dynamic_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::DrawFrame(const FrameData& frame) {
    ++frame_;
    EnsureTargets(std::max(1, frame.width), std::max(1, frame.height));
    current_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[current_].fbo);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the depth mask, so settings left over from earlier drawing
    // would limit it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Fill costs on the software renderer: skip this clear when the first camera clears it all.
    bool covered = !frame.cameras.empty() && frame.cameras[0].clear == CameraClear::SolidColor &&
                   frame.cameras[0].viewport == glm::ivec4(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    // At 1280 x 720, a first camera with a solid background and viewport (0, 0, 1280, 720) spares
    // the colour clear; one with (0, 0, 640, 720) does not. Depth and stencil are cleared either
    // way.
    glClear((covered ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    for (const CameraPass& pass : frame.cameras) {
        DrawPass(frame, pass);
        if (!pass.effects.empty()) ApplyEffects(pass);
    }
    DrawUi(frame);

    if (output_ >= 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_[current_].fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(output_));
        // Without an output size the picture is copied unscaled. A 960 x 540 picture for a 1920 x
        // 1080 output takes the linear filter; equal sizes are copied pixel for pixel.
        int ow = frame.outputWidth > 0 ? frame.outputWidth : width_;
        int oh = frame.outputHeight > 0 ? frame.outputHeight : height_;
        bool scaled = ow != width_ || oh != height_;
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, ow, oh, GL_COLOR_BUFFER_BIT,
                          scaled ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(output_));
    }
    CollectGarbage();
}

void GlRenderer::DrawPass(const FrameData& frame, const CameraPass& pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[current_].fbo);
    const glm::ivec4& v = pass.viewport;
    glViewport(v.x, v.y, v.z, v.w);
    // glClear ignores the viewport, so the scissor box is what confines it to this camera's part
    // of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.z, v.w);
    glDepthMask(GL_TRUE);
    if (pass.clear == CameraClear::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    // All mesh items use this program, and uLit switches lighting per draw. DrawItems sets
    // uniforms without calling Use, so the program has to stay in use until both of its calls are
    // done.
    GlProgram& p = Program(Shaders::Lit);
    p.Use();
    glUniformMatrix4fv(p.Loc("uView"), 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(p.Loc("uProj"), 1, GL_FALSE, glm::value_ptr(pass.projection));
    glUniform3fv(p.Loc("uAmbient"), 1, glm::value_ptr(frame.ambient));
    glm::vec3 dirDir[kMaxDirectional], dirColor[kMaxDirectional];
    glm::vec3 pointPos[kMaxPoint], pointColor[kMaxPoint];
    float pointRange[kMaxPoint];
    int nd = 0, np = 0;
    // The first 2 directional and the first 8 point lights in list order are taken; further ones
    // have no effect.
    for (const LightData& l : frame.lights) {
        if (l.type == LightType::Directional && nd < kMaxDirectional) {
            dirDir[nd] = glm::normalize(l.direction);
            dirColor[nd++] = l.color;
        } else if (l.type == LightType::Point && np < kMaxPoint) {
            pointPos[np] = l.position;
            pointColor[np] = l.color;
            // The shader divides by the range, so it must not be 0.
            pointRange[np++] = std::max(l.range, 1e-3f);
        }
    }
    glUniform1i(p.Loc("uDirCount"), nd);
    if (nd) {
        glUniform3fv(p.Loc("uDirDir"), nd, glm::value_ptr(dirDir[0]));
        glUniform3fv(p.Loc("uDirColor"), nd, glm::value_ptr(dirColor[0]));
    }
    glUniform1i(p.Loc("uPointCount"), np);
    if (np) {
        glUniform3fv(p.Loc("uPointPos"), np, glm::value_ptr(pointPos[0]));
        glUniform3fv(p.Loc("uPointColor"), np, glm::value_ptr(pointColor[0]));
        glUniform1fv(p.Loc("uPointRange"), np, pointRange);
    }
    glUniform1i(p.Loc("uFog"), frame.fog ? 1 : 0);
    glUniform3fv(p.Loc("uFogColor"), 1, glm::value_ptr(frame.fogColor));
    glUniform2f(p.Loc("uFogRange"), frame.fogStart, frame.fogEnd);
    glUniform1i(p.Loc("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);

    // The view matrix mirrors Z (left-handed world, right-handed eye space), so outward faces
    // arrive clockwise.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque items in any order: grouped by what they share, so that they batch.
    sorted_ = pass.opaque;
    // Pointers are compared just to bring equal ones together. DrawItems checks the state itself,
    // so a field missing from this key, such as cull, can cost batches but does not change the
    // picture's state.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const engine::DrawItem& a, const engine::DrawItem& b) {
                         return std::tie(a.mesh, a.texture, a.material, a.lit) <
                                std::tie(b.mesh, b.texture, b.material, b.lit);
                     });
    DrawItems(sorted_);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque pixel keeps it opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items still test against the opaque depth but write none, so one does not hide
    // another drawn after it. They keep the order given, on which blending depends.
    glDepthMask(GL_FALSE);
    DrawItems(pass.transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// The built-in blob wins over the item's texture, and that over the material's; with none of them
// TextureFor gives white. This may upload, and so change the binding.
GLuint GlRenderer::TextureOf(const engine::DrawItem& item) {
    if (item.builtin == BuiltinTexture::Blob) return blob_;
    const Sprite* tex = item.texture;
    if (!tex && item.material) tex = item.material->Texture().get();
    return TextureFor(tex);
}

// Consecutive items that share mesh, texture and state go out as one instanced draw: on the
// software renderer each draw call costs more than its triangles.
void GlRenderer::DrawItems(const std::vector<engine::DrawItem>& items) {
    GlProgram& p = Program(Shaders::Lit);
    for (size_t i = 0; i < items.size();) {
        const engine::DrawItem& first = items[i];
        if (!first.mesh || first.mesh->indices.empty()) {
            ++i;
            continue;
        }
        GLuint texture = TextureOf(first);
        instances_.clear();
        size_t j = i;
        // Only neighbours are joined, so the order of transparent items holds: A A B A gives three
        // draws with 2, 1 and 1 instances. A null mesh differs from first.mesh and ends the batch.
        for (; j < items.size(); ++j) {
            const engine::DrawItem& it = items[j];
            if (it.mesh != first.mesh || it.lit != first.lit || it.cull != first.cull ||
                TextureOf(it) != texture)
                break;
            Instance inst;
            inst.model = it.model;
            inst.color = it.material ? it.color * it.material->Color() : it.color;
            // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
            // a scale of (2, 1, 1) becomes (0.5, 1, 1). Lengths change, so the shader normalises.
            inst.normal = glm::transpose(glm::inverse(glm::mat3(it.model)));
            instances_.push_back(inst);
        }
        glUniform1i(p.Loc("uLit"), first.lit ? 1 : 0);
        // Bound after the loop, because TextureOf may have uploaded another texture on the way.
        glBindTexture(GL_TEXTURE_2D, texture);
        if (first.cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        GpuMesh& g = MeshFor(*first.mesh);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, instances_.size() * sizeof(Instance), instances_.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances_.size()));
        i = j;
    }
}

// The targets swap roles with each effect, since sampling the texture being drawn into is
// undefined. Three effects starting from target 0 go 0 to 1, 1 to 0, 0 to 1, and current_ ends as
// 1.
void GlRenderer::ApplyEffects(const CameraPass& pass) {
    // With the depth test off nothing is written to depth either, so the scene's depth survives
    // for the next camera.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glActiveTexture(GL_TEXTURE0);
    const glm::ivec4& v = pass.viewport;
    for (const ImageEffect* e : pass.effects) {
        int next = 1 - current_;
        glBindFramebuffer(GL_FRAMEBUFFER, targets_[next].fbo);
        // Outside the camera's viewport the picture is carried over unchanged.
        if (v.x != 0 || v.y != 0 || v.z != width_ || v.w != height_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_[current_].fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_[next].fbo);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, targets_[next].fbo);
        }
        glViewport(v.x, v.y, v.z, v.w);
        GlProgram& p = Program(e->ShaderName());
        p.Use();
        Material values(e->ShaderName());
        e->WriteParameters(values);
        SetMaterialValues(p, values);
        glUniform1i(p.Loc("uTex"), 0);
        glBindTexture(GL_TEXTURE_2D, targets_[current_].color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        current_ = next;
    }
    glBindVertexArray(0);
}

// Quads are drawn in list order, later ones on top. All vertices are uploaded first, and the loop
// then picks ranges of them: quad i owns vertices i * 6 to i * 6 + 5.
void GlRenderer::DrawUi(const FrameData& frame) {
    if (frame.ui.empty()) return;
    std::vector<UiPoint> verts;
    verts.reserve(frame.ui.size() * 6);
    static const glm::vec2 kLocal[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const UiQuad& q : frame.ui) {
        glm::vec2 uv[4] = {{q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}, {q.uv.x, q.uv.w}};
        for (int i : {0, 1, 2, 0, 2, 3}) verts.push_back({q.corners[i], uv[i], q.color, kLocal[i]});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[current_].fbo);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(UiPoint), verts.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    GlProgram* last = nullptr;
    auto textureOf = [&](const UiQuad& q) {
        const Sprite* tex = q.texture ? q.texture : q.ownedTexture.get();
        if (!tex && q.material) tex = q.material->Texture().get();
        return TextureFor(tex, q.ownedTexture);
    };
    // Plain quads in a row that share texture, clip and fill go out in one call (a sliced panel,
    // a list of items on one atlas); material quads carry their own values and go one by one.
    auto sameState = [&](const UiQuad& a, const UiQuad& b, GLuint ta) {
        // Fill start and direction are not compared, as a full quad ignores them.
        return !a.material && !b.material && a.clip == b.clip && a.radialFill >= 1.f && b.radialFill >= 1.f &&
               textureOf(b) == ta;
    };
    for (size_t i = 0; i < frame.ui.size();) {
        const UiQuad& q = frame.ui[i];
        bool spot = q.material && q.material->Shader() == Shaders::Spotlight;
        GlProgram& p = Program(spot ? Shaders::Spotlight : Shaders::UI);
        if (&p != last) {
            p.Use();
            glUniform2f(p.Loc("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
            glUniform1i(p.Loc("uTex"), 0);
            last = &p;
        }
        if (spot) {
            SetMaterialValues(p, *q.material);
            glUniform4fv(p.Loc("uCanvasToPixel"), 1, glm::value_ptr(q.canvasToPixel));
            // The presence of _Slider selects the round hole; without it the shader takes _SliderX
            // and _SliderY for a rectangular one.
            glUniform1i(p.Loc("uCircle"), q.material->HasFloat("_Slider") ? 1 : 0);
        } else {
            glUniform1f(p.Loc("uFill"), q.radialFill);
            glUniform1f(p.Loc("uFillStart"), q.radialStart);
            glUniform1i(p.Loc("uFillClockwise"), q.radialClockwise ? 1 : 0);
        }
        GLuint texture = textureOf(q);
        // Width 0 stands for no clipping, so the scissor test goes off instead of hiding the quad.
        // A negative height is raised to 0, since glScissor rejects it.
        if (q.clip.z > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(q.clip.x, q.clip.y, std::max(0, q.clip.z), std::max(0, q.clip.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        size_t j = i + 1;
        while (j < frame.ui.size() && sameState(q, frame.ui[j], texture)) ++j;
        // Bound after the look-ahead: uploading the next quad's texture changes the binding.
        glBindTexture(GL_TEXTURE_2D, texture);
        // For a batch of quads 2 to 4, i is 2 and j is 5: 18 vertices from vertex 12 on.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i * 6), static_cast<GLsizei>((j - i) * 6));
        i = j;
    }
    // A scissor box left on would also cut the copy to the output in DrawFrame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Gives the last drawn picture at the off-screen size, not the output size. GL delivers the bottom
// row first, so rows are turned round: with height 3, row 0 comes from raw row 2. Before the first
// frame there is no target, and it returns false with the arguments untouched.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!targets_[current_].fbo) return false;
    width = width_;
    height = height_;
    std::vector<uint8_t> raw(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_[current_].fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(rgba.data() + row * y, raw.data() + row * (height_ - 1 - y), row);
    return true;
}

}  // namespace engine
