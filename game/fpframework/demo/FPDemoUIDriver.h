// FPDemoUIDriver: hands the HUD root the scene's widgets (a fresh HUD manager and menu manager
// over them) and runs the root's late step once a frame.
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
};

}  // namespace Korvane
