// ProgressionUi: helpers the progression screens share: number texts that read the same under
// any locale, the ten-segment card bars, tip texts, language rows and the flat-look builders of
// the screens' code-made templates.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class LanguageData;
class SaveData;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace progressui {

// "f1": one decimal, '.' always.
std::string Fixed1(float v);
// The shortest text that reads back as v ("12.5", "3").
std::string Shortest(float v);
// A number at the start of a text, 0 when there is none.
float ParseFloat(const std::string& text);

// Card bar: at exactly 1 every segment, at exactly 0 none, otherwise segment k (from 1) is lit
// when 0.1 * k, summed in single precision, is at most the value.
void SetSegments(engine::Transform* fillArea, float value);
// A bar background with ten segment children, all hidden; the returned object is the segments'
// parent.
engine::GameObject* SegmentBar(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                               glm::vec2 pos, glm::vec4 color);

// Entry `i` of a saved list, 0 when the list is shorter.
int At(const std::vector<int>& list, int i);
// A gun (by list index, id - 1) is owned when any of its three saved entries is non-zero.
bool GunOwned(const SaveData& s, int index);

// Tip n: the English text of the n-th "Tips" row (empty when there is no such row).
std::string Tip(int n);
// The language rows of one panel key, in table order.
std::vector<std::shared_ptr<LanguageData>> Rows(const std::string& panel);

// Sets a tween-free entry look and the lobby tab's pinned rectangle (top -75, bottom 198).
void PinTab(engine::GameObject* panel);

}  // namespace progressui
