#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "presentation/localization/screen_language.h"

namespace brelmx {

class ConnectionSettingsProvider;

// The stealth sheet: the four levels over the fragmentation settings, the disguise grid and
// the explanation's open flag.
class StealthSheetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ConnectionSheets")
  Q_PROPERTY(bool fragmentDisabled READ fragmentDisabled NOTIFY changed)
  Q_PROPERTY(QVariantList levels READ levels NOTIFY changed)
  Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
  Q_PROPERTY(bool whyOpen READ whyOpen NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

 public:
  enum class Level { off, light, balanced, max };

  explicit StealthSheetController(ConnectionSettingsProvider& store, QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);

  // A CDN-fronted transport: the note stands in for the levels.
  bool fragmentDisabled() const;
  // label, description, color, bars, selected; in level order.
  QVariantList levels() const;
  // label, icon, color (light theme colour in colorLight), selected; automatic first.
  QVariantList tiles() const;
  bool whyOpen() const { return m_whyOpen; }

  static Level currentLevel(const ConnectionSettingsProvider& store);
  static void applyLevel(ConnectionSettingsProvider& store, Level level);

  Q_INVOKABLE void chooseLevel(int level);
  // 0 is automatic, then the profiles in their order.
  Q_INVOKABLE void chooseTile(int index);
  Q_INVOKABLE void toggleWhy();

 signals:
  void changed();

 private:
  ConnectionSettingsProvider& m_store;
  ScreenLanguage m_language;
  bool m_whyOpen = false;
};

}  // namespace brelmx
