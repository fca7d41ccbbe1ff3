/*
 * Turns node counts into short display texts, leaving the digits to RtlHelper.
 */
#include "features/mesh/screens/mesh_figures.h"

#include <algorithm>

#include "presentation/theme/rtl_helper.h"

namespace brelmx {

QString MeshFigures::compactCount(const QString& languageCode, qint64 n) {
  if (n >= 1'000'000) return ui::RtlHelper::formatDouble(languageCode, n / 1e6, 2) + QStringLiteral("M");
  if (n >= 1'000) return ui::RtlHelper::formatDouble(languageCode, n / 1e3, 1) + QStringLiteral("K");
  return ui::RtlHelper::formatNumber(languageCode, n);
}

double MeshFigures::growthFraction(qint64 totalNodes) {
  // The cast keeps the fraction: 250,000 nodes give 0.25, where integer division would give 0.
  // Past the goal the result stays 1.0.
  return std::clamp(static_cast<double>(totalNodes) / kTargetNodes, 0.0, 1.0);
}

QString MeshFigures::growthPercent(const QString& languageCode, qint64 totalNodes) {
  // 1,234 nodes: 0.001234 times 100, written "0.123%".
  return ui::RtlHelper::formatDouble(languageCode, growthFraction(totalNodes) * 100, 3) + QStringLiteral("%");
}

}  // namespace brelmx
