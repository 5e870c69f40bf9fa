// Column registration of the table records: each record lists its columns once with
// DATA_TABLE/DATA_COLUMN, and the table reader fills rows through that list by header name.
#pragma once
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/CellText.h"
#include "foundation/EnumNames.h"

enum class ColumnKind { Int, Float, String, Enum };

template <class T>
struct TableColumn {
    std::string_view name;
    ColumnKind kind;
    bool (*parse)(T& row, std::string_view cell);  // false when the cell does not convert
    std::string (*format)(const T& row);           // the cell text that parses back to the value
};

template <class>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using Owner = C;
    using Value = V;
};

template <auto Member>
TableColumn<typename MemberOf<decltype(Member)>::Owner> MakeColumn(std::string_view name) {
    using Owner = typename MemberOf<decltype(Member)>::Owner;
    using Value = typename MemberOf<decltype(Member)>::Value;
    TableColumn<Owner> c{name, ColumnKind::String, nullptr, nullptr};
    if constexpr (std::is_same_v<Value, std::int32_t>) {
        c.kind = ColumnKind::Int;
        c.parse = [](Owner& row, std::string_view cell) {
            auto v = CellText::ToInt(cell);
            if (v) row.*Member = *v;
            return v.has_value();
        };
        c.format = [](const Owner& row) { return std::to_string(row.*Member); };
    } else if constexpr (std::is_same_v<Value, float>) {
        c.kind = ColumnKind::Float;
        c.parse = [](Owner& row, std::string_view cell) {
            auto v = CellText::ToFloat(cell);
            if (v) row.*Member = *v;
            return v.has_value();
        };
        c.format = [](const Owner& row) {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, row.*Member);
            return std::string(buf, r.ptr);
        };
    } else if constexpr (std::is_same_v<Value, std::string>) {
        c.kind = ColumnKind::String;
        c.parse = [](Owner& row, std::string_view cell) {
            row.*Member = std::string(cell);
            return true;
        };
        c.format = [](const Owner& row) { return row.*Member; };
    } else {
        static_assert(NamedEnum<Value>, "a column is an int32, a float, a string or a named enumeration");
        c.kind = ColumnKind::Enum;
        c.parse = [](Owner& row, std::string_view cell) {
            auto v = EnumFromText<Value>(cell);
            if (v) row.*Member = *v;
            return v.has_value();
        };
        c.format = [](const Owner& row) { return EnumName(row.*Member); };
    }
    return c;
}

template <class T>
class TableSchema {
public:
    TableSchema(std::string_view tableName, std::initializer_list<TableColumn<T>> columns)
        : name_(tableName), columns_(columns) {}
    // The record's class name, which is also its table's asset name under "Datas/".
    std::string_view Name() const { return name_; }
    std::span<const TableColumn<T>> Columns() const { return columns_; }
    const TableColumn<T>* Find(std::string_view column) const {
        for (const auto& c : columns_)
            if (c.name == column) return &c;
        return nullptr;
    }

private:
    std::string_view name_;
    std::vector<TableColumn<T>> columns_;
};

// In a record's class body: declares its column list.
#define DATA_RECORD(T) static const TableSchema<T>& Schema();
// In the record's source: the column list, each column named exactly as the member.
#define DATA_TABLE(T, ...)                                     \
    const TableSchema<T>& T::Schema() {                        \
        using Row = T;                                         \
        static const TableSchema<T> schema(#T, {__VA_ARGS__}); \
        return schema;                                         \
    }
#define DATA_COLUMN(m) MakeColumn<&Row::m>(#m)
