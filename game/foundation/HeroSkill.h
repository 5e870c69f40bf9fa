// HeroSkill: the Hero-mode charges of one skill, an element of the save record.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"

class HeroSkill {
public:
    HeroSkill() = default;
    HeroSkill(int id, int num) : ID(id), Num(num) {}

    int ID = 0;
    int Num = 0;

    nlohmann::ordered_json ToJson() const { return {{"ID", ID}, {"Num", Num}}; }
    static bool FromJson(const nlohmann::json& j, HeroSkill& out) {
        return engine::Json::Field(j, "ID", out.ID) && engine::Json::Field(j, "Num", out.Num);
    }
    bool operator==(const HeroSkill&) const = default;
};
