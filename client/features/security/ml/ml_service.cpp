/*
 * Creates and loads the three model holders in a fixed order and releases their interpreters
 * again. The initialized flag makes repeated set-up calls harmless, and clearing it on disposal
 * lets the next set-up build fresh holders.
 */
#include "features/security/ml/ml_service.h"

#include "core/utils/console.h"

namespace brelmx {

namespace {

// Each holder is stored before it loads; its load never fails, so it is always reported ready.
template <typename Holder>
void loadHolder(std::unique_ptr<Holder>& field, IInferenceRuntime& runtime, const BaseMLModel::AssetReader& assets,
                const char* name) {
  // Replaces and destroys a holder from an earlier round, so a pointer taken from an accessor
  // before that is no longer valid.
  field = std::make_unique<Holder>();
  field->initialize(runtime, assets);
  printConsoleLine(QStringLiteral("  ✅ %1 ready").arg(QLatin1String(name)));
}

}  // namespace

MLService::MLService(IInferenceRuntime& runtime, BaseMLModel::AssetReader assets)
    : m_runtime(runtime), m_assets(std::move(assets)) {}

MLService::~MLService() = default;

void MLService::initialize() {
  if (m_isInitialized) return;
  printConsoleLine(QStringLiteral("🧠 MLService: Initializing on-device ML models..."));
  loadHolder(m_scamClassifier, m_runtime, m_assets, "Scam Classifier");
  loadHolder(m_urlClassifier, m_runtime, m_assets, "URL Classifier");
  loadHolder(m_appRiskModel, m_runtime, m_assets, "App Risk Model");
  m_isInitialized = true;
  printConsoleLine(QStringLiteral("✅ MLService: All models initialized successfully"));
}

void MLService::dispose() {
  // The holders are null if initialisation never ran. Otherwise only the interpreter goes: the
  // holder stays, and the accessors still return it with isLoaded() false.
  if (m_scamClassifier) m_scamClassifier->dispose();
  if (m_urlClassifier) m_urlClassifier->dispose();
  if (m_appRiskModel) m_appRiskModel->dispose();
  m_isInitialized = false;
  printConsoleLine(QStringLiteral("🧠 MLService: Disposed"));
}

}  // namespace brelmx
