/*
 * Draws one skill card from the saved level, card count and money, and changes the save when the
 * player upgrades or chooses the skill. Awake takes the skill id from the object's name and hooks
 * up the two buttons; Init then redraws the whole card, while FreshInfo follows a changed card
 * count. The bar value and the price that Init stores decide the button's colour in
 * FreshClickButton, and a full bar starts the light sweep. Saved lists are indexed by id - 1.
 */
#include "menu/progression/SkillItem.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "foundation/UIBase.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/progression/ProgressionUi.h"
#include "services/LogServerManager.h"

using progressui::At;

namespace {
constexpr int kMaxLevel = 10;
constexpr int kEnterCountCap = 5;
constexpr float kLightFrom = -92.3f;
constexpr float kLightTo = 92.6f;

// Cards needed for the next level: 10 at level 0, 30 at level 2, 100 at level 9.
int Needed(int level) { return level * 10 + 10; }
// Writable entry of a saved list, which is first grown with zeros when it is too short. i must not
// be negative, and the reference holds until the list next grows.
int& Slot(std::vector<int>& list, int i) {
    if (static_cast<int>(list.size()) <= i) list.resize(i + 1, 0);
    return list[i];
}
void Write(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
// The default number form: up to seven significant digits, no trailing zeros, '.' always.
std::string General(float v) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}
}  // namespace

// v may pass 1: 25 cards of 20 give 1.25, which lights the whole bar and counts as full.
void SkillItem::SetBlockValue(float v) {
    blockValue_ = v;
    progressui::SetSegments(fill_Area ? fill_Area->GetTransform() : nullptr, v);
    engine::Log::Info("GetBlockValue:=============:" + General(v));
}

void SkillItem::Awake() {
    languageDatas = progressui::Rows("Skill");
    const std::string& name = GetGameObject()->Name();
    // The object is named by its skill id, such as "3"; a name that does not start with a number
    // leaves id at 0.
    std::from_chars(name.data(), name.data() + name.size(), id);
    MySkill = SkillDataManager::GetSkillInfo(id);
    if (ItemImage && MySkill) ItemImage->SetSprite(ResourceMananger::GetSkillSprite(MySkill->SkillType));
    MediumManager::Instance()->SkillDic[id] = GetGameObject();
    if (btn_Upgrade)
        UIEventListener::GET(btn_Upgrade.Get())->OnClick +=
            UIEventListener::UIEventProxy([this](engine::GameObject*) { Upgrade(); });
    if (btn_Choice)
        UIEventListener::GET(btn_Choice.Get())->OnClick +=
            UIEventListener::UIEventProxy([this](engine::GameObject*) { Choice(); });
    if (NewImage) NewImage->GetGameObject()->SetActive(At(SaveData::Instance()->NewNewSkill, id - 1) != 0);
    setUp_ = true;
    // MySkill has to be set by now, as Init returns at once without it.
    Init(false);
}

void SkillItem::OnEnable() {
    SaveData* s = SaveData::Instance();
    if (s->EnterSkillPanel < kEnterCountCap) ++s->EnterSkillPanel;
    // The sweep ends when the card is hidden; shown again with a full bar, it sweeps once more
    // (stopped first: the first showing has already started it from Awake).
    if (!setUp_) return;
    StopMoveLight();
    if (blockValue_ >= 1.f) StartLight();
}

void SkillItem::Init(bool needFresh) {
    if (!MySkill) return;
    SaveData* s = SaveData::Instance();
    // A saved list too short for this id counts as level 0.
    const int level = At(s->SkillLevelList, id - 1);
    MediumManager* m = MediumManager::Instance();
    for (const auto& row : languageDatas)
        if (row->English == MySkill->Name) {
            Write(text_Name, m->NeedShowString(*row));
            break;
        }
    // Description by skill id; the name row's position would be one off (row 0 is the title).
    if (id >= 1 && id <= static_cast<int>(des.size())) Write(text_Des, des[id - 1]);
    Write(text_CDTitle, "CD:");
    Write(text_LevelTitle, "Lv.");
    Write(text_CD, progressui::Fixed1(SkillData::LevelValue(MySkill->CD, MySkill->FinalCD, level)));
    const float length = SkillData::LevelValue(MySkill->Length, MySkill->FinalLength, level);
    const float hurt = SkillData::LevelValue(MySkill->Hurt, MySkill->FinalHurt, level);
    // One figure is shown. A skill with just one of the two shows that one, Blood's hurt as a
    // percentage (0.25 reads 25%). With both, FireBomb shows its length and the others their hurt.
    // With neither, the texts keep what they had.
    if (MySkill->Length != 0 && MySkill->Hurt == 0) {
        Write(text_PropTitle, "LENGTH:");
        Write(text_Prop1, progressui::Fixed1(length));
    } else if (MySkill->Length == 0 && MySkill->Hurt != 0) {
        Write(text_PropTitle, "HURT:");
        Write(text_Prop1, MySkill->SkillType == ::SkillType::Blood ? General(hurt * 100.f) + "%"
                                                                   : progressui::Fixed1(hurt));
    } else if (MySkill->Length != 0 && MySkill->Hurt != 0) {
        const bool fire = MySkill->SkillType == ::SkillType::FireBomb;
        Write(text_PropTitle, fire ? "LENGTH:" : "HURT:");
        Write(text_Prop1, progressui::Fixed1(fire ? length : hurt));
    }
    Write(text_Level, std::to_string(level));
    if (level < kMaxLevel) {
        // The price is 0 when the table has no entry for this level.
        money = level >= 0 && level < static_cast<int>(m->SkillNeed.size()) ? m->SkillNeed[level] : 0;
        Write(text_Money, std::to_string(money));
        const int held = At(s->SkillCardNumList, id - 1);
        Write(text_NowCardNum, std::to_string(held));
        Write(text_TotalCardNum, std::to_string(Needed(level)));
        // At level 2 with 15 cards the bar is 15 / 30 = 0.5, five segments.
        SetBlockValue(static_cast<float>(held) / static_cast<float>(Needed(level)));
        // Stopped first, so that a redraw leaves one sweep running at most, and none once the bar
        // is no longer full.
        StopMoveLight();
        if (BlockValue() >= 1.f) StartLight();
    } else {
        Write(text_Money, "MAX");
        Write(text_NowCardNum, "");
        Write(text_TotalCardNum, "");
        // At the top level there is nothing left to collect, so the bar is set full and the sweep
        // runs whatever the card count.
        SetBlockValue(1.f);
        Write(text_Fuhao, "MAX");
        StopMoveLight();
        StartLight();
    }
    // Upgrade passes true: the money it spent affects what other cards can afford, so an event
    // goes out instead of a call for this card alone. This card's own colour then depends on a
    // listener of that event.
    if (needFresh)
        EventCenter::Broadcast(EventTypeEnum::FreshSkillButton);
    else
        FreshClickButton();
}

void SkillItem::FreshClickButton() {
    auto* bg = btn_Upgrade ? btn_Upgrade->GetComponent<engine::Image>() : nullptr;
    if (!bg) return;
    const int level = At(SaveData::Instance()->SkillLevelList, id - 1);
    // The level and the money come from the save, the bar value and the price from the last
    // redraw. All three conditions must hold for green.
    const bool green =
        level <= kMaxLevel - 1 && BlockValue() >= 1.f && SaveData::Instance()->PlayerMoney >= money;
    bg->SetSprite(green ? btn_slider_Green : btn_slider_Red);
}

void SkillItem::FreshInfo() {
    FreshClickButton();
    SaveData* s = SaveData::Instance();
    const int level = At(s->SkillLevelList, id - 1);
    // Init has already drawn the top level as MAX, and leaving here also lets its sweep run on.
    if (level >= kMaxLevel) return;
    const int held = At(s->SkillCardNumList, id - 1);
    // The text on the card records the count last drawn, so the bar is redrawn just when the saved
    // count differs from it.
    if (!text_NowCardNum || text_NowCardNum->GetText() != std::to_string(held)) {
        Write(text_NowCardNum, std::to_string(held));
        Write(text_TotalCardNum, std::to_string(Needed(level)));
        SetBlockValue(static_cast<float>(held) / static_cast<float>(Needed(level)));
    }
    StopMoveLight();
    if (BlockValue() >= 1.f) StartLight();
}

void SkillItem::RemoveNew() {
    // Cleared before the event goes out, so that a listener reading the save finds the new state.
    Slot(SaveData::Instance()->NewNewSkill, id - 1) = 0;
    EventCenter::Broadcast(EventTypeEnum::SingleChangeRedPoint, false, false);
    if (NewImage) NewImage->GetGameObject()->SetActive(false);
}

void SkillItem::Upgrade() {
    MediumManager* m = MediumManager::Instance();
    if (!m->CanUpdateSkill) return;
    SaveData* s = SaveData::Instance();
    const int level = At(s->SkillLevelList, id - 1);
    if (level >= kMaxLevel) {
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::ClickFail);
        return;
    }
    // Tips act the same whichever panel shows them: the card's own screen does.
    UIBase* screen = UIManager::Instance()->GetUI(UIPanelType::UIShopPanel);
    // Cards are checked before money, so a player short of both gets tip 1.
    if (At(s->SkillCardNumList, id - 1) < Needed(level)) {
        if (screen) screen->SetTips(progressui::Tip(1));
        return;
    }
    if (s->PlayerMoney < money) {
        if (screen) screen->SetTips(progressui::Tip(0));
        return;
    }
    // Charged while money still holds the price of the level being left; further down it takes the
    // next one.
    m->AddPlayerMoney(-money, true, true);
    // level was read before the raise, so this takes the cost of the old level: 35 cards at level
    // 2 leave 5, and the skill goes to level 3, where 40 are needed.
    Slot(s->SkillCardNumList, id - 1) -= Needed(level);
    Slot(s->SkillLevelList, id - 1) += 1;
    Slot(s->NowMissionTarget, 2) += 1;
    const int now = level + 1;
    if (now < kMaxLevel) {
        AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::LevelUp);
        money = now < static_cast<int>(m->SkillNeed.size()) ? m->SkillNeed[now] : 0;
        Write(text_Money, std::to_string(money));
        if (NewImage && NewImage->GetGameObject()->ActiveSelf()) RemoveNew();
    } else {
        Write(text_Money, "---");
    }
    // Redraws from the save, hence after the lists are written.
    Init(true);
    LevelUpEffect();
}

void SkillItem::LevelUpEffect() {
    EventCenter::Broadcast(EventTypeEnum::ShowSkillLevelUp, GetTransform()->Position(), GetGameObject());
}

void SkillItem::Choice() {
    SaveData* s = SaveData::Instance();
    MediumManager* m = MediumManager::Instance();
    // An entry of 0 marks an empty slot, and the first two entries are filled in order before a
    // skill is replaced.
    if (s->SkillPool.size() < 3) s->SkillPool.resize(3, 0);
    auto& pool = s->SkillPool;
    if (pool[0] == 0) {
        pool[0] = id;
    } else if (pool[1] == 0) {
        pool[1] = id;
    } else {
        // SkillFill picks the slot to replace and flips after each replacement. From slots 4 and 7
        // with SkillFill 0, choosing 2 gives 2 and 7, and choosing 5 next gives 2 and 5. Choosing
        // the skill already in that slot ends here, without sound or log.
        const int slot = m->SkillFill == 1 ? 1 : 0;
        if (id == pool[slot]) return;
        SelectClose(pool[slot]);
        pool[slot] = id;
        m->SkillFill = m->SkillFill == 0 ? 1 : 0;
    }
    const std::string name = MySkill ? MySkill->Name : "";
    engine::Log::Info(name);
    m->LogChoiceSkill(name);
    LogServerManager::Instance()->LogChioceSkill(name);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Select);
}

void SkillItem::StopMoveLight() {
    // Without stopping the routine, its next step would start new tweens on the light that is
    // reset here.
    StopRoutine("MoveLightToMove");
    DadeTween.Kill();
    MoveTween.Kill();
    if (!MoveLight) return;
    MoveLight->SetColor({1.f, 1.f, 1.f, 0.f});
    glm::vec3 p = MoveLight->GetTransform()->LocalPosition();
    MoveLight->GetTransform()->SetLocalPosition({kLightFrom, p.y, p.z});
}

void SkillItem::StartLight() {
    // A hidden card is left without a sweep; OnEnable starts one when the card is shown with a
    // full bar.
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine("MoveLightToMove", MoveLightToMove());
}

engine::Routine SkillItem::MoveLightToMove() {
    for (;;) {
        if (!MoveLight) co_return;
        MoveLight->SetColor({1.f, 1.f, 1.f, 0.f});
        MoveLight->GetGameObject()->SetActive(true);
        MoveLight->SetEnabled(true);
        glm::vec3 p = MoveLight->GetTransform()->LocalPosition();
        MoveLight->GetTransform()->SetLocalPosition({kLightFrom, p.y, p.z});
        DadeTween = engine::Tweens::Fade(MoveLight.Get(), 1.f, 0.1f).SetEase(engine::Ease::Linear);
        MoveTween = engine::Tweens::LocalMoveX(MoveLight->GetTransform(), kLightTo, 1.f)
                        .SetEase(engine::Ease::Linear);
        // The fade-out starts at 0.8 s and takes 0.2 s, so the light is gone just as the 1 s move
        // ends. The next round begins at 1.8 s, after 0.8 s without light.
        co_await engine::WaitSeconds(0.8f);
        // The light may have been destroyed during the wait.
        if (!MoveLight) co_return;
        DadeTween = engine::Tweens::Fade(MoveLight.Get(), 0.f, 0.2f).SetEase(engine::Ease::Linear);
        co_await engine::WaitSeconds(1.f);
    }
}
