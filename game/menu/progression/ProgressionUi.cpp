/*
 * Turns numbers into text and back without the locale, draws the ten-step card bars, and looks up
 * tips and language rows for the progression screens. The helpers keep no state of their own; the
 * lookups read the MediumManager and MyGame singletons. SegmentBar builds the children that
 * SetSegments later switches on and off by index.
 */
#include "menu/progression/ProgressionUi.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "foundation/MyGame.h"
#include "foundation/SaveData.h"
#include "menu/lobby/LobbyWidgets.h"

namespace progressui {

namespace {
constexpr int kSegments = 10;
constexpr float kTopOffset = -75.f;     // leaves the lobby header visible
constexpr float kBottomOffset = 198.f;  // and the tab bar
}  // namespace

std::string Fixed1(float v) {
    // Room enough for the longest float: a sign, 39 integer digits, the point and one decimal make
    // 42 characters.
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    return std::string(buf, r.ptr);
}

std::string Shortest(float v) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

float ParseFloat(const std::string& text) {
    float v = 0.f;
    const char* b = text.data();
    // from_chars accepts a minus sign but no plus, so a plus is stepped over. On text without a
    // number v keeps its 0.
    if (!text.empty() && *b == '+') ++b;
    std::from_chars(b, text.data() + text.size(), v);
    return v;
}

void SetSegments(engine::Transform* fillArea, float value) {
    if (!fillArea) return;
    const int n = fillArea->ChildCount();
    float threshold = 0.f;
    for (int k = 0; k < n; ++k) {
        threshold += 0.1f;
        // The sums carry rounding: the tenth comes to about 1.0000001, so a value of exactly 1
        // needs its own case to light the last segment. A value of 0.5 lights five.
        bool lit = value == 1.f ? true : value == 0.f ? false : threshold <= value;
        fillArea->GetChild(k)->GetGameObject()->SetActive(lit);
    }
}

engine::GameObject* SegmentBar(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                               glm::vec2 pos, glm::vec4 color) {
    engine::Image* back = lobbyui::Img(name + "Bg", parent, size, pos, lobbyui::kBar);
    back->SetRaycastTarget(false);
    engine::Image* area = lobbyui::Img(name, back->GetGameObject(), size, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.f});
    area->SetRaycastTarget(false);
    // Leaves a border of 2 on both sides: a width of 204 gives steps of 20, segments 17 wide and
    // centres from -90 to 90.
    const float w = (size.x - 4.f) / kSegments;
    for (int k = 0; k < kSegments; ++k) {
        engine::Image* seg =
            lobbyui::Img(std::to_string(k + 1), area->GetGameObject(), {w - 3.f, size.y - 4.f},
                         {-size.x / 2.f + 2.f + w * (k + 0.5f), 0.f}, color);
        seg->SetRaycastTarget(false);
        seg->GetGameObject()->SetActive(false);
    }
    return area->GetGameObject();
}

int At(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : 0;
}

bool GunOwned(const SaveData& s, int index) {
    return At(s.PlayerWeaponList, index) != 0 || At(s.WeaponLevelList, index) != 0 ||
           At(s.WeaponCardNumList, index) != 0;
}

std::string Tip(int n) {
    auto& rows = MediumManager::Instance()->languageDatasTips;
    if (n < 0 || n >= static_cast<int>(rows.size())) return "";
    return MediumManager::Instance()->NeedShowString(*rows[n]);
}

std::vector<std::shared_ptr<LanguageData>> Rows(const std::string& panel) {
    std::vector<std::shared_ptr<LanguageData>> out;
    for (const auto& row : MyGame::Instance()->m_languageDatas)
        if (row->Panel == panel) out.push_back(row);
    return out;
}

void PinTab(engine::GameObject* panel) {
    // Pinned after the move to the origin, which would shift the pinned rectangle's centre.
    if (auto* rect = engine::RectTransform::Of(panel)) {
        rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
        // Under a parent 1080 high this leaves 1080 - 198 - 75 = 807 for the panel.
        rect->SetOffsetMin({0.f, kBottomOffset});
        rect->SetOffsetMax({0.f, kTopOffset});
    }
}

}  // namespace progressui
