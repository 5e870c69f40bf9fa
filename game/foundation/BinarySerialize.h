// Binary form of DataSerialize: a magic tag, then the type name and each column as
// length-prefixed texts. Files live under the data folder's "Serialize" folder; a path that
// would leave it is refused.
#pragma once
#include "foundation/DataSerialize.h"

class BinarySerialize : public DataSerialize {
public:
    // The file a relative path names inside the fixed folder; throws for a path that leaves it.
    static std::string ResolvePath(const std::string& path);

protected:
    void SerializeFields(const std::string& path, const SerialFields& record) override;
    void SerializeFieldsToMemory(const SerialFields& record,
                                 std::optional<std::vector<std::uint8_t>>& bytes) override;
    std::optional<SerialFields> DeserializeFields(const std::string& path) override;
    std::optional<SerialFields> DeserializeFieldsFromMemory(const std::vector<std::uint8_t>& bytes) override;
};
