// The generic table reader as a scene component; it holds no state, so it is made anew after a
// scene change.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/MonoSingleton.h"
#include "foundation/TableReader.h"

class DataManager : public MonoSingleton<DataManager> {
public:
    // The table "Datas/" + name cut into keyed rows, in file order.
    CsvTable LoadData(const std::string& name) { return TableReader::LoadData(name); }
    // Appends one T per row of "Datas/<T's class name>".
    template <class T>
    void CreateData(std::vector<std::shared_ptr<T>>& list) {
        TableReader::CreateData(list);
    }
    // Keyed form: one T per row under its key; every column needs a cell in every row.
    template <class T>
    void CreateData(std::map<std::string, std::shared_ptr<T>>& map) {
        TableReader::CreateData(map);
    }

protected:
    // Replaces the base's wake step, so the component does not outlive its scene.
    void Awake() override {}
};
