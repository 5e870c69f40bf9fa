// ImageDecode: PNG or JPEG file bytes to a sprite, for pictures that come from outside the
// resource store (downloaded frames). The size is read from the header first, so a small file
// that claims a huge picture is refused before it is decoded.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/resources/Resources.h"

namespace engine {

class ImageDecode {
public:
    // Width and height from a PNG or JPEG header; nothing for another format.
    static std::optional<std::pair<int, int>> HeaderSize(const std::string& bytes);
    // Nothing, with `error` filled, for another format, a damaged file or a side above `maxSide`.
    static std::shared_ptr<Sprite> Decode(const std::string& bytes, int maxSide, std::string& error,
                                          const std::string& name = "");
};

}  // namespace engine
