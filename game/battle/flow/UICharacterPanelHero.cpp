// Hero mode on the battle HUD: the eight charge buttons in place of the skill bar, the pick-up
// banner with what a dropped box brought, and the held gun's stock beside the clip count.
#include <charconv>

#include "battle/flow/UICharacterPanel.h"
#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMananger.h"
#include "foundation/EnumNames.h"
#include "foundation/GunData.h"
#include "foundation/GunDataManager.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"

using engine::GameObject;

namespace {
constexpr int kHeroButtons = 8;
// Added in HerSkill to the value SkillValue gives for the level: a length of 5 makes a wait of 7
// s, which FixedTimers counts down.
constexpr float kRearmExtra = 2.f;
constexpr float kBannerSlide = 0.2f;
constexpr float kBannerHold = 2.f;
constexpr float kBannerShift = 500.f;
constexpr int kPickupClips = 4;
// White with zero alpha makes an icon invisible while its object stays active; SetHeroSkillImage
// ends that state by setting alpha 1.
constexpr glm::vec4 kClear{1.f, 1.f, 1.f, 0.f};

// A null object, a missing child or a missing component gives nullptr, so callers test just the
// final result.
template <class T>
T* ChildOf(GameObject* go, const char* name) {
    engine::Transform* t = go ? go->GetTransform()->Find(name) : nullptr;
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}
GameObject* ChildObject(GameObject* go, const char* name) {
    engine::Transform* t = go ? go->GetTransform()->Find(name) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}
template <class T>
void Hide(const engine::Ref<T>& c) {
    if (c) c->GetGameObject()->SetActive(false);
}
// An index outside the list reads as 0. An ID of 0, looked up as index -1, therefore counts as
// level 0 instead of reading out of bounds.
int Entry(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0;
}
}  // namespace

// Sets Mode, which InitTryWeapon, InitTaskMove and waitToOpenSelectPanel branch on, so it has to
// run before them. The button set is built in Hero mode alone.
void UICharacterPanel::ComputeGameMode() {
    Mode = MediumManager::Instance()->now_Mode;
    const bool hero = Mode == GameEnum::ModeType::Hero;
    if (hero) {
        for (const auto& b : btn_Skill)
            if (b) b->SetActive(false);
        btn_HeroSkill.clear();
        engine::Transform* pool = HeroSkillPoll ? HeroSkillPoll->GetTransform() : nullptr;
        // The pool's first child is the template. Without a pool or a child no button is made, the
        // lists below get size 0, and the bounds checks in the other hero methods make them return
        // early.
        GameObject* model = pool && pool->ChildCount() > 0 ? pool->GetChild(0)->GetGameObject() : nullptr;
        for (int i = 0; model && i < kHeroButtons; ++i)
            btn_HeroSkill.emplace_back(engine::Templates::Clone(model, pool));
        const size_t n = btn_HeroSkill.size();
        // These lists run parallel to btn_HeroSkill and to save->HeroSkills: index i means the
        // same slot throughout. AddNewHeroSkillButton checks i against btn_HeroSkill and then
        // indexes the others, so their sizes must stay equal.
        hero_Text_SkillCD.assign(n, {});
        hero_Image_Cd.assign(n, {});
        hero_Image_Skill.assign(n, {});
        hero_Image_CDOk.assign(n, {});
        hero_Text_Num.assign(n, {});
        for (size_t i = 0; i < n; ++i) {
            GameObject* b = btn_HeroSkill[i].Get();
            hero_Text_SkillCD[i] = ChildOf<engine::Text>(b, "LostTimeText");
            hero_Image_Cd[i] = ChildOf<engine::Image>(b, "ImageCD");
            hero_Image_Skill[i] = ChildOf<engine::Image>(b, "Skill");
            hero_Image_CDOk[i] = ChildOf<engine::Image>(b, "OkImage");
            hero_Text_Num[i] = ChildOf<engine::Text>(b, "Num");
            Hide(hero_Text_SkillCD[i]);
            Hide(hero_Image_Cd[i]);
            if (hero_Image_Skill[i]) hero_Image_Skill[i]->SetColor(kClear);
            if (hero_Image_CDOk[i]) hero_Image_CDOk[i]->SetColor(mZero);
            // The name carries the slot index. HerSkill parses it back from the pressed object, so
            // renaming a button breaks its click.
            b->SetName(std::to_string(i));
            // A slot lights up only if the save has an entry for it with something left to use.
            if (i < save->HeroSkills.size() && save->HeroSkills[i].Num > 0) {
                FreshSkillNum(static_cast<int>(i));
                b->SetActive(true);
                SetHeroSkillImage(static_cast<int>(i));
                heroSkillCanUse[i] = true;
            }
        }
        // The resting place is recorded here, as a local position.
        if (NoBulletBg) NoBulletPos = NoBulletBg->GetTransform()->LocalPosition();
        if (HeroSkillPoll) HeroSkillPoll->SetActive(true);
    }
    // Outside the branch on purpose: in the other modes this call switches the frame off.
    if (HeroKuang) HeroKuang->SetActive(hero);
}

// The label is rewritten from the save, so change Num first and call this afterwards. A count of 3
// reads "X3"; a slot with no save entry reads "X0".
void UICharacterPanel::FreshSkillNum(int i) {
    if (i < 0 || i >= static_cast<int>(hero_Text_Num.size()) || !hero_Text_Num[i]) return;
    const int num = i < static_cast<int>(save->HeroSkills.size()) ? save->HeroSkills[i].Num : 0;
    hero_Text_Num[i]->SetText("X" + std::to_string(num));
    hero_Text_Num[i]->GetGameObject()->SetActive(true);
}

// Alpha goes back to 1 even if the skill lookup fails; the icon then shows the sprite it already
// had.
void UICharacterPanel::SetHeroSkillImage(int i) {
    if (i < 0 || i >= static_cast<int>(hero_Image_Skill.size()) || !hero_Image_Skill[i]) return;
    if (i < static_cast<int>(save->HeroSkills.size()))
        if (auto skill = SkillDataManager::GetSkillInfo(save->HeroSkills[i].ID))
            hero_Image_Skill[i]->SetSprite(ResourceMananger::GetSkillSprite(skill->SkillType));
    hero_Image_Skill[i]->SetColor({1.f, 1.f, 1.f, 1.f});
}

// Works only on a hidden button. One that is already active keeps its icon and overlays, and a
// repeated pick-up changes just the count through FreshSkillNum.
void UICharacterPanel::AddNewHeroSkillButton(int i) {
    if (i < 0 || i >= static_cast<int>(btn_HeroSkill.size()) || !btn_HeroSkill[i]) return;
    if (btn_HeroSkill[i]->ActiveSelf()) return;
    Hide(hero_Text_SkillCD[i]);
    Hide(hero_Image_Cd[i]);
    // Must come before SetHeroSkillImage, which makes the icon opaque again; in the reverse order
    // the button would appear without a picture.
    if (hero_Image_Skill[i]) hero_Image_Skill[i]->SetColor(kClear);
    if (hero_Image_CDOk[i]) hero_Image_CDOk[i]->SetColor(mZero);
    SetHeroSkillImage(i);
    btn_HeroSkill[i]->SetActive(true);
}

// Turns a press into a slot index, checks that the slot may fire, passes the re-arm gate for the
// two timed skills, and spends one use only once ApplySkill has accepted.
void UICharacterPanel::HerSkill(GameObject* pressed) {
    if (!pressed) return;
    const std::string& name = pressed->Name();
    int i = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), i);
    // The whole name must be a number: "3" gives slot 3, while "3a" and an empty name are ignored.
    if (error != std::errc() || end != name.data() + name.size()) return;
    if (i < 0 || i >= static_cast<int>(btn_HeroSkill.size()) ||
        i >= static_cast<int>(save->HeroSkills.size()))
        return;
    if (!heroSkillCanUse[i] || HaveFail || !character) return;
    const int id = save->HeroSkills[i].ID;
    MySkill = SkillDataManager::GetSkillInfo(id);
    if (!MySkill) return;
    // Skill IDs count from 1 and the level list from 0, so ID 4 reads entry 3.
    const int level = Entry(save->SkillLevelList, id - 1);
    const float rearm = SkillValue(MySkill->Length, MySkill->FinalLength, level) + kRearmExtra;
    auto* audio = AudioMananger::GetAudioMananger();
    if (MySkill->SkillType == SkillType::Invincible) {
        if (!CanHeroWuDi) {
            audio->SoundPlay(DBMusic::isCD);
            return;
        }
        // Closes the gate for this skill type, whichever button was pressed. FixedTimers opens it
        // again when the wait reaches 0; until then a press plays only the isCD sound.
        CanHeroWuDi = false;
        WaitHeroWuDiTime = rearm;
    } else if (MySkill->SkillType == SkillType::DoubleFire) {
        if (!CanHeroDoubleFire) {
            audio->SoundPlay(DBMusic::isCD);
            return;
        }
        CanHeroDoubleFire = false;
        WaitHeroDoubleFireTime = rearm;
    }
    if (!ApplySkill(id, level)) return;
    engine::Trace("hero skill " + EnumName(MySkill->SkillType) + " (button " + std::to_string(i) + ")");
    // A reference, so the decrement lands in the save itself and FreshSkillNum reads the new
    // count.
    HeroSkill& entry = save->HeroSkills[i];
    --entry.Num;
    FreshSkillNum(i);
    // Going from 1 to 0 hides the button but leaves the entry in HeroSkills, which lets AddSkill
    // find the ID later and bring the button back.
    if (entry.Num <= 0) {
        heroSkillCanUse[i] = false;
        btn_HeroSkill[i]->SetActive(false);
    }
}

// Grants the pick-up and then shows it. The two helpers below do nothing on a null banner, so
// AddWeapon or AddSkill is reached either way.
void UICharacterPanel::GetHeroInfoShow(int id, bool weapon) {
    // Without a banner the pick-up still counts.
    GameObject* banner = GetHeroInfo.Get();
    // A pick-up can arrive while the last banner is still showing. Without stopping its tweens and
    // its timer, the old timer would slide the new banner out too early.
    startMoveTween.Kill();
    endMoveTween.Kill();
    StopRoutine("waitToCloseHeroInfo");
    // A gun and a skill use different parts of one banner, so the previous pair is cleared before
    // the new one is switched on.
    for (const char* part : {"GunImage", "WeaponNum", "SkillImage", "SkillNum"})
        if (GameObject* go = ChildObject(banner, part); go && go->ActiveSelf()) go->SetActive(false);
    auto showText = [banner](const char* part, const std::string& text) {
        if (auto* t = ChildOf<engine::Text>(banner, part)) {
            t->SetText(text);
            t->GetGameObject()->SetActive(true);
        }
    };
    auto showImage = [banner](const char* part, std::shared_ptr<engine::Sprite> sprite) {
        if (auto* image = ChildOf<engine::Image>(banner, part)) {
            if (sprite) image->SetSprite(std::move(sprite));
            image->GetGameObject()->SetActive(true);
        }
    };
    if (weapon) {
        int amount = 0;
        // For a clip of 15 and a Bullet bonus of 0.1, 1.1 * 15 = 16.5 is cut to 16 and times 4
        // gives 64, not 66. An unknown gun keeps the amount at 0 and shows "+0".
        if (auto gun = GunDataManager::GetGunInfo(id)) {
            const int level = Entry(save->WeaponLevelList, id - 1);
            // The whole clips are counted before the factor.
            amount =
                kPickupClips * static_cast<int>((save->playerProp.Bullet + 1.f) *
                                                static_cast<float>(gun->Clipsize + gun->BulletAdd * level));
        }
        showText("WeaponNum", "+" + std::to_string(amount));
        showImage("GunImage", ResourceMananger::GetWeaponSprite(id));
        AddWeapon(id, amount);
    } else {
        auto skill = SkillDataManager::GetSkillInfo(id);
        showImage("SkillImage", skill ? ResourceMananger::GetSkillSprite(skill->SkillType) : nullptr);
        showText("SkillNum", "1");
        AddSkill(id, 1);
    }
    // Sprite 0 is the skill box and sprite 1 the gun box; if the list is too short, the picture
    // stays as it was.
    const size_t box = weapon ? 1 : 0;
    if (auto* image = ChildOf<engine::Image>(banner, "Box"); image && box < BoxColorSprite.size())
        image->SetSprite(BoxColorSprite[box]);
    engine::Trace(std::string("pick-up ") + (weapon ? "gun " : "skill ") + std::to_string(id));
    if (!banner) return;
    banner->SetActive(true);
    // Starts from wherever the banner is now, so one caught halfway out turns round without a
    // jump.
    startMoveTween =
        engine::Tweens::LocalMoveX(banner->GetTransform(), GetHeroInfoOriginalPos.x, kBannerSlide);
    StartRoutine("waitToCloseHeroInfo", waitToCloseHeroInfo());
}

// The hold starts together with the slide in, so of its 2 s the banner rests for about 1.8 s. The
// tween is kept in endMoveTween so that the next pick-up can kill it.
engine::Routine UICharacterPanel::waitToCloseHeroInfo() {
    co_await engine::WaitSeconds(kBannerHold);
    if (GetHeroInfo)
        endMoveTween = engine::Tweens::LocalMoveX(GetHeroInfo->GetTransform(),
                                                  GetHeroInfoOriginalPos.x - kBannerShift, kBannerSlide);
}

// Gun IDs count from 1; others are ignored. The stock label belongs to the equipped gun, so it
// changes only when that gun gets the rounds.
void UICharacterPanel::AddWeapon(int id, int num) {
    if (id < 1 || id > static_cast<int>(save->HeroGuns.size())) return;
    save->HeroGuns[id - 1].Bullet += num;
    if (id == save->HeroNowEquipGunID) SingleFreshHeroTotalBullet(num);
}

// Adds to the first entry with this ID and stops there; an ID without an entry is dropped. The
// count is refreshed before the button appears, so it never shows an old number.
void UICharacterPanel::AddSkill(int id, int num) {
    for (size_t i = 0; i < save->HeroSkills.size(); ++i) {
        if (save->HeroSkills[i].ID != id) continue;
        save->HeroSkills[i].Num += num;
        if (i < heroSkillCanUse.size()) heroSkillCanUse[i] = true;
        FreshSkillNum(static_cast<int>(i));
        AddNewHeroSkillButton(static_cast<int>(i));
        return;
    }
}

// Gun 1 shows "∞" whatever its total, and a negative total shows as "0".
void UICharacterPanel::FreshHeroInfoBullet(int num, int total, int id) {
    if (text_NowBullet) text_NowBullet->SetText(std::to_string(num));
    if (!text_HeroTotalBullet) return;
    text_HeroTotalBullet->SetText(id == 1 ? "∞" : total <= 0 ? "0" : std::to_string(total));
}

// Adds to the number on the label, not to the save: "120" plus 60 becomes "180". AddWeapon has
// already raised the stored count.
void UICharacterPanel::SingleFreshHeroTotalBullet(int num) {
    if (!text_HeroTotalBullet) return;
    const std::string& shown = text_HeroTotalBullet->GetText();
    int value = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    // Only a number can grow ("∞" stands for gun 1, which never drops).
    if (error != std::errc() || end != shown.data() + shown.size()) return;
    text_HeroTotalBullet->SetText(std::to_string(value + num));
}
