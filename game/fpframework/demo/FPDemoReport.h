// FPDemoReport: the demo's run log: one line on standard output whenever the shown weapon, its
// ammunition, the held weapons or the player's life change, for scripted runs to check.
#pragma once
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvane {

class FPInventory;
class PlayerHealth;

class FPDemoReport : public engine::Component {
public:
    engine::Ref<FPInventory> inventory;
    engine::Ref<PlayerHealth> health;

    // One "fpdemo: ..." line; other demo pieces report through it too.
    static void Print(const std::string& line);

protected:
    void LateUpdate() override;

private:
    std::string weapon_;
    std::string ammo_;
    bool dead_ = false;
    std::set<std::string> held_;
    bool looked_ = false;
};

}  // namespace Korvane
