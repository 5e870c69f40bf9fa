// The stage tab's map: pages of seven (then nine) levels, each with its reward; claiming a passed
// level's reward, the gun granted on the first visit after its level, paging, and the short
// reward show that flies gold, money or a gun card to the header or the carousel.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/GunDataManager.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "foundation/ZombiesDataMananger.h"
#include "menu/lobby/UIMainContentPanel.h"
#include "menu/lobby/WeaponItem.h"

using engine::GameObject;
using engine::Transform;

namespace {
constexpr int kGunPages = 13;       // pages 0 to 12 hold seven levels and two guns each
constexpr int kLastGunLevel = 91;   // level 91 gives gun 27
// Both sets are built with this many items, the size of the larger page; FreshLevelItem hides the
// last two on gun pages.
constexpr int kSlots = 9;           // items per page set
constexpr float kSlideTime = 0.2f;  // a page sliding in or out
constexpr float kGunImgHeight = 60.f;
constexpr float kRewardSide = 50.f;
constexpr glm::vec2 kItemSize{58.f, 57.f};
constexpr glm::vec2 kGunItemSize{135.f, 65.f};

// Gives null for a null parent, a missing child or a child without an Image, and ShowPicture
// accepts that null.
engine::Image* ImageOf(Transform* t, const char* child) {
    Transform* c = t ? t->Find(child) : nullptr;
    return c ? c->GetGameObject()->GetComponent<engine::Image>() : nullptr;
}

// Native size, then a uniform scale: to `height` tall, or with its larger side `side` long.
void ShowPicture(engine::Image* img, std::shared_ptr<engine::Sprite> sprite, float height, float side) {
    if (!img) return;
    img->SetSprite(std::move(sprite));
    img->SetNativeSize();
    glm::vec2 size = img->Rect()->SizeDelta();
    // Passing 0 for both limits sets the scale back to 1, which clears the scale an earlier
    // picture left on the same image. A 240 by 120 sprite with height 60 gets 0.5; a 100 by 200
    // sprite with side 50 gets 0.25. If both are given, side wins.
    float k = 1.f;
    if (height > 0 && size.y > 0) k = height / size.y;
    if (side > 0 && std::max(size.x, size.y) > 0) k = side / std::max(size.x, size.y);
    img->GetTransform()->SetLocalScale({k, k, 1.f});
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Compares row pointers, not IDs, so the row must come from the same loaded table.
bool Has(const DataList<GunData>& list, const std::shared_ptr<GunData>& row) {
    return std::find(list.begin(), list.end(), row) != list.end();
}

// The gun of a gun slot (2 or 6) of page p.
int SlotGun(int page, int slot) { return slot == 2 ? 2 * page + 2 : 2 * page + 3; }
}  // namespace

// Levels count from 1. Level 7 is on page 0 and level 8 on page 1; level 91 closes page 12, levels
// 92 to 100 fill page 13, and 101 opens page 14.
int UIMainContentPanel::PageOf(int w) { return w <= kLastGunLevel ? (w - 1) / 7 : kGunPages + (w - 92) / 9; }

int UIMainContentPanel::SlotOf(int w) { return w <= kLastGunLevel ? (w - 1) % 7 : (w - 92) % 9; }

// The inverse of PageOf and SlotOf. The offset -25 joins the two ranges: page 12 slot 6 gives 84 +
// 1 + 6 = 91, and page 13 slot 0 gives 117 - 25 = 92. A change to the page sizes must be made in
// all three functions.
int UIMainContentPanel::LevelOf(int page, int slot) {
    return page < kGunPages ? 7 * page + 1 + slot : 9 * page - 25 + slot;
}

// Builds both level sets, since paging slides one out while the other comes in. Meant to run once:
// another call would clone further items and add a second click handler to those already there.
void UIMainContentPanel::AddLevelItem() {
    for (auto [parent, list] :
         {std::pair{LevelIconParent.Get(), &LevelList}, std::pair{LevelIconParent2.Get(), &LevelList2}}) {
        if (!parent) continue;
        // Cloning comes before the loop over the children, so the clones are listed and get their
        // own click handler as well.
        for (int k = 0; k < kSlots - 1 && LevelItem; ++k)
            engine::Templates::Clone(LevelItem.Get(), parent->GetTransform());
        list->clear();
        for (int i = 0; i < parent->GetTransform()->ChildCount(); ++i) {
            GameObject* item = parent->GetTransform()->GetChild(i)->GetGameObject();
            list->push_back(item);
            UIEventListener::GET(item)->OnClick +=
                UIEventListener::UIEventProxy([this](GameObject* go) { ItemClick(go); });
        }
    }
    FreshLevelItem();
}

// Repaints the set chosen by nownum for page NowWhitch. The object names carry state: each item is
// first named with its plain level number, and SetLevelRewardSprite then extends the name of a
// claimable one, which is what ItemClick and GetFirstSelectRewardImg look for.
void UIMainContentPanel::FreshLevelItem() {
    const int p = NowWhitch;
    auto& set = ShownSet();
    engine::Ref<engine::Text> title = nownum == 0 ? text_Stage1 : text_Stage2;
    engine::Ref<engine::Slider> bar = nownum == 0 ? LevelSlider1 : LevelSlider2;
    if (title) title->SetText("STAGE " + std::to_string(p + 1));
    // Stops the running fade before the lights are hidden below; GetFirstSelectRewardImg starts a
    // new one at the end.
    SelectFadeShake(nullptr, true);
    for (size_t i = 0; i < set.size(); ++i) {
        if (!set[i]) continue;
        Transform* t = set[i]->GetTransform();
        if (t->ChildCount() > 0) t->GetChild(0)->GetGameObject()->SetActive(false);
        // Drops any claim suffix left from the page this set showed before, and gives
        // SetLevelRewardSprite the level it parses.
        set[i]->SetName(std::to_string(LevelOf(p, static_cast<int>(i))));
    }
    // The newest page shows partial progress, for instance NowIndex 3 of 7 fills the bar to about
    // 0.43, and selects the current wave. Earlier pages are full.
    if (p == RealWhitch) {
        if (bar) bar->SetValue(static_cast<float>(NowIndex) / (p < kGunPages ? 7.f : 9.f));
        selectWave = Save->wave;
    } else {
        if (bar) bar->SetValue(1.f);
        // The last level of the page: page 12 gives 84 + 7 = 91, page 13 gives 117 - 17 = 100.
        selectWave = p < kGunPages ? 7 * p + 7 : 9 * p - 17;
    }
    // Reads selectWave, so it has to follow the branch above.
    ChangeBgImage();
    for (size_t i = 0; i < set.size(); ++i) {
        if (!set[i]) continue;
        GameObject* item = set[i].Get();
        Transform* t = item->GetTransform();
        Transform* gunImg = t->Find("GunImg");
        // From page 13 on there are no gun slots. The size and the gun picture are reset because
        // this same set may have shown a gun page before.
        if (p >= kGunPages) {
            item->SetActive(true);
            if (gunImg) gunImg->GetGameObject()->SetActive(false);
            engine::RectTransform::Of(item)->SetSizeDelta(kItemSize);
            continue;
        }
        if (i >= 7) {
            item->SetActive(false);
            continue;
        }
        item->SetActive(true);
        if (i == 2 || i == 6) {
            int gun = SlotGun(p, static_cast<int>(i));
            engine::RectTransform::Of(item)->SetSizeDelta(kGunItemSize);
            if (gunImg) {
                gunImg->GetGameObject()->SetActive(true);
                ShowPicture(gunImg->GetGameObject()->GetComponent<engine::Image>(),
                            ResourceMananger::GetWeaponSprite(gun), kGunImgHeight, 0);
            }
            if (checkLevelWeaponRewardIsHaven(gun)) ShowPicture(ImageOf(t, "Image"), sprite_Recieved, 0, 0);
        }
    }
    for (size_t i = 0; i < set.size(); ++i) {
        if (!set[i] || (p < kGunPages && i >= 7)) continue;
        Transform* t = set[i]->GetTransform();
        // On the newest page the slots from NowIndex on are locked: with NowIndex 3, slots 0 to 2
        // show their reward and the rest a lock. Locked items keep the plain name, so a tap on
        // them does nothing.
        if (p == RealWhitch && static_cast<int>(i) >= NowIndex)
            ShowPicture(ImageOf(t, "Image"), sprite_Lock, 0, 0);
        else
            SetLevelRewardSprite(t, static_cast<int>(i));
    }
    MediumManager::Instance()->NowStage = p + 1;
    // Comes last because it searches for the claim names written by the loop above.
    GetFirstSelectRewardImg();
}

// Paints one unlocked level and, if its reward is still open, renames the item to
// "level-kind-amount". Claimed levels return before the rename and so stay inert to taps.
void UIMainContentPanel::SetLevelRewardSprite(Transform* rewardItem, int i) {
    const int p = NowWhitch;
    // atoi stops at the first non-digit, so the level is read correctly even if the name already
    // has a claim suffix.
    const int L = std::atoi(rewardItem->GetGameObject()->Name().c_str());
    engine::Image* image = ImageOf(rewardItem, "Image");
    auto claimName = [&](int kind, int amount) {
        rewardItem->GetGameObject()->SetName(std::to_string(L) + "-" + std::to_string(kind) + "-" +
                                             std::to_string(amount));
    };
    if (Contains(Save->AlreadyRecieved, L)) {
        ShowPicture(image, sprite_Recieved, 0, 0);
        return;
    }
    if (L <= kLastGunLevel && (i == 2 || i == 6)) {
        int gun = SlotGun(p, i);
        // Owning the gun is enough to count as received, even when the level itself is not in
        // AlreadyRecieved.
        if (checkLevelWeaponRewardIsHaven(gun)) {
            ShowPicture(image, sprite_Recieved, 0, 0);
            return;
        }
        ShowPicture(image, ResourceMananger::GetWeaponSprite(gun), kGunImgHeight, 0);
        // For kind 6 the last number is a gun ID, not an amount.
        claimName(6, gun);
        return;
    }
    const auto& rows = MyGame::Instance()->m_levelRewardDatas;
    // The reward row is picked by slot, not by level, so the pages share the same rows. Just gold
    // and money grow with the page.
    if (i < 0 || i >= static_cast<int>(rows.size())) {
        engine::Log::Error("LevelRewardData: no row at position " + std::to_string(i));
        return;
    }
    const LevelRewardData& row = *rows[i];
    // The kind written into the name is the type GetReward expects, and for boxes it differs from
    // the box number: kind 3 opens box 2, kind 4 box 3 and kind 5 box 1. Keep both switches in
    // step.
    switch (row.RewardType) {
        case RewardType::Gold:
            ShowPicture(image, ResourceMananger::GetMoneySprite("金条"), 0, kRewardSide);
            // A row with Num 50 in slot 1 of page 2 pays 50 * 3 = 150, and its item is named
            // "16-1-150".
            claimName(1, row.Num * (p + 1));
            break;
        case RewardType::Money:
            ShowPicture(image, ResourceMananger::GetMoneySprite("Icon_Money1"), 0, kRewardSide);
            claimName(2, row.Num * (p + 1));
            break;
        case RewardType::Box2:
            ShowPicture(image, ResourceMananger::GetBoxSprite(1), 0, kRewardSide);
            claimName(3, row.Num);
            break;
        case RewardType::Box3:  // drawn and granted as the level-3 box it names
            ShowPicture(image, ResourceMananger::GetBoxSprite(2), 0, kRewardSide);
            claimName(4, row.Num);
            break;
        case RewardType::Box1:
            ShowPicture(image, ResourceMananger::GetBoxSprite(0), 0, kRewardSide);
            claimName(5, row.Num);
            break;
        // Other types get no claim name, so the level cannot be tapped.
        default:
            break;
    }
}

// Works from the item's name alone, as left by the last repaint. A plain level number means there
// is nothing to claim.
void UIMainContentPanel::ItemClick(GameObject* item) {
    if (!item) return;
    const std::string name = item->Name();
    if (name.find('-') == std::string::npos) return;
    int L = 0, k = 0, n = 0;
    if (std::sscanf(name.c_str(), "%d-%d-%d", &L, &k, &n) != 3) return;
    // Stops a second payout if the level was recorded after the name was written.
    if (Contains(Save->AlreadyRecieved, L)) return;
    // A box counts as claimed only once its opening screen is up; until then the level stays.
    if (k >= 3 && k <= 5) {
        GetReward(k, n);
        UIManager* ui = UIManager::Instance();
        UIBase* opened = ui->GetUI(UIPanelType::UIOpenBoxPanel);
        // Leaves the name and the save untouched, so the same box can be tapped again.
        if (!opened || ui->GetTopObj() != opened) return;
    }
    Save->AlreadyRecieved.push_back(L);
    Transform* t = item->GetTransform();
    if (t->ChildCount() > 0) t->GetChild(0)->GetGameObject()->SetActive(false);
    ShowPicture(ImageOf(t, "Image"), sprite_Recieved, 0, 0);
    // Must be renamed before GetFirstSelectRewardImg runs, or the highlight would land on this
    // item again.
    item->SetName(std::to_string(L));
    // Gold, money and guns are paid after the level is recorded; boxes were already handled above.
    if (k < 3 || k > 5) GetReward(k, n);
    GetFirstSelectRewardImg();
}

// For types 1 and 2 num is an amount and for type 6 a gun ID. The box types ignore it and pass the
// box number through OpenWhitchBox, which is set before the panel is pushed.
void UIMainContentPanel::GetReward(int type, int num) {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::GetBox);
    MediumManager* m = MediumManager::Instance();
    switch (type) {
        case 1:
            OpenShowPanel(0, num);
            break;
        case 2:
            OpenShowPanel(1, num);
            break;
        case 3:
            m->OpenWhitchBox = 2;
            UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
            break;
        case 4:
            m->OpenWhitchBox = 3;
            UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
            break;
        case 5:
            m->OpenWhitchBox = 1;
            UIManager::Instance()->PushPanel(UIPanelType::UIOpenBoxPanel);
            break;
        case 6:
            OpenShowPanel(2, num);
            break;
        default:
            break;
    }
}

// Highlights the first claimable item of the shown set. Child 0 of an item is its light, and the
// search ends at the first match even if that item has no children.
void UIMainContentPanel::GetFirstSelectRewardImg() {
    SelectFadeShake(nullptr, true);
    for (const auto& item : ShownSet()) {
        if (!item || item->Name().find('-') == std::string::npos) continue;
        Transform* t = item->GetTransform();
        if (t->ChildCount() == 0) return;
        Transform* light = t->GetChild(0);
        light->GetGameObject()->SetActive(true);
        // A fade that was stopped midway leaves the light partly transparent, so it is made opaque
        // again before the next one starts.
        if (auto* img = light->GetGameObject()->GetComponent<engine::Image>()) img->SetColor(glm::vec4(1.f));
        SelectFadeShake(light, false);
        return;
    }
}

// SelectDoScale holds a single tween. Starting does not stop the previous one, so callers stop
// first; otherwise the old endless fade would lose its handle.
void UIMainContentPanel::SelectFadeShake(Transform* canRewardImg, bool Stop) {
    if (Stop) {
        SelectDoScale.Kill();
        return;
    }
    auto* img = canRewardImg ? canRewardImg->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    if (!img) return;
    // Runs between full and 0.2 alpha, one second each way, until killed.
    SelectDoScale = engine::Tweens::Fade(img, 0.2f, 1.f)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Yoyo);
}

// Sets both backgrounds and both mission texts, so the outgoing and incoming pages match during a
// slide.
void UIMainContentPanel::ChangeBgImage() {
    auto sprite = ResourceMananger::GetBgSprite(ZombiesDataMananger::GetWaveTYpe(selectWave));
    for (const auto& img : {LevelImage1, LevelImage2})
        if (img && img->GetSprite() != sprite) img->SetSprite(sprite);
    for (const auto& text : {text_Mission1, text_Mission2})
        if (text) text->SetText("Mission " + std::to_string(selectWave));
}

bool UIMainContentPanel::checkLevelWeaponRewardIsHaven(int id) const {
    for (const auto& row : MyGame::Instance()->hasGunData)
        if (row->ID == id) return true;
    return false;
}

// The level just passed is wave - 1. Guns come from the third and seventh level of each gun page:
// wave 4 gives level 3, position 1 and gun 2; wave 8 gives level 7, position 2 and gun 3. Other
// levels, and those above 91, return without a grant.
void UIMainContentPanel::CheckIsCouldGetNewWeapon() {
    const int a = Save->wave - 1;
    if (Save->wave < 3 || Contains(Save->AlreadyRecieved, a) || a > kLastGunLevel) return;
    int position;
    if (a % 7 == 3)
        position = 1 + 2 * (a / 7);
    else if (a % 7 == 0)
        position = 2 + 2 * (a / 7 - 1);
    else
        return;
    MyGame* game = MyGame::Instance();
    if (position >= static_cast<int>(game->m_gunData.size())) {
        engine::Log::Error("GunData: no row at position " + std::to_string(position));
        return;
    }
    if (!Has(game->hasGunData, game->m_gunData[position]))
        game->hasGunData.push_back(game->m_gunData[position]);
    // Recording the level is what keeps the next visit from granting the gun again.
    Save->AlreadyRecieved.push_back(a);
    // Holds back the carousel rebuild in FreshGun while this is set.
    _isGetNewWeapon = true;
    // Table positions count from 0 and gun IDs from 1.
    GetReward(6, position + 1);
    // Runs after hasGunData and AlreadyRecieved have changed, so the gun's slot is drawn as
    // received.
    FreshLevelItem();
}

// ---- Reward show ----

void UIMainContentPanel::SetItemScale(Transform* transform, bool isZero) {
    if (!transform) return;
    if (isZero) {
        transform->SetLocalScale(glm::vec3(0.f));
        return;
    }
    // Grows from whatever scale the transform has, so callers set it to zero first; otherwise
    // there is nothing to see. OutBack overshoots slightly before it settles at 1.
    engine::Tweens::Scale(transform, 1.f, 0.5f).SetEase(engine::Ease::OutBack);
}

// Shows a reward and also books it in the save: openwhitch 0 adds num gold, 1 adds num money, and
// 2 adds one card of gun num. Without ShowPanel, Light or text_Num it returns before either
// happens.
void UIMainContentPanel::OpenShowPanel(int openwhitch, int num) {
    if (!ShowPanel || !Light || !text_Num) return;
    ShowPanel->SetActive(true);
    text_Num->SetText(std::to_string(num));
    text_Num->GetTransform()->SetLocalScale(glm::vec3(0.f));
    Transform* light = Light->GetTransform();
    light->SetLocalScale(glm::vec3(0.f));
    // waitToCloseShowPanel fades the light to 0, so each show has to fade it in again.
    if (auto* img = Light->GetComponent<engine::Image>()) engine::Tweens::Fade(img, 1.f, 0.1f);
    engine::Tweens::Scale(light, 1.f, 0.5f).SetEase(engine::Ease::OutQuart);
    light->SetLocalEulerAngles(glm::vec3(0.f));
    // Turns 20 degrees further each second without end; waitToCloseShowPanel kills it through
    // rotateTween.
    rotateTween = engine::Tweens::LocalRotate(light, {0.f, 0.f, 20.f}, 1.f, engine::RotateMode::FastBeyond360)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Incremental);
    SaveData* s = SaveData::Instance();
    GameObject* shown = nullptr;
    if (openwhitch == 2 && Card) {
        shown = Card.Get();
        text_Num->SetText("1");
        // The last show left the card at its flight target, so it is put back at its start. Money
        // and gold do the same below.
        Card->GetTransform()->SetPosition(CardInitPos);
        int q = GetGunDataIndexByID(num);
        // Cleared first so that the end of the flight cannot unlock a row remembered from an
        // earlier show.
        unLockLoopListItem = nullptr;
        if (mLoopListView) {
            mLoopListView->JumpTo(q - 1);
            mLoopListView->SnapTo(q + 1);
            unLockLoopListItem = mLoopListView->ShownRowOf(q + 1);
        }
        Card->GetTransform()->SetLocalScale(glm::vec3(0.f));
        Card->SetActive(true);
        Transform* c = Card->GetTransform();
        if (Transform* item = c->Find("Item"))
            if (auto* img = item->GetGameObject()->GetComponent<engine::Image>()) {
                item->SetLocalScale(glm::vec3(1.2f));
                img->SetSprite(ResourceMananger::GetWeaponSprite(num));
                img->SetNativeSize();
            }
        auto gun = GunDataManager::GetGunInfo(num);
        if (Transform* name = c->Find("Name"))
            if (auto* t = name->GetGameObject()->GetComponent<engine::Text>())
                t->SetText(gun ? gun->Name : "");
        if (Transform* n = c->Find("Num"))
            if (auto* t = n->GetGameObject()->GetComponent<engine::Text>()) t->SetText("1");
        SetItemScale(c, false);
        const int i = num - 1;
        if (i >= 0 && i < static_cast<int>(s->WeaponCardNumList.size())) {
            // The new mark is set for a gun with no cards and no level, so this test must come
            // before the card is added below.
            if (s->WeaponCardNumList[i] == 0 && s->WeaponLevelList[i] == 0 && s->NewNewWeapon[i] == 0)
                s->NewNewWeapon[i] = 1;
            // A non-zero card count also makes the gun owned for InitGundatas and FreshGunIndex.
            s->WeaponCardNumList[i] += 1;
        }
    } else if (openwhitch == 1 && Money) {
        shown = Money.Get();
        Money->GetTransform()->SetPosition(MoneyInitPos);
        Money->GetTransform()->SetLocalScale(glm::vec3(0.f));
        text_Num->GetGameObject()->SetActive(true);
        Money->SetActive(true);
        SetItemScale(Money->GetTransform(), false);
        s->PlayerMoney += num;
    } else if (openwhitch == 0 && Gold) {
        shown = Gold.Get();
        Gold->GetTransform()->SetPosition(GoldInitPos);
        Gold->GetTransform()->SetLocalScale(glm::vec3(0.f));
        text_Num->GetGameObject()->SetActive(true);
        Gold->SetActive(true);
        SetItemScale(Gold->GetTransform(), false);
        s->ReviveGoldCoins += num;
    }
    text_Num->GetGameObject()->SetActive(openwhitch != 2);
    SetItemScale(text_Num->GetTransform(), false);
    // If no matching object was set up, shown is null; the routine then skips the flight but still
    // closes the panel.
    StartRoutine(waitToCloseShowPanel(shown));
}

engine::Routine UIMainContentPanel::waitToCloseShowPanel(engine::Ref<GameObject> go) {
    // Matches the half second that SetItemScale takes to grow the reward.
    co_await engine::WaitSeconds(0.5f);
    rotateTween.Kill();
    if (Light)
        if (auto* img = Light->GetComponent<engine::Image>()) engine::Tweens::Fade(img, 0.f, 0.1f);
    if (text_Num) text_Num->GetGameObject()->SetActive(false);
    if (go) {
        Transform* t = go->GetTransform();
        // The callbacks may fire after the panel is gone, so they hold checked references instead
        // of this.
        engine::Ref<UIMainContentPanel> self(this);
        if (go == Card) {
            // The card shrinks in 0.4 seconds and the jump takes 0.5, so it is already hidden when
            // the landing callback unlocks the carousel row.
            engine::Tweens::Scale(t, 0.f, 0.4f).SetEase(engine::Ease::Linear).OnComplete([go] {
                if (go) go->SetActive(false);
            });
            glm::vec3 to = WeaponPos ? WeaponPos->GetTransform()->Position() : t->Position();
            engine::Tweens::Jump(t, to, 10.f, 1, 0.5f).OnComplete([self] {
                EventCenter::Broadcast(EventTypeEnum::NewSkillRedPoint);
                if (self && self->unLockLoopListItem)
                    if (auto* row = self->unLockLoopListItem->GetComponent<WeaponItem>()) row->UnlockWeapon();
            });
        } else {
            const bool gold = go == Gold;
            engine::Tweens::Scale(t, 0.f, 0.5f).OnComplete([go, gold] {
                if (go) go->SetActive(false);
                // Sent when the flight ends, although the save was credited when the show opened.
                EventCenter::Broadcast(gold ? EventTypeEnum::ShowGold : EventTypeEnum::ShowMoney);
            });
            engine::Ref<GameObject> target = gold ? GoldPos : MoneyPos;
            engine::Tweens::Jump(t, target ? target->GetTransform()->Position() : t->Position(), -10.f, 1,
                                 0.5f);
        }
    }
    // Waits out the 0.5 second flight, since closing the panel earlier would cut it off.
    co_await engine::WaitSeconds(0.5f);
    if (ShowPanel) ShowPanel->SetActive(false);
}

// ---- Paging ----

void UIMainContentPanel::LeftAndRight(bool Left) {
    // Taps during a slide are dropped. MoveChild clears canMove and sets it again when the slide
    // ends.
    if (!canMove) return;
    if (Left) {
        if (NowWhitch > 0) {
            --NowWhitch;
            // The two sets take turns. The flip comes before FreshLevelItem so that the hidden set
            // is filled with the new page, and MoveChild then slides that set in.
            nownum = 1 - nownum;
            FreshLevelItem();
            MoveChild(true);
        }
        FreshLeftRightBtn();
        return;
    }
    // RealWhitch is the newest page that can be opened, so paging right ends there.
    if (NowWhitch == RealWhitch) return;
    ++NowWhitch;
    nownum = 1 - nownum;
    FreshLevelItem();
    MoveChild(false);
    FreshLeftRightBtn();
}

void UIMainContentPanel::MoveChild(bool leftRight) {
    GameObject* in = nownum == 1 ? Level2.Get() : Level1.Get();
    GameObject* out = nownum == 1 ? Level1.Get() : Level2.Get();
    // With a page object missing there is no slide, and canMove stays true so paging still works.
    if (!in || !out) return;
    canMove = false;
    // Going back, the new page enters from -LeaveX and the old one leaves towards +LeaveX; going
    // forward, the signs swap.
    const float side = leftRight ? -LeaveX : LeaveX;
    in->GetTransform()->SetLocalPosition({side, Level2LocalPosY, 0.f});
    engine::Tweens::LocalMoveX(out->GetTransform(), -side, kSlideTime);
    engine::Ref<UIMainContentPanel> self(this);
    engine::Ref<GameObject> outRef(out);
    engine::Tweens::LocalMoveX(in->GetTransform(), 0.f, kSlideTime).OnComplete([self, outRef] {
        if (!self) return;
        // Parks the old page at +LeaveX whichever way it left.
        if (outRef) outRef->GetTransform()->SetLocalPosition({self->LeaveX, self->Level2LocalPosY, 0.f});
        self->canMove = true;
    });
}

void UIMainContentPanel::FreshLeftRightBtn() {
    auto show = [](const engine::Ref<GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    show(leftOn, NowWhitch != 0);
    show(leftOff, NowWhitch == 0);
    show(rightOn, NowWhitch != RealWhitch);
    show(rightOff, NowWhitch == RealWhitch);
}
