#pragma once

#include <QString>
#include <vector>

#include "features/ads/pending_verification.h"

namespace brelmx {

// The queue of ad verifications in a file of its own, readable by the user alone: its tokens
// are worth a reward. Written whole and atomically on every change.
class PendingVerificationFile {
 public:
  explicit PendingVerificationFile(QString path) : m_path(std::move(path)) {}

  // A missing or damaged file reads as an empty queue (the next store replaces it).
  std::vector<PendingVerification> load() const;
  // Throws std::runtime_error when the file could not be written.
  void save(const std::vector<PendingVerification>& queue) const;

  const QString& path() const { return m_path; }
  // "ad_pending_verifications.json" in the application's data directory.
  static QString defaultPath();

 private:
  QString m_path;
};

}  // namespace brelmx
