/*
 * Builds the chip values for the screens' choice rows. The label and selected state are wrapped in
 * a QVariant so that a QVariantList can carry them to QML.
 */
#include "features/community/screens/community_choices.h"

#include "features/community/screens/community_screen_values.h"

namespace brelmx::community {

QVariant choice(const QString& label, bool selected) {
  return QVariant::fromValue(CommunityChoice{.label = label, .selected = selected});
}

QString categoryLabel(CommunityCategory category) { return icon(category) + QLatin1Char(' ') + displayName(category); }

QVariant categoryChoice(CommunityCategory category, bool selected) { return choice(categoryLabel(category), selected); }

}  // namespace brelmx::community
