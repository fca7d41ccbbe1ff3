#pragma once

#include <QVariantMap>

#include "core/utils/logger.h"

namespace brelmx {

// The frame of the on-device assistant. This build carries no model: its status stays
// "notLoaded" and it answers nothing; its description says so.
class BrelmAIService {
 public:
  enum class ModelStatus { notLoaded };

  // The model's configuration.
  static constexpr int kMaxInputLength = 512;
  static constexpr int kMaxOutputLength = 256;
  static constexpr double kConfidenceThreshold = 0.7;

  static BrelmAIService& instance();

  ModelStatus status() const { return m_status; }
  // "status", "has_neural_model", "vocab_size", "max_input_length", "max_output_length",
  // "confidence_threshold", in this order.
  QList<QPair<QString, QVariant>> modelInfo() const;
  void dispose();

 private:
  BrelmAIService() = default;

  ModelStatus m_status = ModelStatus::notLoaded;
  Logger m_log{QStringLiteral("BrelmAIService")};
};

}  // namespace brelmx
