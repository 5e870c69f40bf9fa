// HeadlessGlContext: an OpenGL 3.3 core context with no window and no display (EGL surfaceless,
// Mesa's software renderer on a machine without a GPU). Render tests and benchmarks draw into
// the GL renderer's off-screen target. One context serves the whole process.
#pragma once
#include <string>

namespace engine {

class HeadlessGlContext {
public:
    // Makes the process's context current, creating it on first use. False when none can be made;
    // `why` then says what failed.
    static bool MakeCurrent(std::string* why = nullptr);
    static std::string Renderer();  // the GL_RENDERER text, once current
};

}  // namespace engine
