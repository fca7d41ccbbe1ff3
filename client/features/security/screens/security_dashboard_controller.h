#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <functional>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class SecurityProvider;
class SecurityProviders;

// The security dashboard: one score from the three providers, the threat statistics with the
// severity bar, the four protection toggles and the latest checks. A tool's tile opens the tool
// where this client has it; only the tools it does not have answer that they are coming soon.
class SecurityDashboardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecurityFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool scoreLoading READ scoreLoading NOTIFY changed)
  Q_PROPERTY(int score READ score NOTIFY changed)
  Q_PROPERTY(QString scoreTone READ scoreTone NOTIFY changed)
  Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
  Q_PROPERTY(bool pulsing READ pulsing NOTIFY changed)
  Q_PROPERTY(qint64 scamsBlocked READ scamsBlocked NOTIFY changed)
  Q_PROPERTY(int sampleFindings READ sampleFindings NOTIFY changed)
  Q_PROPERTY(QString sampleFindingsText READ sampleFindingsText NOTIFY changed)
  Q_PROPERTY(QString statsState READ statsState NOTIFY changed)
  Q_PROPERTY(QVariantList statTiles READ statTiles NOTIFY changed)
  Q_PROPERTY(QVariantList severitySegments READ severitySegments NOTIFY changed)
  Q_PROPERTY(QVariantList severityLabels READ severityLabels NOTIFY changed)
  Q_PROPERTY(bool showSeverity READ showSeverity NOTIFY changed)
  Q_PROPERTY(QVariantList protections READ protections NOTIFY changed)
  Q_PROPERTY(QVariantList activity READ activity NOTIFY changed)

 public:
  // Pushes a route; false when the route cannot be opened.
  using RouteOpener = std::function<bool(const QString& route)>;

  // `account`: the signed-in account's security state, whose protections the score counts as the
  // account page does; null rates the device's findings alone.
  SecurityDashboardController(SecurityProviders& providers, SecurityProvider* account, Clock& clock,
                              RouteOpener openRoute = {}, QObject* parent = nullptr);
  ~SecurityDashboardController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);

  bool scoreLoading() const;
  int score() const;
  QString scoreTone() const { return toneOf(score()); }
  QString statusText() const;
  bool pulsing() const { return score() <= 69; }
  qint64 scamsBlocked() const;
  // What the app and Pegasus checks found in their sample data: shown apart, never scored.
  int sampleFindings() const;
  // Empty without sample findings.
  QString sampleFindingsText() const;
  // "loading", "failed" or "loaded".
  QString statsState() const;
  QVariantList statTiles() const;
  QVariantList severitySegments() const;
  QVariantList severityLabels() const;
  bool showSeverity() const;
  QVariantList protections() const;
  QVariantList activity() const;

  // 100, less ten per threat (at most 50), less 50 for Pegasus, within 0 to 100.
  static int securityScore(int threatCount, bool pegasusDetected);
  // "accent" from 70, "pink" from 50, "danger" below.
  static QString toneOf(int score);
  static QString statusKey(int score);

  // After the first frame: the providers' start, once per process.
  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void retryStats();
  Q_INVOKABLE void setProtection(const QString& name, bool on);
  // The coming-soon answer of a link, by its message key.
  Q_INVOKABLE void comingSoon(const QString& messageKey);
  // A tool's tile ("qrScanner", "smsChecker", "urlChecker", "appScanner", "pegasusCheck",
  // "darkWebMonitor", "digitalFootprint", "threatFeed"): its screen, or its coming-soon answer.
  Q_INVOKABLE void openTool(const QString& tool);
  // The route of a tool this client has, empty for one it does not.
  static QString toolRoute(const QString& tool);

 signals:
  void changed();
  // An information for the snack bar.
  void messageShown(const QString& message);

 private:
  SecurityProviders& m_providers;
  SecurityProvider* m_account;
  Clock& m_clock;
  RouteOpener m_openRoute;
  ScreenLanguage m_language;
  bool m_ready = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx
