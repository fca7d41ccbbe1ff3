/*
 * Demangles through the C++ ABI and falls back to the raw name on failure.
 */
#include "core/utils/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace brelmx {

std::string readableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The ABI call allocates with malloc.
  std::free(demangled);
  return name;
}

}  // namespace brelmx
