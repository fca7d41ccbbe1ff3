#pragma once

#include <QObject>

#include "features/security/ml/ml_provider.h"
#include "features/security/ml/ml_service.h"
#include "features/security/ml/model_manager.h"
#include "features/security/ml/tflite_runtime.h"
#include "features/security/security_providers.h"

namespace brelmx {

// Everything of the security area that outlives its screens, held by the root view: the three
// threat-intelligence providers and the on-device models with their provider.
class SecurityState : public QObject {
  Q_OBJECT

 public:
  SecurityState(BrelmGuardClient& client, QString modelDir, QString modelsBaseUrl, QObject* parent = nullptr);
  ~SecurityState() override;

  SecurityProviders& providers() { return m_providers; }
  MLProvider& models() { return m_mlProvider; }

 private:
  SecurityProviders m_providers;
  ModelManager m_modelManager;
  TfliteRuntime m_runtime;
  MLService m_mlService;
  MLProvider m_mlProvider;
};

}  // namespace brelmx
