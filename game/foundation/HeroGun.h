// HeroGun: the Hero-mode ammunition stock of one gun, an element of the save record.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"

class HeroGun {
public:
    HeroGun() = default;
    HeroGun(int id, int bullet) : ID(id), Bullet(bullet) {}

    int ID = 0;
    int Bullet = 0;

    nlohmann::ordered_json ToJson() const { return {{"ID", ID}, {"Bullet", Bullet}}; }
    static bool FromJson(const nlohmann::json& j, HeroGun& out) {
        return engine::Json::Field(j, "ID", out.ID) && engine::Json::Field(j, "Bullet", out.Bullet);
    }
    bool operator==(const HeroGun&) const = default;
};
