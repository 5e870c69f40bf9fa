// The fault that stops table loading: which table, which line of its file, and what was wrong.
#pragma once
#include <stdexcept>
#include <string>

class DataLoadError : public std::runtime_error {
public:
    // line 0 means the table as a whole (a missing file).
    DataLoadError(std::string table, int line, const std::string& what)
        : std::runtime_error(Describe(table, line, what)), table_(std::move(table)), line_(line) {}
    const std::string& Table() const { return table_; }
    int Line() const { return line_; }

private:
    static std::string Describe(const std::string& table, int line, const std::string& what) {
        std::string text = "table " + table;
        if (line > 0) text += ", line " + std::to_string(line);
        return text + ": " + what;
    }
    std::string table_;
    int line_;
};
