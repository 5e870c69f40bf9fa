/*
 * Parses table text in a single pass: each line is cut off, checked as text, then taken as the
 * header or as a row. The first fault throws with the table name and line number, so a caller
 * never receives a half-read table. Find and Cell afterwards search the stored rows and header
 * from the start, so their cost grows with the table.
 */
#include "foundation/CsvTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "foundation/DataLoadError.h"

namespace {
// Empty cells are kept: "a,,b" gives three cells and "a," gives two. Even an empty line gives one
// empty cell, so the result always has a first element.
std::vector<std::string> SplitCommas(std::string_view line) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1);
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

// Why a line cannot be table text: bytes that are not UTF-8, control characters (a binary or
// damaged file), or a quote left open (a tool quoted a cell, which this format cannot carry).
std::string LineFault(std::string_view line) {
    size_t quotes = 0;
    for (size_t i = 0; i < line.size();) {
        auto b = static_cast<unsigned char>(line[i]);
        if (b < 0x80) {
            if ((b < 0x20 && b != '\t') || b == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", b);
                return std::string("control character ") + hex + " in the text";
            }
            quotes += b == '"';
            ++i;
            continue;
        }
        // The lead byte decides the sequence length. Zero marks bytes that cannot start one:
        // continuation bytes 80 to BF, C0 and C1, which could only begin overlong forms, and those
        // above F4.
        size_t n = b > 0xF4 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (n == 0 || i + n > line.size()) return "bytes that are not UTF-8 text";
        // Keeps the lead byte's payload bits; each following byte adds six more. E4 B8 AD gives 4,
        // then 0x138, then U+4E2D.
        uint32_t cp = b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
        for (size_t k = 1; k < n; ++k) {
            auto c = static_cast<unsigned char>(line[i + k]);
            if ((c & 0xC0) != 0x80) return "bytes that are not UTF-8 text";
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return "bytes that are not UTF-8 text";
        i += n;
    }
    // Only parity is tested, so a line with paired quotes passes and the quotes stay in the cells
    // as ordinary characters.
    if (quotes % 2 != 0) return "a quote that is never closed";
    return {};
}
}  // namespace

CsvTable CsvTable::Parse(const std::string& table, std::string_view text) {
    CsvTable out;
    out.name_ = table;
    // A byte order mark would become part of the first column's name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    // Index of the first header column that repeats an earlier name; rows may not reach it.
    size_t firstRepeat = std::string::npos;
    // Keys of all rows so far, to find duplicates without rescanning the rows.
    std::unordered_set<std::string> keys;
    size_t start = 0;
    int lineNo = 0;
    // Equality lets the loop run once for empty text, which gives a header of one empty name.
    // After a final line end it yields one more empty line, which is skipped.
    while (start <= text.size()) {
        // CR LF, CR and LF all end a line.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++lineNo;
        start = end + 1;
        // Steps over the LF of a CR LF pair; otherwise it would count as an extra line and the
        // reported line numbers would be too high.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++start;
        if (std::string fault = LineFault(line); !fault.empty()) throw DataLoadError(table, lineNo, fault);
        // The header is the first line by number, even if empty; only later empty lines are
        // skipped.
        if (lineNo == 1) {
            out.header_ = SplitCommas(line);
            // The views point into header_, which must not change while this map is in use. For
            // "ID,Name,ID" firstRepeat becomes 2: rows of two cells are accepted, rows of three
            // are refused.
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

// The pointer refers to an element of rows_ and must not outlive this table. Keys are compared as
// text, so "01" does not find "1".
const CsvRow* CsvTable::Find(std::string_view key) const {
    for (const CsvRow& row : rows_)
        if (row.key == key) return &row;
    return nullptr;
}

std::optional<std::string_view> CsvTable::Cell(const CsvRow& row, std::string_view column) const {
    // Stops at the shorter of row and header. A cell that is present but empty returns an empty
    // view, unlike a missing one, which returns nothing. The view points into the row passed in.
    for (size_t j = 0; j < row.cells.size() && j < header_.size(); ++j)
        if (header_[j] == column) return row.cells[j];
    return std::nullopt;
}
