// ZombiesResourcesPool: the zombies' own pool of prepared, inactive instances per zombie id,
// surviving scene changes. The panel stack empties it before each scene change it makes.
#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ZombiesBasic;

class ZombiesResourcesPool : public engine::Component {
public:
    // The pool; the first use makes an object named "ZombiesResourcesPool" carrying it.
    static ZombiesResourcesPool* Get();

    // Free instances by zombie id, first in, first out.
    std::map<int, std::vector<engine::Ref<ZombiesBasic>>> zombiesObjDic;

    // Takes a free instance of the id, making one first when none is free; none when the id has
    // no template.
    ZombiesBasic* GetZombiesObj(int id);
    // Puts an instance (back) under the pool, inactive at local zero, named after its template.
    void AddZombiesObj(int id, ZombiesBasic* zombie);
    // Makes one prepared instance of the id and adds it.
    void BufferObj(int id);
    // Warms five instances of each distinct id of the player's next level.
    void Buffer();
    // Empties the pool and destroys every object under it (at the end of the frame).
    void ObjClear();

protected:
    void Awake() override;

private:
    static inline engine::Ref<ZombiesResourcesPool> _instance;
};
