// Pointer events: hit testing through covers, canvas groups, masks and filters; click, press,
// release, enter, exit and drag delivery; selection and the pointer-over-UI test.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIFactory.h"
#include "support/UiWorld.h"

using namespace engine;

namespace {
// Checks how queued touches and mouse moves turn into hits, handler calls, clicks and selection.
// The fixture builds a canvas with a centred Play button whose listener counts clicks, and tests
// put covers, groups, masks or recorders around it. Input is queued through In(), where NextFrame
// marks the frame borders, and Step then runs those frames while Recorder appends to `events`,
// whose order matters to the comparisons. The last two tests ask RaycastAll about one screen point
// instead, and run tables of changes in which each step starts from the state the step before it
// left.
std::vector<std::string> events;

// Writes every pointer event it receives into `events` as "name:event".
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  PointerEnterHandler,
                  PointerExitHandler,
                  DropHandler {
    // The name is read when the event arrives, so expected strings use the name given at creation,
    // as in "Play:down".
    void Note(const std::string& what) { events.push_back(Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
};

// Being a Recorder as well, a dragged object logs its press, hover and drop events in the same
// list, so their order relative to the drag events can be checked.
struct Draggable : Recorder, BeginDragHandler, DragHandler, EndDragHandler {
    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    // Also logs what lies under the pointer at release, which is how a test tells a drag ending on
    // Cell ("end-drag@Cell") from one ending over nothing ("end-drag@none").
    void OnEndDrag(PointerEventData& e) override {
        Note(std::string("end-drag@") + (e.CurrentObject() ? e.CurrentObject()->Name() : "none"));
    }
};

// Lets pointers through inside a hole rectangle (screen pixels).
struct HoleFilter : Component, RaycastFilter {
    UIRect hole;
    bool IsRaycastLocationValid(const glm::vec2& p, const Component*) const override {
        // False inside the hole makes the hit test skip this object there, so whatever lies
        // beneath takes the pointer. Outside the hole the object is hit as usual.
        return !hole.Contains(p);
    }
};
}  // namespace

class EventSystemTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // The list lives at namespace scope and outlasts a test, so entries left by an earlier
        // test in the same process would break the comparisons.
        events.clear();
        canvas = UIFactory::CreateCanvas("UICanvas", {1280, 720}, 0.f)->GetGameObject();
        // With no position given the button sits at the canvas centre. On the 1280 x 720 screen it
        // covers x 540 to 740 and y 320 to 400, and the positions in the tests below are chosen
        // around that area.
        button = UIFactory::CreateButton("Play", canvas, "Play", {200, 80});
        button->onClick.AddListener([this] { ++clicks; });
    }
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    // Googletest builds a new fixture for each test, so the count starts from 0 every time.
    int clicks = 0;
};

TEST_F(EventSystemTest, CoversBlockOnlyWhenTheyAreTargets) {
    // Created after the button, the cover is drawn above it, and at 400 x 400 it hides the whole
    // 200 x 80 button. Its half transparent colour plays no part in the hit test.
    Image* cover = UIFactory::CreateImage("Cover", canvas, {400, 400}, {0, 0}, {0, 0, 0, 0.5f});
    cover->SetRaycastTarget(false);
    Click("Play");
    EXPECT_EQ(clicks, 1);

    cover->SetRaycastTarget(true);
    Click("Play");
    // Still 1: the cover is now the topmost target and takes the press, which does not fall
    // through to the button.
    EXPECT_EQ(clicks, 1);

    // A disabled image is neither drawn nor hit.
    cover->SetEnabled(false);
    Click("Play");
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, CanvasGroupsGateRaycastsAndInteraction) {
    Image* cover = UIFactory::CreateImage("Cover", canvas, {400, 400});
    auto* group = cover->GetGameObject()->AddComponent<CanvasGroup>();
    // The image remains a raycast target itself. Only the group on its object lets the press
    // through.
    group->blocksRaycasts = false;
    Click("Play");
    EXPECT_EQ(clicks, 1);

    // A group above the button that is not interactable keeps the hit but refuses the click.
    cover->SetEnabled(false);
    // The group sits on the canvas object, an ancestor of the button, so the checks below show
    // that both flags reach down the hierarchy.
    auto* buttonGroup = canvas->AddComponent<CanvasGroup>();
    buttonGroup->interactable = false;
    Click("Play");
    EXPECT_EQ(clicks, 1);
    // The button's own interactable flag was never changed; the answer takes in the groups above
    // it.
    EXPECT_FALSE(button->IsInteractable());
    buttonGroup->interactable = true;
    // Blocking is inherited: a group that stops raycasts hides its whole subtree.
    buttonGroup->blocksRaycasts = false;
    Click("Play");
    EXPECT_EQ(clicks, 1);
    buttonGroup->blocksRaycasts = true;
    Click("Play");
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    UIFactory::CreateImage("Other", canvas, {100, 100}, {400, 0})->GetGameObject()->AddComponent<Recorder>();
    button->GetGameObject()->AddComponent<Recorder>();
    // The touch begins, moves and ends in three separate frames, which Step(3) runs. Packed into
    // one frame, the hover changes between the objects could not be told apart.
    In().BeginTouch(0, CenterOf("Play"));
    In().NextFrame();
    In().MoveTouch(0, CenterOf("Other"));
    In().NextFrame();
    In().EndTouch(0, CenterOf("Other"));
    Step(3);
    EXPECT_EQ(clicks, 0);
    // Up goes to the object that was pressed, not to the one under the finger, and no click
    // follows because the two differ. Other gets its exit last, since a lifted finger no longer
    // hovers over anything.
    std::vector<std::string> want = {"Play:enter",  "Play:down", "Play:exit",
                                     "Other:enter", "Play:up",   "Other:exit"};
    EXPECT_EQ(events, want);
}

TEST_F(EventSystemTest, DragReportsTheObjectUnderThePointerAtRelease) {
    UIFactory::CreateImage("Item", canvas, {100, 100}, {-400, 0})->GetGameObject()->AddComponent<Draggable>();
    UIFactory::CreateImage("Cell", canvas, {100, 100}, {400, 0})->GetGameObject()->AddComponent<Recorder>();
    // Item is at x 240 and Cell at x 1040, so four moves advance 200 pixels each, to 440, 640, 840
    // and 1040. With the press and the release that makes the six frames stepped below.
    In().Swipe(CenterOf("Item"), CenterOf("Cell"), 4);
    Step(6);
    // The first move already leaves Item, which spans x 190 to 290, so exit and begin-drag share a
    // frame. Each of the four moves gives one drag, and hover changes come before the drag of
    // their frame. On release the order is up, drop, end-drag, then the exit from Cell. Play lies
    // on the path but carries no Recorder, so it leaves no entry.
    std::vector<std::string> want = {"Item:enter", "Item:down", "Item:exit", "Item:begin-drag",
                                     "Item:drag",  "Item:drag", "Item:drag", "Cell:enter",
                                     "Item:drag",  "Item:up",   "Cell:drop", "Item:end-drag@Cell",
                                     "Cell:exit"};
    EXPECT_EQ(events, want);

    // Released over nothing: the end-drag sees no object, and there is no click.
    events.clear();
    In().Swipe(CenterOf("Item"), {640, 700}, 2);
    Step(4);
    // The end-drag is the last entry because nothing was hovered at release, so no exit can follow
    // it.
    EXPECT_EQ(events.back(), "Item:end-drag@none");
    EXPECT_EQ(std::count(events.begin(), events.end(), "Item:click"), 0);
}

TEST_F(EventSystemTest, SmallMovesStayClicks) {
    glm::vec2 c = CenterOf("Play");
    // The release point is 6 pixels from the centre, far inside the button's half width of 100, so
    // press and release meet the same object.
    In().Swipe(c, c + glm::vec2(6, 0), 3);  // under the drag threshold
    Step(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MasksHideWhatLiesOutside) {
    Image* viewport = UIFactory::CreateImage("Viewport", canvas, {200, 200}, {-300, 0});
    viewport->GetGameObject()->AddComponent<Mask>();
    // The mask must clip its children even when its own image takes no hits. Leaving the image out
    // as a target also means it cannot take the press aimed at Inside.
    viewport->SetRaycastTarget(false);
    int inside = 0, outside = 0;
    UIFactory::CreateButton("Inside", viewport->GetGameObject(), "", {80, 40}, {0, 0})
        ->onClick.AddListener([&] { ++inside; });
    // The viewport reaches 100 units up from its centre, while this button spans 130 to 170, so it
    // lies wholly outside the mask although it is a child of it.
    UIFactory::CreateButton("Outside", viewport->GetGameObject(), "", {80, 40}, {0, 150})
        ->onClick.AddListener([&] { ++outside; });
    Click("Inside");
    Click("Outside");
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0);
}

TEST_F(EventSystemTest, RaycastFilterLetsPressesThroughItsHole) {
    Image* shade = UIFactory::CreateImage("Shade", canvas, {1280, 720});
    RectTransform::Of(shade->GetGameObject())->Stretch();
    auto* filter = shade->GetGameObject()->AddComponent<HoleFilter>();
    // The button's centre (640, 360) less half its size (100, 40) gives the corner (540, 320).
    filter->hole = {540, 320, 200, 80};  // exactly over the button
    Click("Play");
    EXPECT_EQ(clicks, 1);
    // The point (100, 100) is outside the hole, so the shade itself answers. This shows that the
    // filter opens the hole only and does not switch the target off.
    EXPECT_EQ(EventSystem::Current().Raycast({100, 100}).gameObject.Get(), shade->GetGameObject());
}

TEST_F(EventSystemTest, SelectionAndPointerOverUi) {
    Image* plain = UIFactory::CreateImage("Plain", canvas, {100, 100}, {400, 0});
    plain->GetGameObject()->AddComponent<Recorder>();
    // A press on nothing clears the selection, as the tap at the end shows, so this touch is
    // queued before the one whose selection is checked. The ids 3 and 4 also show that pointers
    // are looked up by finger id and need not start at 0.
    In().BeginTouch(4, {20, 20});
    In().BeginTouch(3, CenterOf("Play"));
    Step();
    EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject(3));
    // Finger 4 is down too, but no target lies under it; being pressed does not count as being
    // over the UI.
    EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject(4));
    // Selection happens on the press: both fingers are still down here.
    EXPECT_EQ(EventSystem::Current().CurrentSelectedGameObject(), button->GetGameObject());
    In().EndTouch(3, CenterOf("Play"));
    In().EndTouch(4, {20, 20});
    Step();
    EXPECT_EQ(clicks, 1);
    // An object that only takes presses is selected too (screens read the tapped item from it).
    Click("Plain");
    EXPECT_EQ(EventSystem::Current().CurrentSelectedGameObject(), plain->GetGameObject());
    TapAt({20, 20});  // nothing there takes the press
    EXPECT_EQ(EventSystem::Current().CurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtons) {
    int other = 0;
    UIFactory::CreateButton("Fire", canvas, "", {100, 100}, {400, 0})->onClick.AddListener([&] { ++other; });
    In().BeginTouch(0, CenterOf("Play"));
    In().BeginTouch(1, CenterOf("Fire"));
    In().NextFrame();
    // The fingers lift in the same frame and in the reverse order of their presses. Each pointer
    // must remember its own pressed object for both clicks to arrive.
    In().EndTouch(1, CenterOf("Fire"));
    In().EndTouch(0, CenterOf("Play"));
    Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
}

TEST_F(EventSystemTest, DisabledAndNonInteractableButtonsDoNotClick) {
    // Three ways to take the button out of use are tried in turn: not interactable, component
    // disabled, object inactive. Each is undone before the next so that it is tested alone.
    button->SetInteractable(false);
    Click("Play");
    button->SetInteractable(true);
    button->SetEnabled(false);
    Click("Play");
    EXPECT_EQ(clicks, 0);
    button->SetEnabled(true);
    button->GetGameObject()->SetActive(false);
    // The button is inactive, so the tap aims at the canvas instead. The canvas centre is also the
    // button's centre, so the tap lands where the button would be.
    Click("UICanvas");
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TheMouseHoversAndPressesAsOnePointer) {
    button->GetGameObject()->AddComponent<Recorder>();
    glm::vec2 c = CenterOf("Play");
    // Hover, press, release and leave each get a frame of their own, and Step(4) runs all four.
    In().MoveMouse(c);
    In().NextFrame();
    In().PressMouse(0, c);
    In().NextFrame();
    In().ReleaseMouse(0, c);
    In().NextFrame();
    In().MoveMouse({10, 10});
    Step(4);
    // Unlike a lifted finger, a released mouse goes on hovering, so the exit comes only when it
    // moves away, after the click.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Play:enter", "Play:down", "Play:up", "Play:click", "Play:exit"}));
    EXPECT_EQ(clicks, 1);
    // Leaving does not undo the selection made by the press, so the state falls back to Selected
    // and not to the normal one.
    EXPECT_EQ(button->CurrentState(), Selectable::State::Selected);
}
// Handlers that remove their object at once, at each step of a tap: the rest of the tap goes on
// without it (shown by a sanitizer build; a plain build may survive reading freed objects).
TEST_F(EventSystemTest, HandlersMayDestroyTheirObjectAtOnce) {
    // The object is removed while the press is still being delivered. The component goes with it,
    // so nothing in such a handler may use its members after the call.
    struct OnDown : Component, PointerDownHandler {
        void OnPointerDown(PointerEventData&) override { World::Get().DestroyImmediate(GetGameObject()); }
    };
    // Here the object goes between up and click, which follow each other on release, so the click
    // has no object left to reach.
    struct OnUp : Component, PointerUpHandler {
        void OnPointerUp(PointerEventData&) override { World::Get().DestroyImmediate(GetGameObject()); }
    };
    // Enter comes before down in the frame of a touch, so this object is gone before its press can
    // be delivered.
    struct OnEnter : Component, PointerEnterHandler {
        void OnPointerEnter(PointerEventData&) override { World::Get().DestroyImmediate(GetGameObject()); }
    };
    // The three buttons are centred at x 440 or less and at x 840, clear of Play's span of 540 to
    // 740, so each tap meets only the object it names.
    UIFactory::CreateButton("Down", canvas, "", {100, 100}, {-400, 0})
        ->GetGameObject()
        ->AddComponent<OnDown>();
    UIFactory::CreateButton("Up", canvas, "", {100, 100}, {-200, 0})->GetGameObject()->AddComponent<OnUp>();
    UIFactory::CreateButton("Enter", canvas, "", {100, 100}, {200, 0})
        ->GetGameObject()
        ->AddComponent<OnEnter>();
    for (const char* name : {"Down", "Up", "Enter"}) {
        Click(name);
        EXPECT_EQ(GameObject::Find(name), nullptr) << name;
    }
    // The event system must still work for other objects after the three removals. Only Play feeds
    // this counter, so one click is expected.
    Click("Play");
    EXPECT_EQ(clicks, 1);
}

// What a still point hits follows every change made since the last look, on the same frame and a
// frame later: the event system keeps canvas lists, target lists and screen boxes between frames.
// The draw order is the last layout pass's, so a new order or a newly active graphic shows a frame
// later.
TEST_F(EventSystemTest, AStillPointFollowsEveryChangeUnderIt) {
    // The button is centred on the tested point and would appear in every result.
    button->GetGameObject()->SetActive(false);
    Canvas* high = UIFactory::CreateCanvas("High", {1280, 720}, 0.f);
    high->sortingOrder = 5;
    Image* back = UIFactory::CreateImage("Back", canvas, {300, 300});
    Image* front = UIFactory::CreateImage("Front", canvas, {100, 100}, {200, 0});
    // Badge spans 275 to 325 from the centre and never covers the point. It gives the higher
    // canvas a graphic of its own before Front is moved there.
    GameObject* badge =
        UIFactory::CreateImage("Badge", high->GetGameObject(), {50, 50}, {300, 0})->GetGameObject();
    RectTransform* frontRect = RectTransform::Of(front->GetGameObject());
    Transform* frontT = front->GetTransform();
    const glm::vec2 p(640, 360);
    Step(1);
    // Joins the names of everything hit, topmost first, as in "Front Back". An empty string means
    // that nothing was hit.
    auto hits = [&] {
        std::string out;
        for (const RaycastResult& r : EventSystem::Current().RaycastAll(p))
            out += (out.empty() ? "" : " ") + r.gameObject.Get()->Name();
        return out;
    };
    // The steps build on each other, so removing or reordering one changes what the later ones
    // start from. A null atOnce means the same answer is expected before and after the layout
    // pass.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* expected;          // topmost first
        const char* atOnce = nullptr;  // before the next layout pass, when it differs
    } steps[] = {
        {"at rest", [] {}, "Back"},
        {"moved onto the point by its transform",
         [&] {
             // At 100 wide and centred on 45, Front spans -5 to 95 from the screen centre and just
             // covers the point.
             frontT->SetLocalPosition({45, 0, 0});
         },
         "Front Back"},
        {"shrunk off the point",
         [&] {
             // Now 80 wide, it spans 5 to 85 and misses the point by 5 units.
             frontRect->SetSizeDelta({80, 80});
         },
         "Back"},
        {"moved a little",
         [&] {
             // It spans 6 to 86 and still misses. A small move must not bring back a result from
             // when it was wider.
             frontT->SetLocalPosition({46, 0, 0});
         },
         "Back"},
        {"grown back",
         [&] {
             // Centred on 46 and 100 wide, it spans -4 to 96 and covers the point again.
             frontRect->SetSizeDelta({100, 100});
         },
         "Front Back"},
        {"moved away",
         [&] {
             frontRect->SetAnchoredPosition({200, 0});
         },
         "Back"},
        {"moved back",
         [&] {
             frontRect->SetAnchoredPosition({45, 0});
         },
         "Front Back"},
        {"drawn first", [&] { frontT->SetAsFirstSibling(); }, "Back Front", "Front Back"},
        {"moved to the higher canvas", [&] { frontT->SetParent(high->GetTransform()); }, "Front Back",
         "Back Front"},
        {"deactivated", [&] { front->GetGameObject()->SetActive(false); }, "Back"},
        {"activated", [&] { front->GetGameObject()->SetActive(true); }, "Front Back", "Back"},
        {"no target", [&] { front->SetRaycastTarget(false); }, "Back"},
        {"another hidden", [&] { badge->SetActive(false); }, "Back"},
        {"a target again", [&] { front->SetRaycastTarget(true); }, "Front Back"},
        {"switched off and on between looks",
         [&] {
             // A frame passes here with both graphics active, so the last layout pass has Front in
             // its draw order.
             badge->SetActive(true);
             Step(1);
             // No layout pass runs between switching off and on again, so Front keeps its place in
             // the draw order and is hit at once. In the earlier "activated" step a frame had
             // passed while it was off, and it needed a new pass.
             front->GetGameObject()->SetActive(false);
             EXPECT_EQ(hits(), "Back");
             front->GetGameObject()->SetActive(true);
         },
         "Front Back"},
        {"its canvas sorted below", [&] { high->sortingOrder = -1; }, "Back Front"},
        {"its canvas disabled", [&] { high->SetEnabled(false); }, "Back"},
        {"the other moved off",
         [&] {
             // Back is 300 wide, so it spans 30 to 330 and leaves the point. Front is on the
             // disabled canvas, so nothing remains to be hit.
             RectTransform::Of(back->GetGameObject())->SetAnchoredPosition({180, 0});
         },
         ""},
        // Turned about its centre, the square's corner reaches back over the point.
        {"the other turned",
         [&] {
             // Half the diagonal of the 300 square is about 212, so the corner reaches from 180 to
             // about -32, past the point at 0.
             back->GetTransform()->SetLocalEulerAngles({0, 0, 45});
         },
         "Back"},
        {"its canvas enabled", [&] { high->SetEnabled(true); }, "Back Front"},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(hits(), s.atOnce ? s.atOnce : s.expected) << s.what;
        Step(1);
        EXPECT_EQ(hits(), s.expected) << s.what << ", a frame later";
    }
}

// Hit tests keep the screen box each target covered and pass over a target whose box leaves the
// point out. Every change on a target's chain (itself, the rectangles above it, the canvas's
// screen and scaler) must bring it back under the point at once and a frame later.
TEST_F(EventSystemTest, APointFollowsEveryChangeAboveATarget) {
    button->GetGameObject()->SetActive(false);
    GameObject* holder = UIFactory::CreateRect("Holder", canvas, {200, 200}, {-300, 0});
    GameObject* inner = UIFactory::CreateRect("Inner", holder, {100, 100});
    Image* target = UIFactory::CreateImage("Target", inner, {50, 50});
    // The target takes its size from Inner, so resizing Inner, or changing its pivot, moves the
    // target's edges without touching the target.
    RectTransform::Of(target->GetGameObject())->Stretch();
    // A plain rectangle with no image is no target itself. It only serves as a parent that lies
    // under the point.
    GameObject* middle = UIFactory::CreateRect("Middle", canvas, {60, 60});
    Image* corner = UIFactory::CreateImage("Corner", canvas, {20, 20});
    RectTransform* cornerRect = RectTransform::Of(corner->GetGameObject());
    cornerRect->SetAnchors({0, 0}, {0, 0});
    // Measured from the canvas corner, not its centre, so its screen position follows the scale
    // factor: (320, 180) at scale 1 and (640, 360) at scale 2.
    cornerRect->SetAnchoredPosition({320, 180});
    Image* other = UIFactory::CreateImage("Other", canvas, {40, 40}, {300, 0});
    RectTransform* holderRect = RectTransform::Of(holder);
    RectTransform* innerRect = RectTransform::Of(inner);
    CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
    // Captured by reference in the lambdas below, so steps can move the point as well as the
    // rectangles.
    glm::vec2 p(640, 360);  // the screen centre
    Step(1);
    auto hits = [&] {
        std::string out;
        for (const RaycastResult& r : EventSystem::Current().RaycastAll(p))
            out += (out.empty() ? "" : " ") + r.gameObject.Get()->Name();
        return out;
    };
    const struct {
        const char* what;
        std::function<void()> change;
        const char* expected;
        const char* atOnce = nullptr;  // before the end of the frame, when it differs
    } steps[] = {
        {"at rest", [] {}, ""},
        {"the point on the target",
         [&] {
             // The holder's centre is 300 left of the screen centre, so the point is at x 340 and
             // the target spans 290 to 390.
             p = {640 - 300, 360};
         },
         "Target"},
        {"the point on the other",
         [&] {
             p = {640 + 300, 360};
         },
         "Other"},
        {"the point back",
         [&] {
             p = {640, 360};
         },
         ""},
        {"the holder moved by its transform",
         [&] {
             holder->GetTransform()->SetLocalPosition({0, 0, 0});
         },
         "Target"},
        {"the holder moved back",
         [&] {
             holder->GetTransform()->SetLocalPosition({-300, 0, 0});
         },
         ""},
        {"the holder moved by anchors",
         [&] {
             // Inner is 100 wide and centred on -20, so the target spans -70 to 30 and covers the
             // centre.
             holderRect->SetAnchoredPosition({-20, 0});
         },
         "Target"},
        {"the holder back",
         [&] {
             holderRect->SetAnchoredPosition({-300, 0});
         },
         ""},
        {"its parent grown wide",
         [&] {
             // Centred on -300 with a half width of 350, it reaches from -650 to 50.
             innerRect->SetSizeDelta({700, 100});
         },
         "Target"},
        {"its parent narrower",
         [&] {
             // The half width is now 200, so it spans -500 to -100. This width stays for the steps
             // that follow.
             innerRect->SetSizeDelta({400, 100});
         },
         ""},
        {"its parent's pivot",
         [&] {
             // The pivot stays at -300 and becomes the left edge, so the 400 wide rectangle spans
             // -300 to 100.
             innerRect->SetPivot({0, 0.5f});
         },
         "Target"},
        {"its parent's pivot back",
         [&] {
             // Spans -500 to -100 again, which the screen step relies on. A screen 2400 wide
             // scales the canvas by 2400 / 1280 = 1.875 and moves its centre to x 1200, so the
             // target spans 262.5 to 1012.5 and covers the unmoved point at 640.
             innerRect->SetPivot({0.5f, 0.5f});
         },
         ""},
        {"the screen widened", [&] { Screen::SetSize(2400, 720); }, "Target"},
        {"the screen back", [&] { Screen::SetSize(1280, 720); }, ""},
        {"the scaler's reference",
         [&] {
             // The scale becomes 1280 / 640 = 2, which puts Corner at (640, 360), right under the
             // point, and moves the target further left.
             scaler->referenceResolution = {640, 360};
         },
         "Corner"},
        {"the scaler's reference back",
         [&] {
             scaler->referenceResolution = {1280, 720};
         },
         ""},
        {"moved under a rectangle at the point",
         [&] { target->GetTransform()->SetParent(middle->GetTransform(), false); }, "Target"},
        {"moved back", [&] { target->GetTransform()->SetParent(inner->GetTransform(), false); }, ""},
        {"its holder's pivot far out",
         [&] {
             // The pivot stays at -300 but now lies 1.5 widths right of the holder's centre, so
             // the centre moves to -300 - 300 = -600 and the target spans -800 to -400.
             holderRect->SetPivot({2.f, 0.5f});
         },
         ""},
        {"its holder turned about that pivot",
         [&] {
             // Half a turn about the pivot at -300 carries the centre from -600 to 0, so the
             // target spans -200 to 200.
             holder->GetTransform()->SetLocalEulerAngles({0, 0, 180});
         },
         "Target"},
        {"its holder destroyed", [&] { World::Get().Destroy(holder); }, "", "Target"},
        {"the point on the other",
         [&] {
             p = {640 + 300, 360};
         },
         "Other"},
        {"the other destroyed", [&] { World::Get().Destroy(other->GetGameObject()); }, "", "Other"},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(hits(), s.atOnce ? s.atOnce : s.expected) << s.what;
        Step(1);
        EXPECT_EQ(hits(), s.expected) << s.what << ", a frame later";
        // The second frame changes nothing, so it shows that what was kept from the frame before
        // still gives the right answer.
        Step(1);
        EXPECT_EQ(hits(), s.expected) << s.what << ", two frames later";
    }
}
