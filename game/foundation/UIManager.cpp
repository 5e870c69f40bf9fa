/*
 * Keeps one live copy per panel kind in panelDict and the open order in panelStack, and runs the
 * panel hooks as entries come and go. A push caches the template, finds or makes the copy, pauses
 * the old top, then enters the new panel; a pop reverses this with OnExit and OnResume. Both
 * containers hold Refs that go empty when a scene change destroys the panels, so most operations
 * drop dead entries first. Templates outlive scenes, copies do not.
 */
#include "foundation/UIManager.h"

#include <algorithm>

// upward include: closing the battle clears the zombie pool by name, as the game does.
#include "battle/zombies/ZombiesResourcesPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/MediumManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/ResolutionMananger.h"
#include "foundation/ResourceMananger.h"

using engine::GameObject;
using engine::Ref;

UIManager* UIManager::Instance() {
    // The Ref tests false once its object is gone, so a destroyed manager is replaced on the next
    // access.
    if (!_instance) _instance = GameObject::Create("UIManager")->AddComponent<UIManager>();
    return _instance.Get();
}

// Surviving scene changes keeps the template cache and lets delayed pushes and loads finish their
// wait.
void UIManager::Start() { engine::SceneManager::DontDestroyOnLoad(GetGameObject()); }

engine::Transform* UIManager::CanvasTransform() {
    if (!canvasTransform) {
        // A failed search is not remembered: the cached reference stays empty and the next call
        // looks again.
        GameObject* canvas = GameObject::Find("UICanvas");
        canvasTransform = canvas ? canvas->GetTransform() : nullptr;
    }
    return canvasTransform.Get();
}

// Must run before back() is dereferenced, as a dead Ref on the stack would otherwise be called
// through.
void UIManager::DropDeadPanels() {
    std::erase_if(panelStack, [](const Ref<UIBase>& p) { return !p; });
    std::erase_if(panelDict, [](const auto& entry) { return !entry.second; });
}

void UIManager::SetDic(UIPanelType panelType) {
    if (!panelObjDict.count(panelType))
        panelObjDict[panelType] = ResourceMananger::GetUIPanelObject(panelType);
}

UIBase* UIManager::GetUI(UIPanelType panelType) {
    DropDeadPanels();
    auto it = panelDict.find(panelType);
    return it == panelDict.end() ? nullptr : it->second.Get();
}

UIBase* UIManager::GetPanel(UIPanelType panelType) {
    if (UIBase* existing = GetUI(panelType)) return existing;
    SetDic(panelType);
    const TemplateAsset& templ = panelObjDict[panelType];
    GameObject* copy = templ.Instantiate(CanvasTransform());
    if (!copy) {
        engine::Log::Error("no panel template for " + EnumName(panelType));
        return nullptr;
    }
    UIBase* panel = copy->GetComponent<UIBase>();
    if (!panel) {
        engine::Log::Error("panel template without a panel component: " + templ.path);
        // Removes the useless copy, which would otherwise stay under the canvas.
        engine::Destroy(copy);
        return nullptr;
    }
    panelDict[panelType] = panel;
    return panel;
}

void UIManager::Push(UIPanelType panelType, bool delayed) {
    SetDic(panelType);
    // Without a copy or a template nothing can open: leave the stack as it was.
    if (!GetUI(panelType) && !panelObjDict[panelType]) {
        engine::Log::Error("no panel template for " + EnumName(panelType));
        return;
    }
    DropDeadPanels();
    if (delayed)
        engine::Log::Error(panelObjDict[panelType] ? panelObjDict[panelType].path : EnumName(panelType));
    // Resolve the copy before pausing the top, so a template that yields no panel changes nothing.
    UIBase* panel = GetPanel(panelType);
    if (!panel) return;
    if (!panelStack.empty()) panelStack.back()->OnPause();
    GameObject* go = panel->GetGameObject();
    go->SetActive(true);
    go->GetTransform()->SetAsLastSibling();
    // OnEnter runs before the panel is on the stack, so GetTopObj() still yields the previous top
    // here. A panel pushed from inside OnEnter ends up below this one.
    panel->OnEnter();
    // Pushing a kind that is already open adds a second entry for the same copy.
    panelStack.push_back(panel);
}

void UIManager::PushPanel(UIPanelType panelType) { Push(panelType, false); }

void UIManager::PushPanel(UIPanelType panelType, float time) { StartRoutine(waitToPush(panelType, time)); }

engine::Routine UIManager::waitToPush(UIPanelType panelType, float time) {
    co_await engine::WaitSeconds(time);
    Push(panelType, true);
}

// A name that is not on top is ignored: with A below B, PopPanel("A") changes nothing.
void UIManager::PopPanel(const std::string& name) {
    DropDeadPanels();
    if (panelStack.empty() || panelStack.back()->GetGameObject()->Name() != name) return;
    UIBase* top = panelStack.back().Get();
    // The entry goes before OnExit runs, so the hook already sees the shortened stack.
    panelStack.pop_back();
    top->OnExit();
    if (!panelStack.empty()) panelStack.back()->OnResume();
}

void UIManager::RemovePanel(UIBase* panel) {
    DropDeadPanels();
    auto it = std::find(panelStack.rbegin(), panelStack.rend(), panel);
    if (it == panelStack.rend()) return;
    // Read before the erase, which invalidates the iterator. With A, P, B stacked, removing P
    // leaves B on top and B gets no OnResume.
    bool wasTop = it == panelStack.rbegin();
    panelStack.erase(std::next(it).base());
    panel->OnExit();
    if (wasTop && !panelStack.empty()) panelStack.back()->OnResume();
}

void UIManager::SetDefaultPopPanel(UIPanelType panelType, UIBase* basePanel) {
    // Refuses a second live panel of the kind, which would replace the registered copy in
    // panelDict.
    if (GetUI(panelType)) {
        engine::Log::Error("a panel of kind " + EnumName(panelType) + " is registered already");
        return;
    }
    panelDict[panelType] = basePanel;
    panelStack.push_back(basePanel);
}

// Runs no OnExit and leaves the copies in panelDict, so GetUI still finds them.
void UIManager::ClearStack() { panelStack.clear(); }

std::string UIManager::GetTopPanel() {
    UIBase* top = GetTopObj();
    return top ? top->GetGameObject()->Name() : std::string();
}

UIBase* UIManager::GetTopObj() {
    DropDeadPanels();
    return panelStack.empty() ? nullptr : panelStack.back().Get();
}

UIBase* UIManager::GetPeek() {
    UIBase* top = GetTopObj();
    if (!top) engine::Log::Error("the panel stack is empty");
    return top;
}

// Per-scene state is cleared before the load, and the open panels get no OnExit. panelObjDict is
// kept because templates belong to no scene.
void UIManager::LoadScene(const std::string& name) {
    ZombiesResourcesPool::Get()->ObjClear();
    panelStack.clear();
    panelDict.clear();
    MediumManager::Instance()->SkillDic.clear();
    if (name == "MainScene") {
        if (ResolutionMananger* res = ResolutionMananger::_instance.Get())
            res->ResetWH();
        else
            engine::Log::Error("no resolution manager is running; the resolution stays as it is");
    }
    engine::SceneManager::LoadScene(name);
    engine::Resources::ClearCache();  // drop assets nothing holds any more
}

void UIManager::LoadScene(const std::string& name, float time) { StartRoutine(waitToLoadScene(name, time)); }

// Takes the name by value: the routine outlives the caller's string, and a reference could dangle
// after the wait.
engine::Routine UIManager::waitToLoadScene(std::string name, float time) {
    co_await engine::WaitSeconds(time);
    LoadScene(name);
}

void UIManager::ShowTimesTip(GameObject* go) {
    engine::Transform* t = go->GetTransform();
    t->SetParent(CanvasTransform(), true);
    // Set after reparenting, so zero is measured from the canvas.
    t->SetLocalPosition(glm::vec3(0.f));
    t->SetAsLastSibling();
    go->SetActive(true);
}

void UIManager::LoadObjToShow(const std::string& key, GameObject* go, float time, engine::Transform* parent,
                              const glm::vec3& position, const glm::vec3& scale) {
    GameObject* obj = ObjectPool::Instance()->CreateObject(key, go, time, true);
    if (!obj) return;
    engine::Transform* t = obj->GetTransform();
    // Parent first, then position and scale, since both are local to the new parent.
    t->SetParent(parent, false);
    t->SetLocalPosition(position);
    t->SetLocalScale(scale);
    obj->SetActive(true);
    if (auto* effect = obj->GetComponentInChildren<engine::ParticleSystem>()) effect->Play();
}

// Yields (0, 0) both when there is no parent and when the screen point cannot be converted, so
// callers cannot tell these from a real hit at the origin.
glm::vec2 UIManager::CurrMousePosition(engine::Transform* thisTrans, const engine::Component* camera) {
    GameObject* parent = thisTrans ? thisTrans->ParentObject() : nullptr;
    if (!parent) return glm::vec2(0.f);
    glm::vec3 mouse = engine::Input::MousePosition();
    auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        engine::RectTransform::Of(parent), glm::vec2(mouse), camera);
    return local.value_or(glm::vec2(0.f));
}
