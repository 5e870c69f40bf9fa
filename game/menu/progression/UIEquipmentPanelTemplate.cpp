// The equipment screen's template: the character with its eight slots and totals on the left,
// the bag grid on the right, the information box below it, the floating item, the selection
// frame, the hand, the merge object and the effects.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "menu/lobby/LobbyWidgets.h"
#include "menu/progression/Inventory.h"
#include "menu/progression/InventoryInfo.h"
#include "menu/progression/InventoryItem.h"
#include "menu/progression/UIEquipmentPanel.h"

using engine::GameObject;
using namespace lobbyui;

namespace {
// Each path is used both to register a builder and to instantiate it, so the shared constant keeps
// the two ends matching.
constexpr const char* kStar = "Prefabs/Progression/EquipStar";
constexpr const char* kItem = "Prefabs/Progression/InventoryItem";
constexpr const char* kCell = "Prefabs/Progression/InventoryCell";
constexpr const char* kSkillIcon = "Prefabs/Progression/EquipSkillIcon";
constexpr const char* kBlend = "Prefabs/Progression/BlendItem";
// Shared by the cell background, the grid's cell size and the selection frame, so a change here
// resizes all three together.
constexpr float kCellSide = 130.f;

// Parts are registered from the smallest up: the item builder instantiates the star and the cell
// builder instantiates the item, so each name is registered before the builder that uses it. Roots
// are made with a null parent, and Instantiate supplies the real one.
void RegisterParts() {
    engine::Templates::Register(kStar, [] {
        engine::Image* s = Img("Star", nullptr, {22.f, 22.f}, {0.f, 0.f}, kGold, "Sprites/Icon/Star");
        s->SetRaycastTarget(false);
        return s->GetGameObject();
    });
    // Every item widget bears this one name; only its root takes the pointer.
    engine::Templates::Register(kItem, [] {
        // The root is almost transparent at alpha 0.02, but it still has to be an image, because
        // it is the surface that receives touches and drags for the whole widget.
        engine::Image* root =
            Img("InventoryItem", nullptr, {120.f, 120.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.02f});
        GameObject* r = root->GetGameObject();
        auto* item = r->AddComponent<InventoryItem>();
        item->img_Icon = Img("img_Icon", r, {96.f, 96.f}, {0.f, 8.f});
        item->img_Icon->SetRaycastTarget(false);
        // At 22 a star with 1 between, five stars take 5 * 22 + 4 = 114 and fit the row's 120; a
        // sixth would need 137 and overflow it.
        GameObject* stars = engine::UIFactory::CreateRect("starParent", r, {120.f, 24.f}, {0.f, -46.f});
        auto* row = stars->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = 1.f;
        row->childAlignment = engine::TextAnchor::MiddleCenter;
        // With forced expansion off, the stars stay packed around the centre instead of spreading
        // over the full row.
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        item->starParent = stars;
        GameObject* first = engine::Templates::Instantiate(kStar, stars->GetTransform());
        item->firstStar = first->GetComponent<engine::Image>();
        engine::Image* max = Img("maxSign", r, {46.f, 24.f}, {36.f, 46.f}, kRed, "Sprites/UI/Panel");
        max->SetRaycastTarget(false);
        Label("Text", max->GetGameObject(), "MAX", {46.f, 24.f}, {0.f, 0.f}, 14);
        // The sign starts hidden. The item keeps the Image, so showing it later means going
        // through its game object.
        max->GetGameObject()->SetActive(false);
        item->maxSign = max;
        return r;
    });
    engine::Templates::Register(kCell, [] {
        engine::Image* bg =
            Img("Inventory", nullptr, {kCellSide, kCellSide}, {0.f, 0.f}, kCard, "Sprites/UI/Panel");
        GameObject* cell = bg->GetGameObject();
        // The item is put in place and named before the Inventory component is added, so the
        // component joins a cell that already has its item child.
        engine::Templates::Instantiate(kItem, cell->GetTransform())->SetName("InventoryItem");
        cell->AddComponent<Inventory>();
        return cell;
    });
    engine::Templates::Register(kSkillIcon, [] {
        engine::Image* icon = Img("firstSkillIcon", nullptr, {64.f, 64.f}, {0.f, 0.f}, kWhite);
        icon->SetRaycastTarget(false);
        return icon->GetGameObject();
    });
    engine::Templates::Register(kBlend, [] {
        // The merge object's root draws nothing itself. Both halves start at its centre and can be
        // told apart only by the names Left and Right, so renaming them affects whoever looks them
        // up.
        GameObject* b = engine::UIFactory::CreateRect("blendItem", nullptr, {120.f, 120.f});
        for (const char* half : {"Left", "Right"})
            Img(half, b, {96.f, 96.f}, {0.f, 0.f}, kWhite)->SetRaycastTarget(false);
        return b;
    });
}

// Makes a cell under the parent and places it afterwards, since the template itself knows no
// position. Under a layout group the given position has no lasting effect.
GameObject* Cell(GameObject* parent, glm::vec2 pos) {
    GameObject* c = engine::Templates::Instantiate(kCell, parent->GetTransform());
    engine::RectTransform::Of(c)->SetAnchoredPosition(pos);
    return c;
}
}  // namespace

// Registers the parts first, because the panel's builder instantiates cells, skill icons, the
// merge object and an item by name. The builder then stores what it makes in the panel's public
// fields, which is how the rest of the class reaches these widgets.
void UIEquipmentPanel::RegisterTemplate() {
    RegisterParts();
    engine::Templates::Register("Prefabs/UIPanelType/UIEquipmentPanel", [] {
        GameObject* root = engine::UIFactory::CreateRect("UIEquipmentPanel", nullptr, {1920.f, 1080.f});
        root->AddComponent<engine::CanvasGroup>();
        root->AddComponent<InventoryInfo>();
        auto* p = root->AddComponent<UIEquipmentPanel>();
        // Later siblings are drawn over earlier ones, so the full-screen backdrop has to be the
        // first child.
        p->panelBg = Img("panelBg", root, {1920.f, 1080.f}, {0.f, 0.f}, kBackdrop)->GetGameObject();
        Label("Title", root, "EQUIPMENT", {600.f, 70.f}, {0.f, 495.f}, 44);
        // Positions count from the parent's centre: the button's right edge is at 900 + 40 = 940,
        // inside the half width of 960.
        p->btn_Back = Tap("btn_Back", root, {80.f, 80.f}, {900.f, 495.f}, kRed, "X", 38, "Sprites/UI/Knob");

        // The character, its eight slots and the totals.
        engine::Image* ch =
            Img("characterBg", root, {720.f, 900.f}, {-570.f, -20.f}, kCard, "Sprites/UI/Panel");
        GameObject* c = ch->GetGameObject();
        p->characterBg = c;
        Img("Figure", c, {260.f, 480.f}, {0.f, 130.f}, {0.35f, 0.42f, 0.55f, 1.f}, "Sprites/Icon/Health")
            ->SetRaycastTarget(false);
        // Slots 0 to 3 fill the left column and 4 to 7 the right, top to bottom. For k = 6, x is
        // 255, y is 340 - 150 * 2 = 40 and the index is 1006.
        for (int k = 0; k < 8; ++k) {
            const float x = k < 4 ? -255.f : 255.f;
            const float y = 340.f - 150.f * static_cast<float>(k % 4);
            auto* cell = Cell(c, {x, y})->GetComponent<Inventory>();
            cell->isEquipment = true;
            // Slots are pushed in index order, so allEquipments[k] holds index 1000 + k and
            // subtracting 1000 gives the vector position. The offset keeps slot indexes well apart
            // from a bag of 36 cells.
            cell->inventoryIndex = 1000 + k;
            cell->GetGameObject()->SetName("Equipment" + std::to_string(k));
            p->allEquipments.push_back(cell);
        }
        // Two rows of two pairs. The value's centre lies 150 to the right of the name's, which is
        // half of 80 plus half of 220, so the boxes just touch; right-aligned names and
        // left-aligned values then meet at that seam.
        for (int k = 0; k < 4; ++k) {
            const float x = k % 2 == 0 ? -250.f : 90.f;
            const float y = k < 2 ? -290.f : -340.f;
            p->text_TotalName[k] = Label("text_TotalName" + std::to_string(k), c, "", {80.f, 44.f}, {x, y},
                                         30, engine::TextAnchor::MiddleRight);
            p->text_TotalValue[k] = Label("text_TotalValue" + std::to_string(k), c, "", {220.f, 44.f},
                                          {x + 150.f, y}, 30, engine::TextAnchor::MiddleLeft);
        }
        // Eight icons, one for each slot, need 8 * 64 + 7 * 10 = 582, so they fit the row's 640.
        GameObject* icons = engine::UIFactory::CreateRect("SkillIcons", c, {640.f, 70.f}, {0.f, -405.f});
        auto* row = icons->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = 10.f;
        row->childAlignment = engine::TextAnchor::MiddleCenter;
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        p->firstSkillIcon =
            engine::Templates::Instantiate(kSkillIcon, icons->GetTransform())->GetComponent<engine::Image>();
        // Hidden at the start so that no blank icon shows while no skill is equipped.
        p->firstSkillIcon->GetGameObject()->SetActive(false);

        // The bag.
        engine::Image* bag = Img("bagBg", root, {1060.f, 640.f}, {370.f, 120.f}, kCard, "Sprites/UI/Panel");
        p->bagBg = bag->GetGameObject();
        engine::ScrollRect* scroll = engine::UIFactory::CreateScrollView("BagScroll", bag->GetGameObject(),
                                                                         true, {1000.f, 600.f}, {0.f, 0.f});
        // Despite its name, this field holds the whole scroll view object, not just a bar.
        p->scrollBar = scroll->GetGameObject();
        // Cells go under the scroll view's content object, since that is the part that moves when
        // the bag scrolls.
        GameObject* grid = scroll->Content()->GetGameObject();
        grid->SetName("inventoryItemParent");
        auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
        // Six columns take 6 * 130 + 5 * 24 = 900 of the view's 1000. The default 36 cells make
        // six rows, 6 * 130 + 5 * 16 = 860 high, which is more than the 600 visible, so the bag
        // scrolls.
        layout->cellSize = {kCellSide, kCellSide};
        layout->spacing = {24.f, 16.f};
        layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = 6;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        // Makes the content's height follow the number of rows; without it the scroll range would
        // not match the cells.
        grid->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        p->inventoryItemParent = grid;
        // Only the template cell is built here, and the grid decides its place, so the zero
        // position is just a filler.
        p->firstInventory = Cell(grid, {0.f, 0.f})->GetComponent<Inventory>();

        // The information box with its preview cell, which only shows.
        engine::Image* info =
            Img("inventoryInfoPanel", root, {1060.f, 300.f}, {370.f, -350.f}, kCard, "Sprites/UI/Panel");
        GameObject* box = info->GetGameObject();
        // The box spans y from -500 to -200, so its top edge meets the bag's bottom edge at 120 -
        // 320 = -200.
        p->inventoryInfoPanel = box;
        GameObject* preview = Cell(box, {-430.f, 20.f});
        preview->SetName("InventoryItemInfo");
        // The preview comes from the same template as the bag cells, so its item could be touched
        // and dragged unless its graphics ignore the pointer. Passing true takes in inactive
        // children too, such as the hidden MAX sign.
        for (auto* g : preview->GetComponentsInChildren<engine::Graphic>(true)) g->SetRaycastTarget(false);
        p->InventoryItemInfo = preview->GetComponent<Inventory>();
        // Attribute rows run downwards at y 100, 50, 0 and -50, with texts left empty until an
        // item is shown.
        for (int k = 0; k < 4; ++k) {
            const float y = 100.f - 50.f * static_cast<float>(k);
            p->text_InfoName[k] = Label("text_InfoName" + std::to_string(k), box, "", {80.f, 40.f},
                                        {-290.f, y}, 28, engine::TextAnchor::MiddleRight, kDim);
            p->text_InfoValue[k] = Label("text_InfoValue" + std::to_string(k), box, "", {160.f, 40.f},
                                         {-160.f, y}, 28, engine::TextAnchor::MiddleLeft);
        }
        p->image_SkillIcon = Img("image_SkillIcon", box, {64.f, 64.f}, {20.f, 80.f});
        p->image_SkillIcon->SetRaycastTarget(false);
        // The two skill lines sit under the icon at y 10 and -40, each a right-aligned name beside
        // a left-aligned value, like the attribute rows.
        p->text_SkillName1 = Label("text_SkillName1", box, "", {90.f, 40.f}, {-10.f, 10.f}, 26,
                                   engine::TextAnchor::MiddleRight, kDim);
        p->text_SkillValue1 = Label("text_SkillValue1", box, "", {120.f, 40.f}, {110.f, 10.f}, 26,
                                    engine::TextAnchor::MiddleLeft);
        p->text_SkillName2 = Label("text_SkillName2", box, "", {90.f, 40.f}, {-10.f, -40.f}, 26,
                                   engine::TextAnchor::MiddleRight, kDim);
        p->text_SkillValue2 = Label("text_SkillValue2", box, "", {120.f, 40.f}, {110.f, -40.f}, 26,
                                    engine::TextAnchor::MiddleLeft);
        // The button's own label is left empty because it carries two separate ones, a fixed
        // caption above and a price below that changes with the item. The sell button is built the
        // same way.
        p->btn_Strengthen = Tap("btn_Strengthen", box, {240.f, 90.f}, {330.f, 60.f}, kWhite, "", 26,
                                "Sprites/UI/ButtonGreen");
        Label("Caption", p->btn_Strengthen.Get(), "STRENGTHEN", {230.f, 34.f}, {0.f, 18.f}, 24);
        p->text_StrengthenPrice = Label("text_StrengthenPrice", p->btn_Strengthen.Get(), "", {200.f, 34.f},
                                        {0.f, -20.f}, 24, engine::TextAnchor::MiddleCenter, kGold);
        p->btn_Sell =
            Tap("btn_Sell", box, {240.f, 90.f}, {330.f, -60.f}, kWhite, "", 26, "Sprites/UI/ButtonRed");
        Label("Caption", p->btn_Sell.Get(), "SELL", {230.f, 34.f}, {0.f, 18.f}, 24);
        p->text_SellPrice = Label("text_SellPrice", p->btn_Sell.Get(), "", {200.f, 34.f}, {0.f, -20.f}, 24,
                                  engine::TextAnchor::MiddleCenter, kGold);
        // Starts hidden to match currentSelectInventoryIndex, which begins at -1, meaning no cell
        // is selected.
        box->SetActive(false);

        // Selection frame, effects, merge object, hand and the floating item, in front.
        engine::Image* frame = Img("selectedImage", root, {kCellSide + 14.f, kCellSide + 14.f}, {0.f, 0.f},
                                   {1.f, 0.85f, 0.3f, 0.45f}, "Sprites/UI/Panel");
        // The frame is 144 wide, 7 beyond the cell on each side, and is drawn over it as a child
        // of the root. It must ignore the pointer, or it would block touches on the selected cell.
        frame->SetRaycastTarget(false);
        frame->GetGameObject()->SetActive(false);
        p->selectedImage = frame->GetGameObject();
        // One effect per action, told apart by colour: gold for merging, green for strengthening
        // and the accent colour for selling. All start at the panel's centre and need moving to
        // the cell concerned.
        p->particleBlend = Burst("particleBlend", root, {0.f, 0.f}, kGold);
        p->particleStrengthen = Burst("particleStrengthen", root, {0.f, 0.f}, kGreen);
        p->particleSell = Burst("particleSell", root, {0.f, 0.f}, kAccent);
        p->blendItem = engine::Templates::Instantiate(kBlend, root->GetTransform());
        engine::Image* hand = Img("firstTutorialHand", root, {70.f, 70.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.85f},
                                  "Sprites/UI/Knob");
        // The hand lies over the cells it points at, so touches have to pass through it.
        hand->SetRaycastTarget(false);
        p->firstTutorialHand = hand->GetGameObject();
        // Created last, so the dragged item is drawn above everything else on the panel.
        GameObject* follow = engine::Templates::Instantiate(kItem, root->GetTransform());
        follow->SetName("followMouseItem");
        // This item stays under the finger during a drag. If any of its graphics took the pointer,
        // it would cover the cell below and the drop target could not be found.
        for (auto* g : follow->GetComponentsInChildren<engine::Graphic>(true)) g->SetRaycastTarget(false);
        follow->SetActive(false);
        p->followItem = follow->GetComponent<InventoryItem>();
        return root;
    });
}
