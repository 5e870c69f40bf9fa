// UIManager: the panel stack. Panels are pushed by kind and popped by their object's name; the
// first push of a kind in a scene copies its template under the scene's "UICanvas". The manager
// also changes scenes for most of the game, clearing per-scene state on the way.
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/TemplateAsset.h"
#include "foundation/UIBase.h"
#include "foundation/UIPanelType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UIManager : public engine::Component {
public:
    // The manager; the first access makes an object "UIManager" carrying it.
    static UIManager* Instance();

    // The transform of the scene's "UICanvas", looked up again once the cached one is gone.
    engine::Transform* CanvasTransform();

    void PushPanel(UIPanelType panelType);
    // The same after `time` seconds of game time.
    void PushPanel(UIPanelType panelType, float time);
    engine::Routine waitToPush(UIPanelType panelType, float time);
    // Closes the top panel if its object's name is `name`.
    void PopPanel(const std::string& name);
    // Takes `panel`'s topmost entry off the stack wherever it stands; the new top is resumed only
    // when `panel` was the top. For a panel that closes itself on a timer and may have been
    // covered meanwhile.
    void RemovePanel(UIBase* panel);

    // The kind's copy in this scene, made from its template when there is none yet.
    UIBase* GetPanel(UIPanelType panelType);
    // The kind's copy in this scene, or nullptr; never makes one.
    UIBase* GetUI(UIPanelType panelType);
    // Loads and caches the kind's template (cached also when the store has none).
    void SetDic(UIPanelType panelType);
    // Registers an existing panel as the kind's copy and pushes it, calling no hook.
    void SetDefaultPopPanel(UIPanelType panelType, UIBase* basePanel);
    void ClearStack();
    // The top panel's object name, or "" when the stack is empty.
    std::string GetTopPanel();
    UIBase* GetTopObj();
    // The top panel; logs and yields nullptr on an empty stack.
    UIBase* GetPeek();

    // Clears the zombie pool, the stack and the copies, restores the full resolution for the
    // lobby and loads the scene.
    void LoadScene(const std::string& name);
    void LoadScene(const std::string& name, float time);
    engine::Routine waitToLoadScene(std::string name, float time);

    // Shows a toast object in front of everything under the canvas.
    void ShowTimesTip(engine::GameObject* go);
    // Shows a pooled effect under `parent` for `time` seconds.
    void LoadObjToShow(const std::string& key, engine::GameObject* go, float time, engine::Transform* parent,
                       const glm::vec3& position, const glm::vec3& scale);
    // The pointer position in the local space of `thisTrans`'s parent rectangle, seen through
    // `camera` (none for an overlay canvas).
    glm::vec2 CurrMousePosition(engine::Transform* thisTrans, const engine::Component* camera);
    void OpenJuHua() {}
    void CloseJuHua() {}

    std::map<UIPanelType, TemplateAsset> panelObjDict;     // for the whole process
    std::map<UIPanelType, engine::Ref<UIBase>> panelDict;  // copies in this scene
    std::vector<engine::Ref<UIBase>> panelStack;           // back() is the top

protected:
    void Start() override;

private:
    void Push(UIPanelType panelType, bool delayed);
    // Copies destroyed by a scene change made elsewhere read as absent.
    void DropDeadPanels();

    static inline engine::Ref<UIManager> _instance;
    engine::Ref<engine::Transform> canvasTransform;
};
