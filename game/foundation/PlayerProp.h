// PlayerProp: the attribute bonuses of the save record, as fractions that readers apply as factors.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"

// Carries seven independent bonuses that start at 0 and travel to and from JSON under their field
// names. A new bonus has to be added to the field list, the constructor, ToJson and FromJson
// alike, or it is lost on saving or loading.
class PlayerProp {
public:
    PlayerProp() = default;
    // All seven parameters are floats, so the compiler does not notice two swapped arguments; the
    // order is that of the fields.
    PlayerProp(float dpsPower, float bullet, float skillCd, float defence, float money, float energy,
               float hp)
        : DpsPower(dpsPower),
          Bullet(bullet),
          SkillCd(skillCd),
          Defence(defence),
          Money(money),
          Energy(energy),
          Hp(hp) {}

    float DpsPower = 0;
    float Bullet = 0;
    float SkillCd = 0;
    float Defence = 0;
    float Money = 0;
    float Energy = 0;
    float Hp = 0;

    nlohmann::ordered_json ToJson() const {
        using engine::Json;
        return {{"DpsPower", Json::Put(DpsPower)},
                {"Bullet", Json::Put(Bullet)},
                {"SkillCd", Json::Put(SkillCd)},
                {"Defence", Json::Put(Defence)},
                {"Money", Json::Put(Money)},
                {"Energy", Json::Put(Energy)},
                {"Hp", Json::Put(Hp)}};
    }
    // The && chain ends at the first failing field and leaves the later ones as they were, so
    // `out` is complete only on true.
    static bool FromJson(const nlohmann::json& j, PlayerProp& out) {
        using engine::Json;
        return Json::Field(j, "DpsPower", out.DpsPower) && Json::Field(j, "Bullet", out.Bullet) &&
               Json::Field(j, "SkillCd", out.SkillCd) && Json::Field(j, "Defence", out.Defence) &&
               Json::Field(j, "Money", out.Money) && Json::Field(j, "Energy", out.Energy) &&
               Json::Field(j, "Hp", out.Hp);
    }
    bool operator==(const PlayerProp&) const = default;
};
