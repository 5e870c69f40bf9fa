// InputLoaderXML: reads an input configuration document back. A missing, empty, malformed or
// oversized document fails the read with one error naming the source, line and reason.
#pragma once
#include <istream>
#include <optional>
#include <string>

#include "fpframework/input/SaveLoadParameters.h"

namespace Korvane {

class InputLoaderXML : public IInputLoader {
public:
    // Larger documents are refused unread.
    static constexpr size_t kMaxBytes = 1 << 20;

    // An empty file name or a missing stream or reader is refused with std::invalid_argument
    // naming the parameter.
    explicit InputLoaderXML(const std::string& filename);
    explicit InputLoaderXML(std::istream* stream);
    explicit InputLoaderXML(const std::string* reader);

    bool Load(std::shared_ptr<SaveLoadParameters>& out) override;
    std::shared_ptr<InputConfiguration> LoadSelective(const std::string& inputConfigName) override;

private:
    std::optional<std::string> ReadSource() const;
    std::string SourceName() const;

    std::string _filename;
    std::istream* _inputStream = nullptr;
    const std::string* _textReader = nullptr;
};

}  // namespace Korvane
