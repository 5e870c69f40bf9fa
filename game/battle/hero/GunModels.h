// GunModels: the 27 first-person gun models, "Prefabs/Guns/<WeaponType name>": coloured
// primitives with hands, each with its gun script, arms state machine and the part paths its
// script looks up. Built inactive; the hero enables the gun in hand.
#pragma once
#include <string>

class GunModels {
public:
    static void RegisterTemplates();
    static std::string PathOf(int id);
};
