#pragma once

#include <memory>

#include "features/security/ml/app_risk_model.h"
#include "features/security/ml/base_ml_model.h"
#include "features/security/ml/scam_classifier.h"
#include "features/security/ml/url_classifier.h"

namespace brelmx {

// The three on-device models read from the client's assets (never the downloaded catalogue
// files). A model that cannot be loaded leaves its holder on the heuristic fallback, so
// initialisation always completes; `dispose` releases the interpreters and a later
// `initialize` makes new holders.
class MLService {
 public:
  MLService(IInferenceRuntime& runtime, BaseMLModel::AssetReader assets = BaseMLModel::clientAsset);
  ~MLService();

  bool isInitialized() const { return m_isInitialized; }
  const ScamClassifier* scamClassifier() const { return m_scamClassifier.get(); }
  const URLClassifier* urlClassifier() const { return m_urlClassifier.get(); }
  const AppRiskModel* appRiskModel() const { return m_appRiskModel.get(); }

  void initialize();
  void dispose();

 private:
  IInferenceRuntime& m_runtime;
  BaseMLModel::AssetReader m_assets;
  bool m_isInitialized = false;
  std::unique_ptr<ScamClassifier> m_scamClassifier;
  std::unique_ptr<URLClassifier> m_urlClassifier;
  std::unique_ptr<AppRiskModel> m_appRiskModel;
};

}  // namespace brelmx
