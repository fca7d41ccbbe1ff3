/*
 * Ties a directory's life to one object: an empty path means that it owns nothing, so a moved-from
 * object removes nothing.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace brelm::testing {

TempDir::TempDir(const std::string& prefix) {
  // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds the
  // real path.
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot create temporary directory " + pattern + ": " + std::strerror(errno));
  m_path = pattern;
}

TempDir::~TempDir() { removeNow(); }

TempDir::TempDir(TempDir&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}

TempDir& TempDir::operator=(TempDir&& other) noexcept {
  if (this != &other) {
    removeNow();
    m_path = std::exchange(other.m_path, {});
  }
  return *this;
}

void TempDir::removeNow() noexcept {
  if (m_path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
  m_path.clear();
}

}  // namespace brelm::testing
