// Tag texts of colliders: the zombies' hit zones and the surfaces shots can strike.
#pragma once

// Groups the tag strings as compile-time constants, so callers share one spelling. The text is
// case-sensitive and its casing is mixed ("Head" but "armR"), and since these are plain char
// pointers, == between two of them compares addresses, not text.
class Tag {
public:
    static constexpr const char* left = "L";
    static constexpr const char* right = "R";
    static constexpr const char* middle = "middle";
    static constexpr const char* npc = "Npc";
    static constexpr const char* Head = "Head";
    static constexpr const char* ArmR = "armR";
    static constexpr const char* ArmL = "armL";
    static constexpr const char* LegR = "legR";
    static constexpr const char* LegL = "legL";
    static constexpr const char* Wooden = "Wooden";
    static constexpr const char* Iron = "Iron";
    static constexpr const char* Earth = "Earth";
    static constexpr const char* LeftFoot = "LeftFoot";
    static constexpr const char* Weapon = "Weapon";
};
