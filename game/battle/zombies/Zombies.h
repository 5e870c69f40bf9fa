// Zombies: the concrete ground zombie. It walks to its attack slot, occupies it and attacks,
// waits when an attacking zombie holds its slot, and takes zone hits and area hits.
#pragma once
#include "battle/zombies/ZombiesBasic.h"

namespace engine {
class Collider;
}

class Zombies : public ZombiesBasic {
public:
    float m_WaitTime = 0.f;  // accumulator of the neighbour test

    void Hit(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared, float dir) override;
    void Hit(float damage, bool isawared) override;
    void FlameHit(float damage, bool isawared, float time, const std::string& tag,
                  const glm::vec3& pos) override;
    void Info(int id) override {
        crawlRolled_ = false;
        m_ZombiesBasic(id);
    }
    bool GetIsLock() override { return IsLock; }
    void SetDie() override;
    void OnUpdate() override;
    float GetHp() override { return m_Hp; }
    void NewAniBrand() override;

    virtual void StateMananger();
    virtual void RunMove();
    // The hit-point rules of a shot.
    virtual void NewMethod(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared,
                           float dir);
    // True when the zombie has just started to wait for its slot.
    virtual bool RayTriggle();
    bool OnTrigger(engine::Collider* collider);
    // The feedback of a shot: damage number, blood, head and arm loss.
    void HitPlay(const std::string& tag, float damage, const glm::vec3& pos, float dir);

protected:
    bool crawlRolled_ = false;  // the crawl chance of this life, while no Crawl ability holds it
};
