// The skill bar: the dispatch per skill type, the throw gate, the cooldowns, the effect
// displays, the doubled-money toast, the ready flash and the slot icons.

#include <cstdio>

#include "battle/flow/UICharacterPanel.h"
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/Gun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMananger.h"
#include "foundation/EnumNames.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "foundation/UIEventListener.h"

namespace {
constexpr float kFlashStep = 0.5f;
// Six fades of half a second make three pulses, 3 s in total. The count has to stay even for the
// last fade to end at zero alpha.
constexpr int kFlashFades = 6;
}  // namespace

engine::Routine UICharacterPanel::WaitToShowCdOkImage(int i) {
    engine::Ref<engine::Image> flash = image_CDOk[i];
    if (!flash) co_return;
    flash->GetGameObject()->SetActive(true);
    for (int k = 0; k < kFlashFades; ++k) {
        // The image is tested again after each wait, as it may have been destroyed in the
        // meantime.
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
    // SkillButton builds its icon with zero alpha, so the colour has to become opaque white for
    // the sprite to be seen.
    image_Skill[i]->SetColor({1.f, 1.f, 1.f, 1.f});
}

// A straight line from base at level 0 to final at level 10. With base 20, final 10 and level 3 it
// gives 20 - 1 * 3 = 17. Levels above 10 are not clamped and run past final.
float UICharacterPanel::SkillValue(float base, float final, int level) {
    return base + (final - base) / 10.f * static_cast<float>(level);
}

namespace {
// Skill ids count from 1 and the list from 0, so id 1 reads entry 0. Id 0, or an id beyond the
// list, gives level 0.
int LevelOf(const SaveData& save, int skillId) {
    const int i = skillId - 1;
    return i >= 0 && i < static_cast<int>(save.SkillLevelList.size()) ? save.SkillLevelList[i] : 0;
}
bool Pump(WeaponType w) {
    return w == WeaponType::M3S90 || w == WeaponType::M870 || w == WeaponType::M3S90PRO;
}
}  // namespace

bool UICharacterPanel::CanThrowItem() const {
    if (!character) return false;
    using S = CharacterControllerr::Status;
    const S s = character->status;
    return s == S::idle || s == S::reload || s == S::zoom;
}

// A reload normally allows a throw, but not with one of the Pump weapons. Without a character the
// throw is refused too, through CanThrowItem.
bool UICharacterPanel::ThrowRefused() const {
    const Gun* gun = Gun::Instance();
    const bool pumping = character && character->status == CharacterControllerr::Status::reload && gun &&
                         Pump(gun->weaponType);
    return !CanThrowItem() || pumping;
}

// Runs the effect of MySkill, so MySkill and character must be set before the call, as Skill makes
// sure. A false result means nothing was used up, and Skill then starts no cooldown.
bool UICharacterPanel::ApplySkill(int id, int level) {
    // Here id is the slot and k the display: 0 for BulletInfinite, 1 for DoubleMoney, 2 for
    // DoubleFire. The template builds its icons in the same order.
    auto display = [this, id](int k) {
        StartRoutine(waitSkillLength(id, text_SkillShow[k], Image_SkillShow[k], particleSystems[k]));
    };
    switch (MySkill->SkillType) {
        case SkillType::Invincible:
            character->Invincible(id);
            break;
        case SkillType::Blood:
            // The heal is a share of the maximum: Hurt 0.1 and FinalHurt 0.3 at level 5 give 0.2,
            // which is 100 points when MaxFortHp is 500.
            EventCenter::Broadcast(
                EventTypeEnum::PlayerAddHp,
                SkillValue(MySkill->Hurt, MySkill->FinalHurt, level) * character->MaxFortHp);
            AddHp();
            break;
        case SkillType::BulletTime:
            break;
        case SkillType::DoubleMoney:
            display(1);
            character->MoneyDouble(id);
            break;
        case SkillType::BulletInfinite:
            display(0);
            character->BulletInfinite(id);
            break;
        case SkillType::DoubleFire:
            display(2);
            character->FireDouble(id);
            break;
        // The four throwables share one call, which tells them apart by the number of the type.
        case SkillType::Grenade:
        case SkillType::FlashBomb:
        case SkillType::FireBomb:
        case SkillType::SmokeBomb:
            if (ThrowRefused()) return false;
            character->Grenade(static_cast<int>(MySkill->SkillType));
            break;
        case SkillType::AirSupport:
            character->AirRaids(id, false);
            break;
        default:
            break;
    }
    return true;
}

// The argument is a slot from 0 to 2, not a skill id; the id comes from SkillPool, where 0 is an
// empty slot. A slot that is cooling down, or a fallen wall, makes the tap do nothing.
void UICharacterPanel::Skill(int id) {
    if (id < 0 || id >= 3 || !canUse[id] || HaveFail) return;
    if (id >= static_cast<int>(save->SkillPool.size()) || save->SkillPool[id] == 0) return;
    const int skillId = save->SkillPool[id];
    MySkill = SkillDataManager::GetSkillInfo(skillId);
    if (!MySkill || !character) return;
    if (!ApplySkill(id, LevelOf(*save, skillId))) return;
    engine::Trace("skill " + EnumName(MySkill->SkillType) + " (slot " + std::to_string(id) + ")");
    if (image_Cd[id]) image_Cd[id]->GetGameObject()->SetActive(true);
    StartRoutine(waitSkillCD(id));
}

engine::Routine UICharacterPanel::waitSkillCD(int id) {
    canUse[id] = false;
    const int skillId = id < static_cast<int>(save->SkillPool.size()) ? save->SkillPool[id] : 0;
    // The skill is kept in a local before the first wait, because a tap on another slot replaces
    // MySkill while this cooldown still runs.
    const std::shared_ptr<SkillData> skill = MySkill;
    // SkillCd is the share taken off: CD 20 and FinalCD 10 at level 5 give 15 s, and a SkillCd of
    // 0.2 leaves 12 s.
    const float cd = skill ? SkillValue(skill->CD, skill->FinalCD, LevelOf(*save, skillId)) *
                                 (1.f - save->playerProp.SkillCd)
                           : 0.f;
    SkillCdtime[id] = cd;
    TextRef text = text_SkillCd[id];
    ImageRef overlay = image_Cd[id];
    if (text) text->GetGameObject()->SetActive(true);
    float elapsed = 0.f;
    auto show = [&] {
        // The overlay empties as time passes: 3 s into a 12 s cooldown the fill is 0.75 and the
        // text reads 9S. A cooldown of zero gives an empty overlay and avoids the division.
        if (overlay) overlay->SetFillAmount(cd > 0.f ? (cd - elapsed) / cd : 0.f);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0fS", static_cast<double>(cd - elapsed));
        if (text) text->SetText(buf);
    };
    show();
    for (;;) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        // Leaving before show keeps a negative remainder off the screen on the last frame.
        if (elapsed >= cd) break;
        show();
    }
    if (text) {
        text->SetText("");
        text->GetGameObject()->SetActive(false);
    }
    if (overlay) overlay->GetGameObject()->SetActive(false);
    // The slot opens before the ready flash starts, so the player need not wait for the pulses.
    canUse[id] = true;
    StartRoutine(WaitToShowCdOkImage(id));
}

engine::Routine UICharacterPanel::waitSkillLength(int id, TextRef text, ImageRef image,
                                                  engine::Ref<engine::ParticleSystem> particle) {
    // Display 1 belongs to DoubleMoney, so comparing images tells whether the money toast has to
    // follow.
    const bool money = image && image == Image_SkillShow[1];
    if (text) {
        text->SetColor(mZero);
        text->GetGameObject()->SetActive(true);
        engine::Tweens::Fade(text.Get(), 1.f, 0.02f);
    }
    if (image) {
        image->SetColor(mZero);
        image->GetGameObject()->SetActive(true);
        engine::Tweens::Fade(image.Get(), 1.f, 0.02f);
    }
    if (particle) particle->Play();
    // In Hero mode id is already the skill id, while in the other modes it is a slot that must be
    // looked up in SkillPool.
    const int skillId = Mode == GameEnum::ModeType::Hero                ? id
                        : id < static_cast<int>(save->SkillPool.size()) ? save->SkillPool[id]
                                                                        : 0;
    const std::shared_ptr<SkillData> skill = MySkill;
    const float length = skill ? SkillValue(skill->Length, skill->FinalLength, LevelOf(*save, skillId)) : 0.f;
    float elapsed = 0.f;
    // With no skill or a length of zero the loop is skipped and the display goes straight to its
    // closing fade.
    while (elapsed < length) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2fs", static_cast<double>(length - elapsed));
        if (text) text->SetText(buf);
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    if (text) text->SetText("0s");
    if (particle) particle->Stop();
    if (image)
        engine::Tweens::Fade(image.Get(), 0.f, 1.f).SetEase(engine::Ease::InQuad).OnComplete([this, money] {
            // The toast starts when the icon's one-second fade has ended, not when the effect's
            // time runs out.
            if (money) StartRoutine(waitToShowDoubleMoney());
        });
    if (text)
        engine::Tweens::Fade(text.Get(), 0.f, 1.f).SetEase(engine::Ease::InQuad).OnComplete([image] {
            // The template hangs the text under the icon, so switching the icon off hides both.
            // Doing it from the text's fade lets the text finish first.
            if (image) image->GetGameObject()->SetActive(false);
        });
}

engine::Routine UICharacterPanel::waitToShowDoubleMoney() {
    TextRef text = text_doubleMoney;
    ImageRef cash = image_Cash;
    if (text) engine::Tweens::Fade(text.Get(), 0.f, 0.02f);
    if (cash) engine::Tweens::Fade(cash.Get(), 0.f, 0.02f);
    co_await engine::WaitSeconds(0.5f);
    if (text) {
        // The sum is read after the half-second pause, so it is the value at the moment the toast
        // appears.
        text->SetText(std::to_string(MediumManager::Instance()->DoubleMoney));
        text->GetGameObject()->SetActive(true);
        engine::Tweens::Fade(text.Get(), 1.f, 0.5f);
    }
    if (cash) {
        cash->GetGameObject()->SetActive(true);
        engine::Tweens::Fade(cash.Get(), 1.f, 0.5f);
    }
    // The wait includes the half-second fade in, which leaves the sum fully visible for about one
    // second.
    co_await engine::WaitSeconds(1.5f);
    if (text) engine::Tweens::Fade(text.Get(), 0.f, 0.1f);
    if (cash) engine::Tweens::Fade(cash.Get(), 0.f, 0.1f);
}

void UICharacterPanel::GetThreeSkill() {
    for (int i = 0; i < 3; ++i) {
        if (!btn_Skill[i]) continue;
        btn_Skill[i]->SetActive(true);
        SetSkillImage(i);
        UIEventListener* l = UIEventListener::GET(btn_Skill[i].Get());
        // Assigning an empty event first drops earlier handlers, so calling this method again does
        // not make one tap fire Skill twice.
        l->OnMouseDown = UIEventListener::ProxyEvent();
        l->OnMouseDown += UIEventListener::UIEventProxy([this, i](engine::GameObject*) { Skill(i); });
        canUse[i] = true;
    }
    if (skill3Add) skill3Add->SetActive(false);
}
