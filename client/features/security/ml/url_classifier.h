#pragma once

#include "features/security/ml/base_ml_model.h"

namespace brelmx {

// The on-device model of addresses judged as malicious.
class URLClassifier final : public BaseMLModel {
 public:
  URLClassifier() : BaseMLModel(QStringLiteral("assets/ml/url_classifier.tflite"), QStringLiteral("🔗 URLClassifier")) {}
};

}  // namespace brelmx
