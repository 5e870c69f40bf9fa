// Standard Base64 (with "=" padding, no line breaks) through OpenSSL.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Nothing for text that is not strict Base64 (wrong length, white space, foreign characters,
    // "=" anywhere but at the end).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
