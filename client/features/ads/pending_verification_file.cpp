/*
 * Keeps the verification queue as one JSON array on disk. load turns every failure into a logged
 * warning and an empty queue, whereas save throws, so its caller must be ready for that. Neither
 * keeps state between calls besides the path.
 */
#include "features/ads/pending_verification_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& pendingVerificationLog() {
  static const Logger logger(QStringLiteral("AdSmartService"));
  return logger;
}

}  // namespace

QString PendingVerificationFile::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/ad_pending_verifications.json");
}

std::vector<PendingVerification> PendingVerificationFile::load() const {
  QFile file(m_path);
  // No file is the normal first run, so it gives an empty queue without a warning.
  if (!file.exists()) return {};
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
    const auto list = nlohmann::ordered_json::parse(file.readAll().toStdString());
    if (!list.is_array()) throw std::runtime_error("the queue is not a list");
    std::vector<PendingVerification> queue;
    // One entry that fails to parse throws out of the loop, and the entries already read are
    // dropped with it.
    for (const auto& element : list) queue.push_back(PendingVerification::fromJson(element));
    return queue;
  } catch (const std::exception& e) {
    pendingVerificationLog().warning(QStringLiteral("[AdSmartService] Failed to load queue: ") +
                                     QString::fromUtf8(e.what()));
    return {};
  }
}

void PendingVerificationFile::save(const std::vector<PendingVerification>& queue) const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const PendingVerification& entry : queue) list.push_back(entry.toJson());
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  // Writes go to a temporary file that replaces the old queue only at commit; a throw before that
  // leaves the old file as it was.
  QSaveFile file(m_path);
  // Owner-only before the first byte is written.
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    throw std::runtime_error("cannot write " + m_path.toStdString() + ": " + file.errorString().toStdString());
  }
  file.write(QByteArray::fromStdString(list.dump()));
  // QSaveFile remembers an earlier write error and fails here, which is why the result of write
  // needs no check of its own.
  if (!file.commit()) {
    throw std::runtime_error("cannot write " + m_path.toStdString() + ": " + file.errorString().toStdString());
  }
}

}  // namespace brelmx
