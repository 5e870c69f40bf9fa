// The skill bar's pieces the battle start needs: the ready flash and the slot icon. The skill
// dispatch, the offers and the Hero-mode handlers are bound by the battle-ends work;
// until then their handlers are registered and do nothing.

#include "battle/flow/UICharacterPanel.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"

namespace {
constexpr float kFlashStep = 0.5f;
constexpr int kFlashFades = 6;
}  // namespace

engine::Routine UICharacterPanel::WaitToShowCdOkImage(int i) {
    engine::Ref<engine::Image> flash = image_CDOk[i];
    if (!flash) co_return;
    flash->GetGameObject()->SetActive(true);
    for (int k = 0; k < kFlashFades; ++k) {
        if (!flash) co_return;
        engine::Tweens::Fade(flash.Get(), k % 2 == 0 ? 1.f : 0.f, kFlashStep);
        co_await engine::WaitSeconds(kFlashStep);
    }
    if (!flash) co_return;
    flash->SetColor(mZero);
    flash->GetGameObject()->SetActive(false);
}

void UICharacterPanel::SetSkillImage(int i) {
    if (i < 0 || i >= 3 || !image_Skill[i] || i >= static_cast<int>(save->SkillPool.size())) return;
    if (auto skill = SkillDataManager::GetSkillInfo(save->SkillPool[i]))
        image_Skill[i]->SetSprite(ResourceMananger::GetSkillSprite(skill->SkillType));
    image_Skill[i]->SetColor({1.f, 1.f, 1.f, 1.f});
}

void UICharacterPanel::Skill(int) {}

void UICharacterPanel::NewMethod() {}
void UICharacterPanel::OpenHpSkill() {}
void UICharacterPanel::GetThreeSkill() {}
void UICharacterPanel::GetHeroInfoShow(int, bool) {}
void UICharacterPanel::FreshHeroInfoBullet(int, int, int) {}
