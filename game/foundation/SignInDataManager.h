// Sign-in rewards by calendar day. A miss logs an error line with the key and yields nothing.
#pragma once
#include <memory>
#include <string>

#include "foundation/SignInData.h"

class SignInDataManager {
public:
    static std::shared_ptr<SignInData> GetSignInInfo(int id);
};
