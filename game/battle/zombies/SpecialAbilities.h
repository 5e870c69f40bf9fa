// The ten special abilities of a zombie, one object each per birth, switched by its
// SpecialZombiesBasicMananger. Cure, Summon and PenHuo repeat on a timer for the whole life; Dash,
// Invincible, Resurgence and Crawl run once; Destruction and Fission turn a death into an effect.
#pragma once
#include "battle/zombies/SpecialBasicHelp.h"
#include "foundation/ZombiesEnums.h"

// Seconds of a tick: the fixed step times the time scale.
float AbilityTickStep();

class SpecialDestruction : public SpecialBasicHelp {
public:
    using SpecialBasicHelp::SpecialBasicHelp;
    void OnStart() override;
    void Destruction();
};

class SpecialDash : public SpecialBasicHelp {
public:
    using SpecialBasicHelp::SpecialBasicHelp;
    void OnStart() override;
    void DashRun();
};

class SpecialInvincible : public SpecialBasicHelp {
public:
    using SpecialBasicHelp::SpecialBasicHelp;
    void OnStart() override;
};

// Cure, Summon and PenHuo: count to the row's CollingTime, play the clip, count again.
class SpecialRepeating : public SpecialBasicHelp {
public:
    using SpecialBasicHelp::SpecialBasicHelp;
    float WaitTime = 0.f;  // the clip's length
    float AddTime = 0.f;
    GameEnum::ZombieState CurrzombieState = GameEnum::ZombieState::One;
    float AcTime = 0.f;
    GameEnum::SpecialDataDisposeStaet specialDataDisposeStaet = GameEnum::SpecialDataDisposeStaet::One;
    void OnExit() override {}
    bool GetDataDisposeStaet() override {
        return specialDataDisposeStaet == GameEnum::SpecialDataDisposeStaet::WaitExit;
    }
};

class SpecialCure : public SpecialRepeating {
public:
    explicit SpecialCure(ZombiesBasic* zombies);
    void OnStart() override;
    void OnUpdate() override;
};

class SpecialSummon : public SpecialRepeating {
public:
    explicit SpecialSummon(ZombiesBasic* zombies);
    void OnStart() override;
    void OnUpdate() override;
};

class SpecialFlame : public SpecialRepeating {
public:
    explicit SpecialFlame(ZombiesBasic* zombies);
    void OnStart() override;
    void OnUpdate() override;
};

class SpecialResurgence : public SpecialBasicHelp {
public:
    using SpecialBasicHelp::SpecialBasicHelp;
    float WaitResurgebcxceTime = 0.f;
    float AddTime = 0.f;
    float AddHp = 0.f;
    GameEnum::ZombieState CurrStaet = GameEnum::ZombieState::One;
    void OnStart() override;
    void OnUpdate() override;
    void OnExit() override;
};

class SpecialCrawl : public SpecialBasicHelp {
public:
    using SpecialBasicHelp::SpecialBasicHelp;
    void OnStart() override;
    void OnUpdate() override;
};

class SpecialFission : public SpecialBasicHelp {
public:
    using SpecialBasicHelp::SpecialBasicHelp;
    void OnStart() override;
};

class SpecialSnake : public SpecialBasicHelp {
public:
    using SpecialBasicHelp::SpecialBasicHelp;
    GameEnum::ZombieState CurrStaet = GameEnum::ZombieState::One;
    void OnStart() override;
    void OnExit() override;
    bool GetDataDisposeStaet() override { return false; }
};
