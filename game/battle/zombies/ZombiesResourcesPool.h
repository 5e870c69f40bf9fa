// ZombiesResourcesPool: the zombies' own pool of prepared, inactive instances per zombie id,
// surviving scene changes. The panel stack empties it before each scene change it makes.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ZombiesResourcesPool : public engine::Component {
public:
    // The pool; the first use makes an object named "ZombiesResourcesPool" carrying it.
    static ZombiesResourcesPool* Get();
    // Empties the pool and destroys every object under it (at the end of the frame).
    void ObjClear();

protected:
    void Awake() override;

private:
    static inline engine::Ref<ZombiesResourcesPool> _instance;
};
