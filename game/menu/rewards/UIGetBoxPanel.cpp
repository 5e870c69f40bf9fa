/*
 * Plays the arrival of a won box and stores it in the lobby's box row. Start hides the box image
 * and launches waitToFly, which picks the slot, shows the box with a flash of light and sends it
 * flying to that slot's object. MoveComplete then writes the box level into SaveData, announces
 * the slot and closes the panel. It is also called directly when there is no image or slot object
 * to animate, so the box is stored without the flight too.
 */
#include "menu/rewards/UIGetBoxPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveData.h"
#include "foundation/UIManager.h"
#include "menu/lobby/BoxPoolItem.h"
#include "menu/lobby/LobbyWidgets.h"

namespace {
constexpr float kPopTime = 0.04f;
}

void UIGetBoxPanel::OnEnter() {
    UIBase::OnEnter();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    EnterLook(kPopTime);
}

void UIGetBoxPanel::OnExit() {
    UIBase::OnExit();
    ExitLook(kPopTime);
}

void UIGetBoxPanel::Start() {
    if (Box) {
        Box->SetColor({1.f, 1.f, 1.f, 0.f});
        Box->GetTransform()->SetLocalScale(glm::vec3(0.f));
        // BoxNumLevel counts from 1 and the sprite lookup gets it less one, so a level 2 box asks
        // for sprite 1.
        Box->SetSprite(ResourceMananger::GetBoxSprite(MediumManager::Instance()->BoxNumLevel - 1));
    }
    StartRoutine("waitToFly", waitToFly());
}

engine::Routine UIGetBoxPanel::waitToFly() {
    const auto& boxes = SaveData::Instance()->BoxList;
    index = 0;
    // A 0 marks an empty slot and the first one wins: a list of 2, 0, 1, 0 gives index 1.
    for (int i = 0; i < static_cast<int>(boxes.size()) && i < BoxPoolItem::kSlots; ++i)
        if (boxes[i] == 0) {
            index = i;
            break;
        }
    if (Box) {
        engine::Tweens::Fade(Box.Get(), 1.f, 0.1f).SetDelay(0.1f);
        engine::Tweens::Scale(Box->GetTransform(), 1.f, 0.2f).SetDelay(0.1f);
    }
    if (newlight) {
        newlight->SetColor({1.f, 1.f, 1.f, 0.f});
        engine::Ref<engine::Image> light = newlight;
        // The first fade lasts 0 seconds, so after 0.1 s the light jumps to full; it holds for
        // another 0.1 s and then fades out over 1 s.
        engine::Tweens::Fade(light.Get(), 1.f, 0.f).SetDelay(0.1f).OnComplete([light] {
            if (light) engine::Tweens::Fade(light.Get(), 0.f, 1.f).SetDelay(0.1f);
        });
    }
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::GetBox);
    co_await engine::WaitSeconds(1.0);
    if (!Box) {
        MoveComplete();
        co_return;
    }
    engine::Ref<engine::Image> box = Box;
    // Runs alongside the jump below, which starts in the same step but lasts 0.5 s against 0.9 s.
    // The scale falls evenly from 1 to 0.1, so the box is at about half size when it lands.
    engine::Tweens::Scale(Box->GetTransform(), 0.1f, 0.9f).SetEase(engine::Ease::Linear).OnComplete([box] {
        if (box) engine::Tweens::Fade(box.Get(), 0.f, 0.1f);
    });
    BoxPoolItem* row = MediumManager::Instance()->BoxPoolItem_.Get();
    engine::GameObject* slot =
        row && index < static_cast<int>(row->BoxPoolList.size()) ? row->BoxPoolList[index].Get() : nullptr;
    if (!slot) {
        MoveComplete();
        co_return;
    }
    engine::Ref<UIGetBoxPanel> self(this);
    // The landing comes 1.0 + 0.5 = 1.5 s after the routine starts. The callback goes through a
    // Ref that it tests first, since the panel may be gone by then.
    engine::Tweens::Jump(Box->GetTransform(), slot->GetTransform()->Position(), 10.f, 1, 0.5f)
        .OnComplete([self] {
            if (self) self->MoveComplete();
        });
}

void UIGetBoxPanel::MoveComplete() {
    AudioMananger::GetAudioMananger()->SoundPlay(DBMusic::StarFall);
    MediumManager* m = MediumManager::Instance();
    auto& boxes = SaveData::Instance()->BoxList;
    // An empty list leaves index at 0 with nothing to write to, so the list grows to one entry
    // first.
    if (index >= static_cast<int>(boxes.size())) boxes.resize(index + 1, 0);
    boxes[index] = m->BoxNumLevel;
    // Sent after the slot is written, so that listeners find the new box already in BoxList.
    EventCenter::Broadcast(EventTypeEnum::AddNewBox, index);
    UIManager::Instance()->PopPanel(GetGameObject()->Name());
    m->isOpenBoxPanel = false;
}

void UIGetBoxPanel::RegisterTemplate() {
    using namespace lobbyui;
    engine::Templates::Register("Prefabs/UIPanelType/UIGetBoxPanel", [] {
        engine::GameObject* root = engine::UIFactory::CreateRect("UIGetBoxPanel", nullptr, {1920.f, 1080.f});
        engine::RectTransform::Of(root)->Stretch();
        auto* p = root->AddComponent<UIGetBoxPanel>();
        p->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        Img("Shade", root, {1920.f, 1080.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.5f});
        p->newlight =
            Img("newlight", root, {520.f, 520.f}, {0.f, 60.f}, {1.f, 1.f, 1.f, 0.f}, "Prefabs/Prize/Light");
        p->newlight->SetRaycastTarget(false);
        p->Box =
            Img("Box", root, {240.f, 240.f}, {0.f, 60.f}, {1.f, 1.f, 1.f, 0.f}, "Prefabs/BoxSprite/Box2");
        p->Box->SetRaycastTarget(false);
        return root;
    });
}
