/*
 * Finds the first language row whose ID matches, passing the id along as text for the miss
 * message.
 */
#include "foundation/LanguageDataManager.h"

#include "foundation/MyGame.h"
#include "foundation/TableLookup.h"

std::shared_ptr<LanguageData> LanguageDataManager::GetLanguageInfo(int id) {
    return TableLookup::FirstOrLog(
        MyGame::Instance()->m_languageDatas, [&](const LanguageData& r) { return r.ID == id; },
        "多语言数据获取失败 skill id：", std::to_string(id));
}
