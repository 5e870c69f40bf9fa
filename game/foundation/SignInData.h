// The reward of one sign-in day (day d is ID d).
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DataModel.h"
#include "foundation/RewardType.h"
#include "foundation/TableSchema.h"

class SignInData : public DataModel {
public:
    std::int32_t ID{};
    ::RewardType RewardType{};
    std::int32_t Num{};

    DATA_RECORD(SignInData)
};
