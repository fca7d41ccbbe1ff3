#include "features/scanner/screens/scanner_screen_controller.h"

#include "app_localizations.h"
#include "features/scanner/scanner_provider.h"
#include "presentation/widgets/guide_section_entry.h"

namespace brelmx {

ScannerScreenController::ScannerScreenController(ScannerProvider& provider, Clock& clock, Actions actions,
                                                 QObject* parent)
    : QObject(parent),
      m_provider(provider),
      m_actions(std::move(actions)),
      m_devices(provider, clock, m_language, {m_actions.message, m_actions.openDevice, [this] { clearSearch(); }}),
      m_network(provider, m_language,
                {m_actions.message, m_actions.copy, m_actions.openUrl, [this](int tab) { selectTab(tab); }}),
      m_internet(provider, m_language, {m_actions.message, m_actions.copy, m_actions.openUrl}),
      m_security(provider, m_language) {
  // The tabs follow the screen's language and the provider's readings.
  connect(this, &ScannerScreenController::changed, &m_devices, &DevicesTabController::changed);
  connect(this, &ScannerScreenController::changed, &m_network, &NetworkTabController::update);
  connect(this, &ScannerScreenController::changed, &m_internet, &InternetTabController::changed);
  connect(this, &ScannerScreenController::changed, &m_security, &SecurityTabController::update);
  connect(&provider, &ScannerProvider::changed, this, &ScannerScreenController::changed);
}

ScannerScreenController::~ScannerScreenController() = default;

void ScannerScreenController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QVariantList ScannerScreenController::tabs() const {
  const auto& t = m_language.texts();
  const QString labels[] = {t.scan(), t.info(), t.speed(), t.audit()};
  const char* icons[] = {"assets/icons/radar.svg", "assets/icons/lan.svg", "assets/icons/lightning.svg",
                         "assets/icons/shield_check.svg"};
  QVariantList list;
  for (int i = 0; i < 4; ++i) {
    list << QVariant::fromValue(
        ScannerOption{.label = labels[i], .icon = QString::fromLatin1(icons[i]), .selected = i == m_currentTab});
  }
  return list;
}

ScannerScreenHeader ScannerScreenController::header() const {
  const auto& t = m_language.texts();
  const QString titles[] = {t.deviceScanner(), t.networkInfo(), t.speedTest(), t.securityAudit()};
  const char* roles[] = {"accent", "accent", "warning", "danger"};
  return {.title = titles[m_currentTab],
          .icon = tabs()[m_currentTab].value<ScannerOption>().icon,
          .role = QString::fromLatin1(roles[m_currentTab])};
}

bool ScannerScreenController::showLoading() const { return m_provider.isLoading(); }

bool ScannerScreenController::searchOffered() const { return m_currentTab == 0 && !m_provider.devices().empty(); }

QVariantList ScannerScreenController::guideSections() const {
  const auto& t = m_language.texts();
  return {guideSectionEntry(t.devicesTab(), t.devicesTabDescription(), "devices.svg"),
          guideSectionEntry(t.networkTab(), t.networkTabDescription(), "lan.svg"),
          guideSectionEntry(t.internetTab(), t.internetTabDescription(), "global.svg"),
          guideSectionEntry(t.securityTab(), t.securityTabDescription(), "shield.svg"),
          guideSectionEntry(t.scanTypes(), t.scanTypesDescription(), "radar.svg")};
}

QCoro::Task<void> ScannerScreenController::showNow() {
  const auto& t = m_language.texts();
  m_provider.setLocalizedStrings(t.telnetDetected(), t.ftpDetected());
  m_provider.loadDashboard();
  // The recent scans of the devices tab, once per opening.
  m_provider.loadScanHistory();
  co_await m_devices.loadNetworkRange();
}

void ScannerScreenController::back() {
  if (m_actions.back) m_actions.back();
}

void ScannerScreenController::selectTab(int index) {
  if (index < 0 || index > 3 || index == m_currentTab) return;
  m_currentTab = index;
  emit changed();
  // Information loaded once stays until the user reloads it.
  if (index == 2) m_internet.shown();
}

void ScannerScreenController::toggleSearch() {
  m_searchExpanded = !m_searchExpanded;
  if (!m_searchExpanded) {
    m_searchText.clear();
    m_provider.setSearchQuery(QString());
  }
  emit changed();
}

void ScannerScreenController::setSearchText(const QString& text) {
  if (text == m_searchText) return;
  m_searchText = text;
  m_provider.setSearchQuery(text);
}

void ScannerScreenController::clearSearch() {
  m_searchText.clear();
  emit changed();
}

}  // namespace brelmx
