// ChangeMouseCursor: a software cursor; the system cursor is hidden every frame and a 10 x 10
// image follows the mouse, its top-left corner at the pointer.
#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class ChangeMouseCursor : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> mouseTexture;
    engine::Ref<engine::Image> cursor;  // the GUI-pass image, on an overlay canvas

protected:
    void Update() override;
    void LateUpdate() override;
};
