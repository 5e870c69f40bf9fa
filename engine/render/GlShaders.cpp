/*
 * Compiles and links GL programs, caches their uniform locations, and holds the GLSL text for
 * meshes, image effects and the UI. A program is linked only when both stages compile, and a
 * failed step is logged. The sources meet the drawing code through attribute locations and uniform
 * names, so a change to either has to be made on both sides.
 */
#include "engine/render/GlShaders.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
// True when the shader compiled or the program linked; otherwise logs why.
bool Succeeded(GLuint id, bool program, const std::string& name) {
    GLint ok = 0;
    char log[2048] = "";
    if (program) {
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) glGetProgramInfoLog(id, sizeof log, nullptr, log);
    } else {
        glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
        if (!ok) glGetShaderInfoLog(id, sizeof log, nullptr, log);
    }
    if (!ok) Log::Error("shader " + name + (program ? " does not link: " : " does not compile: ") + log);
    return ok;
}

// The result is not checked here; the GlProgram constructor does that through Succeeded. src must
// end in a null, as no length is passed.
GLuint Compile(GLenum kind, const char* src, const std::string& name) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}
}  // namespace

GlProgram::GlProgram(const char* vertex, const char* fragment, const std::string& name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name), fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    if (Succeeded(vs, false, name) && Succeeded(fs, false, name)) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        if (!Succeeded(id_, true, name)) {
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // Shaders attached to a program are only marked here and go when the program does; unattached
    // ones go at once.
    glDeleteShader(vs);
    glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// Asks GL once per name, as locations stay fixed after linking. A missing name is stored too, as
// -1, which the glUniform calls silently ignore.
GLint GlProgram::Loc(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint l = glGetUniformLocation(id_, name);
    locations_.emplace(name, l);
    return l;
}

namespace GlShaderSource {

// Lighting is per vertex: on the software renderer the fragment stage is what costs, and the
// primitives are tessellated finely enough (the plane too) for diffuse light and point falloff.
const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in mat3 iNormal;
uniform mat4 uView;
uniform mat4 uProj;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uDirCount;
uniform vec3 uDirDir[2];
uniform vec3 uDirColor[2];
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
out vec3 vLight;
out vec2 vUv;
out vec3 vEye;
out vec4 vColor;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor * iColor;
    vec3 light = vec3(1.0);
    if (uLit == 1) {
        vec3 n = normalize(iNormal * aNormal);
        light = uAmbient;
        for (int i = 0; i < uDirCount; ++i) light += uDirColor[i] * max(dot(n, -uDirDir[i]), 0.0);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPos[i] - w.xyz;
            float dist = length(d);
            float att = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * att * att;
        }
    }
    vLight = light;
    vec4 e = uView * w;
    vEye = e.xyz;  // distance is taken per fragment: it does not interpolate linearly
    gl_Position = uProj * e;
}
)";

// Fog grows linearly: with a range of 10 to 50, a fragment 30 away keeps (50 - 30) / 40 = 0.5 of
// its colour, and beyond 50 only the fog colour is left. Alpha is not changed.
const char* MeshFragment = R"(#version 330 core
in vec3 vLight;
in vec2 vUv;
in vec3 vEye;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 frag;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    c.rgb *= vLight;
    if (uFog == 1) {
        float f = clamp((uFogRange.y - length(vEye)) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    frag = c;
}
)";

// Needs no vertex buffer: vertices 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2). That is one
// triangle from -1 to 3 on both axes, which covers the whole viewport.
const char* FullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The weights add up to 1, so greys stay as they are. Pure red at strength 0.5 becomes about
// (0.65, 0.15, 0.15).
const char* GrayscaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float _Strength;
out vec4 frag;
void main() {
    vec4 c = texture(uTex, vUv);
    float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    frag = vec4(mix(c.rgb, vec3(y), clamp(_Strength, 0.0, 1.0)), c.a);
}
)";

// In a corner r2 is 0.5, so a _Distortion of 0.2 gives f = 1.1 and reads at 1.05, where edge
// clamping supplies the colour. Where f is 1 the five samples coincide and nothing blurs.
const char* LensDistortionFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float _Distortion;
uniform float _CubicDistortion;
uniform float _Blur;
out vec4 frag;
void main() {
    vec2 d = vUv - 0.5;
    float r2 = dot(d, d);
    float f = 1.0 + r2 * _Distortion + r2 * sqrt(r2) * _CubicDistortion;
    vec2 uv = 0.5 + d * f;
    // The blur runs along the radius and grows with how far the lens moved this pixel.
    vec2 step = d * abs(f - 1.0) * 0.06 * _Blur;
    vec4 c = vec4(0.0);
    for (int i = -2; i <= 2; ++i) c += texture(uTex, uv + step * float(i));
    frag = c / 5.0;
}
)";

// A reference of 64/255 gives k = 0.5 and lifts 0.4 to 0.7; 128/255 gives k = 1 and changes
// nothing. mix uses both results, so the floor under k keeps a division by zero from spoiling the
// brighter one.
const char* WhiteBalanceFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 _ReferenceWhite;
out vec4 frag;
void main() {
    vec4 c = texture(uTex, vUv);
    vec3 k = _ReferenceWhite.rgb / (128.0 / 255.0);
    // Below neutral each channel moves towards white (0 is all white); above it, it darkens.
    vec3 brighter = 1.0 - (1.0 - c.rgb) * k;
    vec3 darker = c.rgb / max(k, vec3(1e-4));
    frag = vec4(clamp(mix(brighter, darker, step(vec3(1.0), k)), 0.0, 1.0), c.a);
}
)";

const char* VignetteFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float _Intensity;
out vec4 frag;
void main() {
    vec4 c = texture(uTex, vUv);
    // 0 at the centre, 1 in the corners; the darkening starts a third of the way out.
    float r = length(vUv - 0.5) * 1.41421;
    float dark = clamp(_Intensity, 0.0, 1.0) * smoothstep(0.3, 1.0, r);
    frag = vec4(c.rgb * (1.0 - dark), c.a);
}
)";

// At the right edge with full intensity the shift is 0.015: red is read 1.5% of the width further
// out, blue as much further in.
const char* ChromaticAberrationFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float _Intensity;
out vec4 frag;
void main() {
    // Red and blue part along the radius, more towards the edges.
    vec2 d = (vUv - 0.5) * clamp(_Intensity, 0.0, 1.0) * 0.03;
    vec4 c = texture(uTex, vUv);
    float r = texture(uTex, vUv + d).r;
    float b = texture(uTex, vUv - d).b;
    frag = vec4(r, c.g, b, c.a);
}
)";

const char* UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// atan gets x before y, so the angle is 0 at the top and grows to the right: 0.25 at the right
// side, -0.25 at the left. A clockwise fill of 0.5 from 0 sees t = 0.25 and 0.75 there, so the
// right half stays.
const char* UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
uniform sampler2D uTex;
uniform float uFill;
uniform float uFillStart;
uniform int uFillClockwise;
out vec4 frag;
void main() {
    if (uFill < 1.0) {
        // Radial fill: turns clockwise from twelve o'clock, measured from the start.
        vec2 p = vLocal - 0.5;
        float a = atan(p.x, p.y) / 6.2831853;
        float t = uFillClockwise == 1 ? fract(a - uFillStart + 1.0) : fract(uFillStart - a + 1.0);
        if (t > uFill) discard;
    }
    frag = vColor * texture(uTex, vUv);
}
)";

// Cuts a soft hole by lowering alpha: with _Slider at 100 it is 0 up to distance 98, half at 99
// and full from 100. _SliderX and _SliderY are half sizes with the same 2-unit edge. Distances are
// in canvas units, so the scales in uCanvasToPixel must not be 0.
const char* SpotlightFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
uniform sampler2D uTex;
uniform vec4 uCanvasToPixel;
uniform vec4 _Center;
uniform float _Slider;
uniform float _SliderX;
uniform float _SliderY;
uniform int uCircle;
out vec4 frag;
void main() {
    vec2 p = (gl_FragCoord.xy - uCanvasToPixel.zw) / uCanvasToPixel.xy;
    vec2 d = p - _Center.xy;
    float inside;
    if (uCircle == 1) {
        inside = 1.0 - smoothstep(_Slider - 2.0, _Slider, length(d));
    } else {
        vec2 e = abs(d) - vec2(_SliderX, _SliderY);
        inside = 1.0 - smoothstep(-2.0, 0.0, max(e.x, e.y));
    }
    vec4 c = vColor * texture(uTex, vUv);
    frag = vec4(c.rgb, c.a * (1.0 - inside));
}
)";

}  // namespace GlShaderSource
}  // namespace engine
