// Value names of the game's enumerations, for the table reader (cells hold a value's name or
// number) and for log texts that show a key by its name.
#pragma once
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised by GAME_ENUM_NAMES for every enumeration a table column or a log text uses.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Entries();
};

// Declares the enumerators of an X-list: X(name, value).
#define GAME_ENUM_VALUE(n, v) n = v,
#define GAME_ENUM_ENTRY(n, v) EnumEntry<EnumType>{EnumType::n, #n},
// Registers the names of enumeration E from its X-list; use at global scope.
#define GAME_ENUM_NAMES(E, LIST)                                               \
    template <>                                                                \
    struct EnumNames<E> {                                                      \
        using EnumType = E;                                                    \
        static std::span<const EnumEntry<E>> Entries() {                       \
            static constexpr EnumEntry<E> entries[] = {LIST(GAME_ENUM_ENTRY)}; \
            return entries;                                                    \
        }                                                                      \
    };

// A value by its exact name (case matters), or by its decimal number taken as the value itself.
template <NamedEnum E>
std::optional<E> EnumFromText(std::string_view text) {
    for (const auto& e : EnumNames<E>::Entries())
        if (e.name == text) return e.value;
    std::int64_t number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, number);
    if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
    using U = std::underlying_type_t<E>;
    if (number < std::numeric_limits<U>::min() || number > std::numeric_limits<U>::max()) return std::nullopt;
    return static_cast<E>(static_cast<U>(number));
}

// The value's name, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& e : EnumNames<E>::Entries())
        if (e.value == value) return std::string(e.name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}
