#pragma once

#include <QString>
#include <QtGlobal>

namespace brelmx {

// How the mesh tabs write their figures, in the language's digits.
struct MeshFigures {
  // The growth goal of the mesh, in nodes.
  static constexpr qint64 kTargetNodes = 1'000'000;

  // "1.00M" from a million on, "12.3K" from a thousand on, else the count; the unit is chosen
  // before the decimals, so 999,999 gives "1000.0K".
  static QString compactCount(const QString& languageCode, qint64 n);
  // The share of the goal reached, 0 to 1.
  static double growthFraction(qint64 totalNodes);
  // "0.123%": the share with three decimals.
  static QString growthPercent(const QString& languageCode, qint64 totalNodes);
  // The tab an embedded mesh screen shows: 0 overview, 1 nodes, 2 networks, 3 scan; the
  // overview for anything else.
  static int embeddedTab(int startTab) { return startTab >= 0 && startTab <= 3 ? startTab : 0; }
};

}  // namespace brelmx
