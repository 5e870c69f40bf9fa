#include "foundation/CsvTable.h"

#include <unordered_map>
#include <unordered_set>

#include "foundation/DataLoadError.h"

namespace {
std::vector<std::string> SplitCommas(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}
}  // namespace

CsvTable CsvTable::Parse(const std::string& table, std::string_view text) {
    CsvTable out;
    out.name_ = table;
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean.push_back(c);

    // Index of the first header column that repeats an earlier name; rows may not reach it.
    size_t firstRepeat = std::string::npos;
    std::unordered_set<std::string> keys;
    size_t start = 0;
    int lineNo = 0;
    while (start <= clean.size()) {
        size_t end = clean.find('\n', start);
        if (end == std::string::npos) end = clean.size();
        std::string_view line(clean.data() + start, end - start);
        ++lineNo;
        start = end + 1;
        if (lineNo == 1) {
            out.header_ = SplitCommas(line);
            std::unordered_map<std::string_view, size_t> seen;
            for (size_t j = 0; j < out.header_.size(); ++j)
                if (!seen.emplace(out.header_[j], j).second && firstRepeat == std::string::npos)
                    firstRepeat = j;
            continue;
        }
        if (line.empty()) continue;
        CsvRow row;
        row.cells = SplitCommas(line);
        row.key = row.cells[0];
        row.line = lineNo;
        if (!keys.insert(row.key).second)
            throw DataLoadError(table, lineNo, "key " + row.key + " is used by an earlier row");
        if (row.cells.size() > out.header_.size())
            throw DataLoadError(table, lineNo,
                                "row has " + std::to_string(row.cells.size()) + " cells but the header has " +
                                    std::to_string(out.header_.size()));
        if (firstRepeat != std::string::npos && row.cells.size() > firstRepeat)
            throw DataLoadError(table, lineNo, "header names column " + out.header_[firstRepeat] + " twice");
        out.rows_.push_back(std::move(row));
    }
    return out;
}

const CsvRow* CsvTable::Find(std::string_view key) const {
    for (const CsvRow& row : rows_)
        if (row.key == key) return &row;
    return nullptr;
}

std::optional<std::string_view> CsvTable::Cell(const CsvRow& row, std::string_view column) const {
    for (size_t j = 0; j < row.cells.size() && j < header_.size(); ++j)
        if (header_[j] == column) return row.cells[j];
    return std::nullopt;
}
