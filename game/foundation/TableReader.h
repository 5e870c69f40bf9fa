// Fills record lists from the data tables "Datas/<record class name>" through each record's
// registered columns. Any fault throws DataLoadError naming the table and line.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/CsvTable.h"
#include "foundation/DataLoadError.h"
#include "foundation/TableSchema.h"

class TableReader {
public:
    // The table asset "Datas/" + name, cut into rows; a missing asset is a fault.
    static CsvTable LoadData(const std::string& name);
    // The same, shared: a text cut before (tables are read again after every engine reset) is
    // not cut again.
    static std::shared_ptr<const CsvTable> Table(const std::string& name);

    // Appends one record per row in file order. Cells under no column are ignored, columns
    // without a cell keep their fresh value; a cell that does not convert stops here, keeping
    // the records of the rows before it.
    template <class T>
    static void Fill(std::vector<std::shared_ptr<T>>& list, const CsvTable& table) {
        const auto& schema = T::Schema();
        std::vector<const TableColumn<T>*> byIndex;
        for (const std::string& h : table.Header()) byIndex.push_back(schema.Find(h));
        for (const CsvRow& row : table.Rows()) {
            auto record = std::make_shared<T>();
            for (size_t j = 0; j < row.cells.size(); ++j)
                if (const TableColumn<T>* c = byIndex[j]; c && !c->parse(*record, row.cells[j]))
                    throw CellFault(table, row, *c, row.cells[j]);
            list.push_back(std::move(record));
        }
    }

    // The cells of a table text are converted once: later reads of the same text copy the
    // records made then (holders change their records, so every read hands out its own). The
    // copies of one read share one block, which lives while any of them is held.
    template <class T>
    static void CreateData(std::vector<std::shared_ptr<T>>& list) {
        static std::mutex mutex;
        static std::shared_ptr<const CsvTable> madeFrom;  // held, so no other table takes its address
        static std::vector<T> made;
        const auto table = Table(std::string(T::Schema().Name()));
        std::lock_guard lock(mutex);
        if (table == madeFrom) {
            auto block = std::make_shared<std::vector<T>>(made);
            list.reserve(list.size() + block->size());
            for (T& record : *block) list.push_back(std::shared_ptr<T>(block, &record));
            return;
        }
        madeFrom.reset();
        made.clear();
        const size_t first = list.size();
        Fill(list, *table);  // a faulty cell throws here, and nothing is kept for the text
        made.reserve(list.size() - first);
        for (size_t i = first; i < list.size(); ++i) made.push_back(*list[i]);
        madeFrom = table;
    }

    // The keyed form: one record per row under its key; every column must have a cell in
    // every row.
    template <class T>
    static void CreateData(std::map<std::string, std::shared_ptr<T>>& map) {
        const auto shared = Table(std::string(T::Schema().Name()));
        const CsvTable& table = *shared;
        for (const CsvRow& row : table.Rows()) {
            auto record = std::make_shared<T>();
            for (const auto& c : T::Schema().Columns()) {
                auto cell = table.Cell(row, c.name);
                if (!cell)
                    throw DataLoadError(table.Name(), row.line, "no cell for column " + std::string(c.name));
                if (!c.parse(*record, *cell)) throw CellFault(table, row, c, *cell);
            }
            map[row.key] = std::move(record);
        }
    }

private:
    template <class T>
    static DataLoadError CellFault(const CsvTable& table, const CsvRow& row, const TableColumn<T>& c,
                                   std::string_view cell) {
        static constexpr const char* kinds[] = {"a whole number", "a decimal number", "a text",
                                                "a value name"};
        return DataLoadError(table.Name(), row.line,
                             "column " + std::string(c.name) + ": \"" + std::string(cell) + "\" is not " +
                                 kinds[static_cast<int>(c.kind)]);
    }
};
