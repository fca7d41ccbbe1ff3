#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "features/usage/records/consumption_log_entry.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
class CreditProvider;

// Every decision of the credit-history screen over the one CreditProvider: the filter chips,
// the endless paging, the balance card and the history cards with their relative dates.
class ConsumptionHistoryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by UsageFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // A fixed English title, as the chips' labels.
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QVariantList filters READ filters NOTIFY changed)
  Q_PROPERTY(QVariantMap balance READ balance NOTIFY changed)
  Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
  // "loading" (nothing yet), "empty" or "list".
  Q_PROPERTY(QString listState READ listState NOTIFY changed)
  Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)

 public:
  ConsumptionHistoryController(CreditProvider& provider, Clock& clock, std::function<void()> back = {},
                               QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  static QString title() { return QStringLiteral("Credit History"); }
  QVariantList filters() const;
  QVariantMap balance() const;
  QVariantList entries() const;
  QString listState() const;
  bool loadingMore() const;

  // Label, colour role and icon of an entry kind.
  static QVariantMap kindOf(const QString& type);

  // On opening: the first page of the current filter.
  Q_INVOKABLE void screenShown();
  // The chip's filter word; an empty one is all kinds. The selected chip reloads too.
  Q_INVOKABLE void chooseFilter(const QString& type);
  // The list came within 200 units of its end.
  Q_INVOKABLE void nearEnd();
  Q_INVOKABLE void back() {
    if (m_back) m_back();
  }

 signals:
  void changed();

 private:
  CreditProvider& m_provider;
  Clock& m_clock;
  std::function<void()> m_back;
  ScreenLanguage m_language;
  int m_currentPage = 1;
  std::optional<QString> m_selectedType;
};

}  // namespace brelmx
