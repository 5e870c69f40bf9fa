// Panel stack: hook order, copies per scene, missing templates, scene changes, delayed pushes.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "battle/zombies/ZombiesResourcesPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Screen.h"
#include "foundation/AudioMananger.h"
#include "foundation/MediumManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/ResolutionMananger.h"
#include "foundation/UIManager.h"

using engine::GameObject;
using Journal = std::vector<std::string>;

// Adds nothing of its own. The tests drive ui with the kinds kA, kB and kC of the shared fixture
// and read panelJournal, where a panel writes its label and the hook that ran, such as "A:Enter".
class UIManagerTest : public PanelFixture {};

TEST_F(UIManagerTest, PushAndPopCallTheHooksInOrder) {
    ui->PushPanel(kA);
    ui->PushPanel(kB);
    ui->PopPanel(NameOf(kA));  // not the top: ignored
    EXPECT_EQ(panelJournal, (Journal{"A:Enter", "A:Pause", "B:Enter"}));
    // A pop that names the top runs Exit on it first and then Resume on the panel below. The two
    // entries at the end of the journal fix that order.
    ui->PopPanel(NameOf(kB));
    EXPECT_EQ(panelJournal, (Journal{"A:Enter", "A:Pause", "B:Enter", "B:Exit", "A:Resume"}));
    EXPECT_EQ(ui->GetTopObj(), ui->GetUI(kA));
    EXPECT_EQ(ui->GetTopPanel(), NameOf(kA));
    // The stack neither hides nor destroys a panel.
    EXPECT_TRUE(ui->GetUI(kB)->GetGameObject()->ActiveSelf());
}

TEST_F(UIManagerTest, PanelClosesItselfWithTheClick) {
    ui->PushPanel(kA);
    ui->PushPanel(kB);
    // ClosePanel obeys the same rule as PopPanel: a covered panel cannot take itself off, so only
    // the call on B adds to the journal.
    ui->GetUI(kA)->ClosePanel();  // not on top: nothing
    ui->GetUI(kB)->ClosePanel();
    EXPECT_EQ(panelJournal, (Journal{"A:Enter", "A:Pause", "B:Enter", "B:Exit", "A:Resume"}));
    // Tells that "Click" is in the dictionary after the two closes. It does not tell how often the
    // sound was played.
    EXPECT_EQ(AudioMananger::GetAudioMananger()->AudioDictionary.count("Click"), 1u);
}

TEST_F(UIManagerTest, PushingAnOpenPanelStacksItTwice) {
    ui->PushPanel(kA);
    ui->PushPanel(kA);
    // Both entries stand for one object, so A is paused as the old top and then entered again as
    // the new one.
    EXPECT_EQ(panelJournal, (Journal{"A:Enter", "A:Pause", "A:Enter"}));
    EXPECT_EQ(ui->panelStack.size(), 2u);
    ui->PopPanel(NameOf(kA));
    // The pop takes off one of the two entries. A is still below itself, so it is resumed and
    // stays the top.
    EXPECT_EQ(panelJournal.back(), "A:Resume");
    EXPECT_EQ(ui->GetTopObj(), ui->GetUI(kA));
}

TEST_F(UIManagerTest, EmptyStackAndUnknownKinds) {
    EXPECT_EQ(ui->GetUI(kA), nullptr);
    EXPECT_EQ(ui->GetTopPanel(), "");
    EXPECT_EQ(ui->GetTopObj(), nullptr);
    EXPECT_EQ(ui->GetPeek(), nullptr);
    // A pop on an empty stack does nothing, whatever name it is given.
    ui->PopPanel("anything");
    EXPECT_TRUE(panelJournal.empty());
}

TEST_F(UIManagerTest, OneCopyPerKindPerSceneUnderTheCanvas) {
    ui->PushPanel(kA);
    UIBase* first = ui->GetUI(kA);
    ui->PopPanel(NameOf(kA));
    // The first pop left the copy in the scene, so this push finds it again. That is why the
    // pointer compared below is the same.
    ui->PushPanel(kA);
    EXPECT_EQ(ui->GetUI(kA), first);
    EXPECT_EQ(first->GetTransform()->Parent(), GameObject::Find("UICanvas")->GetTransform());
    // The first call makes B's copy and the second returns it, though B was never pushed.
    EXPECT_EQ(ui->GetPanel(kB), ui->GetPanel(kB));
    EXPECT_EQ(ui->GetTopObj(), first);  // GetPanel pushes nothing

    // The stack and the copies are forgotten within the call, as the two checks before Step show.
    // The new scene needs the Step, and a push before it could not be expected to land in
    // "Second".
    ui->LoadScene("Second");
    EXPECT_TRUE(ui->panelStack.empty());
    EXPECT_EQ(ui->GetUI(kA), nullptr);
    Step();
    ui->PushPanel(kA);
    UIBase* second = ui->GetUI(kA);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetGameObject()->GetScene()->Name(), "Second");
    EXPECT_EQ(second->GetTransform()->Parent(), GameObject::Find("UICanvas")->GetTransform());
    // The manager itself outlives the scene change, so the pointer held by the fixture stays good.
    EXPECT_EQ(UIManager::Instance(), ui);
}

TEST_F(UIManagerTest, MissingTemplateLeavesTheStackAlone) {
    ui->PushPanel(kA);
    ui->PushPanel(UIPanelType::UIGamemPanel);  // has no template
    // No "A:Pause" here: the missing template is noticed before the top is touched. Pausing first
    // would leave A paused with nothing above it to resume it.
    EXPECT_EQ(panelJournal, (Journal{"A:Enter"}));
    EXPECT_EQ(ui->panelStack.size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("UIGamemPanel", engine::LogLevel::Error));
    // The miss is cached like a template.
    EXPECT_EQ(ui->panelObjDict.count(UIPanelType::UIGamemPanel), 1u);
}

TEST_F(UIManagerTest, TemplateWithoutAPanelLeavesTheTopUnpaused) {
    // Gives the kind a template that can be instantiated but carries no panel component, so the
    // failure comes one step later than with a missing template.
    engine::Templates::Register("Prefabs/UIPanelType/" + EnumName(UIPanelType::UIGamemPanel),
                                [] { return engine::GameObject::Create("not a panel"); });
    ui->PushPanel(kA);
    ui->PushPanel(UIPanelType::UIGamemPanel);
    EXPECT_EQ(panelJournal, (Journal{"A:Enter"}));
    EXPECT_EQ(ui->panelStack.size(), 1u);
    // A is still the real top after the failed push, so its name is accepted and one pop empties
    // the stack.
    ui->PopPanel(NameOf(kA));
    EXPECT_TRUE(ui->panelStack.empty());
}

TEST_F(UIManagerTest, CopiesKilledByAnotherSceneChangeReadAsAbsent) {
    ui->PushPanel(kA);
    ui->PushPanel(kB);
    // Goes past ui->LoadScene, so nobody clears the stack. Its entries now refer to destroyed
    // panels, and each getter has to read them as absent.
    engine::SceneManager::LoadScene("Second");
    Step();
    EXPECT_EQ(ui->GetUI(kA), nullptr);
    EXPECT_EQ(ui->GetTopObj(), nullptr);
    EXPECT_EQ(ui->GetTopPanel(), "");
    panelJournal.clear();
    ui->PushPanel(kA);  // no pause on a dead top
    EXPECT_EQ(panelJournal, (Journal{"A:Enter"}));
    ASSERT_NE(ui->GetUI(kA), nullptr);
    EXPECT_EQ(ui->GetUI(kA)->GetGameObject()->GetScene()->Name(), "Second");
    // One pop leaves nothing, so the two dead entries do not linger under A. The journal ends with
    // Exit because there is no live panel to resume.
    ui->PopPanel(NameOf(kA));
    EXPECT_EQ(panelJournal.back(), "A:Exit");
    EXPECT_TRUE(ui->panelStack.empty());
}

TEST_F(UIManagerTest, DelayedPushRunsOnGameTimeAndSurvivesASceneChange) {
    // At 60 steps a second the delay is 30 frames: after 20 the journal is still empty, after 35
    // the panel has entered. The wait goes on through the scene change, and the copy is made in
    // the scene that is active when it ends.
    ui->PushPanel(kC, 0.5f);
    ui->LoadScene("Second");
    Step(20);
    EXPECT_TRUE(panelJournal.empty());
    Step(15);
    EXPECT_EQ(panelJournal, (Journal{"C:Enter"}));
    EXPECT_EQ(ui->GetUI(kC)->GetGameObject()->GetScene()->Name(), "Second");
    EXPECT_TRUE(engine::Log::Contains("Prefabs/UIPanelType/UISuperWeaponPanel", engine::LogLevel::Error));
}

class BasePanel : public RecordingPanel {
protected:
    // Registers the panel from Awake, so creating the component is enough to put it on the stack;
    // no PushPanel is involved.
    void Awake() override { AddUIMananger(); }
};

TEST_F(UIManagerTest, BasePanelLiesUnderTheStackWithoutHooks) {
    auto* hud = GameObject::Create("HUD")->AddComponent<BasePanel>();
    // AddComponent has already run Awake here, so the label comes after the registration. That
    // does no harm, as registering calls no hook that would write it.
    hud->label = "H";
    EXPECT_EQ(ui->GetTopObj(), hud);
    EXPECT_EQ(ui->GetUI(UIPanelType::UIGamemPanel), hud);
    ui->PushPanel(kA);
    ui->PopPanel(NameOf(kA));
    // H is paused and resumed like a pushed panel, but there is no "H:Enter" in front.
    EXPECT_EQ(panelJournal, (Journal{"H:Pause", "A:Enter", "A:Exit", "H:Resume"}));
    // A second registration of the kind is refused.
    GameObject::Create("HUD2")->AddComponent<BasePanel>();
    EXPECT_EQ(ui->panelStack.size(), 1u);
    EXPECT_EQ(ui->GetUI(UIPanelType::UIGamemPanel), hud);
    // Clearing drops the entries without Exit or Resume, so the journal stays at four although the
    // HUD object still exists.
    ui->ClearStack();
    EXPECT_EQ(ui->GetTopObj(), nullptr);
    EXPECT_EQ(panelJournal.size(), 4u);
}

TEST_F(UIManagerTest, LoadSceneClearsPerSceneStateAndRestoresTheLobbyResolution) {
    const int quality = engine::Screen::QualityLevel();  // process-wide; put back below
    engine::Screen::SetSize(1080, 2340);
    auto* res = GameObject::Create("Resolution")->AddComponent<ResolutionMananger>();
    Step();
    // Quality 1 halves the width here, from 1080 to 540. The lowered size is what the two scene
    // loads below are told apart by.
    res->OutSetQuality(1);
    ASSERT_EQ(engine::Screen::Width(), 540);

    // Held through Ref, which turns false once the object is destroyed. A plain pointer could not
    // be tested after that.
    engine::Ref<GameObject> pooled = GameObject::Create("zombie");
    pooled->GetTransform()->SetParent(ZombiesResourcesPool::Get()->GetTransform());
    engine::Ref<GameObject> skill = GameObject::Create("skill");
    MediumManager::Instance()->SkillDic[1] = skill;

    // "Balance" is not the lobby, so the width stays at 540. The skill table is emptied at once,
    // while the pooled object is checked only after the Step.
    ui->LoadScene("Balance");
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_TRUE(MediumManager::Instance()->SkillDic.empty());
    Step();
    EXPECT_FALSE(pooled);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Balance");

    ui->LoadScene("MainScene");
    // Restored before the load, not after it.
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 2340);
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainScene");
    engine::Screen::SetQualityLevel(quality);
}

TEST_F(UIManagerTest, ToastGoesInFrontUnderTheCanvas) {
    GameObject* canvas = GameObject::Find("UICanvas");
    // Takes index 0 under the canvas, so the toast's index 1 shows that it was put last, in front
    // of its sibling.
    GameObject::Create("other", canvas);
    GameObject* toast = GameObject::Create("toast");
    // Starts off centre and inactive, so that the zero position and the active state below can
    // only come from ShowTimesTip.
    toast->GetTransform()->SetPosition({5, 5, 0});
    toast->SetActive(false);
    ui->ShowTimesTip(toast);
    EXPECT_EQ(toast->GetTransform()->Parent(), canvas->GetTransform());
    EXPECT_EQ(toast->GetTransform()->GetSiblingIndex(), 1);
    EXPECT_EQ(toast->GetTransform()->LocalPosition(), glm::vec3(0));
    EXPECT_TRUE(toast->ActiveSelf());
}

TEST_F(UIManagerTest, PooledEffectShownUnderItsParentForItsTime) {
    engine::Templates::Register("Tests/Sparkle", [] {
        GameObject* go = GameObject::Create("Sparkle");
        // Does not play by itself, so IsPlaying further down proves that LoadObjToShow started it.
        go->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
        return go;
    });
    GameObject* original = engine::Templates::Instantiate("Tests/Sparkle");
    GameObject* parent = GameObject::Create("parent");
    ui->LoadObjToShow("MoneyParticle", original, 3.f, parent->GetTransform(), {1, 2, 0}, {2, 2, 2});
    auto& list = ObjectPool::Instance()->cache["MoneyParticle"];
    ASSERT_EQ(list.size(), 1u);
    GameObject* shown = list[0].Get();
    EXPECT_EQ(shown->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(shown->GetTransform()->LocalPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(shown->GetTransform()->LocalScale(), glm::vec3(2));
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_TRUE(shown->GetComponent<engine::ParticleSystem>()->IsPlaying());
    // Three seconds are 180 frames, and five more give some margin. The effect is switched off but
    // not destroyed, so shown can still be read.
    Step(185);
    EXPECT_FALSE(shown->ActiveSelf());
}
