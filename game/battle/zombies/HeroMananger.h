// HeroMananger: the battle scene's places around the fortification where zombies attack: near
// slots handed out in rotation and re-assigned to waiting zombies, ranged places and targets,
// the snake's emergence points and the flyers' path.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/ZombiesEnums.h"

namespace engine {
class Transform;
}
class ZombiesBasic;

class HeroMananger : public engine::Component {
public:
    struct AttackPoint {
        engine::Ref<engine::Transform> Transform;
        bool IsUse = false;
    };

    static inline engine::Ref<HeroMananger> _HeroMananger;

    std::vector<AttackPoint> AttackPointDic;    // near slots
    std::vector<AttackPoint> longAttackPoint;   // ranged zombies' places
    std::vector<AttackPoint> longAttackTarget;  // ranged targets
    std::vector<AttackPoint> BornAttackPoint;   // the snake's emergence points
    std::vector<engine::Ref<engine::Transform>> flightList;
    std::vector<engine::Ref<ZombiesBasic>> ShotSatateZombies;  // waiting for a slot
    int pointindex = 0;
    int LongAttackIndex = 0;
    bool isAccomplish = true;

    engine::Transform* LoadActionPoint();
    engine::Transform* LoadLongActionPoint();
    bool GetPointIsUse(engine::Transform* t) const;
    bool GetLoadLongPointIsUse(engine::Transform* t) const;
    // Sets a near slot's use; freeing hands it on. Without a transform: a random near slot.
    engine::Transform* GetSetAttackPoint(bool use, engine::Transform* t);
    void SetLongPoint(engine::Transform* t, bool use);
    void AllocationAttackPoint(engine::Transform* t, ::AttackType type);
    void ShotStateZombiessAdd(ZombiesBasic* zombie);
    engine::Transform* LongAttckTarget(const glm::vec3& position) const;
    engine::Transform* LoadLongRandomPoint() const;
    engine::Transform* GetFilghtPos() const;
    const std::vector<engine::Ref<engine::Transform>>& FlightList() const { return flightList; }
    void SetFlightList(std::vector<engine::Ref<engine::Transform>> list) { flightList = std::move(list); }
    bool GetBornIsUse() const;
    void SetBornStatus(int index, bool status);
    void AddPoint(engine::Transform* t);

protected:
    void Awake() override;
    void OnDestroy() override;
};
