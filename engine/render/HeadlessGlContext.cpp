/*
 * Sets up one off-screen OpenGL 3.3 core context through EGL and keeps it in a function-local
 * static for the process. The first MakeCurrent runs the creation steps and stores either a
 * context or an error text; later calls reuse that outcome and only bind the context again.
 * Renderer queries GL, so it needs a successful MakeCurrent before it.
 */
#include "engine/render/HeadlessGlContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace engine {
namespace {
struct EglState {
    // Set before the first attempt, so a failure is remembered and creation is not tried again.
    bool tried = false;
    std::string error;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

EglState& State() {
    static EglState s;
    return s;
}

bool Create(EglState& s) {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") &&
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
        s.error = "EGL has no surfaceless platform";
        return false;
    }
    s.display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (s.display == EGL_NO_DISPLAY || !eglInitialize(s.display, &major, &minor)) {
        s.error = "EGL surfaceless display did not initialise";
        return false;
    }
    // EGL starts out bound to OpenGL ES, so desktop GL has to be chosen before the context is
    // created.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        s.error = "EGL has no desktop OpenGL";
        return false;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(s.display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    // When no config matches, the context is requested without one. No surface is created here, so
    // there is no surface format to agree with.
    s.context =
        eglCreateContext(s.display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (s.context == EGL_NO_CONTEXT) {
        s.error = "no OpenGL 3.3 core context";
        return false;
    }
    return true;
}
}  // namespace

bool HeadlessGlContext::MakeCurrent(std::string* why) {
    EglState& s = State();
    if (!s.tried) {
        s.tried = true;
        if (!Create(s)) s.context = EGL_NO_CONTEXT;
    }
    if (s.context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context)) {
        // The stored error is empty when creation worked but binding failed, hence the general
        // text.
        if (why) *why = s.error.empty() ? "EGL context could not be made current" : s.error;
        return false;
    }
    return true;
}

std::string HeadlessGlContext::Renderer() {
    const GLubyte* r = glGetString(GL_RENDERER);
    // A null result becomes an empty string, as std::string cannot be built from null.
    return r ? reinterpret_cast<const char*>(r) : "";
}

}  // namespace engine
