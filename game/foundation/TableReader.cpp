#include "foundation/TableReader.h"

#include <mutex>

#include "engine/resources/Resources.h"

CsvTable TableReader::LoadData(const std::string& name) { return *Table(name); }

std::shared_ptr<const CsvTable> TableReader::Table(const std::string& name) {
    static std::mutex mutex;
    // By table: the text last cut and its table. A changed text is cut anew; a text that does not
    // cut throws and leaves nothing of it behind.
    static std::map<std::string, std::pair<std::string, std::shared_ptr<const CsvTable>>> cut;
    auto text = engine::Resources::LoadText("Datas/" + name);
    if (!text) throw DataLoadError(name, 0, "the asset Datas/" + name + " is missing");
    std::lock_guard lock(mutex);
    auto& [lastText, table] = cut[name];
    if (!table || lastText != *text) {
        table.reset();
        table = std::make_shared<const CsvTable>(CsvTable::Parse(name, *text));
        lastText = std::move(*text);
    }
    return table;
}
