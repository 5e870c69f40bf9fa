/*
 * Calls MediumManager::Instance() for its effect alone, then creates the canvas first because the
 * result panel's instance needs its transform as parent.
 */
#include "scenes/BalanceScene.h"

#include "battle/flow/UIBalancePanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "foundation/MediumManager.h"

void BuildBalanceScene(engine::Scene&) {
    MediumManager::Instance();
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("UICanvas", {1920.f, 1080.f});
    engine::Templates::Instantiate(UIBalancePanel::TemplatePath, canvas->GetGameObject()->GetTransform());
}
