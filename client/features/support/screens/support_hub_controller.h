#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "features/support/screens/screen_texts.h"

namespace brelmx {

class AppNavigator;
class ClockTimer;
class DiagnosticsCollector;
class SupportProvider;

// The support hub: documentation search, quick links, the first documentation categories,
// the contact channels, the diagnostics hand-off and the popular articles. The search is sent
// 250 ms after the last keystroke; a text that is emptied goes at once.
class SupportHubController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool searching READ searching NOTIFY changed)
  Q_PROPERTY(bool resultsHeaderVisible READ resultsHeaderVisible NOTIFY changed)
  Q_PROPERTY(QString resultsCount READ resultsCount NOTIFY changed)
  Q_PROPERTY(QVariantList results READ results NOTIFY changed)
  Q_PROPERTY(bool categoriesLoading READ categoriesLoading NOTIFY changed)
  Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
  Q_PROPERTY(QString telegramSubtitle READ telegramSubtitle NOTIFY changed)
  Q_PROPERTY(bool hasWhatsApp READ hasWhatsApp NOTIFY changed)
  Q_PROPERTY(QString whatsAppNumber READ whatsAppNumber NOTIFY changed)
  Q_PROPERTY(bool liveAgentsOnline READ liveAgentsOnline NOTIFY changed)
  // Empty while agents are available now; otherwise the "~n min wait" pill.
  Q_PROPERTY(QString waitPill READ waitPill NOTIFY changed)
  Q_PROPERTY(QVariantList popularArticles READ popularArticles NOTIFY changed)
  // Plain digits; 0 hides the badge.
  Q_PROPERTY(int ticketBadge READ ticketBadge NOTIFY changed)

 public:
  struct Host {
    // False when the desktop could not open the address.
    std::function<bool(const QUrl&)> openUrl;
    std::function<void(const QString&)> clipboard;
    // False when there is no share sheet; the text then goes to the clipboard.
    std::function<bool(const QString& text, const QString& subject)> share;
  };

  SupportHubController(SupportProvider& provider, DiagnosticsCollector& diagnostics, AppNavigator& navigator,
                       Host host, Clock& clock = Clock::current(), QObject* parent = nullptr);
  ~SupportHubController() override;

  // The desktop's URL handler and clipboard; no share sheet.
  static Host systemHost();

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool searching() const;
  bool resultsHeaderVisible() const;
  QString resultsCount() const;
  QVariantList results() const;
  bool categoriesLoading() const;
  QVariantList categories() const;
  QString telegramSubtitle() const;
  bool hasWhatsApp() const;
  QString whatsAppNumber() const;
  bool liveAgentsOnline() const;
  QString waitPill() const;
  QVariantList popularArticles() const;
  int ticketBadge() const;

  // Opening: the provider's start when it holds no documentation categories, and the tickets.
  Q_INVOKABLE void start(const QString& locale);
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void clearSearch();
  Q_INVOKABLE void openRoute(const QString& route);
  Q_INVOKABLE void openDocsCategory(const QString& slug);
  Q_INVOKABLE void openDocsArticle(const QString& slug);
  Q_INVOKABLE void chooseTab(const QString& tab);
  Q_INVOKABLE void back();
  Q_INVOKABLE void openTelegram();
  Q_INVOKABLE void openWhatsApp();
  // The answer to includeDiagnosticsAsked; a dismissed question is false.
  Q_INVOKABLE void answerIncludeDiagnostics(bool include);
  Q_INVOKABLE void shareDiagnostics();

  // The plain-text snapshot the hand-offs carry.
  QString diagnosticsContext() const;

 signals:
  void changed();
  void snackbar(const QString& message, const QString& type, int durationMs);
  void includeDiagnosticsAsked();

 private:
  enum class HandOff { none, telegram, whatsApp };

  void sendSearch();

  SupportProvider& m_provider;
  DiagnosticsCollector& m_diagnostics;
  AppNavigator& m_navigator;
  Host m_host;
  ScreenTexts m_language;
  std::unique_ptr<ClockTimer> m_debounce;
  QString m_typed;
  bool m_searchPending = false;
  HandOff m_pending = HandOff::none;
};

}  // namespace brelmx
