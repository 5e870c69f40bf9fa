// UIFightPowerPanel: the fight-power toast. Each activation counts from the value last shown to
// the record's fight power with a ticking sound, floats up, fades and switches itself off after
// a second, ready to be shown again. Not a stack panel.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SaveData;
class LanguageData;

class UIFightPowerPanel : public engine::Component {
public:
    engine::Ref<engine::Text> text_FightPower, text_Title;
    engine::Ref<engine::Image> PowerBg;
    SaveData* save = nullptr;
    int FightPower = 0;
    int nowpower = 0;
    int OpenTime = 0;
    glm::vec4 bgColor{1.f, 1.f, 1.f, 150.f / 255.f};
    std::vector<std::shared_ptr<LanguageData>> languageDatas;

    void Close();

    // Registers the template "Prefabs/UIPanelType/UIFightPowerPanel".
    static void RegisterTemplate();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void ShowScore();
    engine::Routine UpdateScore();
    engine::Routine waitToClose();
};
