// The text of one data table cut into header and rows: UTF-8, comma-separated, no quoting, lines
// ended by LF, CR LF or CR, a leading byte order mark skipped, empty lines skipped, the first cell
// of a row its unique key.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
    std::string key;                 // the first cell
    std::vector<std::string> cells;  // never more than the header has
    int line = 0;                    // 1-based line of the file, for fault reports
};

class CsvTable {
public:
    // Throws DataLoadError on a duplicate key, a row longer than the header, a row that reaches
    // the second of two same-named header columns, bytes that are not UTF-8, a control character
    // or a quote left open.
    static CsvTable Parse(const std::string& table, std::string_view text);

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& Header() const { return header_; }
    const std::vector<CsvRow>& Rows() const { return rows_; }
    const CsvRow* Find(std::string_view key) const;
    // The row's cell under a column name, or nothing when the row is too short or no such column.
    std::optional<std::string_view> Cell(const CsvRow& row, std::string_view column) const;

private:
    std::string name_;
    std::vector<std::string> header_;
    std::vector<CsvRow> rows_;
};
