/*
 * Draws the battle's floating feedback over the 3D scene: damage numbers, heal hints, the health
 * bar of the aimed zombie, the head-shot icon and a sliding last hint. BuildDamaHpOverlay
 * registers the templates, builds the canvas and wires the manager, whose Start subscribes to the
 * events that drive it. Damage groups and heal hints are pooled: a handler takes one from the
 * front of its list, and the object's own timer hands it back at the end. World points reach the
 * canvas through PlaceAt, which the running tweens call again so that things stay put while the
 * camera moves.
 */
#include "battle/zombies/DamaHpManager.h"

#include <algorithm>
#include <cmath>

#include "battle/zombies/ZombiesBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "foundation/EventCenter.h"
#include "foundation/ResolutionMananger.h"
#include "foundation/ZombiesData.h"

using engine::GameObject;

namespace {
constexpr glm::vec4 kYellow{1.f, 0.9215686f, 0.0156863f, 1.f};
constexpr glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};

// Without a ResolutionMananger the canvas is laid out at the real screen size.
glm::vec2 NativeSize() {
    if (auto* r = ResolutionMananger::_instance.Get()) return r->GetCanvas();
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

engine::Text* Number(const std::string& name, GameObject* parent) {
    engine::Text* t = engine::UIFactory::CreateText(name, parent, "", {160.f, 50.f});
    t->fontSize = 34;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->SetColor({1.f, 1.f, 1.f, 0.f});  // invisible until a hit starts it
    t->SetRaycastTarget(false);
    return t;
}

// The Has tests let the overlay be built again, say for the next battle, without registering a
// template twice.
void RegisterTemplates() {
    if (!engine::Templates::Has("Prefabs/Fight/ShowDamage"))
        engine::Templates::Register("Prefabs/Fight/ShowDamage", [] {
            GameObject* go = engine::UIFactory::CreateRect("ShowDamage", nullptr, {10.f, 10.f});
            auto* group = go->AddComponent<ShowDamage>();
            // Three texts are the most that DamageText starts for one hit.
            for (int i = 0; i < 3; ++i) {
                engine::Text* t = Number("Text" + std::to_string(i), go);
                auto* move = t->GetGameObject()->AddComponent<TextMove>();
                move->Text = t;
                group->texts.emplace_back(move);
            }
            return go;
        });
    if (!engine::Templates::Has("Prefabs/Fight/HpHintMove"))
        engine::Templates::Register("Prefabs/Fight/HpHintMove", [] {
            engine::Text* t = Number("HpHintMove", nullptr);
            // Replaces the white set by Number with green, still at alpha 0; LastHintMove fades it
            // in.
            t->SetColor({0.3f, 1.f, 0.35f, 0.f});
            t->GetGameObject()->AddComponent<HpHintMove>();
            return t->GetGameObject();
        });
}

// A bar of the overlay: a slider with its own canvas group.
engine::Slider* Bar(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec4 fill,
                    engine::CanvasGroup** group) {
    engine::Slider* s = engine::UIFactory::CreateSlider(name, parent, {160.f, 14.f}, pos);
    s->SetInteractable(false);
    if (engine::Transform* f = s->GetTransform()->Find("Fill Area/Fill"))
        if (auto* img = f->GetGameObject()->GetComponent<engine::Image>()) img->SetColor(fill);
    if (engine::Transform* b = s->GetTransform()->Find("Background"))
        if (auto* img = b->GetGameObject()->GetComponent<engine::Image>())
            img->SetColor({0.f, 0.f, 0.f, 0.7f});
    // The bar only displays a value, so the drag handle is switched off.
    if (engine::Transform* h = s->GetTransform()->Find("Handle Slide Area"))
        h->GetGameObject()->SetActive(false);
    // Passing true includes inactive children, so the hidden handle is covered as well. No part of
    // the bar can then catch a touch meant for the controls.
    for (auto* g : s->GetGameObject()->GetComponentsInChildren<engine::Graphic>(true))
        g->SetRaycastTarget(false);
    *group = s->GetGameObject()->AddComponent<engine::CanvasGroup>();
    (*group)->SetAlpha(0.f);
    return s;
}
}  // namespace

// ---- numbers ----------------------------------------------------------------------------------

glm::vec4 TextMove::ColorFor(float damage, bool isDie) {
    // Checked before isDie, so a killing hit of 50 or more is yellow, not red.
    if (damage >= 50.f) return kYellow;
    if (isDie) return kRed;
    // The range has four values, 0 to 3, so about one ordinary hit in four is red.
    return engine::Random::RangeInclusive(0, 3) == 3 ? kRed : kWhite;
}

std::string TextMove::TextFor(float damage) {
    // Rounds up, so a hit of 0.2 reads 1 instead of 0, and 12.1 reads 13.
    return std::to_string(static_cast<long long>(std::ceil(damage)));
}

void TextMove::OnStart(const glm::vec3& offset, float Damage, bool isDie) {
    engine::Text* t = Text.Get();
    if (!t) return;
    engine::Transform* tr = GetTransform();
    float distance = static_cast<float>(engine::Random::RangeInclusive(50, 69));
    // Normalizing a zero vector would divide by zero and spoil the position. An offset of zero
    // leaves the number fading where it stands.
    glm::vec3 dir = glm::length(offset) > 0.f ? glm::normalize(offset) : glm::vec3(0.f);
    // Only the direction of the offset counts: (3, 4, 0) with a distance of 50 moves the number by
    // (30, 40, 0).
    glm::vec3 target = tr->LocalPosition() + dir * distance;
    // Also brings the alpha back to 1, which the fade of the previous use left at 0.
    t->SetColor(ColorFor(Damage, isDie));
    t->SetText(TextFor(Damage));
    Tween1 = engine::Tweens::Fade(t, 0.f, 0.7f).SetEase(engine::Ease::InQuart);
    Tween2 = engine::Tweens::LocalMove(tr, target, 0.5f).SetEase(engine::Ease::OutCubic);
}

void TextMove::OnDisable() {
    // The fade lasts 0.7 seconds and the move 0.5, both started together, so once the fade is over
    // there is no move left to kill.
    if (Tween1.IsPlaying()) {
        Tween1.Kill();
        Tween2.Kill();
    }
    // The next use starts from the group's centre again; otherwise the numbers would drift further
    // out with each reuse.
    GetTransform()->SetLocalPosition({0.f, 0.f, 0.f});
}

void ShowDamage::DamageText(float damage, bool isdie, const glm::vec3& point, engine::Camera* camera) {
    engine::Transform* tr = GetTransform();
    DamaHpManager::PlaceAt(tr, point, camera);
    // The tween outlives this call by three seconds, so it holds a Ref and not the bare pointer;
    // PlaceAt does nothing once the camera is gone.
    engine::Ref<engine::Camera> cam(camera);
    // Serves both as the follower that keeps the group over its world point and as the
    // three-second clock that returns it to the pool.
    Timer = engine::Tweens::Value(0.f, 3.f, 3.f,
                                  [this, tr, point, cam](float) {
                                      // The numbers fade out long before the group goes back to
                                      // the pool; a group that shows nothing need not follow, and
                                      // its timer only counts time from then on. Only its next hit
                                      // (with a timer of its own) shows it again.
                                      if (!Showing()) {
                                          Timer.KeepTimeOnly();
                                          return;
                                      }
                                      DamaHpManager::PlaceAt(tr, point, cam.Get());
                                  })
                .SetEase(engine::Ease::Linear)
                .SetTarget(this)
                .OnComplete([this] {
                    if (auto* m = DamaHpManager::_instance.Get()) m->AddShowComponet(this);
                });
    // The loop includes count itself, so 1 or 2 here starts two or three numbers, each showing the
    // full damage in its own direction.
    int count = engine::Random::RangeInclusive(1, 2);
    for (int i = 0; i <= count && i < static_cast<int>(texts.size()); ++i) {
        glm::vec3 offset{engine::Random::RangeExclusive(-10, 10), engine::Random::RangeExclusive(-10, 10),
                         0.f};
        if (TextMove* t = texts[i].Get()) t->OnStart(offset, damage, isdie);
    }
}

// One visible text is enough. A missing text counts as invisible, so it cannot keep the group
// following.
bool ShowDamage::Showing() const {
    for (const auto& ref : texts) {
        const TextMove* move = ref.Get();
        const engine::Text* t = move ? move->Text.Get() : nullptr;
        if (t && t->Color().a > 0.f) return true;
    }
    return false;
}

std::string HpHintMove::TextFor(float hp) {
    // The heal arrives negative: its text without the sign.
    std::string n = std::to_string(hp);
    // A whole amount drops its decimals: -25 becomes "-25" and then " + 25". The first character
    // is cut unseen, so hp has to carry its minus sign.
    if (hp == std::floor(hp)) n = std::to_string(static_cast<long long>(hp));
    return " + " + (n.empty() ? n : n.substr(1));
}

void HpHintMove::LastHintMove(const glm::vec3& point, float hp, engine::Camera* camera) {
    if (!Text) Text = GetComponent<engine::Text>();
    // Stops an earlier rise and growth that is still running, so that two sets of tweens do not
    // pull at one hint.
    if (Tween.IsPlaying()) {
        Tween.Kill();
        Tween2.Kill();
    }
    engine::Text* t = Text.Get();
    if (!t) return;
    t->SetText(TextFor(hp));
    engine::Tweens::Fade(t, 1.f, 0.1f);
    engine::Transform* tr = GetTransform();
    // Starts at nothing and grows to full size in half a second while the text fades in.
    tr->SetLocalScale({0.f, 0.f, 0.f});
    DamaHpManager::PlaceAt(tr, point, camera);
    Tween2 = engine::Tweens::Scale(tr, 1.f, 0.5f);
    engine::Ref<engine::Camera> cam(camera);
    // Lifts the world point by up to 10 units over 0.8 seconds and projects it afresh at each
    // step, so the hint rises in the scene and not just on the screen.
    Tween = engine::Tweens::Value(0.f, 10.f, 0.8f,
                                  [tr, point, cam](float y) {
                                      DamaHpManager::PlaceAt(tr, point + glm::vec3(0.f, y, 0.f), cam.Get());
                                  })
                .SetTarget(this)
                .OnComplete([this, t] {
                    // The hint goes back to its pool only after this fade, about one second after
                    // it appeared.
                    engine::Tweens::Fade(t, 0.f, 0.2f).OnComplete([this] {
                        if (auto* m = DamaHpManager::_instance.Get()) m->AddHPCure(this);
                    });
                });
}

// ---- manager ----------------------------------------------------------------------------------

engine::RectTransform* DamaHpManager::OverlayRect() {
    // Asked for every frame by each moving number and bar; the rectangle stays with the object.
    engine::RectTransform* r = overlayRect_.Get();
    if (!r) {
        r = GetGameObject()->GetComponent<engine::RectTransform>();
        overlayRect_ = r;
    }
    return r;
}

// Leaves the transform where it is when there is no camera, no live manager or no overlay
// rectangle. The last argument is null because the target canvas is a screen overlay with no
// camera of its own.
void DamaHpManager::PlaceAt(engine::Transform* t, const glm::vec3& world, engine::Camera* camera) {
    if (!t || !camera) return;
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    DamaHpManager* m = _instance.Get();
    engine::RectTransform* rect = m ? m->OverlayRect() : nullptr;
    if (!rect) return;
    if (auto p = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {screen.x, screen.y},
                                                                                  nullptr))
        t->SetPosition(*p);
}

// Full size at a dir of 178, shrinking linearly to half at 497: (638 - 319) / 638 = 0.5. Larger
// values stay at 0.5, while values under 178 give more than 1.
float DamaHpManager::BarScale(float dir) { return std::max(0.5f, (638.f - (dir - 178.f)) / 638.f); }

void DamaHpManager::Start() {
    // Has to come before NativeSize, which reads the canvas size from the same object.
    if (auto* r = ResolutionMananger::_instance.Get()) r->SetWH();
    glm::vec2 reference = NativeSize();
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->referenceResolution = reference;
    engine::Log::Info(std::to_string(static_cast<int>(reference.x)) + "x" +
                      std::to_string(static_cast<int>(reference.y)) + "      Resolution");
    _instance = this;
    ThisCanvasGroup = GetComponent<engine::CanvasGroup>();
    EventCenter::Listen<EventTypeEnum::ShowZombiesHitDamage>(this, &DamaHpManager::GetTextComponent);
    EventCenter::Listen<EventTypeEnum::CureHpShow>(this, &DamaHpManager::GetCureHp);
    EventCenter::Listen<EventTypeEnum::ShowZombiesHp>(this, &DamaHpManager::HpStateMananger);
    EventCenter::Listen<EventTypeEnum::ShowZombiesHead>(this, &DamaHpManager::HpStateManangerHead);
    EventCenter::Listen<EventTypeEnum::HelpCanvas>(this, &DamaHpManager::ConcealCanvas);
    EventCenter::Listen<EventTypeEnum::OutSetFightFlyCanvas>(this, &DamaHpManager::OutSetCanvasWH);
    // Tells OnDestroy that there are subscriptions to remove.
    listening_ = true;
    showDamages.clear();
    useShow.clear();
    ShowhpHintMoves.clear();
}

void DamaHpManager::OnDestroy() {
    // A newer manager may already have taken the slot, and its reference must survive the end of
    // this one.
    if (_instance == this) _instance.Reset();
    if (!listening_) return;  // destroyed before it started
    EventCenter::Unlisten<EventTypeEnum::ShowZombiesHitDamage>(this, &DamaHpManager::GetTextComponent);
    EventCenter::Unlisten<EventTypeEnum::CureHpShow>(this, &DamaHpManager::GetCureHp);
    EventCenter::Unlisten<EventTypeEnum::ShowZombiesHp>(this, &DamaHpManager::HpStateMananger);
    EventCenter::Unlisten<EventTypeEnum::ShowZombiesHead>(this, &DamaHpManager::HpStateManangerHead);
    EventCenter::Unlisten<EventTypeEnum::HelpCanvas>(this, &DamaHpManager::ConcealCanvas);
    EventCenter::Unlisten<EventTypeEnum::OutSetFightFlyCanvas>(this, &DamaHpManager::OutSetCanvasWH);
}

// Adds one inactive object to a pool: index 0 makes a damage group, any other a heal hint. If the
// template yields nothing the pool stays empty, which is why callers test it a second time.
void DamaHpManager::InstanceDamageText(int indx) {
    const std::string& path = indx == 0 ? showDamageTemplate : hpHintTemplate;
    GameObject* copy = engine::Templates::Instantiate(path, GetTransform());
    if (!copy) return;
    copy->SetActive(false);
    if (indx == 0) {
        if (auto* g = copy->GetComponent<ShowDamage>()) showDamages.emplace_back(g);
    } else if (auto* h = copy->GetComponent<HpHintMove>()) {
        ShowhpHintMoves.emplace_back(h);
    }
}

void DamaHpManager::GetTextComponent(float damage, bool isdie, glm::vec3 parent) {
    if (showDamages.empty()) InstanceDamageText(0);
    if (showDamages.empty()) return;
    ShowDamage* group = showDamages.front().Get();
    // Taken out of the pool before use, so another hit during the next three seconds cannot grab
    // the same group.
    showDamages.erase(showDamages.begin());
    if (!group) return;
    group->GetGameObject()->SetActive(true);
    group->DamageText(damage, isdie, parent, MainCamera.Get());
    useShow.emplace_back(group);
}

void DamaHpManager::GetCureHp(float damage, glm::vec3 parent) {
    if (ShowhpHintMoves.empty()) InstanceDamageText(1);
    if (ShowhpHintMoves.empty()) return;
    HpHintMove* hint = ShowhpHintMoves.front().Get();
    ShowhpHintMoves.erase(ShowhpHintMoves.begin());
    if (!hint) return;
    // Hints are not entered in useShow, so CloseAllShow leaves them alone.
    hint->GetGameObject()->SetActive(true);
    hint->LastHintMove(parent, damage, MainCamera.Get());
}

void DamaHpManager::HpStateMananger(ZombiesBasic* zombie, glm::vec3 point, float dir) {
    engine::CanvasGroup* bar = SliderCancas.Get();
    if (!bar) return;
    // A null zombie means nothing is aimed at, and the whole bar is hidden.
    if (!zombie) {
        bar->SetAlpha(0.f);
        return;
    }
    bar->SetAlpha(1.f);
    float s = BarScale(dir);
    if (engine::Transform* p = SliderParent.Get()) {
        if (p->LocalScale() != glm::vec3(s)) p->SetLocalScale({s, s, s});
        PlaceAt(p, point, MainCamera.Get());
    }
    // Falls back to 1 when the data is missing or its Hp is not positive, so the divisions below
    // never divide by zero.
    const float full = zombie->heroesData && zombie->heroesData->Hp > 0.f ? zombie->heroesData->Hp : 1.f;
    auto show = [](engine::CanvasGroup* g, engine::Slider* slider, float value) {
        if (!g) return;
        // An emptied pool hides its bar altogether instead of showing an empty frame.
        if (value > 0.f) {
            if (g->Alpha() == 0.f) g->SetAlpha(1.f);
            // Called every frame for the aimed zombie: an unchanged value leaves the fill alone.
            if (slider && slider->Value() != value) slider->SetValueWithoutNotify(value);
        } else {
            g->SetAlpha(0.f);
        }
    };
    // Both pools are measured against the same full Hp: with 200, a ResurgenceHp of 50 fills a
    // quarter of its bar.
    show(ResurgenceCanvasGroupHp.Get(), SpecialSliderHp.Get(), zombie->ResurgenceHp / full);
    show(CanvasGroupHp.Get(), SliderHp.Get(), zombie->m_Hp / full);
}

void DamaHpManager::HpStateManangerHead(glm::vec3 point, float dir) {
    if (Tween.IsPlaying()) {
        Tween.Kill();
        Tween2.Kill();
    }
    // The same slope as BarScale, but capped at 1, so a very near head shot does not enlarge the
    // icon.
    float s = std::clamp((638.f - (dir - 178.f)) / 638.f, 0.5f, 1.f);
    engine::Transform* icon = HeadShotImage.Get();
    if (!icon) return;
    icon->SetLocalScale({0.f, 0.f, 0.f});
    if (auto* g = HeadShotImageHp.Get(); g && g->Alpha() == 0.f) g->SetAlpha(1.f);
    PlaceAt(icon, point, MainCamera.Get());
    Tween2 = engine::Tweens::Scale(icon, glm::vec3(s), 1.f);
    engine::Ref<engine::Camera> cam = MainCamera;
    // Rises for one second while the icon grows, then fades out. The icon is a single shared
    // object, so a new head shot cuts the previous one short.
    Tween = engine::Tweens::Value(
                0.f, 10.f, 1.f,
                [icon, point, cam](float y) { PlaceAt(icon, point + glm::vec3(0.f, y, 0.f), cam.Get()); })
                .SetTarget(this)
                .OnComplete([this] {
                    if (auto* g = HeadShotImageHp.Get()) engine::Tweens::Fade(g, 0.f, 0.2f);
                });
}

void DamaHpManager::ConcealCanvas() {
    if (auto* g = ThisCanvasGroup.Get()) g->SetAlpha(0.f);
}

void DamaHpManager::OutSetCanvasWH(int i) {
    auto* r = ResolutionMananger::_instance.Get();
    if (auto* scaler = GetComponent<engine::CanvasScaler>(); scaler && r)
        scaler->referenceResolution = r->GetSaveCanvas(i);
}

// The groups stay listed in useShow; it is AddShowComponet that takes them out and puts them back
// in the pool.
void DamaHpManager::CloseAllShow() {
    for (const auto& g : useShow)
        if (ShowDamage* s = g.Get()) s->GetGameObject()->SetActive(false);
}

void DamaHpManager::AddShowComponet(ShowDamage* group) {
    // Removed here before it joins the free list, so a group is not counted as both shown and
    // free.
    std::erase_if(useShow, [group](const engine::Ref<ShowDamage>& r) { return r == group; });
    group->GetGameObject()->SetActive(false);
    showDamages.emplace_back(group);
}

void DamaHpManager::AddHPCure(HpHintMove* hint) {
    hint->GetGameObject()->SetActive(false);
    ShowhpHintMoves.emplace_back(hint);
}

void DamaHpManager::LastHintMove() {
    engine::Image* hint = LastHint.Get();
    auto* rect = hint ? hint->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    auto* own = GetGameObject()->GetComponent<engine::RectTransform>();
    if (!rect || !own) return;
    // Half the image plus half the canvas puts the hint just past the right edge: 420 wide on a
    // canvas of 1920 gives 210 + 960 = 1170.
    const float startX = rect->SizeDelta().x / 2.f + own->SizeDelta().x / 2.f;
    engine::Transform* t = hint->GetTransform();
    glm::vec3 p = t->LocalPosition();
    t->SetLocalPosition({startX, p.y, p.z});
    hint->SetAlpha(0.f);
    engine::Tweens::Fade(hint, 1.f, 0.3f);
    engine::Tweens::LocalMoveX(t, 0.f, 0.3f).OnComplete([hint, t, startX] {
        // An empty tween used as a two-second hold in the middle, before the hint leaves on the
        // left. The whole pass takes about 2.6 seconds.
        engine::Tweens::Value(0.f, 1.f, 2.f, nullptr).SetTarget(hint).OnComplete([hint, t, startX] {
            engine::Tweens::Fade(hint, 0.f, 0.3f);
            engine::Tweens::LocalMoveX(t, -startX, 0.3f);
        });
    });
}

DamaHpManager* BuildDamaHpOverlay(engine::Camera* camera) {
    // Must be done before the first hit, since InstanceDamageText finds the templates by path.
    RegisterTemplates();
    const glm::vec2 reference = NativeSize();
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("DamaHpManager", reference);
    canvas->sortingOrder = 5;
    GameObject* root = canvas->GetGameObject();
    root->AddComponent<engine::CanvasGroup>();
    GameObject* bar = engine::UIFactory::CreateRect("Slider", root, {170.f, 40.f});
    auto* barGroup = bar->AddComponent<engine::CanvasGroup>();
    barGroup->SetAlpha(0.f);
    engine::CanvasGroup *hpGroup = nullptr, *poolGroup = nullptr;
    engine::Slider* hp = Bar("SliderHp", bar, {0.f, 0.f}, {0.85f, 0.12f, 0.1f, 1.f}, &hpGroup);
    // Raised by 16 units, so that it sits above the 14-unit health bar with a small gap.
    engine::Slider* pool = Bar("SpecialSliderHp", bar, {0.f, 16.f}, {0.2f, 0.6f, 1.f, 1.f}, &poolGroup);
    engine::Image* head = engine::UIFactory::CreateImage("HeadShotImage", root, {70.f, 70.f});
    head->SetSprite(engine::Resources::LoadSprite("Sprites/Fight/HeadShot"));
    head->SetRaycastTarget(false);
    auto* headGroup = head->GetGameObject()->AddComponent<engine::CanvasGroup>();
    headGroup->SetAlpha(0.f);
    engine::Image* last = engine::UIFactory::CreateImage("LastHint", root, {420.f, 80.f}, {0.f, 200.f},
                                                         {0.8f, 0.1f, 0.1f, 0.f});
    last->SetRaycastTarget(false);

    // Goes on the canvas root because the manager looks up the scaler, the canvas group and the
    // overlay rectangle on its own object.
    auto* m = root->AddComponent<DamaHpManager>();
    // Without this camera PlaceAt returns early, and numbers, bar and icon would not follow their
    // world points.
    m->MainCamera = camera;
    m->textPool = root->GetTransform();
    m->SliderCancas = barGroup;
    m->SliderParent = bar->GetTransform();
    m->SliderHp = hp;
    m->CanvasGroupHp = hpGroup;
    m->SpecialSliderHp = pool;
    m->ResurgenceCanvasGroupHp = poolGroup;
    m->HeadShotImage = head->GetTransform();
    m->HeadShotImageHp = headGroup;
    m->LastHint = last;
    return m;
}
