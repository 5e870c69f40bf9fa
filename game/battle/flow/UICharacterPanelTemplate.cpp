// The battle HUD's template "Prefabs/Battle/UICharacterPanel", laid out on the 1920 x 1080 battle
// canvas: each widget an object named after its field. Only buttons and pages take touches, so a
// drag over the crosshair or a bar still turns the hero.
#include "battle/flow/UICharacterPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "menu/lobby/LobbyWidgets.h"

using engine::GameObject;
using namespace lobbyui;

namespace {
// The size of the battle canvas. Positions below are offsets from its centre, so x runs from -960
// to 960 and y from -540 to 540.
constexpr glm::vec2 kHud{1920.f, 1080.f};
constexpr glm::vec4 kShade{0.f, 0.f, 0.f, 0.55f};
constexpr glm::vec4 kButton{0.12f, 0.16f, 0.24f, 0.8f};
constexpr const char* kHeroSkillButton = "Prefabs/Battle/HeroSkillButton";

// An image that lets touches through.
engine::Image* Pic(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 pos,
                   glm::vec4 color = kWhite, const std::string& sprite = "") {
    engine::Image* image = Img(name, parent, size, pos, color, sprite);
    // Without this the picture would catch the touch and a drag that starts on it would not reach
    // what lies beneath.
    image->SetRaycastTarget(false);
    return image;
}
// Returns the object it hides, so a widget can be built, hidden and stored in one expression.
GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}
// Looks for the child named Text and gives null when there is none, so a caller has to allow for a
// button without a caption.
engine::Text* Caption(GameObject* button) {
    engine::Transform* t = button->GetTransform()->Find("Text");
    return t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}
// A page: a full-screen shade that takes the touches under it, hidden.
GameObject* Page(const std::string& name, GameObject* parent) {
    // Pages use Img rather than Pic, because Pic would let touches fall through to the battle
    // controls.
    GameObject* page = Img(name, parent, kHud, {0.f, 0.f}, kShade)->GetGameObject();
    Img("Board", page, {900.f, 560.f}, {0.f, 0.f}, kBar, "Sprites/UI/Panel");
    return Hidden(page);
}

// Column x 880 with a width of 120 ends at 940, 20 units inside the right edge. The pictures are
// made with Pic, so a tap on the icon, the shade or the glow still reaches the button.
GameObject* SkillButton(int i, GameObject* parent, float y) {
    GameObject* b = Tap("btn_Skill" + std::to_string(i), parent, {120.f, 120.f}, {880.f, y}, kButton);
    // The icon starts with zero alpha, so an unset slot does not show a plain white square;
    // SetSkillImage uses opaque white once it has a slot to draw.
    Pic("Skill", b, {96.f, 96.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.f});
    Pic("ImageCD", b, {120.f, 120.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
    Label("LostTimeText", b, "", {120.f, 50.f}, {0.f, 0.f}, 30);
    Pic("OkImage", b, {130.f, 130.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.f}, "Sprites/Effects/Glow");
    return b;
}

// Builds the widgets under root and stores those the panel needs in its fields. Order matters:
// among siblings a later one is drawn over an earlier one, so a moved line can change what covers
// what.
void Build(UICharacterPanel* p, GameObject* root) {
    // Bars and the avatar along the top.
    p->Image_Avatar = Pic("Image_Avatar", root, {96.f, 96.f}, {-880.f, 470.f});
    p->HpSliderSlow = Bar("HpSliderSlow", root, {360.f, 18.f}, {-620.f, 495.f}, kRed);
    p->HpSlider = Bar("HpSlider", root, {360.f, 18.f}, {-620.f, 495.f}, kGreen);
    // The red bar has the same place and size as the main one and is built first, so it lies
    // beneath. After a hit TrailSlider keeps it long for a moment and the lost part shows red.
    p->DefenceSliderSlow = Bar("DefenceSliderSlow", root, {360.f, 18.f}, {-620.f, 455.f}, kRed);
    p->DefenceSlider = Bar("DefenceSlider", root, {360.f, 18.f}, {-620.f, 455.f}, kAccent);
    p->text_Defence = Label("text_Defence", root, "", {200.f, 30.f}, {-330.f, 455.f}, 22,
                            engine::TextAnchor::MiddleLeft, kDim);
    // The fortification's three health stars, left to right.
    GameObject* stars = engine::UIFactory::CreateRect("_starParent", root, {120.f, 36.f});
    stars->GetTransform()->SetLocalPosition({-170.f, 455.f, 0.f});
    // ShowStar finds the stars by child index, so nothing else may be put into this row ahead of
    // them.
    p->_starParent = stars->GetTransform();
    // The offsets come out as -40, 0 and 40. Star 0 on the left goes dark first, below 0.7, and
    // star 2 on the right lasts until the wall falls.
    for (int i = 0; i < 3; ++i)
        Pic("Star" + std::to_string(i), stars, {34.f, 34.f}, {-40.f + 40.f * i, 0.f}, kGold,
            "Sprites/Icon/Star");
    // The mission bars are paired like the health bars, with the dim slow one built first and the
    // gold one over it.
    p->MissionSliderSlow = Bar("MissionSliderSlow", root, {600.f, 26.f}, {0.f, 490.f}, kDim);
    p->MissionSlider = Bar("MissionSlider", root, {600.f, 26.f}, {0.f, 490.f}, kGold);
    p->text_Percentage = Label("text_Percentage", root, "0%", {200.f, 30.f}, {0.f, 490.f}, 24);
    p->text_NowMission = Label("text_NowMission", root, "", {400.f, 36.f}, {0.f, 450.f}, 28);

    // The level banner and the task line, shown when the battle proper begins.
    p->image_NowLevel = Pic("image_NowLevel", root, {700.f, 120.f}, {0.f, 200.f}, kBar, "Sprites/UI/Panel");
    Hidden(p->image_NowLevel->GetGameObject());
    // The level text is a sibling of its banner, not a child, so both are hidden here and both
    // have to be switched on to show the level.
    p->text_NowLevel = Label("text_NowLevel", root, "", {700.f, 100.f}, {0.f, 200.f}, 64);
    Hidden(p->text_NowLevel->GetGameObject());
    GameObject* task =
        Pic("TaskTips", root, {460.f, 80.f}, {-700.f, 340.f}, kBar, "Sprites/UI/Panel")->GetGameObject();
    p->TaskTips = Hidden(task);
    p->RedPoint = Pic("RedPoint", task, {22.f, 22.f}, {-205.f, 0.f}, kRed)->GetGameObject();
    p->text_Task =
        Label("text_Task", task, "", {400.f, 30.f}, {20.f, 18.f}, 22, engine::TextAnchor::MiddleLeft, kGold);
    // This text and text_HeroTip below share one position. Both start hidden, and showing them
    // together would print one over the other.
    p->text_NowTask =
        Label("text_NowTask", task, "", {400.f, 30.f}, {20.f, -16.f}, 22, engine::TextAnchor::MiddleLeft);
    Hidden(p->text_NowTask->GetGameObject());
    p->text_HeroTip =
        Label("text_HeroTip", task, "", {400.f, 30.f}, {20.f, -16.f}, 22, engine::TextAnchor::MiddleLeft);
    Hidden(p->text_HeroTip->GetGameObject());

    // The air-support countdown box.
    GameObject* support =
        Pic("SupportTimeObj", root, {360.f, 110.f}, {700.f, 330.f}, kBar, "Sprites/UI/Panel")
            ->GetGameObject();
    p->SupportTimeObj = Hidden(support);
    // The title and the countdown text get no field, so within this function their names are the
    // one handle to them; keep the names when changing the box.
    Label("Title", support, "", {340.f, 40.f}, {0.f, 25.f}, 24, engine::TextAnchor::MiddleCenter, kGold);
    Label("Text", support, "", {340.f, 50.f}, {0.f, -20.f}, 38);

    // The battle controls.
    GameObject* controls = engine::UIFactory::CreateRect("buttonPanel", root, kHud);
    p->buttonPanel = controls;
    p->btn_Fire = Tap("btn_Fire", controls, {210.f, 210.f}, {700.f, -350.f}, kRed, "FIRE", 34);
    p->btn_Reload = Tap("btn_Reload", controls, {120.f, 120.f}, {470.f, -430.f}, kButton, "R", 34);
    p->btn_Zoom = Tap("btn_Zoom", controls, {120.f, 120.f}, {470.f, -270.f}, kButton, "ZOOM", 24);
    p->btn_Exchange = Tap("btn_Exchange", controls, {120.f, 120.f}, {700.f, -160.f}, kButton, "GUN", 24);
    p->btn_Pause = Tap("btn_Pause", controls, {90.f, 90.f}, {890.f, 475.f}, kButton, "II", 30);
    p->btn_Back = Tap("btn_Back", controls, {90.f, 90.f}, {780.f, 475.f}, kButton, "<", 34);
    // Steps of 140 between buttons 120 high leave gaps of 20.
    const float skillY[3] = {290.f, 150.f, 10.f};
    for (int i = 0; i < 3; ++i) p->btn_Skill[i] = SkillButton(i, controls, skillY[i]);
    // The add mark sits over the purchasable slot.
    p->skill3Add = Pic("skill3Add", p->btn_Skill[1].Get(), {60.f, 60.f}, {0.f, 0.f}, kGold)->GetGameObject();
    p->btn_Change = Tap("btn_Change", controls, {70.f, 70.f}, {880.f, -110.f}, kButton, ">", 30);
    p->text_NowBullet = Label("text_NowBullet", controls, "", {160.f, 44.f}, {620.f, -505.f}, 34,
                              engine::TextAnchor::MiddleRight);
    p->text_Total = Label("text_Total", controls, "", {160.f, 44.f}, {780.f, -505.f}, 30,
                          engine::TextAnchor::MiddleLeft, kDim);

    // The skill bar's show and the doubled-money toast.
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k);
        // The rows sit at 330, 260 and 190. The index is the one ApplySkill passes to display, so
        // changing the order here would show the wrong icon for a running skill.
        const float y = 330.f - 70.f * k;
        p->Image_SkillShow[k] = Pic("Image_SkillShow" + n, root, {60.f, 60.f}, {-880.f, y}, kWhite,
                                    "Prefabs/Skill/" + std::string(k == 0   ? "BulletInfinite"
                                                                   : k == 1 ? "DoubleMoney"
                                                                            : "DoubleFire"));
        Hidden(p->Image_SkillShow[k]->GetGameObject());
        // The countdown is a child of its icon: waitSkillLength relies on this when it hides both
        // by switching the icon off.
        p->text_SkillShow[k] = Label("text_SkillShow" + n, p->Image_SkillShow[k]->GetGameObject(), "",
                                     {160.f, 50.f}, {120.f, 0.f}, 30, engine::TextAnchor::MiddleLeft);
    }
    p->text_doubleMoney = Label("text_doubleMoney", root, "", {300.f, 50.f}, {-500.f, 250.f}, 30,
                                engine::TextAnchor::MiddleCenter, kGold);
    // The cash picture hangs under the text, so hiding the text object on the next line hides
    // both.
    Pic("Cash", p->text_doubleMoney->GetGameObject(), {44.f, 44.f}, {-170.f, 0.f}, kGold);
    Hidden(p->text_doubleMoney->GetGameObject());

    // Hints and tips.
    GameObject* noBullet =
        Pic("NoBulletBg", root, {420.f, 70.f}, {0.f, -150.f}, kBar, "Sprites/UI/Panel")->GetGameObject();
    p->NoBulletBg = Hidden(noBullet);
    p->text_Nobullet = Label("text_Nobullet", noBullet, "", {400.f, 60.f}, {0.f, 0.f}, 28);
    p->text_Tips = Label("text_Tips", root, "", {900.f, 50.f}, {0.f, 120.f}, 30);
    Hidden(p->text_Tips->GetGameObject());
    GameObject* teach = engine::UIFactory::CreateRect("TeachPool", root, kHud);
    p->TeachPool = teach;
    // Boxes 80 high at -40, -130 and -220 leave gaps of 10 between them.
    for (int i = 0; i < 3; ++i) {
        GameObject* tip =
            Pic("Teach" + std::to_string(i), teach, {300.f, 80.f}, {0.f, -40.f - 90.f * i}, kBar)
                ->GetGameObject();
        Label("Text", tip, "", {280.f, 60.f}, {0.f, 0.f}, 22);
        Hidden(tip);
    }
    for (int i = 0; i < 3; ++i) {
        // These texts lie over the boxes at the same positions but are their siblings, so showing
        // a box does not show its text.
        p->text_TeachTips[i] = Label("text_TeachTips" + std::to_string(i), teach, "", {300.f, 40.f},
                                     {0.f, -40.f - 90.f * i}, 22);
        Hidden(p->text_TeachTips[i]->GetGameObject());
    }
    GameObject* setting = Pic("TeachSetting", root, {320.f, 70.f}, {760.f, 390.f}, kBar)->GetGameObject();
    p->TeachSetting = Hidden(setting);
    p->Text_TeachSetting = Label("Text_TeachSetting", setting, "", {300.f, 60.f}, {0.f, 0.f}, 22);
    p->LastHint = Hidden(Pic("LastHint", root, {500.f, 80.f}, {0.f, 300.f}, kBar)->GetGameObject());

    // Offers, Hero mode and the revive page (hidden; bound with their own work).
    GameObject* buy = Page("BuySkillPanel", root);
    // The page is built after the battle controls, so its shade lies over them and takes their
    // touches while the page is open.
    p->BuySkillPanel = buy;
    p->text_BuySkillTitle = Label("text_BuySkillTitle", buy, "", {800.f, 60.f}, {0.f, 200.f}, 40);
    p->text_BuySkillContent = Label("text_BuySkillContent", buy, "", {800.f, 200.f}, {0.f, 40.f}, 28);
    p->btn_BuySkill = Tap("btn_BuySkill", buy, {260.f, 90.f}, {-170.f, -180.f}, kGreen, " ", 30);
    // The buttons are made with a blank caption, and the text behind it is stored so that the
    // wording can be filled in elsewhere.
    p->text_BuySkillYes = Caption(p->btn_BuySkill.Get());
    p->btn_DontBuyl = Tap("btn_DontBuyl", buy, {260.f, 90.f}, {170.f, -180.f}, kButton, " ", 30);
    p->text_BuySkillNo = Caption(p->btn_DontBuyl.Get());
    // Made with Img, so it takes touches, unlike SkilIcon inside it, which lets them through to
    // this square.
    p->Image_HpSkill =
        Hidden(Img("Image_HpSkill", root, {140.f, 140.f}, {-700.f, 0.f}, kButton)->GetGameObject());
    p->SkilIcon = Pic("SkilIcon", p->Image_HpSkill.Get(), {100.f, 100.f}, {0.f, 0.f})->GetGameObject();
    // The position in the list is what tells the sprites apart: 0 is the heal, 1 the air strike.
    p->Skillsprites = {engine::Resources::LoadSprite("Sprites/Battle/HelpHeal"),
                       engine::Resources::LoadSprite("Sprites/Battle/HelpAirStrike")};
    p->SuperHelpImage =
        Hidden(Pic("SuperHelpImage", root, {600.f, 300.f}, {0.f, 0.f}, kBar)->GetGameObject());
    // The try-gun offer rests at the right edge; it waits 1000 units further right.
    GameObject* tryGun = Hidden(
        Img("GetTryWeapon", root, {520.f, 330.f}, {650.f, 120.f}, kBar, "Sprites/UI/Panel")->GetGameObject());
    p->GetTryWeapon = tryGun;
    p->text_TryWeaponTitle =
        Label("TiTle", tryGun, "", {480.f, 50.f}, {0.f, 125.f}, 30, engine::TextAnchor::MiddleCenter, kGold);
    p->image_TryWeapon = Pic("GunImage", tryGun, {200.f, 140.f}, {0.f, 20.f});
    p->text_TryWeaponTry =
        Caption(Tap("TryButton", tryGun, {210.f, 70.f}, {-120.f, -110.f}, kGreen, " ", 26));
    p->text_TryWeaponNo = Caption(Tap("NoButton", tryGun, {210.f, 70.f}, {120.f, -110.f}, kButton, " ", 26));

    // Hero mode: the charge buttons (copies of the hidden first child), the stock count, the
    // pick-up banner and the frame.
    GameObject* heroSkills =
        engine::UIFactory::CreateRect("HeroSkillPoll", p->buttonPanel.Get(), {900.f, 100.f});
    heroSkills->GetTransform()->SetLocalPosition({-130.f, -485.f, 0.f});
    auto* row = heroSkills->AddComponent<engine::HorizontalLayoutGroup>();
    // Eight buttons 96 wide with seven gaps of 12 need 768 + 84 = 852 units, which fits the row's
    // width of 900. A ninth would need 960 and run over.
    row->spacing = 12.f;
    // With both expansions off, spare room is not shared out between the buttons, and they stay
    // together in the middle of the row.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    p->HeroSkillPoll = Hidden(heroSkills);
    // Build needs this template by the time the panel is made, so kHeroSkillButton must be
    // registered before then.
    engine::Templates::Instantiate(kHeroSkillButton, heroSkills->GetTransform())->SetName("HeroSkill");
    p->HeroInfo = Hidden(Pic("HeroInfo", root, {360.f, 90.f}, {-740.f, -400.f}, kBar)->GetGameObject());
    Pic("Bullet", p->HeroInfo.Get(), {40.f, 60.f}, {-120.f, 0.f}, kGold);
    p->text_HeroTotalBullet =
        Label("text_HeroTotalBullet", p->HeroInfo.Get(), "", {200.f, 40.f}, {40.f, 0.f}, 30);
    // The gun picture with its number and the skill picture with its number use the same two
    // places. The four start hidden, so whoever opens the banner must switch on one pair and leave
    // the other off; the box stays on.
    GameObject* banner = Pic("GetHeroInfo", root, {420.f, 110.f}, {-720.f, -250.f}, kBar)->GetGameObject();
    p->GetHeroInfo = Hidden(banner);
    Pic("Box", banner, {90.f, 90.f}, {-150.f, 0.f});
    Hidden(Pic("GunImage", banner, {130.f, 80.f}, {0.f, 0.f})->GetGameObject());
    Hidden(
        Label("WeaponNum", banner, "", {120.f, 50.f}, {140.f, 0.f}, 32, engine::TextAnchor::MiddleLeft, kGold)
            ->GetGameObject());
    Hidden(Pic("SkillImage", banner, {80.f, 80.f}, {0.f, 0.f})->GetGameObject());
    Hidden(
        Label("SkillNum", banner, "", {120.f, 50.f}, {140.f, 0.f}, 32, engine::TextAnchor::MiddleLeft, kGold)
            ->GetGameObject());
    // Index 0 is the skill box and index 1 the gun box, and code that picks by number depends on
    // this order.
    p->BoxColorSprite = {engine::Resources::LoadSprite("Sprites/Battle/BoxSkill"),
                         engine::Resources::LoadSprite("Sprites/Battle/BoxGun")};
    p->HeroKuang = Hidden(Pic("HeroKuang", root, {300.f, 60.f}, {0.f, -380.f}, kBar)->GetGameObject());
    Label("Text", p->HeroKuang.Get(), "", {280.f, 50.f}, {0.f, 0.f}, 22);
    // The page starts hidden, and waitToOpenRevivePage opens it after a fall. That routine also
    // decides whether the video button shows, so its state here does not matter.
    GameObject* revive = Page("RevivePage", root);
    p->RevivePage = revive;
    p->text_ReviveTitle = Label("text_ReviveTitle", revive, "", {800.f, 60.f}, {0.f, 200.f}, 40);
    p->btn_WatchAds = Tap("btn_WatchAds", revive, {300.f, 90.f}, {-180.f, -40.f}, kGreen, "Watch video", 28);
    // The caption is left blank because the price changes with BeiIndex and is written when the
    // page opens.
    p->btn_Coins = Tap("btn_Coins", revive, {300.f, 90.f}, {180.f, -40.f}, kGold, " ", 28);
    p->btn_CloseRevive = Tap("btn_CloseRevive", revive, {80.f, 80.f}, {410.f, 240.f}, kButton, "X", 30);
    p->btn_UpSkill = Tap("btn_UpSkill", revive, {260.f, 80.f}, {-180.f, -190.f}, kButton, "Skills", 24);
    p->btn_UpWeapon = Tap("btn_UpWeapon", revive, {260.f, 80.f}, {180.f, -190.f}, kButton, "Guns", 24);

    // The heal flash, the touch markers and the curtain over everything.
    p->Image_AddHp = Pic("Image_AddHp", root, kHud, {0.f, 0.f}, {0.3f, 1.f, 0.4f, 0.f});
    Hidden(p->Image_AddHp->GetGameObject());
    p->Image_Start = Pic("Image_Start", root, {24.f, 24.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.25f});
    p->Image_Last = Pic("Image_Last", root, {36.f, 36.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.35f});
    // The curtain starts active and fully black, so the HUD is covered until something fades it
    // out. Quit fades it back to full alpha before the jump to the lobby.
    p->Image_WakeUp = Pic("Image_WakeUp", root, kHud, {0.f, 0.f}, {0.f, 0.f, 0.f, 1.f});
    // The crosshair the hero aims with sits at the screen centre.
    Pic("Crosshair", root, {8.f, 8.f}, {0.f, 0.f}, {1.f, 0.3f, 0.2f, 0.9f});
}
}  // namespace

void RegisterCharacterPanelTemplate() {
    // A hero skill button, hidden: the model the HUD copies eight times in Hero mode.
    engine::Templates::Register(kHeroSkillButton, [] {
        // The child names match those of SkillButton, with Num added for the count. A renamed
        // child here would part the two kinds of button.
        GameObject* b = Tap("HeroSkill", nullptr, {96.f, 96.f}, {0.f, 0.f}, kButton);
        Pic("Skill", b, {80.f, 80.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.f});
        Pic("ImageCD", b, {96.f, 96.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
        Label("LostTimeText", b, "", {96.f, 40.f}, {0.f, 0.f}, 24);
        Pic("OkImage", b, {104.f, 104.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.f}, "Sprites/Effects/Glow");
        Label("Num", b, "", {90.f, 30.f}, {20.f, -34.f}, 22, engine::TextAnchor::MiddleRight, kGold);
        // The model is returned switched off, so a copy has to be switched on before it can be
        // seen.
        return Hidden(b);
    });
    engine::Templates::Register(UICharacterPanel::TemplatePath, [] {
        GameObject* root = engine::UIFactory::CreateRect("UICharacterPanel", nullptr, kHud);
        // The group sits on the root above the holder with the widgets, so one alpha or touch
        // setting reaches the whole HUD.
        root->AddComponent<engine::CanvasGroup>();
        // The component comes last: its waking reads the widgets.
        GameObject* holder = engine::UIFactory::CreateRect("Widgets", root, kHud);
        auto* p = root->AddComponent<UICharacterPanel>();
        Build(p, holder);
        return root;
    });
}
