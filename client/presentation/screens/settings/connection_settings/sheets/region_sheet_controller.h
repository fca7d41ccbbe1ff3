#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <optional>

#include "core/network/user_region.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class FailoverService;

// The region sheet: which choice is marked, the detected-region card and what a tap stores.
class RegionSheetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ConnectionSheets")
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(bool showDetected READ showDetected NOTIFY changed)
  Q_PROPERTY(QString detectedText READ detectedText NOTIFY changed)
  Q_PROPERTY(QString detectedIcon READ detectedIcon NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

 public:
  explicit RegionSheetController(FailoverService& failover, QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);

  // One map per choice in the sheet's order: icon, label, selected.
  QVariantList rows() const;
  // The card shows while automatic detection is the marked choice.
  bool showDetected() const { return !m_selected.has_value(); }
  QString detectedText() const;
  QString detectedIcon() const;
  const std::optional<UserRegion>& selected() const { return m_selected; }

  // Reads the stored override; an answer after closed() is dropped.
  Q_INVOKABLE void opened();
  Q_INVOKABLE void closed() { m_open = false; }
  // Marks the row at once, then stores the override; completes after the write.
  QCoro::Task<void> choose(int index);
  Q_INVOKABLE void chooseRow(int index) { choose(index); }

 signals:
  void changed();

 private:
  QCoro::Task<void> readOverride();

  FailoverService& m_failover;
  ScreenLanguage m_language;
  std::optional<UserRegion> m_selected;
  bool m_open = true;
};

}  // namespace brelmx
