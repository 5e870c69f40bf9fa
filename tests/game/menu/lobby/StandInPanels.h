// Stand-in panels for the screens the lobby opens that other issues build: each journals its
// pushes with the game time and, on exit, sets the flags its real screen sets.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/UIFactory.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIBase.h"
#include "foundation/UIManager.h"

inline std::vector<std::pair<std::string, double>> standInJournal;

// One class plays every screen: kind, set by the template, decides what OnEnter() journals, which
// flag OnExit() changes and whether Start() acts. Kinds without a flag just journal.
class StandInPanel : public UIBase {
public:
    UIPanelType kind{};
    void OnEnter() override { standInJournal.push_back({EnumName(kind), engine::Time::TimeSinceStart()}); }
    void OnExit() override {
        MediumManager* m = MediumManager::Instance();
        switch (kind) {
            case UIPanelType::UISignInPanel:
                m->OpenFirstPanel[1] = true;
                break;
            case UIPanelType::UIPrizePanel:
                m->OpenFirstPanel[2] = true;
                break;
            case UIPanelType::UIBuyGiftPanel:
                m->OpenFirstPanel[0] = true;
                break;
            case UIPanelType::UIGetNullBoxPanel:
                m->isOpenBoxPanel = false;
                break;
            case UIPanelType::UISuperGiftBox:
                m->needShowStageReward = false;
                break;
            case UIPanelType::UIThanksPanel:
                SaveData::Instance()->needToShowMark = false;
                break;
            default:
                break;
        }
    }
    // The won-box popup and the box screen finish by themselves.
    void Start() override {
        MediumManager* m = MediumManager::Instance();
        if (kind == UIPanelType::UIGetBoxPanel) {
            auto& boxes = SaveData::Instance()->BoxList;
            // The won box goes into the first empty slot. With no slot free the box is dropped,
            // yet the flag below is cleared all the same, so the lobby does not wait on it.
            for (int& b : boxes)
                if (b == 0) {
                    b = m->BoxNumLevel;
                    break;
                }
            m->isOpenBoxPanel = false;
        }
    }
    // Closes the panel the way its close button does.
    static void Close(UIPanelType kind) {
        // A kind without a panel is left alone; otherwise the pop goes by the object's name, since
        // that is what PopPanel() takes.
        UIManager* ui = UIManager::Instance();
        if (UIBase* p = ui->GetUI(kind)) ui->PopPanel(p->GetGameObject()->Name());
    }
    static void Register(std::initializer_list<UIPanelType> kinds) {
        // Cleared here so that Kinds() reports pushes since the latest registration.
        standInJournal.clear();
        for (UIPanelType k : kinds)
            engine::Templates::Register("Prefabs/UIPanelType/" + EnumName(k), [k] {
                engine::GameObject* go = engine::UIFactory::CreateRect(EnumName(k), nullptr);
                go->AddComponent<StandInPanel>()->kind = k;
                return go;
            });
    }
    static std::vector<std::string> Kinds() {
        std::vector<std::string> out;
        for (auto& [k, t] : standInJournal) out.push_back(k);
        return out;
    }
};
