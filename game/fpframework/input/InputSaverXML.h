// InputSaverXML: writes the input manager's configurations and player defaults as an indented
// UTF-8 XML document, to a file (written whole and renamed into place), a stream or a string.
#pragma once
#include <ostream>
#include <string>

#include "fpframework/input/SaveLoadParameters.h"

namespace Korvane {

class InputSaverXML : public IInputSaver {
public:
    // An empty file name or a missing stream or buffer is refused with std::invalid_argument
    // naming the parameter.
    explicit InputSaverXML(const std::string& filename);
    explicit InputSaverXML(std::ostream* stream);
    explicit InputSaverXML(std::string* output);

    bool Save(const SaveLoadParameters& parameters) override;
    // The document for the parameters.
    static std::string Write(const SaveLoadParameters& parameters);

private:
    std::string _filename;
    std::ostream* _outputStream = nullptr;
    std::string* _output = nullptr;
};

}  // namespace Korvane
