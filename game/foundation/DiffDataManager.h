// Difficulty steps by id (row 1 is the one in use). A miss logs an error line with the key and yields
// nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/DiffData.h"

class DiffDataManager {
public:
    static std::shared_ptr<DiffData> GetDiffInfo(int id);
};
