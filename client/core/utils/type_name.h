#pragma once

#include <string>
#include <typeinfo>

namespace brelmx {

// The type's name as written in the source (demangled), for error and log lines.
std::string readableTypeName(const std::type_info& type);

}  // namespace brelmx
