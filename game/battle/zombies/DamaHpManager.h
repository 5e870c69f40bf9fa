// DamaHpManager: the battle's zombie overlay: floating damage and heal numbers (pooled), the health
// bar of the zombie under the crosshair with a second bar for a resurgence or crawl pool, and the
// head-shot icon. Driven by the event bus; world points follow the camera every step.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class CanvasGroup;
class CanvasScaler;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine
class ZombiesBasic;

// One floating number.
class TextMove : public engine::Component {
public:
    engine::Ref<engine::Text> Text;
    engine::Tween Tween1;  // fade
    engine::Tween Tween2;  // move
    void OnStart(const glm::vec3& offset, float Damage, bool isDie);
    // The colour of a number: yellow from 50 up, red for a death, else red one time in four.
    static glm::vec4 ColorFor(float damage, bool isDie);
    static std::string TextFor(float damage);

protected:
    void OnDisable() override;
};

// A group of three numbers shown at one hit.
class ShowDamage : public engine::Component {
public:
    std::vector<engine::Ref<TextMove>> texts;
    engine::Ref<engine::Transform> parnet;
    engine::Tween Timer;
    void DamageText(float damage, bool isdie, const glm::vec3& point, engine::Camera* camera);
    // Some number of the group is not yet faded out.
    bool Showing() const;
};

// A rising heal number.
class HpHintMove : public engine::Component {
public:
    engine::Ref<engine::Text> Text;
    engine::Tween Tween;
    engine::Tween Tween2;
    void LastHintMove(const glm::vec3& point, float hp, engine::Camera* camera);
    static std::string TextFor(float hp);
};

class DamaHpManager : public engine::Component {
public:
    static inline engine::Ref<DamaHpManager> _instance;

    engine::Ref<engine::Transform> textPool;
    std::string showDamageTemplate = "Prefabs/Fight/ShowDamage";
    std::string hpHintTemplate = "Prefabs/Fight/HpHintMove";
    std::vector<engine::Ref<ShowDamage>> showDamages;  // idle
    std::vector<engine::Ref<ShowDamage>> useShow;      // in use
    std::vector<engine::Ref<HpHintMove>> ShowhpHintMoves;
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::CanvasGroup> SliderCancas;
    engine::Ref<engine::Transform> SliderParent;
    engine::Ref<engine::Slider> SliderHp;
    engine::Ref<engine::CanvasGroup> CanvasGroupHp;
    engine::Ref<engine::Slider> SpecialSliderHp;
    engine::Ref<engine::CanvasGroup> ResurgenceCanvasGroupHp;
    engine::Ref<engine::CanvasGroup> ThisCanvasGroup;
    engine::Ref<engine::Transform> HeadShotImage;
    engine::Ref<engine::CanvasGroup> HeadShotImageHp;
    engine::Tween Tween, Tween2;
    engine::Ref<engine::Image> LastHint;

    void InstanceDamageText(int indx);
    void GetTextComponent(float damage, bool isdie, glm::vec3 parent);
    void GetCureHp(float damage, glm::vec3 parent);
    void HpStateMananger(ZombiesBasic* zombie, glm::vec3 point, float dir);
    void HpStateManangerHead(glm::vec3 point, float dir);
    void ConcealCanvas();
    void OutSetCanvasWH(int i);
    void CloseAllShow();
    void AddShowComponet(ShowDamage* group);
    void AddHPCure(HpHintMove* hint);
    void LastHintMove();
    // The bar's scale at a distance: 1 at 178, larger when nearer, 0.5 from 497 on.
    static float BarScale(float dir);
    // Places a rectangle of this overlay at the camera's projection of a world point.
    static void PlaceAt(engine::Transform* t, const glm::vec3& world, engine::Camera* camera);
    engine::RectTransform* OverlayRect();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
    engine::Ref<engine::RectTransform> overlayRect_;
};

// Makes the overlay canvas "DamaHpManager" for a battle camera, with its bar, icon and banner;
// registers the two number templates when missing.
DamaHpManager* BuildDamaHpOverlay(engine::Camera* camera);
