/*
 * Runs the skill pick at the start of a battle. Start collects the owned skills, FreshSkill draws
 * up to three into ranIndex, and Init shows one per row. A press goes to SetSkill, which writes
 * one entry of SkillPool and moves whitchOne on, while the WaitToClosePanel routine watches
 * whitchOne until PicksNeeded is met and then calls Close. The video reward fills SkillPool
 * directly and raises whitchOne, so the same routine still does the closing. Skills are zero-based
 * indexes inside the panel but ids, one higher, in SkillPool and in SkillDataManager lookups.
 */
#include "battle/flow/UISelectPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "foundation/UIEventListener.h"
#include "foundation/UIManager.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;

namespace {
// Caps both the clones made in Start and the draw in FreshSkill. The row offsets in Start are
// centred for three, so another count needs a new formula there.
constexpr int kRows = 3;
constexpr float kPop = 0.04f;
constexpr float kCloseDelay = 0.04f;
constexpr int kGetAllSkillsAd = 17;
constexpr float kRowStep = 460.f;
constexpr const char* kItem = "Prefabs/Battle/SelectSkillItem";

// Gives null for a null row as well as for a missing part, so callers test the result and skip
// what the row lacks.
GameObject* Child(GameObject* row, const char* name) {
    engine::Transform* t = row ? row->GetTransform()->Find(name) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}
engine::Text* ChildText(GameObject* row, const char* name) {
    GameObject* go = Child(row, name);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}
// Works byte by byte. The lambda takes unsigned char because toupper is undefined for the negative
// values a plain char can hold in non-ASCII text.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
}  // namespace

// Row 0 is the select button's text, 1 the title and 2 the word before a pick's number. They
// follow table order, so reordering the "Select" entries swaps the texts.
std::string UISelectPanel::SelectText(int row) const {
    if (row < 0 || row >= static_cast<int>(languageDatas.size())) return "";
    return MediumManager::Instance()->NeedShowString(*languageDatas[row]);
}

// A skill without a "Skill" row shows its record's name.
std::string UISelectPanel::SkillName(const std::string& english) const {
    for (const auto& row : languageDatas2)
        if (row->English == english) return MediumManager::Instance()->NeedShowString(*row);
    return english;
}

void UISelectPanel::Start() {
    Save = SaveData::Instance();
    languageDatas.clear();
    languageDatas2.clear();
    for (const auto& row : MyGame::Instance()->m_languageDatas) {
        if (row->Panel == "Select") languageDatas.push_back(row);
        if (row->Panel == "Skill") languageDatas2.push_back(row);
    }
    if (text_Title) text_Title->SetText(SelectText(1));
    ItemPoolList.clear();
    if (Item && Content)
        for (int i = 0; i < kRows; ++i) {
            GameObject* row = engine::Templates::Clone(Item.Get(), Content->GetTransform());
            // Centres the three rows on Content: x is -460, 0 and 460. The cards are 420 wide,
            // which leaves gaps of 40.
            row->GetTransform()->SetLocalPosition({kRowStep * static_cast<float>(i - 1), 0.f, 0.f});
            ItemPoolList.emplace_back(row);
        }
    NowHaveSkill.clear();
    const int skills = static_cast<int>(Save->SkillLevelList.size());
    for (int i = 0; i < skills; ++i)
        if (Save->SkillLevelList[i] > 0) NowHaveSkill.push_back(i);
    // Adds skills owned only as cards. The level test keeps out those the first loop took, so no
    // index appears twice. Levels {1, 0, 2} with cards {3, 4, 0, 5} give {0, 2, 1, 3}; index 3 has
    // no level entry and counts as unlevelled.
    for (int i = 0; i < static_cast<int>(Save->SkillCardNumList.size()); ++i)
        if (Save->SkillCardNumList[i] > 0 && (i >= skills || Save->SkillLevelList[i] <= 0))
            NowHaveSkill.push_back(i);
    // The draw has to come before Init, which reads ranIndex to fill the rows.
    FreshSkill();
    Init();
    if (btn_ChangeSKills)
        UIEventListener::GET(btn_ChangeSKills.Get())->OnClick +=
            UIEventListener::UIEventProxy([this](GameObject*) { ChangeSkills(); });
    EventCenter::AddListener(EventTypeEnum::ShowADToGetAllSkills, this, &UISelectPanel::SetAllSkillsCallBack);
    // Tells OnDestroy that there is a listener to remove; it stays false if Start never ran.
    listening_ = true;
    // Nothing to pick: the battle goes on at once.
    if (ranIndex.empty()) {
        // Returning here also skips the routine, so the tutorial flag is left as it was.
        Close();
        return;
    }
    StartRoutine("WaitToClosePanel", WaitToClosePanel());
}

void UISelectPanel::OnDestroy() {
    // The listener was registered with this panel's pointer, so it must not outlive the panel.
    if (listening_)
        EventCenter::RemoveListener(EventTypeEnum::ShowADToGetAllSkills, this,
                                    &UISelectPanel::SetAllSkillsCallBack);
}

// Draws without repeats from a copy, leaving NowHaveSkill whole. Rows of the previous draw and
// skills already picked are taken out first, so a second call offers other skills, or fewer rows
// once these run out.
void UISelectPanel::FreshSkill() {
    CopySkillList = NowHaveSkill;
    auto drop = [this](const std::vector<int>& gone) {
        for (int s : gone) std::erase(CopySkillList, s);
    };
    // Must precede the clear below, which empties the list of skills to exclude.
    drop(ranIndex);
    ranIndex.clear();
    drop(HaveSelectSkill);
    // Fewer owned skills than rows: as many rows as skills.
    for (int k = 0; k < kRows && !CopySkillList.empty(); ++k) {
        const int at = engine::Random::RangeExclusive(0, static_cast<int>(CopySkillList.size()));
        ranIndex.push_back(CopySkillList[at]);
        // Removing the drawn entry is what prevents repeats: drawing position 1 of {0, 2, 1, 3}
        // takes skill 2 and leaves {0, 1, 3} for the next row.
        CopySkillList.erase(CopySkillList.begin() + at);
    }
}

void UISelectPanel::Init() {
    for (int i = 0; i < static_cast<int>(ItemPoolList.size()); ++i) {
        GameObject* row = ItemPoolList[i].Get();
        if (!row) continue;
        const bool drawn = i < static_cast<int>(ranIndex.size());
        // The lookup goes by id, hence the + 1. A row beyond the draw, or a skill without a
        // record, gets null and stays visible as an empty card with its parts hidden.
        auto skill = drawn ? SkillDataManager::GetSkillInfo(ranIndex[i] + 1) : nullptr;
        for (const char* part : {"Name", "Level", "Image", "SelectButton"})
            if (GameObject* go = Child(row, part)) go->SetActive(skill != nullptr);
        if (GameObject* mark = Child(row, "Select")) mark->SetActive(false);
        if (GameObject* now = Child(row, "NowSkill")) now->SetActive(false);
        row->SetActive(true);
        if (!skill) continue;
        if (engine::Text* t = ChildText(row, "Name")) t->SetText(SkillName(skill->Name));
        // A card-only skill can lie past the end of the level list; it then shows level 0.
        const int level = ranIndex[i] < static_cast<int>(Save->SkillLevelList.size())
                              ? Save->SkillLevelList[ranIndex[i]]
                              : 0;
        if (engine::Text* t = ChildText(row, "Level")) t->SetText("LV." + std::to_string(level));
        if (GameObject* go = Child(row, "Image"))
            if (auto* image = go->GetComponent<engine::Image>())
                image->SetSprite(ResourceMananger::GetSkillSprite(skill->SkillType));
        if (GameObject* button = Child(row, "SelectButton")) {
            if (engine::Text* t = ChildText(button, "Text")) t->SetText(SelectText(0));
            UIEventListener* l = UIEventListener::GET(button);
            // Clears the earlier handlers before adding one, so that calling Init again does not
            // make a single press count as two picks.
            l->DesOnClickEvent();
            l->OnClick += UIEventListener::UIEventProxy([this](GameObject* pressed) { SetSkill(pressed); });
        }
        // The row's name carries its skill index to SetSkill, which parses it with std::stoi, so
        // it has to remain a plain number.
        row->SetName(std::to_string(ranIndex[i]));
    }
}

// With a SkillPool of four entries, two slots are open, or three when HaveBuySkill3 is set. Three
// drawn rows then need two or three picks, while a single drawn row needs one. The lower bound of
// 0 covers a pool smaller than the number held back.
int UISelectPanel::PicksNeeded() const {
    const int pool = static_cast<int>(Save->SkillPool.size());
    const int slots = std::max(0, pool - (Save->HaveBuySkill3 ? 1 : 2));
    return std::min(slots, static_cast<int>(ranIndex.size()));
}

void UISelectPanel::SetSkill(GameObject* button) {
    // The count test also ignores presses that arrive during the short delay between the last pick
    // and Close.
    if (closed_ || !button || whitchOne >= PicksNeeded()) return;
    GameObject* row = button->GetTransform()->Parent()->GetGameObject();
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Select);
    const int position = row->GetTransform()->GetSiblingIndex() - 1;  // the template is the first child
    const int skillIndex = std::stoi(row->Name());
    if (GameObject* now = Child(row, "NowSkill")) {
        now->SetActive(true);
        if (auto* t = now->GetComponent<engine::Text>())
            t->SetText(Upper(SelectText(2)) + " " + std::to_string(whitchOne + 1));
    }
    if (GameObject* mark = Child(row, "Select")) mark->SetActive(true);
    // Hiding the button stops the same row from being picked for a second slot.
    button->SetActive(false);
    if (whitchOne < static_cast<int>(Save->SkillPool.size())) Save->SkillPool[whitchOne] = skillIndex + 1;
    // Sent after the slot is written and before whitchOne moves on, so listeners receive the
    // number of the slot just filled and can already read its skill.
    EventCenter::Broadcast(EventTypeEnum::SetFightSkill, whitchOne);
    ++whitchOne;
    HaveSelectSkillItem.push_back(position);
    HaveSelectSkill.push_back(skillIndex);
}

engine::Routine UISelectPanel::WaitToClosePanel() {
    // The condition is met either by enough SetSkill calls or by SetAllSkillsCallBack raising
    // whitchOne.
    co_await engine::WaitUntil([this] { return whitchOne >= PicksNeeded(); });
    if (Save->SelectSkillTutorial) Save->SelectSkillTutorial = false;
    co_await engine::WaitSeconds(kCloseDelay);
    Close();
}

void UISelectPanel::Close() {
    // Makes closing a one-time step. The same flag turns away later presses and a reward that
    // arrives too late.
    if (closed_) return;
    closed_ = true;
    MediumManager::Instance()->HaveSelectSkill = true;
    engine::Trace("pick closed (" + std::to_string(whitchOne) + " picked)");
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
}

void UISelectPanel::ChangeSkills() {
    // Set before the video is requested, so the request is already marked as this panel's. No
    // skill changes here; that waits for the ShowADToGetAllSkills event.
    MediumManager::Instance()->WhitchAds = kGetAllSkillsAd;
    MediumManager::Instance()->ShowVideo();
}

// The reward grants every drawn row, in row order, and ends the pick whichever slots are open.
void UISelectPanel::SetAllSkillsCallBack() {
    if (closed_) return;
    for (int i = 0; i < static_cast<int>(ranIndex.size()) && i < static_cast<int>(Save->SkillPool.size());
         ++i)
        Save->SkillPool[i] = ranIndex[i] + 1;
    EventCenter::Broadcast(EventTypeEnum::GetAllSkill);
    // Satisfies the wait in WaitToClosePanel; max keeps the count from dropping if it is already
    // higher.
    whitchOne = std::max(whitchOne, PicksNeeded());
}

void UISelectPanel::OnEnter() {
    EnterLook(kPop);
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::Click);
}
void UISelectPanel::OnPause() { SetTouchable(false); }
void UISelectPanel::OnResume() { SetTouchable(true); }
void UISelectPanel::OnExit() { ExitLook(kPop); }

// Registers the builders of the row and the panel. The child names set here are the strings Init
// and SetSkill look up, and a renamed part is skipped there without any message. The panel's
// builder instantiates kItem, so that must be registered by the time it runs.
void UISelectPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register(kItem, [] {
        engine::Image* item = Img("Item", nullptr, {420.f, 460.f}, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        GameObject* row = item->GetGameObject();
        Label("Name", row, "", {380.f, 50.f}, {0.f, 170.f}, 32);
        Label("Level", row, "", {380.f, 40.f}, {0.f, 120.f}, 26, engine::TextAnchor::MiddleCenter, kDim);
        Img("Image", row, {150.f, 150.f}, {0.f, 10.f})->SetRaycastTarget(false);
        Tap("SelectButton", row, {260.f, 80.f}, {0.f, -160.f}, kAccent, " ", 30);
        Label("NowSkill", row, "", {380.f, 50.f}, {0.f, -100.f}, 28, engine::TextAnchor::MiddleCenter, kGreen)
            ->GetGameObject()
            ->SetActive(false);
        // The tint is 10 units wider and taller than the card, so a rim of 5 shows around it.
        engine::Image* mark = Img("Select", row, {430.f, 470.f}, {0.f, 0.f}, {0.28f, 0.72f, 0.34f, 0.35f});
        mark->SetRaycastTarget(false);
        mark->GetGameObject()->SetActive(false);
        // The model itself stays hidden; Init switches its copies on.
        row->SetActive(false);
        return row;
    });
    engine::Templates::Register(TemplatePath, [] {
        GameObject* root = engine::UIFactory::CreateRect("UISelectPanel", nullptr, {1920.f, 1080.f});
        root->AddComponent<engine::CanvasGroup>();
        auto* p = root->AddComponent<UISelectPanel>();
        Img("Shade", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
        Img("Board", root, {1500.f, 720.f}, {0.f, 0.f}, kBar, "Sprites/UI/Panel");
        p->text_Title = Label("text_Title", root, "", {900.f, 80.f}, {0.f, 300.f}, 48,
                              engine::TextAnchor::MiddleCenter, kGold);
        GameObject* content = engine::UIFactory::CreateRect("Content", root, {1380.f, 480.f});
        p->Content = content;
        // The row template: hidden, the first child of Content; the rows are its copies.
        GameObject* row = engine::Templates::Instantiate(kItem, content->GetTransform());
        row->SetName("Item");
        p->Item = row;
        p->btn_ChangeSKills = Tap("btn_ChangeSKills", root, {420.f, 80.f}, {0.f, -300.f}, kGreen, "ALL", 30);
        return root;
    });
}
