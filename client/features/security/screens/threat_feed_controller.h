#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include "features/security/screens/threat_feed_values.h"
#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class ThreatIntelProvider;
struct ThreatItem;

// The threat feed with its local search, the service's severity and type filters, endless
// paging, and the indicator lookup. The data stays in the provider; the screen keeps its
// fields, chips and panel. Blocking an indicator is not offered: nothing would store it.
class ThreatFeedController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecurityFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString feedState READ feedState NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(QVariantList items READ items NOTIFY changed)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
  Q_PROPERTY(QVariantList statTiles READ statTiles NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
  Q_PROPERTY(bool showFilters READ showFilters WRITE setShowFilters NOTIFY changed)
  Q_PROPERTY(QString selectedSeverity READ selectedSeverity NOTIFY changed)
  Q_PROPERTY(QString selectedType READ selectedType NOTIFY changed)
  Q_PROPERTY(int activeFilterCount READ activeFilterCount NOTIFY changed)
  Q_PROPERTY(QVariantList severityChips READ severityChips CONSTANT)
  Q_PROPERTY(QVariantList typeChips READ typeChips CONSTANT)
  Q_PROPERTY(QString lookupText READ lookupText WRITE setLookupText NOTIFY changed)
  Q_PROPERTY(bool isLookingUp READ isLookingUp NOTIFY changed)
  Q_PROPERTY(brelmx::ThreatLookupView lookupResult READ lookupResult NOTIFY changed)
  Q_PROPERTY(QVariantList examples READ examples NOTIFY changed)

 public:
  ThreatFeedController(ThreatIntelProvider& provider, Clock& clock, QObject* parent = nullptr);
  ~ThreatFeedController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);

  // "loading", "error", "list" or "empty".
  QString feedState() const;
  QString error() const;
  QVariantList items() const;
  bool hasMore() const;
  QVariantList statTiles() const;
  const QString& searchText() const { return m_searchText; }
  void setSearchText(const QString& text);
  bool showFilters() const { return m_showFilters; }
  void setShowFilters(bool shown);
  const QString& selectedSeverity() const { return m_selectedSeverity; }
  const QString& selectedType() const { return m_selectedType; }
  int activeFilterCount() const { return int(!m_selectedSeverity.isEmpty()) + int(!m_selectedType.isEmpty()); }
  QVariantList severityChips() const;
  QVariantList typeChips() const;
  const QString& lookupText() const { return m_lookupText; }
  void setLookupText(const QString& text);
  bool isLookingUp() const;
  // Empty while the provider holds no result.
  ThreatLookupView lookupResult() const;
  QVariantList examples() const;

  // The search rule: the lower-cased text, untrimmed, in the value, type, source or a tag.
  static bool matches(const ThreatItem& item, const QString& search);
  static QString typeIcon(const QString& type);

  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void toggleSeverity(const QString& value);
  Q_INVOKABLE void toggleType(const QString& value);
  Q_INVOKABLE void clearFilters();
  // The empty state's button: the search as well as the chips.
  Q_INVOKABLE void clearSearchAndFilters();
  Q_INVOKABLE void performLookup();
  Q_INVOKABLE void clearLookup();
  Q_INVOKABLE void tryExample(int index);
  Q_INVOKABLE void copy(const QString& text);
  Q_INVOKABLE void correlate();
  // Every field of the loaded item with that id, for the detail sheet.
  Q_INVOKABLE brelmx::ThreatView detail(const QString& id) const;
  // The feed holds an entry with the id.
  Q_INVOKABLE bool hasDetail(const QString& id) const;

 signals:
  void changed();
  // For the snack bar; `type` is "success" or "info".
  void messageShown(const QString& message, const QString& type);

 private:
  ThreatView itemView(const ThreatItem& item) const;

  ThreatIntelProvider& m_provider;
  Clock& m_clock;
  ScreenLanguage m_language;
  QString m_searchText;
  bool m_showFilters = false;
  QString m_selectedSeverity;
  QString m_selectedType;
  QString m_lookupText;
  Lifetime m_lifetime;
};

}  // namespace brelmx
