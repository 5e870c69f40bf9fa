// CanvasUpdater: keeps the list of enabled canvases and runs the layout pass (layout groups,
// size fitters, rectangle sync) at the start of the frame and again after LateUpdate, so that
// pointer events and drawing both see an up-to-date layout. A pass lays out only what may have
// changed: nothing while no rectangle, hierarchy, activity, screen or canvas changed and the
// plain fields the last layout read (group settings, texts and images it sized from) are as
// they were; otherwise the canvases concerned.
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
    // Passes that laid out at least one canvas (for tests and benchmarks).
    int64_t LayoutPasses() const { return layoutPasses_; }

private:
    // What a canvas's last layout read through a plain field, and its value then.
    struct Watch {
        Ref<Component> component;
        uint64_t (*print)(const Component*);
        uint64_t last;
    };
    struct PassKey {
        uint64_t hierarchy = 0, rects = 0;
        int width = 0, height = 0;
        std::vector<uint64_t> canvases;  // id and settings of each root canvas, in order
        bool operator==(const PassKey&) const = default;
    };
    PassKey CurrentKey(const std::vector<Canvas*>& canvases) const;
    bool WatchesChanged(uint32_t canvas) const;
    void LayOut(Canvas* c);

    std::vector<Ref<Canvas>> canvases_;
    std::map<uint32_t, std::vector<Ref<Graphic>>> drawOrder_;  // by canvas id
    std::map<uint32_t, std::vector<Watch>> watches_;           // by canvas id
    PassKey last_;
    bool laidOut_ = false;
    int64_t layoutPasses_ = 0;
};

}  // namespace engine
