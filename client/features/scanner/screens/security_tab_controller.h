#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>

#include "features/scanner/screens/security_tab_view.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class ScannerProvider;

// The security tab's state and actions over the provider: what it shows (SecurityTabView's),
// each check's sheet and the reload.
class SecurityTabController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ScannerScreenController")
  Q_PROPERTY(bool overviewShown READ overviewShown NOTIFY changed)
  Q_PROPERTY(QString overviewTitle READ overviewTitle NOTIFY changed)
  Q_PROPERTY(QString score READ score NOTIFY changed)
  Q_PROPERTY(QString outOf READ outOf NOTIFY changed)
  Q_PROPERTY(QString band READ band NOTIFY changed)
  Q_PROPERTY(QString overviewIcon READ overviewIcon NOTIFY changed)
  Q_PROPERTY(QString overviewRole READ overviewRole NOTIFY changed)
  Q_PROPERTY(double scoreFraction READ scoreFraction NOTIFY changed)
  Q_PROPERTY(QString checksTitle READ checksTitle NOTIFY changed)
  Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)
  Q_PROPERTY(QString recommendationsTitle READ recommendationsTitle NOTIFY changed)
  Q_PROPERTY(QVariantList recommendations READ recommendations NOTIFY changed)

 public:
  SecurityTabController(ScannerProvider& provider, const ScreenLanguage& language, QObject* parent = nullptr);

  bool overviewShown() const { return m_view.overview.shown; }
  QString overviewTitle() const { return m_view.overview.title; }
  QString score() const { return m_view.overview.score; }
  QString outOf() const { return m_view.overview.outOf; }
  QString band() const { return m_view.overview.band; }
  QString overviewIcon() const { return m_view.overview.icon; }
  QString overviewRole() const { return m_view.overview.role; }
  double scoreFraction() const { return m_view.overview.fraction; }
  QString checksTitle() const { return m_view.checksTitle; }
  QVariantList checks() const { return m_view.checks; }
  QString recommendationsTitle() const { return m_view.recommendationsTitle; }
  QVariantList recommendations() const { return m_view.recommendations; }

  // The sheet a check opens, by the check's key; empty for any other key.
  Q_INVOKABLE QVariantMap sheet(const QString& checkKey) const { return m_view.sheets.value(checkKey).toMap(); }

  // Shows the provider's score and devices in the screen's language as they are now.
  void update();
  Q_INVOKABLE void refreshSecurity();

 signals:
  void changed();

 private:
  ScannerProvider& m_provider;
  const ScreenLanguage& m_language;
  SecurityTabView m_view;
};

}  // namespace brelmx
