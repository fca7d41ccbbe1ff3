#pragma once

#include <QCoroTask>
#include <QObject>
#include <map>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/security/ml/inference_runtime.h"
#include "features/security/ml/ml_service.h"
#include "features/security/ml/model_manager.h"

namespace brelmx {

// The model settings' state: which catalogue models are on disk, one download at a time with
// its progress, deletions, and whether the inference runtime is there at all.
class MLProvider : public QObject {
  Q_OBJECT

 public:
  MLProvider(ModelManager& models, MLService& service, IInferenceRuntime& runtime, QObject* parent = nullptr);
  // Releases the service's interpreters.
  ~MLProvider() override;

  bool isInitialized() const { return m_isInitialized; }
  bool isLoading() const { return m_isLoading; }
  bool isDownloading() const { return m_isDownloading; }
  const std::optional<QString>& currentDownload() const { return m_currentDownload; }
  double downloadProgress() const { return m_downloadProgress; }
  const std::map<QString, bool>& downloadStatus() const { return m_downloadStatus; }
  bool runtimeAvailable() const { return m_runtime.isAvailable(); }
  int downloadedCount() const;

  QCoro::Task<void> initialize();
  QCoro::Task<DownloadResult> downloadModel(QString id);
  QCoro::Task<void> downloadAllModels();
  void deleteModel(const QString& id);
  void deleteAllModels();

 signals:
  void changed();

 private:
  void endDownload();

  ModelManager& m_models;
  MLService& m_service;
  IInferenceRuntime& m_runtime;
  bool m_isInitialized = false;
  bool m_isLoading = false;
  bool m_isDownloading = false;
  std::optional<QString> m_currentDownload;
  double m_downloadProgress = 0;
  std::map<QString, bool> m_downloadStatus;
  Lifetime m_lifetime;
};

}  // namespace brelmx
