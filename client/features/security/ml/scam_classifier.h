#pragma once

#include "features/security/ml/base_ml_model.h"

namespace brelmx {

// The on-device model of messages and links judged as scams.
class ScamClassifier final : public BaseMLModel {
 public:
  ScamClassifier() : BaseMLModel(QStringLiteral("assets/ml/scam_classifier.tflite"), QStringLiteral("📱 ScamClassifier")) {}
};

}  // namespace brelmx
