// Canvas: the root of a UI tree. A screen-space overlay canvas covers the screen in pixels (its
// world units are screen pixels); a screen-space camera canvas stands `planeDistance` in front of
// its camera, filling its view; a world-space canvas is an ordinary rectangle in the scene. The
// root canvas's rectangle is driven by the screen size and its CanvasScaler. Canvases draw in
// sorting order, camera canvases before overlays; inside a canvas, in sibling order.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CanvasScaler;
class RectTransform;
class ScreenProjection;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    int sortingOrder = 0;

    Canvas();
    ~Canvas() override;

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
    // What the root's rectangle is driven from, besides the screen size and what the setters
    // announce through RectTransform::Bump: compared before driving it again.
    struct DriveKey {
        uint32_t scaler = 0;
        int mode = 0;
        float scaleFactor = 0.f, match = 0.f;
        glm::vec2 reference{0.f};
        uint64_t pose = 0;     // the canvas transform's version
        uint64_t cameras = 0;  // any transform's: a camera canvas follows its camera
        bool operator==(const DriveKey&) const = default;
    };
    DriveKey CurrentDriveKey() const;
    void DriveRoot(RectTransform& rect) const;
    // The scaler on this object and the nearest canvas above, looked up again only after a
    // hierarchy change.
    void LookUp() const;
    const CanvasScaler* Scaler() const;

    Ref<Component> camera_;
    const ScreenProjection* projection_ = nullptr;  // camera_ as a projection
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float planeDistance_ = 100.f;
    mutable Ref<CanvasScaler> scaler_;
    mutable Ref<Canvas> above_;
    mutable uint64_t lookedUpAt_ = 0;  // the hierarchy version they were found at
    // The last scale computed and what it came from.
    struct ScaleKey {
        uint32_t scaler = 0;
        int mode = 0, width = 0, height = 0;
        float scaleFactor = 0.f, match = 0.f;
        glm::vec2 reference{0.f};
        bool operator==(const ScaleKey&) const = default;
    };
    mutable ScaleKey scaleFor_;
    mutable float scale_ = 1.f;
    mutable bool scaled_ = false;
};

}  // namespace engine
