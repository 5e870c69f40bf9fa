/*
 * Scans the loaded sign-in rows in order, so the first of any duplicate IDs wins.
 */
#include "foundation/SignInDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<SignInData> SignInDataManager::GetSignInInfo(int id) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_signInDatas, [&](const SignInData& r) { return r.ID == id; },
        "签到据获取错误  id：", std::to_string(id));
}
