/*
 * Demangles run-time type names through the C++ ABI, falling back to the raw name on failure, and
 * trims namespaces from the result.
 */
#include "foundation/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

std::string ClassName(const std::type_info& type) {
    std::string full = DemangledTypeName(type);
    // Cut at the last "::" outside template brackets.
    int depth = 0;
    // For "A::B<C::D>" cut ends at 3, giving "B<C::D>"; without any "::" it stays 0.
    size_t cut = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<')
            ++depth;
        else if (full[i] == '>')
            --depth;
        else if (depth == 0 && full[i] == ':' && full[i + 1] == ':')
            cut = i + 2;
    }
    return full.substr(cut);
}
