/*
 * Runs one prize reveal from start to finish. OpenShowPanel picks the item, writes the amount into
 * the save and starts the grow and spin tweens, then hands the item to the waitToCloseShowPanel
 * coroutine, which sends it to its counter through FlyHome and takes the panel off the stack. The
 * save changes at the start of the reveal, while the counters and badges hear of it by event when
 * the fly tweens end. OnEnter has to run before the first reveal, because it fetches the save,
 * records the start places and fills the draw lists.
 */
#include "menu/rewards/UIGetPrizePanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "foundation/GunDataManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/rewards/DrawPools.h"
#include "menu/rewards/RewardTemplates.h"

namespace {

engine::Image* ImageOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Image>() : nullptr;
}

engine::GameObject* Child(engine::GameObject* go, const std::string& name) {
    if (!go) return nullptr;
    engine::Transform* t = go->GetTransform()->Find(name);
    return t ? t->GetGameObject() : nullptr;
}

void SetText(engine::GameObject* go, const std::string& text) {
    if (!go) return;
    if (auto* t = go->GetComponent<engine::Text>()) t->SetText(text);
}

// Grows the list with zeros until index i exists, so a save with a short list reads as owning
// nothing there: with 3 entries and i = 5 it becomes 6 long. i must be 0 or more. The reference is
// good only until the same list grows again, so callers use it at once.
int& Entry(std::vector<int>& list, int i) {
    if (static_cast<int>(list.size()) <= i) list.resize(i + 1, 0);
    return list[i];
}

}  // namespace

// Works in two halves: true collapses the item at once, false grows it to full size over half a
// second with a slight overshoot. Callers collapse first and grow after activating, so the item
// never flashes at full size.
void UIGetPrizePanel::SetItemScale(engine::Transform* t, bool isZero) {
    if (!t) return;
    if (isZero) {
        t->SetLocalScale(glm::vec3(0.f));
        return;
    }
    engine::Tweens::Scale(t, 1.f, 0.5f).SetEase(engine::Ease::OutBack);
}

void UIGetPrizePanel::OnEnter() {
    UIBase::OnEnter();
    EnterLook(0.f);
    // The save pointer doubles as the first-entry flag. Later entries skip the rest, so the draw
    // lists are filled once and the start places are not read again from an item that has already
    // flown to its counter.
    if (save) return;
    save = SaveData::Instance();
    // The panel may still be collapsed here, so the start places are put back locally (a world
    // placement through a zero scale has no answer).
    if (Card)
        CardInitPos = Card->GetTransform()->Position(), cardLocal_ = Card->GetTransform()->LocalPosition();
    if (Money)
        MoneyInitPos = Money->GetTransform()->Position(),
        moneyLocal_ = Money->GetTransform()->LocalPosition();
    if (Gold)
        GoldInitPos = Gold->GetTransform()->Position(), goldLocal_ = Gold->GetTransform()->LocalPosition();
    AppendDrawPools(TotalSkillDatas, TotalgunDatas);
}

// openwhitch is 0 for gold, 1 for money and 2 for a card; Skill, level and id matter to cards
// alone. Any other value credits nothing, yet the number still shows and the panel still closes on
// time.
void UIGetPrizePanel::OpenShowPanel(int openwhitch, int num, bool Skill, int level, int id) {
    if (!save) OnEnter();  // callers push first; a bare call still gets its lists
    if (ShowPanel) ShowPanel->SetActive(true);
    if (text_Num) {
        text_Num->SetText(std::to_string(num));
        text_Num->GetTransform()->SetLocalScale(glm::vec3(0.f));
    }
    if (Light) {
        engine::Transform* lt = Light->GetTransform();
        lt->SetLocalScale(glm::vec3(0.f));
        if (engine::Image* img = ImageOf(Light)) engine::Tweens::Fade(img, 1.f, 0.1f);
        engine::Tweens::Scale(lt, 1.f, 0.5f).SetEase(engine::Ease::OutQuart);
        lt->SetLocalEulerAngles(glm::vec3(0.f));
        // The spin loops without end, so the one from an earlier reveal is killed before a new one
        // starts; otherwise two tweens would turn the same light. Each one-second loop adds 20
        // degrees to the last: 20, 40, 60 and so on.
        rotateTween.Kill();
        rotateTween =
            engine::Tweens::LocalRotate(lt, {0.f, 0.f, 20.f}, 1.f, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
    }
    engine::Ref<engine::GameObject> flying;
    if (openwhitch == 2) {
        // Skill goes in by reference and may come back true, which later sends the card to the
        // skill tab instead of the gun tab. When no card can be given, flying stays null and the
        // routine just waits and closes.
        if (ShowCard(num, Skill, level, id)) flying = Card;
    } else if (openwhitch == 1 || openwhitch == 0) {
        engine::Ref<engine::GameObject> item = openwhitch == 1 ? Money : Gold;
        if (item) {
            // The last reveal left the item at its counter, so it is put back before it grows
            // again.
            item->GetTransform()->SetLocalPosition(openwhitch == 1 ? moneyLocal_ : goldLocal_);
            SetItemScale(item->GetTransform(), true);
            if (text_Num) text_Num->GetGameObject()->SetActive(true);
            item->SetActive(true);
            SetItemScale(item->GetTransform(), false);
        }
        // Straight into the save: no fight power, the counters hear of it when the fly ends.
        if (openwhitch == 1)
            save->PlayerMoney += num;
        else
            save->ReviveGoldCoins += num;
        flying = item;
    }
    if (text_Num && openwhitch != 2) {
        text_Num->GetGameObject()->SetActive(true);
        SetItemScale(text_Num->GetTransform(), false);
    }
    StartRoutine("waitToCloseShowPanel", waitToCloseShowPanel(flying, Skill));
}

// An id of 0 asks for a random draw: a skill from the star-1 list, or a gun of star `level` with
// star 1 as the fallback. Any other id is taken as given, and level then just picks a gun card's
// background.
bool UIGetPrizePanel::ShowCard(int num, bool& Skill, int level, int id) {
    if (!Card) return false;
    Card->GetTransform()->SetLocalPosition(cardLocal_);
    // With no owned gun of the star wanted nor of star 1, the card is a star-1 skill card.
    if (id == 0 && !Skill && (TotalgunDatas.empty() || TotalgunDatas[0].empty()) &&
        (level < 1 || level > static_cast<int>(TotalgunDatas.size()) || TotalgunDatas[level - 1].empty()))
        Skill = true;
    if (id == 0) {
        if (Skill) {
            // The conditional yields a copy of the list, and the const reference keeps that
            // temporary alive until the end of this block.
            const auto& list =
                TotalSkillDatas.empty() ? std::vector<std::shared_ptr<SkillData>>{} : TotalSkillDatas[0];
            if (list.empty()) {
                engine::Log::Error("prize: no star-1 skill to draw; card skipped");
                return false;
            }
            id = list[engine::Random::RangeExclusive(0, static_cast<int>(list.size()))]->ID;
        } else {
            // Falling back is sound because the test at the top has already turned the card into a
            // skill when star 1 is empty too. For level 3 with no star-3 gun but some of star 1,
            // level becomes 1, and the background follows it.
            if (level < 1 || level > static_cast<int>(TotalgunDatas.size()) ||
                TotalgunDatas[level - 1].empty())
                level = 1;
            const auto& list = TotalgunDatas[level - 1];
            id = list[engine::Random::RangeExclusive(0, static_cast<int>(list.size()))]->ID;
        }
    }
    std::shared_ptr<SkillData> skill;
    std::shared_ptr<GunData> gun;
    if (Skill)
        skill = SkillDataManager::GetSkillInfo(id);
    else
        gun = GunDataManager::GetGunInfo(id);
    // A failed lookup leaves here, before the card is shown or the save is touched.
    if (!skill && !gun) return false;

    engine::Transform* ct = Card->GetTransform();
    SetItemScale(ct, true);
    Card->SetActive(true);
    // Index 0 is the skill background and n the one for star n. An index outside the list leaves
    // the present background in place.
    const int bg = Skill ? 0 : level;
    if (engine::Image* img = ImageOf(Card); img && bg >= 0 && bg < static_cast<int>(BgSprites.size()))
        img->SetSprite(BgSprites[bg]);
    if (engine::GameObject* item = Child(Card.Get(), "Item"))
        if (auto* icon = item->GetComponent<engine::Image>()) {
            icon->SetSprite(Skill ? ResourceMananger::GetSkillSprite(skill->SkillType)
                                  : ResourceMananger::GetWeaponSprite(id));
            item->GetTransform()->SetLocalScale(glm::vec3(Skill ? 0.8f : 1.2f));
            // Native size comes before the division because it resets the size on each reveal. A
            // 300-wide icon with id 22 or more therefore ends at 200 every time instead of
            // shrinking further with each card. The id test applies to skills and guns alike.
            icon->SetNativeSize();
            if (id >= 22)
                if (auto* rt = engine::RectTransform::Of(item)) rt->SetSizeDelta(rt->SizeDelta() / 1.5f);
        }
    SetText(Child(Card.Get(), "Name"), Skill ? skill->Name : gun->Name);
    SetText(Child(Card.Get(), "Num"), std::to_string(num));
    SetItemScale(ct, false);

    // Credit comes after the last early return, so a false result means nothing was added.
    CreditCard(*save, Skill, id, num);
    return true;
}

void UIGetPrizePanel::CreditCard(SaveData& s, bool skill, int id, int num) {
    // Ids start at 1 and the save lists at 0, so id must be at least 1.
    const int i = id - 1;
    if (skill) {
        const bool quiet = id == 2 || id == 5 || id == 7 || id == 9;
        // The new mark is decided before the cards are added, while the count can still be zero.
        // With id 4, no cards, level 0 and num 3, NewNewSkill[3] becomes 1 and the count 3; the
        // next credit finds 3 cards and leaves the mark alone.
        if (!quiet && Entry(s.SkillCardNumList, i) == 0 && Entry(s.SkillLevelList, i) == 0 &&
            Entry(s.NewNewSkill, i) == 0)
            Entry(s.NewNewSkill, i) = 1;
        Entry(s.SkillCardNumList, i) += num;
    } else {
        if (Entry(s.WeaponCardNumList, i) == 0 && Entry(s.WeaponLevelList, i) == 0 &&
            Entry(s.NewNewWeapon, i) == 0)
            Entry(s.NewNewWeapon, i) = 1;
        Entry(s.WeaponCardNumList, i) += num;
    }
}

// For gold and money the event hangs on the shrink, so it is sent even without a target. For cards
// it hangs on the jump, so without a target no badge event goes out. The callbacks hold a Ref and
// test it, since the item may be destroyed before its tween ends.
void UIGetPrizePanel::FlyHome(engine::Ref<engine::GameObject> go, int kind, engine::GameObject* target) {
    if (!go) return;
    engine::Transform* t = go->GetTransform();
    if (kind != 2) {
        const bool gold = kind == 0;
        engine::Tweens::Scale(t, 0.f, 0.5f).OnComplete([go, gold] {
            if (go) go->SetActive(false);
            EventCenter::Broadcast(gold ? EventTypeEnum::ShowGold : EventTypeEnum::ShowMoney);
        });
        if (target) engine::Tweens::Jump(t, target->GetTransform()->Position(), -10.f, 1, 0.5f);
        return;
    }
    engine::Tweens::Scale(t, 0.f, 0.4f).SetEase(engine::Ease::Linear).OnComplete([go] {
        if (go) go->SetActive(false);
    });
    if (target)
        engine::Tweens::Jump(t, target->GetTransform()->Position(), 10.f, 1, 0.5f).OnComplete([] {
            EventCenter::Broadcast(EventTypeEnum::NewSkillRedPoint);
        });
}

// Timeline in seconds: sound at 0.1, fly at 0.5, close at 1.0.
engine::Routine UIGetPrizePanel::waitToCloseShowPanel(engine::Ref<engine::GameObject> go, bool isskill) {
    co_await engine::WaitSeconds(0.1);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::GetBox);
    co_await engine::WaitSeconds(0.4);
    // An endless loop does not finish by itself, so the spin is stopped by hand before the light
    // fades.
    rotateTween.Kill();
    if (engine::Image* img = ImageOf(Light)) engine::Tweens::Fade(img, 0.f, 0.1f);
    if (text_Num) text_Num->GetGameObject()->SetActive(false);
    if (go) {
        // The kind is read from which item was passed: whatever is neither Gold nor Money flies as
        // a card.
        const int kind = go == Gold ? 0 : go == Money ? 1 : 2;
        engine::Ref<engine::GameObject> target = kind == 0   ? GoldPos
                                                 : kind == 1 ? MoneyPos
                                                 : isskill   ? SkillPos
                                                             : WeaponPos;
        FlyHome(go, kind, target.Get());
    }
    // Matches the longest fly tween, 0.5 seconds, so the panel is not hidden while the item is
    // still in the air.
    co_await engine::WaitSeconds(0.5);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::GiftReiceve);
    if (ShowPanel) ShowPanel->SetActive(false);
    // Off the stack wherever it stands: a panel pushed over it meanwhile must not strand it.
    UIManager::Instance()->RemovePanel(this);
}

void UIGetPrizePanel::OnPause() { SetTouchable(false); }

void UIGetPrizePanel::OnResume() { SetTouchable(true); }

void UIGetPrizePanel::OnExit() {
    UIBase::OnExit();
    ExitLook(0.04f);
}

void UIGetPrizePanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UIGetPrizePanel", [] {
        engine::GameObject* root =
            engine::UIFactory::CreateRect("UIGetPrizePanel", nullptr, {1920.f, 1080.f});
        root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UIGetPrizePanel>();
        Img("Shade", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
        // Where prizes fly: the header's money and gold, the gun and skill tabs.
        p->MoneyPos = engine::UIFactory::CreateRect("MoneyPos", root, {10.f, 10.f}, {-200.f, 500.f});
        p->GoldPos = engine::UIFactory::CreateRect("GoldPos", root, {10.f, 10.f}, {150.f, 500.f});
        p->WeaponPos = engine::UIFactory::CreateRect("WeaponPos", root, {10.f, 10.f}, {-380.f, -480.f});
        p->SkillPos = engine::UIFactory::CreateRect("SkillPos", root, {10.f, 10.f}, {-190.f, -480.f});
        BuildPrizeReveal(p, root, "Prefabs/CardBack/Skill", "Prefabs/WeaponIcon/1");
        // The order is the index ShowCard uses: skill first, then stars 1 to 3.
        for (const char* bg : {"Prefabs/CardBack/Skill", "Prefabs/CardBack/Star1", "Prefabs/CardBack/Star2",
                               "Prefabs/CardBack/Star3"})
            p->BgSprites.push_back(engine::Resources::LoadSprite(bg));
        return root;
    });
}
