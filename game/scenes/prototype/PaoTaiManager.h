// PaoTaiManager: a holder of the naval prototype that nothing reads; it remembers the last one made.
#pragma once
#include "engine/core/Component.h"

class PaoTaiManager : public engine::Component {
public:
    static PaoTaiManager* Instance() { return instance.Get(); }
    engine::Ref<engine::GameObject> NowEnemy;  // not read

protected:
    void Awake() override { instance = this; }

private:
    static inline engine::Ref<PaoTaiManager> instance;
};
