// CanvasUpdater: keeps the list of enabled canvases and runs the layout pass (layout groups,
// size fitters, rectangle sync) at the start of the frame and again after LateUpdate, so that
// pointer events and drawing both see an up-to-date layout. A pass lays out only what may have
// changed, canvas by canvas: a canvas whose subtree, screen and settings are as they were and
// whose watched plain fields (group settings, texts and images it sized from) hold their values
// is left alone; a canvas where only placements or watched fields changed lays out again just
// the parts they reach; one whose hierarchy changed is laid out whole.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class Canvas;
class CanvasScaler;
class Graphic;
class Transform;

// A canvas's raycast targets for hit tests and, on an overlay canvas, the screen box each target's
// rectangle covered when a hit test last reached it: a later test at a point outside that box can
// pass the target over without syncing its rectangle, while nothing on the target's chain up to
// the canvas has moved, been resized or been re-parented since.
class HitTargets {
public:
    // Bottom first. Each may since have been destroyed or not yet woken, so callers check it.
    const std::vector<Ref<Graphic>>& Targets() const { return targets_; }
    // True only when target i surely does not cover `screen`.
    bool Misses(size_t i, const glm::vec2& screen) const;
    // After a hit test of target i synced its rectangle: keeps its box.
    void Note(size_t i, const Graphic& g);

private:
    friend class CanvasUpdater;
    struct Box {
        const Transform* transform = nullptr;  // read only while the canvas's hierarchy holds
        glm::vec4 box{0.f};
        uint64_t at = 0;  // the change period it was taken after (0: none)
    };
    bool Holds(const Box& b) const;

    std::vector<Ref<Graphic>> targets_;
    std::vector<Box> boxes_;
    bool picked_ = false;
    uint32_t canvasId_ = 0, canvasGen_ = 0;
    uint64_t pickedAt_ = 0, flags_ = 0;  // the change period and raycast-target flags picked at
    uint64_t rootVersion_ = 0;
    bool boxed_ = false;  // boxes may be used and kept (an overlay canvas not being destroyed)
    const Transform* root_ = nullptr;
    uint64_t period_ = 0;  // the last pass's change period
};

class CanvasUpdater : public Service {
public:
    void BeginFrame() override { UpdateLayout(); }
    void AfterLateUpdate() override { UpdateLayout(); }

    void Add(Canvas* c);
    void Remove(Canvas* c);
    // Root canvases on active objects, bottom first. Sorted again only when which canvases these
    // are or their ranks changed; the list holds until the next call.
    const std::vector<Canvas*>& Canvases() const;
    // Enabled graphics of a canvas on active objects, in drawing order (sibling order, depth first).
    static std::vector<Graphic*> DrawOrder(const Canvas* canvas);
    // The same as found by the last layout pass, less what was disabled or destroyed since:
    // what pointer events and drawing use.
    std::vector<Graphic*> CachedDrawOrder(const Canvas* canvas);
    // CachedDrawOrder's raycast targets: all a pointer can hit on the canvas. Kept until the draw
    // order, the hierarchy under the canvas or a raycast-target flag changes. Holds until the next
    // call.
    HitTargets& RaycastTargets(const Canvas* canvas);

    void UpdateLayout();
    // Makes the world's canvases lay out now.
    static void ForceUpdateCanvases();
    // Passes that laid out at least one canvas (for tests and benchmarks).
    int64_t LayoutPasses() const { return layoutPasses_; }
    // Objects those passes laid out, over all canvases (for tests and benchmarks).
    int64_t ObjectsLaidOut() const { return objectsLaidOut_; }

private:
    // What a canvas's last layout read through a plain field, and its value then.
    struct Watch {
        Ref<Component> component;
        uint64_t (*print)(const Component*);
        uint64_t last;
    };
    // What the last layout of a canvas found and when.
    struct CanvasState {
        uint64_t period = 0;       // the change period it saw to the end of
        uint64_t placements = 0;   // LayoutRebuilder::Placements() as that period ended
        uint64_t rootVersion = 0;  // the canvas transform's version then
        std::vector<Ref<Graphic>> drawOrder;
        std::vector<Watch> watches;
        // A layout group or size fitter was on an object the layout walked. With none, no move
        // under the canvas reaches a sibling's place until the hierarchy changes.
        bool laysOut = true;
        HitTargets targets;     // drawOrder's raycast targets on active objects
        LayoutOutline outline;  // what the last whole layout walked
    };
    // The settings of one root canvas a full layout follows, bit for bit.
    struct CanvasKey {
        uint32_t id = 0;
        int mode = 0, sortingOrder = 0;
        uint32_t planeDistance = 0, scale = 0;
        bool scaled = false;  // has a scaler
        int scaleMode = 0;
        uint32_t scaleFactor = 0, referenceX = 0, referenceY = 0, match = 0;
        bool operator==(const CanvasKey&) const = default;
    };
    struct PassKey {
        int width = 0, height = 0;
        std::vector<CanvasKey> canvases;  // each root canvas, in order
        bool operator==(const PassKey&) const = default;
    };
    // Fills `k` (its storage reused) for the canvases as they stand.
    void CurrentKey(const std::vector<Canvas*>& canvases, PassKey& k);
    // The scaler on a root canvas, looked up again only after a hierarchy change.
    const CanvasScaler* ScalerOf(size_t slot, Canvas* c);
    void LayOut(Canvas* c, uint64_t period);
    // Lays out again the parts of a canvas that moved or whose watched fields changed since its
    // last layout; false when nothing did.
    bool LayOutChanges(Canvas* c, CanvasState& state, uint64_t period);

    std::vector<Ref<Canvas>> canvases_;
    std::map<uint32_t, CanvasState> states_;  // by canvas id
    // The root canvases as last sorted, and what they were sorted from: each qualifying canvas of
    // canvases_ with its rank, in list order. Scratch lists keep their storage between passes.
    struct Ranked {
        Canvas* canvas;
        int rank;
        bool operator==(const Ranked&) const = default;
    };
    mutable std::vector<Canvas*> sorted_;
    mutable std::vector<Ranked> sortedFrom_, ranked_;
    std::vector<Canvas*> passCanvases_;
    HitTargets liveTargets_;   // for a canvas not laid out yet
    uint64_t period_ = 0;      // the last pass's change period
    uint64_t placements_ = 0;  // LayoutRebuilder::Placements() as it ended
    struct FoundScaler {
        Ref<Canvas> canvas;
        Ref<CanvasScaler> scaler;
        uint64_t at = 0;  // the change period it was found after
    };
    std::vector<FoundScaler> scalers_;  // by place in the pass's canvas list
    PassKey last_, key_;
    bool laidOut_ = false;
    int64_t layoutPasses_ = 0;
    int64_t objectsLaidOut_ = 0;
};

}  // namespace engine
