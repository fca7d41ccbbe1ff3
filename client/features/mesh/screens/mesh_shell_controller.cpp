/*
 * Keeps the shell's current page and passes its moves between the bottom bar, the pager and the
 * main shell. A tap enters through switchToTab, which changes title and icon at once and asks the
 * pager to slide; the pager answers through pageChanged, which reports the pages passed. Hence two
 * indexes: m_currentIndex for what is displayed, m_reached for how far the reports have come.
 */
#include "features/mesh/screens/mesh_shell_controller.h"

#include "app_localizations.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "presentation/widgets/guide_section_entry.h"

namespace brelmx {

namespace {

struct ShellPage {
  const char* icon;
  const char* accent;
};

// One entry per page in page order; both indexes into it are m_currentIndex, which the range
// checks keep within 0 to 3.
constexpr ShellPage kShellPages[MeshShellController::kPages] = {
    {"widget", "lime"}, {"chart", "pink"}, {"server_device", "lime"}, {"users_group", "pink"}};

}  // namespace

MeshShellController::MeshShellController(BrelmMeshProvider& provider, std::function<void()> refreshServers,
                                         QObject* parent)
    : QObject(parent), m_provider(provider), m_refreshServers(std::move(refreshServers)) {}

// m_reached stays untouched here: moving it would leave pageChanged nothing to report when the
// pager arrives.
void MeshShellController::switchToTab(int index) {
  if (index == m_currentIndex || index < 0 || index >= kPages) return;
  m_currentIndex = index;
  emit currentIndexChanged();
  emit slideRequested(index);
}

void MeshShellController::pageChanged(int index) {
  if (index < 0 || index >= kPages) return;
  if (index != m_currentIndex) {
    m_currentIndex = index;
    emit currentIndexChanged();
  }
  // Walks one page at a time from the last report: with m_reached at 0 and index 3 it reports 1, 2
  // and 3, and back from 3 to 1 it reports 2 and 1. A repeated index reports nothing.
  const int step = index > m_reached ? 1 : -1;
  while (m_reached != index) {
    m_reached += step;
    emit pageReported(m_reached);
  }
}

// Title and help are translated and share the index's notify signal, so a new language emits it
// though the page stays.
void MeshShellController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit currentIndexChanged();
}

QString MeshShellController::pageTitle() const {
  const l10n::AppLocalizations& t = m_language.texts();
  switch (m_currentIndex) {
    case 1:
      return t.overviewTab();
    case 2:
      return t.myMeshTab();
    case 3:
      return t.networksTab();
    default:
      return t.meshTab();
  }
}

QString MeshShellController::pageIcon() const { return QString::fromLatin1(kShellPages[m_currentIndex].icon); }

QString MeshShellController::pageAccent() const { return QString::fromLatin1(kShellPages[m_currentIndex].accent); }

QVariantList MeshShellController::helpSections() const {
  const l10n::AppLocalizations& t = m_language.texts();
  return {guideSectionEntry(t.navMesh(), t.meshHelpMeshDescription(), "server"),
          guideSectionEntry(t.overview(), t.meshHelpOverviewDescription(), "widget"),
          guideSectionEntry(t.myMesh(), t.meshHelpMyMeshDescription(), "server_device"),
          guideSectionEntry(t.networksTab(), t.meshHelpNetworksDescription(), "lan")};
}

void MeshShellController::shown() {
  // Its pages' lists too, not only the summary: the overview's and the nodes page's counts
  // agree from the first frame.
  m_provider.loadPages();
}

void MeshShellController::goHome() {
  emit hapticRequested(QStringLiteral("light"));
  emit homeRequested();
}

void MeshShellController::refresh() {
  emit hapticRequested(QStringLiteral("light"));
  // Page 0 lists servers, which do not come from the mesh provider, so it has its own reload.
  if (m_currentIndex == 0) {
    m_refreshServers();
    return;
  }
  m_provider.refresh();
}

}  // namespace brelmx
