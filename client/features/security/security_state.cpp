/*
 * Builds the members in their declared order, which matters: the manager, runtime and service must
 * exist before the provider that takes them.
 */
#include "features/security/security_state.h"

namespace brelmx {

SecurityState::SecurityState(BrelmGuardClient& client, QString modelDir, QString modelsBaseUrl, QObject* parent)
    : QObject(parent),
      m_providers(client),
      m_modelManager(std::move(modelDir), std::move(modelsBaseUrl)),
      m_mlService(m_runtime),
      m_mlProvider(m_modelManager, m_mlService, m_runtime) {}

SecurityState::~SecurityState() = default;

}  // namespace brelmx
