// UISelectPanel: the skill pick at the start of a Mission-mode battle. It draws up to three of the
// owned skills, lets the player pick one per open skill slot (or take all drawn rows for a
// rewarded video), writes the picks into the save record and sets the flag the battle waits on.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/UIBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class SaveData;
class LanguageData;

class UISelectPanel : public UIBase {
public:
    static constexpr const char* TemplatePath = "Prefabs/UIPanelType/UISelectPanel";
    static void RegisterTemplate();

    engine::Ref<engine::GameObject> Item, Content, btn_ChangeSKills;
    engine::Ref<engine::Text> text_Title;
    std::vector<engine::Ref<engine::GameObject>> ItemPoolList;
    std::vector<std::shared_ptr<LanguageData>> languageDatas, languageDatas2;
    SaveData* Save = nullptr;
    std::vector<int> NowHaveSkill;  // owned skill indexes (id - 1): levelled first, then card-only
    std::vector<int> CopySkillList;
    std::vector<int> ranIndex;             // the drawn skill indexes, in row order
    std::vector<int> HaveSelectSkill;      // skill indexes picked so far
    std::vector<int> HaveSelectSkillItem;  // row positions picked so far
    int whitchOne = 0;                     // the slot the next pick fills

    void FreshSkill();
    void Init();
    engine::Routine WaitToClosePanel();
    // A row's select button: `button` is the pressed button.
    void SetSkill(engine::GameObject* button);
    void ChangeSkills();
    void SetAllSkillsCallBack();
    // Picks that end the pick: one per open slot, no more than were drawn.
    int PicksNeeded() const;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string SelectText(int row) const;
    std::string SkillName(const std::string& english) const;
    void Close();
    bool closed_ = false;
    bool listening_ = false;
};
