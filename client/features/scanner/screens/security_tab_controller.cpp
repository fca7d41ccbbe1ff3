/*
 * Holds a snapshot of the tab that is rebuilt from the provider and language at construction and
 * in each update(), which then emits changed; refreshSecurity() asks the provider to load and
 * leaves the snapshot alone.
 */
#include "features/scanner/screens/security_tab_controller.h"

#include "features/scanner/scanner_provider.h"

namespace brelmx {

SecurityTabController::SecurityTabController(ScannerProvider& provider, const ScreenLanguage& language, QObject* parent)
    : QObject(parent), m_provider(provider), m_language(language) {
  m_view = SecurityTabView::build(m_provider, m_language.texts(), m_language.code());
}

void SecurityTabController::update() {
  m_view = SecurityTabView::build(m_provider, m_language.texts(), m_language.code());
  emit changed();
}

void SecurityTabController::refreshSecurity() { m_provider.loadDashboard(); }

}  // namespace brelmx
