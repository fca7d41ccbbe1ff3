#pragma once

#include "features/security/ml/base_ml_model.h"

namespace brelmx {

// The on-device model of an app's risk from its permissions.
class AppRiskModel final : public BaseMLModel {
 public:
  AppRiskModel() : BaseMLModel(QStringLiteral("assets/ml/app_risk.tflite"), QStringLiteral("📱 AppRiskModel")) {}
};

}  // namespace brelmx
