/*
 * Draws random points on a horizontal plane, splits words at capitals and scans for a pressed key.
 * The text part walks UTF-8 by code point, so letters beyond ASCII count as capitals too and no
 * character is cut in half.
 */
#include "fpframework/utility/Extension.h"

#include <locale.h>

#include <clocale>
#include <cwctype>

#include "engine/core/Random.h"
#include "engine/input/Input.h"

namespace Korvane::Utility {
namespace {
// The code point at `i` of UTF-8 text and its length (a broken byte reads as itself).
char32_t Decode(std::string_view s, size_t i, size_t& len) {
    auto c = static_cast<unsigned char>(s[i]);
    len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is taken as a single byte, which keeps the reads
    // below inside the view.
    if (i + len > s.size()) len = 1;
    if (len == 1) return c;
    // The mask keeps the lead byte's payload bits: for C3 89, C3 & 1F is 3, and 3 << 6 | 9 gives
    // C9, the letter É.
    char32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}
// Upper case by the Unicode tables, whatever the process locale (ASCII only where none is found).
bool IsUpper(char32_t cp) {
    // Made on the first call and kept for the life of the process, since creating a locale for
    // each character would be slow.
    static locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (unicode) return iswupper_l(static_cast<wint_t>(cp), unicode) != 0;
    return cp >= U'A' && cp <= U'Z';
}
}  // namespace

glm::vec3 Extension::RandomPositionInRectangle(const glm::vec3& center, float lenght, float weight) {
    float x = engine::Random::RangeFloat(center.x - weight / 2, center.x + weight / 2);
    float z = engine::Random::RangeFloat(center.z - lenght / 2, center.z + lenght / 2);
    return {x, center.y, z};
}

glm::vec3 Extension::RandomPositionInCircle(const glm::vec3& center, float radius) {
    glm::vec2 p = engine::Random::InsideUnitCircle();
    return {center.x + p.x * radius, center.y, center.z + p.y * radius};
}

std::string Extension::AddSpaces(std::string_view text) {
    if (text.empty()) return {};
    std::string out;
    // Room for the worst ASCII case, a blank before nearly every letter.
    out.reserve(text.size() * 2);
    char32_t previous = 0;
    for (size_t i = 0, len = 0; i < text.size(); i += len) {
        char32_t cp = Decode(text, i, len);
        // Runs of capitals are split as well: "HUDMenu" becomes "H U D Menu".
        if (i > 0 && IsUpper(cp) && previous != U' ') out += ' ';
        out.append(text.substr(i, len));
        previous = cp;
    }
    return out;
}

float Extension::GetPersent(float value, float maxValue) { return (100.f / maxValue) * value; }

engine::KeyCode Extension::GetPressedKey() {
    for (engine::KeyCode k : engine::AllKeyCodes())
        if (engine::Input::GetKeyDown(k)) return k;
    return engine::KeyCode::None;
}

}  // namespace Korvane::Utility
