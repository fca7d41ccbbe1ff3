#pragma once

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "features/security/ml/download_result.h"
#include "features/security/ml/model_info.h"

namespace brelmx {

// The on-device model files: downloads from the model server into "<dir>.tmp", checked for
// the TensorFlow Lite file identifier, a size cap and the server's SHA-256 (hashed while the
// bytes arrive), then installed by one atomic rename after the metadata file was written.
class ModelManager {
 public:
  using Progress = std::function<void(double)>;
  // Larger answers are refused: the biggest catalogue model is 20 MiB.
  static constexpr qint64 kMaxModelBytes = 64LL * 1024 * 1024;
  // No byte for this long, while connecting or during the transfer, ends the download.
  static constexpr int kTransferTimeoutMs = 30'000;

  // `modelDir` is the storage directory; `modelsBaseUrl` ends in "/v1/ml/models".
  ModelManager(QString modelDir, QString modelsBaseUrl);
  ~ModelManager();

  // The user's documents directory followed by "/ml_models".
  static QString defaultModelDir();

  QCoro::Task<void> initialize();
  bool isInitialized() const { return m_initialized; }
  // Throws std::invalid_argument "Unknown model: <id>" for an id outside the catalogue.
  QString getModelPath(const QString& id) const;
  bool isModelDownloaded(const QString& id) const;
  std::optional<QString> getLocalVersion(const QString& id) const;
  std::map<QString, bool> getDownloadStatus() const;
  QCoro::Task<DownloadResult> downloadModel(QString id, Progress onProgress = {});
  QCoro::Task<void> downloadAllModels(std::function<void(const QString&, bool)> onModelComplete,
                                      std::function<void(const QString&, double)> onProgress);
  void deleteModel(const QString& id);
  void deleteAllModels();

 private:
  QString metadataPath(const QString& id) const;
  QCoro::Task<QString> fetchChecksum(const ModelInfo& model);
  QCoro::Task<QString> fetchVersion(const QString& id);
  // Streams the model into `tmpPath`; yields the lower-case SHA-256 of what was written.
  QCoro::Task<QString> fetchFile(const ModelInfo& model, const QString& tmpPath, Progress onProgress);
  void saveMetadata(const QString& id, const QString& version) const;
  void requireDir() const;

  QString m_modelDir;
  const QString m_baseUrl;
  bool m_initialized = false;
  QNetworkAccessManager m_http;
  Logger m_log{QStringLiteral("ModelManager")};
  Lifetime m_lifetime;
};

}  // namespace brelmx
