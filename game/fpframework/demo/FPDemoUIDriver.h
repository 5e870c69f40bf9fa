// FPDemoUIDriver: hands the HUD root the scene's widgets (a fresh HUD manager and menu manager
// over them) and runs the root's late step once a frame. While the menu shows, the cursor is free
// so the menu can be used with the mouse; closing it locks the cursor again.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "fpframework/ui/UITypes.h"

namespace Korvane {

class FPDemoUIDriver : public engine::Component {
public:
    engine::Ref<engine::GameObject> menuWindow;
    UI::HUDComponents hudComponents;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool menuShown_ = false;
};

}  // namespace Korvane
