// CanvasUpdater: keeps the list of enabled canvases and runs the layout pass (layout groups,
// size fitters, rectangle sync) at the start of the frame and again after LateUpdate, so that
// pointer events and drawing both see an up-to-date layout.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Canvas;
class Graphic;

class CanvasUpdater : public Service {
public:
    int Order() const override { return -150; }  // after input, before pointer events
    void BeginFrame() override { UpdateLayout(); }
    void AfterLateUpdate() override { UpdateLayout(); }

    void Add(Canvas* c);
    void Remove(Canvas* c);
    // Root canvases on active objects, bottom first.
    std::vector<Canvas*> Canvases() const;
    // Enabled graphics of a canvas on active objects, in drawing order (sibling order, depth first).
    static std::vector<Graphic*> DrawOrder(const Canvas* canvas);
    // The same as found by the last layout pass, less what was disabled or destroyed since:
    // what pointer events and drawing use.
    std::vector<Graphic*> CachedDrawOrder(const Canvas* canvas);

    void UpdateLayout();
    // Makes the world's canvases lay out now.
    static void ForceUpdateCanvases();

private:
    std::vector<Ref<Canvas>> canvases_;
    std::map<uint32_t, std::vector<Ref<Graphic>>> drawOrder_;  // by canvas id
};

}  // namespace engine
