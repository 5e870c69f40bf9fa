/*
 * Opens a reward box on screen: the box pops up, cards are dealt and turned, their contents are
 * added to the save data, and the cards fly to a gun pile or a skill pile. Init starts each round
 * and launches two chains of routines. One runs from OpenBox through WaitToOpenItem and waitToOpen
 * to CardOpen, which draws the content; the other, waitToClose, waits until openNum reaches
 * ItemNum, then commits the draws and ends the round. ClickBool, openNum and the two Dic lists tie
 * the chains together, so Init must reset them first. BuyManyBox decides whether another round
 * follows or the panel closes.
 */
#include "menu/rewards/UIOpenBoxPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "foundation/MediumManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/rewards/DrawPools.h"

namespace {

// The screen runs on real time: the gift shop opens it over the frozen battle too.
constexpr float kBgAlpha = 120.f / 255.f;

void Play(DBMusic m) { AudioMananger::GetAudioMananger()->SoundPlay(m); }

// Null when the object or the path is missing, so callers test the result instead of the path.
engine::GameObject* Child(engine::GameObject* go, const std::string& path) {
    if (!go) return nullptr;
    engine::Transform* t = go->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

void SetText(engine::GameObject* go, const std::string& text) {
    if (auto* t = go ? go->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

void PlayEffect(engine::ParticleSystem* p) {
    if (!p) return;
    // Activated first because an effect may have been switched off after its last use, as OpenBox
    // does with the box glow.
    p->GetGameObject()->SetActive(true);
    p->Play();
}

// Grows the list with zeros up to index i, so a list shorter than the item table reads as "none
// owned": with 3 entries and i = 5 it becomes 6 long. The index must not be negative, and the
// reference holds only until the same list grows again.
int& Entry(std::vector<int>& list, int i) {
    if (static_cast<int>(list.size()) <= i) list.resize(i + 1, 0);
    return list[i];
}

// Keeps one pair per key, in the order drawn. Two cards of the same gun at 30 copies each end as a
// single pair with 60.
void Add(std::vector<std::pair<int, int>>& dic, int key, int copies) {
    for (auto& [k, v] : dic)
        if (k == key) {
            v += copies;
            return;
        }
    dic.emplace_back(key, copies);
}

// Card counts first; a gun or skill the player had nothing of gets its new flag.
void Commit(const std::vector<std::pair<int, int>>& dic, std::vector<int>& cards, std::vector<int>& levels,
            std::vector<int>& flags) {
    for (const auto& [i, copies] : dic) {
        // Tested before the copies are added, since afterwards the count would no longer be zero
        // and nothing would ever look new.
        if (Entry(cards, i) == 0 && Entry(levels, i) == 0 && Entry(flags, i) != 1) Entry(flags, i) = 1;
        Entry(cards, i) += copies;
    }
}

}  // namespace

// Each row holds the fewest cards, the most cards and the copies per card. A plain box of level 2
// gives 3 to 6 cards of 15 copies, a level box of level 2 gives 1 or 2 cards of 10. Levels count
// from 1; one outside the table yields a default BoxRule.
UIOpenBoxPanel::BoxRule UIOpenBoxPanel::Rule(bool levelBox, int level) {
    static constexpr BoxRule kBox[] = {{2, 4, 10}, {3, 6, 15}, {5, 8, 30}, {5, 8, 300}};
    static constexpr BoxRule kLevelBox[] = {{1, 1, 5},   {1, 2, 10},  {1, 3, 15},  {2, 2, 20},
                                            {2, 3, 30},  {2, 4, 40},  {3, 3, 60},  {3, 4, 80},
                                            {3, 5, 100}, {4, 6, 150}, {4, 7, 200}, {5, 8, 300}};
    if (levelBox) return level >= 1 && level <= 12 ? kLevelBox[level - 1] : BoxRule{};
    return level >= 1 && level <= 4 ? kBox[level - 1] : BoxRule{};
}

// Read afresh by each Init, so the level has to be set in MediumManager before the panel is
// entered.
int UIOpenBoxPanel::Level() const {
    MediumManager* m = MediumManager::Instance();
    return levelBox ? m->OpenWhitchLevelBox : m->OpenWhitchBox;
}

void UIOpenBoxPanel::Start() {
    Save = SaveData::Instance();
    TotalSkillDatas.clear();
    TotalgunDatas.clear();
    AppendDrawPools(TotalSkillDatas, TotalgunDatas);
    if (btn_Close)
        UIEventListener::GET(btn_Close.Get())->OnClick +=
            UIEventListener::UIEventProxy([self = engine::Ref<UIOpenBoxPanel>(this)](engine::GameObject*) {
                // A tap counts only while GetClick's own conditions hold; at other times the
                // button does nothing.
                if (self) self->GetClick();
            });
    // The landing effect is the first child of each pile. A pile without children gives null, and
    // waitToClose then plays the sound alone.
    auto firstEffect = [](const engine::Ref<engine::GameObject>& pile) -> engine::ParticleSystem* {
        if (!pile || pile->GetTransform()->ChildCount() == 0) return nullptr;
        return pile->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::ParticleSystem>();
    };
    starPar1 = firstEffect(SkillObjPos);
    starPar2 = firstEffect(WeaponObjPos);
}

void UIOpenBoxPanel::OnEnter() {
    UIBase::OnEnter();
    // A collapse still running from OnExit would otherwise finish later and hide the panel that
    // has just been reopened.
    doscale.Kill();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(0.04f);
    if (bgImage) {
        bgImage->SetColor(glm::vec4(0.f));
        engine::Tweens::Fade(bgImage.Get(), kBgAlpha, 0.04f).SetUnscaled();
    }
    MediumManager* m = MediumManager::Instance();
    // Counts the boxes still to come after this one. waitToClose leaves it at -1 when the last
    // round ends, so it is brought back to 0 here.
    if (m->BuyManyBox < 0) m->BuyManyBox = 0;
    // The cards are cloned on the first opening and reused from then on.
    if (openTime == 0) {
        AddItem();
        openTime = 1;
    }
    Init();
}

void UIOpenBoxPanel::OnPause() { SetTouchable(false); }

void UIOpenBoxPanel::OnResume() { SetTouchable(true); }

void UIOpenBoxPanel::OnExit() {
    UIBase::OnExit();
    StopBladeFlash(needflash);
    // Kept in doscale so that OnEnter can cancel it before the completion step parks the panel.
    doscale = engine::Tweens::ScaleY(GetTransform(), 0.f, 0.04f)
                  .SetUnscaled()
                  .OnComplete([self = engine::Ref<UIOpenBoxPanel>(this)] {
                      if (!self) return;
                      if (self->canvasGroup) self->canvasGroup->SetAlpha(0.f);
                      self->GetTransform()->SetLocalPosition(self->DontShowPos);
                  });
}

// Takes the first child of Content as the pattern and clones it for the other slots. Afterwards
// itemPoolList, bladeImage and the children of Content share one index, which the rest of the
// class uses as the card number.
void UIOpenBoxPanel::AddItem() {
    if (!Content || Content->GetTransform()->ChildCount() == 0) return;
    engine::Transform* c = Content->GetTransform();
    engine::GameObject* first = c->GetChild(0)->GetGameObject();
    for (int i = 1; i < kCards; ++i)
        if (engine::GameObject* copy = engine::Templates::Clone(first, c)) copy->SetName(first->Name());
    itemPoolList.clear();
    bladeImage.clear();
    for (int i = 0; i < c->ChildCount(); ++i) {
        engine::GameObject* card = c->GetChild(i)->GetGameObject();
        itemPoolList.push_back(card);
        engine::GameObject* blade = Child(card, "BladeLight");
        // A card without a blade image still gets a null entry, or the later indexes would slip.
        bladeImage.push_back(blade ? blade->GetComponent<engine::Image>() : nullptr);
        // A tap on a card back turns it.
        if (engine::GameObject* back = Child(card, "Bg"))
            UIEventListener::GET(back)->OnClick += UIEventListener::UIEventProxy(
                [self = engine::Ref<UIOpenBoxPanel>(this)](engine::GameObject* go) {
                    if (!self) return;
                    if (int k = self->CardIndex(go); k >= 0) self->SetCardOpen(go, k);
                });
    }
}

// Finds the slot whose "Bg" child is the tapped object, and gives -1 when none matches.
int UIOpenBoxPanel::CardIndex(const engine::GameObject* go) const {
    for (size_t i = 0; i < itemPoolList.size(); ++i)
        if (itemPoolList[i] && Child(itemPoolList[i].Get(), "Bg") == go) return static_cast<int>(i);
    return -1;
}

// Prepares one round. OnEnter calls it for the first box and waitToClose for each further one, so
// everything left by the previous round has to be cleared here.
void UIOpenBoxPanel::Init() {
    BoxLevel = Level();
    const BoxRule rule = Rule(levelBox, BoxLevel);
    // Capped at kCards, the number of slots and of entries in ClickBool.
    ItemNum = std::min(kCards, engine::Random::RangeInclusive(rule.minCards, rule.maxCards));
    CardNum = rule.copies;
    GunDataDic.clear();
    SkillDataDic.clear();
    // OpenBox hides the box again once it has burst, so the next round finds it inactive and
    // starts the sequence anew.
    if (BoxItem && !BoxItem->ActiveSelf()) {
        BoxItem->SetActive(true);
        if (btn_Box) {
            engine::Transform* box = btn_Box->GetTransform();
            box->SetLocalScale(glm::vec3(0.f));
            engine::Tweens::PunchPosition(box, {10.f, 10.f, 0.f}, 1.f, 40, 1.f)
                .SetUnscaled()
                .SetEase(engine::Ease::Linear);
            // Grows to full size in 0.5 s, within the 0.7 s that OpenBox waits before the box
            // disappears.
            engine::Tweens::Scale(box, 1.f, 0.5f).SetUnscaled().SetEase(engine::Ease::OutBack);
            if (auto* img = btn_Box->GetComponent<engine::Image>())
                img->SetSprite(ResourceMananger::GetBoxSprite(BoxLevel - 1));
        }
        StartRoutine("OpenBox", OpenBox());
    }
    if (Content && Content->ActiveSelf()) Content->SetActive(false);
    // Faces are hidden together with their cards, so a reused card comes back showing its back.
    for (auto& card : itemPoolList) {
        if (!card || !card->ActiveSelf()) continue;
        card->SetActive(false);
        if (engine::GameObject* show = Child(card.Get(), "Show")) show->SetActive(false);
    }
    ClickBool.fill(false);
    openNum = 0;
    CanClose = false;
    CanClick = false;
    // Started after the reset: its first wait compares openNum with ItemNum, and a count left from
    // the last round could let it through at once.
    StartRoutine("waitToClose", waitToClose());
}

engine::Routine UIOpenBoxPanel::OpenBox() {
    co_await engine::WaitRealtime(0.7);
    Play(DBMusic::BoxOpen);
    if (BoxItem) BoxItem->SetActive(false);
    PlayEffect(OpenBoxPar.Get());
    // Its glow would otherwise stay lit behind the cards.
    if (OpenBoxPar)
        engine::Tweens::Value(0.f, 1.f, 1.f, nullptr)
            .SetUnscaled()
            .SetTarget(OpenBoxPar.Get())
            .OnComplete([par = OpenBoxPar] {
                if (par) par->GetGameObject()->SetActive(false);
            });
    if (Content) {
        Content->SetActive(true);
        // waitToClose switched the grid off to let the cards fly; back on, it lays them out in
        // their places again.
        if (auto* grid = Content->GetComponent<engine::GridLayoutGroup>()) grid->SetEnabled(true);
    }
    StartRoutine("WaitToOpenItem", WaitToOpenItem());
}

// Deals the cards 0.04 s apart, each growing from nothing, and has each one turn by itself through
// waitToOpen. The player's taps go the same way and merely turn a card sooner.
engine::Routine UIOpenBoxPanel::WaitToOpenItem() {
    co_await engine::WaitRealtime(0.2);
    for (int i = 0; i < ItemNum && i < static_cast<int>(itemPoolList.size()); ++i) {
        engine::Ref<engine::GameObject> card = itemPoolList[i];
        if (!card) continue;
        card->SetActive(true);
        card->GetTransform()->SetLocalScale(glm::vec3(0.f));
        engine::Tweens::Scale(card->GetTransform(), 1.f, 0.5f).SetUnscaled();
        co_await engine::WaitRealtime(0.04);
        // The Ref is tested again because the card may have been destroyed during the wait.
        if (card) StartRoutine(waitToOpen(Child(card.Get(), "Bg"), i));
    }
    // Aims the pulse at the first card; SureChange moves it on as cards turn.
    needflash = 0;
    StartBladeFlash(0);
}

void UIOpenBoxPanel::SetCardOpen(engine::GameObject* go, int num) { StartRoutine(waitToOpen(go, num)); }

// Both the automatic turn and a tap end here. ClickBool is checked after the delay, so if both are
// pending for a card, the first to wake opens it and the second stops. Numbers at or beyond
// ItemNum are ignored.
engine::Routine UIOpenBoxPanel::waitToOpen(engine::Ref<engine::GameObject> go, int num) {
    co_await engine::WaitRealtime(0.2);
    if (num < 0 || num >= kCards || num >= ItemNum || ClickBool[num]) co_return;
    ClickBool[num] = true;
    // Counted before the draw, so a card that turns out to have nothing to give still lets
    // waitToClose go on.
    ++openNum;
    CardOpen(num, go.Get());
}

// For 3 it gives one star below 0.5, two stars below 0.9 and three above, a split of 50, 40 and 10
// percent; a roll of 0.72 gives 2. Any other argument gives 1.
int UIOpenBoxPanel::GetRandomValue(int i) {
    if (i != 3) return 1;
    const float r = engine::Random::Value();
    return r < 0.5f ? 1 : r < 0.9f ? 2 : 3;
}

// Draws from the star-1 list alone, stores the skill in sd and books CardNum copies under its
// zero-based ID. False means nothing was booked and the caller must drop the card.
bool UIOpenBoxPanel::DrawSkill() {
    const auto* list = TotalSkillDatas.empty() ? nullptr : &TotalSkillDatas[0];
    if (!list || list->empty()) {
        engine::Log::Error("open box: no star-1 skill to draw; card skipped");
        return false;
    }
    sd = (*list)[engine::Random::RangeExclusive(0, static_cast<int>(list->size()))];
    Add(SkillDataDic, sd->ID - 1, CardNum);
    return true;
}

// Settles a card in three steps: stars, then gun or skill, then the item itself. The result goes
// into GunDataDic or SkillDataDic at once, but reaches the save data only when waitToClose commits
// the round.
void UIOpenBoxPanel::CardOpen(int i, engine::GameObject* go) {
    SureChange(i);
    // The first card is the guaranteed one, with 1, 2 or 3 stars for level 1, level 2 and above.
    // The others get two stars with 15 percent at level 1 and 45 percent at level 2, and use
    // GetRandomValue from level 3 on.
    if (BoxLevel == 1)
        ranran = i == 0 ? 1 : (engine::Random::Value() < 0.15f ? 2 : 1);
    else if (BoxLevel == 2)
        ranran = i == 0 ? 2 : (engine::Random::Value() < 0.55f ? 1 : 2);
    else
        ranran = i == 0 ? 3 : GetRandomValue(3);
    const float kind = engine::Random::Value();
    // The roll stays below 2, so the first card always tries for a gun; each other card does so in
    // 60 percent of cases.
    bool gun = i == 0 ? kind < 2.f : kind < 0.6f;
    bool four = false;
    if (gun) {
        MediumManager* m = MediumManager::Instance();
        const size_t c3 = TotalgunDatas.size() > 2 ? TotalgunDatas[2].size() : 0;
        if (ranran == 3 && m->ComputeStar()) {
            const size_t c4 = m->Fourgun.size();
            const float r = engine::Random::Value();
            // Weights the two groups by size: with 6 three-star guns and 2 in Fourgun the limit is
            // 0.75, so a quarter of the rolls go to Fourgun. With Fourgun empty the limit is 1 and
            // the roll can't pass it, which keeps the draw below from an empty range.
            if (r > static_cast<float>(c3) / static_cast<float>(c3 + c4)) {
                gd = m->Fourgun[engine::Random::RangeExclusive(0, static_cast<int>(c4))];
                four = true;
            }
        }
        if (!four) {
            const auto* list =
                ranran <= static_cast<int>(TotalgunDatas.size()) ? &TotalgunDatas[ranran - 1] : nullptr;
            if (!list || list->empty()) {
                // Lowered along with the list, so the stars, sound and burst shown later fit the
                // gun really drawn.
                ranran = 1;
                list = TotalgunDatas.empty() ? nullptr : &TotalgunDatas[0];
            }
            // No owned gun to fall back on: a star-1 skill card instead.
            if (!list || list->empty())
                gun = false;
            else
                gd = (*list)[engine::Random::RangeExclusive(0, static_cast<int>(list->size()))];
        }
        if (gun) Add(GunDataDic, gd->ID - 1, CardNum);
    }
    if (!gun) {
        // Skills are always shown as level 1, whether rolled directly or taken for want of a gun.
        ranran = 1;
        if (!DrawSkill()) {
            // Hidden for the rest of the round; the flight in waitToClose passes over it.
            if (i < static_cast<int>(itemPoolList.size()) && itemPoolList[i])
                itemPoolList[i]->SetActive(false);
            return;
        }
    }
    // gd and sd are members that the next card overwrites, so the routine gets its own copies of
    // the pointers. Only the one matching the kind, 1 for a gun and 2 for a skill, belongs to this
    // card.
    StartRoutine(waitToChangeBg(go, gun ? 1 : 2, ranran, gd, sd, i, four));
}

engine::Routine UIOpenBoxPanel::waitToChangeBg(engine::Ref<engine::GameObject> card, int num, int level,
                                               std::shared_ptr<GunData> gddata,
                                               std::shared_ptr<SkillData> sddata, int whitch, bool four) {
    StartRoutine(WaitToSetParShake(level, num, card));
    Play(num == 2 || level == 1 ? DBMusic::OpenCard : level == 2 ? DBMusic::level2card : DBMusic::level3card);
    // The routine is handed the card's back, so the card itself is its parent.
    engine::GameObject* item = card ? card->GetTransform()->Parent()->GetGameObject() : nullptr;
    if (!item) co_return;
    const bool isGun = num == 1;
    if (engine::GameObject* show = Child(item, "Show")) show->SetActive(true);
    SetText(Child(item, "Show/Name"), isGun ? gddata->Name : sddata->Name);
    engine::GameObject* sprite = Child(item, "Show/Sprite");
    if (auto* img = sprite ? sprite->GetComponent<engine::Image>() : nullptr)
        img->SetSprite(isGun ? ResourceMananger::GetWeaponSprite(gddata->ID)
                             : ResourceMananger::GetSkillSprite(sddata->SkillType));
    SetText(Child(item, "Show/Num"), std::to_string(CardNum));
    if (engine::GameObject* pool = Child(item, "Show/StarPool")) {
        // Besides showing the stars, this state is what waitToClose later reads to tell a gun card
        // from a skill card.
        pool->SetActive(isGun);
        engine::Transform* t = pool->GetTransform();
        // Child 0 is left as it is and the rest follow the level: level 3 turns on children 1 and
        // 2. With four set, every further child is on.
        for (int k = 1; isGun && k < t->ChildCount(); ++k)
            t->GetChild(k)->GetGameObject()->SetActive(four || k < level);
    }
    createAfter(whitch);
    if (sprite) {
        // Guns and skills share this one image, so position and size are set on each turn, not
        // just once.
        sprite->GetTransform()->SetLocalPosition(isGun ? weaPos : skillPos);
        if (auto* rt = engine::RectTransform::Of(sprite)) rt->SetSizeDelta(isGun ? weaponScale : skillScale);
    }
    co_await engine::WaitRealtime(0.02);
}

engine::Routine UIOpenBoxPanel::WaitToSetParShake(int level, int num, engine::Ref<engine::GameObject> card) {
    co_await engine::WaitRealtime(0.06);
    // Skills burst green whatever their level; guns go by stars, blue for one, purple for two and
    // orange for three.
    engine::ParticleSystem* par = num == 2     ? GreenPar.Get()
                                  : level == 2 ? PurplePar.Get()
                                  : level == 3 ? OrangePar.Get()
                                               : BluePar.Get();
    if (!par || !card) co_return;
    engine::GameObject* burst =
        ObjectPool::Instance()->CreateObject(par->GetGameObject()->Name(), par->GetGameObject(), 2.f, true);
    if (!burst) co_return;
    burst->GetTransform()->SetParent(GetTransform(), false);
    // Placed after the parenting, which keeps local values and would otherwise shift the burst
    // away from the card.
    burst->GetTransform()->SetPosition(card->GetTransform()->Position());
    burst->SetActive(true);
    if (auto* p = burst->GetComponent<engine::ParticleSystem>()) p->Play();
}

// Each slot gets its own glow, cloned on first use as a child of the card and replayed in later
// rounds.
void UIOpenBoxPanel::createAfter(int i) {
    if (i < 0 || i >= kCards || i >= static_cast<int>(itemPoolList.size()) || !itemPoolList[i]) return;
    if (!afterParPool[i] && AfterOpenCardPar) {
        afterParPool[i] =
            engine::Templates::Clone(AfterOpenCardPar->GetGameObject(), itemPoolList[i]->GetTransform());
        // Behind the card: its back and face keep their places among the children.
        if (afterParPool[i]) afterParPool[i]->GetTransform()->SetAsFirstSibling();
    }
    if (!afterParPool[i]) return;
    afterParPool[i]->GetTransform()->SetLocalPosition(glm::vec3(0.f));
    PlayEffect(afterParPool[i]->GetComponent<engine::ParticleSystem>());
}

// Runs the pulse on the card named by needflash. The argument is the card the caller comes from:
// if card 0 has just turned and needflash is 1, card 0 is cleared and the pulse starts on 1.
void UIOpenBoxPanel::StartBladeFlash(int whitchNowBlade) {
    int k = whitchNowBlade;
    if (k != needflash) {
        StopBladeFlash(k);
        k = needflash;
    }
    // One pulse per screen: the chain running on another card ends here.
    doblade.Kill();
    if (pulsing_ >= 0 && pulsing_ != k && pulsing_ < static_cast<int>(bladeImage.size()) &&
        bladeImage[pulsing_])
        bladeImage[pulsing_]->SetColor(fade);
    pulsing_ = -1;
    if (k < 0 || k >= static_cast<int>(bladeImage.size()) || !bladeImage[k]) return;
    pulsing_ = k;
    engine::Ref<engine::Image> img = bladeImage[k];
    engine::Ref<UIOpenBoxPanel> self(this);
    // Fades in for 0.9 s and out for 0.9 s, then calls StartBladeFlash again, where a changed
    // needflash is picked up. Each half is stored in doblade, so one Kill stops the chain at
    // either point.
    doblade = engine::Tweens::Fade(img.Get(), 1.f, 0.9f)
                  .SetUnscaled()
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self, img, k] {
                      if (!self || !img) return;
                      self->doblade = engine::Tweens::Fade(img.Get(), 0.f, 0.9f)
                                          .SetUnscaled()
                                          .SetEase(engine::Ease::Linear)
                                          .OnComplete([self, k] {
                                              if (self) self->StartBladeFlash(k);
                                          });
                  });
}

// Clears both the named card and the one really pulsing, as the two can differ.
void UIOpenBoxPanel::StopBladeFlash(int i) {
    doblade.Kill();
    if (i >= 0 && i < static_cast<int>(bladeImage.size()) && bladeImage[i]) bladeImage[i]->SetColor(fade);
    if (pulsing_ >= 0 && pulsing_ < static_cast<int>(bladeImage.size()) && bladeImage[pulsing_])
        bladeImage[pulsing_]->SetColor(fade);
    pulsing_ = -1;
}

// Moves needflash to the first card not yet turned. waitToOpen has already marked card i, so with
// 0 and 1 open the search gives 2; when all are open needflash keeps its last value.
void UIOpenBoxPanel::SureChange(int i) {
    for (int j = 0; j < ItemNum && j < kCards; ++j)
        if (!ClickBool[j]) {
            needflash = j;
            StartBladeFlash(i);
            break;
        }
    StartBladeFlash(i);
}

void UIOpenBoxPanel::GetClick() {
    if (CanClose || !CanClick) return;
    CanClose = true;
    // The timer must not outlive the round, or it would set CanClose during the next one and end
    // that early.
    StopRoutine(clickTimer_);
}

// Goes on without the player after three seconds.
engine::Routine UIOpenBoxPanel::waitToGetClick() {
    co_await engine::WaitRealtime(3.0);
    CanClose = true;
}

// Sees a round through to its end: waits for the last card, commits, waits for a tap or the timer,
// sends the cards off, then starts the next box or closes.
engine::Routine UIOpenBoxPanel::waitToClose() {
    co_await engine::WaitUntil([this] { return openNum >= ItemNum; });
    SaveData& s = Save ? *Save : *SaveData::Instance();
    // Committed before the wait for a tap, so the counts don't depend on how the player leaves the
    // screen.
    Commit(GunDataDic, s.WeaponCardNumList, s.WeaponLevelList, s.NewNewWeapon);
    Commit(SkillDataDic, s.SkillCardNumList, s.SkillLevelList, s.NewNewSkill);
    // An active grid would go on setting the positions that the jump below animates.
    if (Content)
        if (auto* grid = Content->GetComponent<engine::GridLayoutGroup>()) grid->SetEnabled(false);
    co_await engine::WaitRealtime(1.0);
    clickTimer_ = StartRoutine(waitToGetClick());
    // Opened only once clickTimer_ is set, since GetClick stops that timer.
    CanClick = true;
    co_await engine::WaitUntil([this] { return CanClose; });
    CanClick = false;

    for (int i = 0; i < ItemNum && i < static_cast<int>(itemPoolList.size()); ++i) {
        engine::Ref<engine::GameObject> card = itemPoolList[i];
        if (card && card->ActiveSelf()) {  // a skipped card was hidden and stays put
            engine::GameObject* pool = Child(card.Get(), "Show/StarPool");
            const bool gun = pool && pool->ActiveSelf();
            engine::GameObject* pile = gun ? WeaponObjPos.Get() : SkillObjPos.Get();
            engine::Ref<engine::ParticleSystem> star = gun ? starPar2 : starPar1;
            if (pile)
                engine::Tweens::LocalJump(card->GetTransform(), pile->GetTransform()->LocalPosition(),
                                          gun ? -180.f : -10.f, 1, 0.46f)
                    .SetUnscaled()
                    .OnComplete([star] {
                        if (star) star->Play();
                        Play(DBMusic::GiftReiceve);
                    });
            if (afterParPool[i])
                if (auto* p = afterParPool[i]->GetComponent<engine::ParticleSystem>()) p->Stop();
            engine::Tweens::Scale(card->GetTransform(), 0.f, 0.46f)
                .SetUnscaled()
                .SetEase(engine::Ease::OutQuart);
        }
        co_await engine::WaitRealtime(0.06);
    }

    MediumManager* m = MediumManager::Instance();
    EventCenter::Broadcast(EventTypeEnum::HideOpenBox);
    // With 2 at the start the rounds leave 1, 0 and -1, so three boxes are opened and the third
    // closes the panel.
    --m->BuyManyBox;
    if (m->BuyManyBox < 0) {
        StopBladeFlash(needflash);
        if (bgImage)
            engine::Tweens::Fade(bgImage.Get(), 0.f, 0.2f).SetUnscaled().SetDelay(0.5f).OnComplete([] {
                EventCenter::Broadcast(EventTypeEnum::NewSkillRedPoint);
            });
    }
    // Outlasts both the last card's flight of 0.46 s and the background fade, which ends after 0.7
    // s.
    co_await engine::WaitRealtime(0.85);
    if (m->BuyManyBox < 0) {
        UIManager::Instance()->PopPanel(GetGameObject()->Name());
        m->isOpenBoxPanel = false;
    } else {
        Init();
    }
}
