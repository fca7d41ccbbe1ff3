#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// How one model download ended: the installed path and version, or the failure text.
struct DownloadResult {
  bool success = false;
  std::optional<QString> path;
  std::optional<QString> version;
  std::optional<QString> error;

  static DownloadResult installed(QString path, QString version) { return {true, std::move(path), std::move(version), {}}; }
  static DownloadResult failed(QString error) { return {false, {}, {}, std::move(error)}; }
};

}  // namespace brelmx
