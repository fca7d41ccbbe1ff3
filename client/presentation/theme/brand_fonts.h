#pragma once

#include <QString>
#include <QStringList>

namespace brelmx::ui {

// Registers the bundled font files with the font database. A brand family whose files are
// absent falls back to the platform font; missingFamilies() names them for the start-up log.
class BrandFonts {
 public:
  static QStringList brandFamilies();
  // Registers the brand fonts built into the program (under :/fonts) and prints a line naming any
  // family that is still missing; returns the families registered.
  static QStringList registerBundled();
  // Registers every .ttf and .otf file in the directory; returns the families registered.
  static QStringList registerDirectory(const QString& directory);
  static QStringList missingFamilies();
};

}  // namespace brelmx::ui
