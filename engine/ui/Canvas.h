// Canvas: the root of a UI tree. A screen-space overlay canvas covers the screen in pixels (its
// world units are screen pixels); a screen-space camera canvas stands `planeDistance` in front of
// its camera, filling its view; a world-space canvas is an ordinary rectangle in the scene. The
// root canvas's rectangle is driven by the screen size and its CanvasScaler. Canvases draw in
// sorting order, camera canvases before overlays; inside a canvas, in sibling order.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;
class ScreenProjection;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    int sortingOrder = 0;

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);
    // The camera of a camera or world canvas: a component implementing ScreenProjection.
    void SetWorldCamera(Component* camera);
    Component* WorldCamera() const { return camera_.Get(); }
    // The projection that events and point conversions use: none for an overlay canvas, or for
    // a camera canvas whose camera is missing (it then behaves as an overlay).
    const ScreenProjection* EventCamera() const;
    Component* EventCameraComponent() const;

    float ScaleFactor() const;
    bool IsRootCanvas() const;
    // True for a root screen-space canvas, whose rectangle follows the screen.
    bool DrivesRoot() const;
    // Order among canvases when drawing and hit-testing (higher on top).
    int DrawRank() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    void DriveRoot(RectTransform& rect) const;
    Ref<Component> camera_;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float planeDistance_ = 100.f;
};

}  // namespace engine
