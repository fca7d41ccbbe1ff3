#pragma once

#include <filesystem>
#include <string>

namespace brelm::testing {

// A fresh directory under /tmp named "<prefix>-XXXXXX", removed with everything in it
// when the object goes, also when an assertion ends the test early.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  TempDir(TempDir&& other) noexcept;
  TempDir& operator=(TempDir&& other) noexcept;

  const std::filesystem::path& path() const { return m_path; }

 private:
  void removeNow() noexcept;

  std::filesystem::path m_path;
};

}  // namespace brelm::testing
