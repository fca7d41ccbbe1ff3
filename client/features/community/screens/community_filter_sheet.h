#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <optional>

#include "features/community/records/community_enums.h"

namespace brelmx::community {

class CommunityProvider;

// The filter sheet's choice being edited, made from the provider's filter when the sheet opens.
// Chip taps change only the edited values; Apply and Clear reach the provider.
class CommunityFilterSheet : public QObject {
  Q_OBJECT
  // The sheet's QML file takes the class's own name.
  QML_NAMED_ELEMENT(CommunityFilterChoice)
  QML_UNCREATABLE("made by CommunityScreenController")
  // `communityChoice`s, in the members' order; the labels are English in every language.
  Q_PROPERTY(QVariantList sortChips READ sortChips NOTIFY changed)
  // The statuses only; "All" is selected when `anyStatus` holds.
  Q_PROPERTY(QVariantList statusChips READ statusChips NOTIFY changed)
  Q_PROPERTY(bool anyStatus READ anyStatus NOTIFY changed)

 public:
  explicit CommunityFilterSheet(CommunityProvider& provider, QObject* parent = nullptr);

  QVariantList sortChips() const;
  QVariantList statusChips() const;
  bool anyStatus() const { return !m_status.has_value(); }

  Q_INVOKABLE void selectSort(int index);
  // -1 is "All".
  Q_INVOKABLE void selectStatus(int index);
  // The edited category, status and sort, with no search text and neither own nor bookmarked
  // questions; the reload is not awaited.
  Q_INVOKABLE void apply();
  Q_INVOKABLE void clear();

 signals:
  void changed();

 private:
  CommunityProvider& m_provider;
  std::optional<CommunityCategory> m_category;
  std::optional<PostStatus> m_status;
  PostSortBy m_sort;
};

}  // namespace brelmx::community
