// Run-time class names, for the log lines and exception texts that name a type.
#pragma once
#include <string>
#include <typeinfo>

// The full demangled name ("Korvane::InputController", "std::vector<int>").
std::string DemangledTypeName(const std::type_info& type);
// The class's own name without its namespaces ("InputController").
std::string ClassName(const std::type_info& type);
