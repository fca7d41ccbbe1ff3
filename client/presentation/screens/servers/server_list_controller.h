#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <memory>
#include <optional>

#include "core/utils/logger.h"
#include "data/models/brelm_x_server.h"
#include "presentation/localization/screen_language.h"
#include "presentation/screens/servers/server_card_model.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}
class ConnectionSettingsProvider;
class ServerListActions;
class ServerProvider;

// Every decision of the server list screen: which state the list area shows, the filter
// chips, what each card says and in which signal role, and what a tap does.
class ServerListController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(QString listState READ listState NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(int filter READ filter NOTIFY changed)
  // Chips change only with the filter and the language, so a list update keeps their delegates.
  Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
  // One row per shown server, changed row by row.
  Q_PROPERTY(brelmx::ServerCardModel* cards READ cards CONSTANT)
  // The language of the texts; the view binds it to the current language.
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

 public:
  // The chips in order; -1 stands for all kinds.
  static constexpr int kAllKinds = -1;
  ServerListController(ServerProvider& servers, ConnectionSettingsProvider& settings, ServerListActions& actions,
                       QObject* parent = nullptr);
  ~ServerListController() override;

  QString language() const { return m_language.name(); }
  // An unsupported language is ignored.
  void setLanguage(const QString& language);

  // "loading", "error", "empty" or "list"; loading wins over an error.
  QString listState() const;
  QString errorText() const;
  int filter() const { return m_filter; }
  // The filter chips in order: kind (kAllKinds first), label and whether it is the chosen one.
  QVariantList chips() const;
  // One card per shown server, in the list's order.
  ServerCardModel* cards() { return &m_cards; }

  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void chooseFilter(int kind);
  Q_INVOKABLE void retry();
  Q_INVOKABLE void selectCard(int index);

  // The pieces of a card, public for their tables.
  static QString latencyText(const std::optional<int>& latencyMs, const QString& languageCode,
                             const l10n::AppLocalizations& l);
  static QString distanceKey(const std::optional<int>& latencyMs);
  static QString signalRole(const std::optional<int>& latencyMs);
  static QString locationText(const BrelmXServer& server, const l10n::AppLocalizations& l);

 signals:
  void changed();
  void chipsChanged();

 private:
  QList<BrelmXServer> shownServers() const;
  // The cards of the servers shown now, in the current language.
  void refreshCards();
  QCoro::Task<void> runSelection(BrelmXServer server);

  ServerProvider& m_servers;
  ConnectionSettingsProvider& m_settings;
  ServerListActions& m_actions;
  ScreenLanguage m_language;
  int m_filter = kAllKinds;
  ServerCardModel m_cards;
  Logger m_log{QStringLiteral("ServerList")};
};

}  // namespace brelmx
