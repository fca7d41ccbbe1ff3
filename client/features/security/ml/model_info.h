#pragma once

#include <QString>
#include <vector>

namespace brelmx {

// One entry of the on-device model catalogue.
struct ModelInfo {
  QString id;
  QString name;
  QString fileName;
  QString version;
  qint64 sizeBytes = 0;
  QString description;

  // "5.0 MB", "512 KB" or "900 bytes".
  QString formattedSize() const;

  // The five catalogue models, always in this order.
  static const std::vector<ModelInfo>& availableModels();
  static const ModelInfo* find(const QString& id);
};

}  // namespace brelmx
