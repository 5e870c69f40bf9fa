#include "foundation/TableReader.h"

#include "engine/resources/Resources.h"

CsvTable TableReader::LoadData(const std::string& name) {
    auto text = engine::Resources::LoadText("Datas/" + name);
    if (!text) throw DataLoadError(name, 0, "the asset Datas/" + name + " is missing");
    return CsvTable::Parse(name, *text);
}
