/*
 * Turns each "::" of the demangled type name into one dot and keeps all other characters, so
 * A::B::C becomes A.B.C.
 */
#include "fpframework/utility/Singleton.h"

namespace Korvane::Utility {

std::string DottedTypeName(const std::type_info& type) {
    std::string name = DemangledTypeName(type);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace Korvane::Utility
