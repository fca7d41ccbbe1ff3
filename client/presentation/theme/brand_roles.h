#pragma once

#include <QColor>
#include <QString>

namespace brelmx::ui {

// The colours the feature screens give a meaning, beside the brand tokens: each reads the
// interface brightness when asked, like the tokens do.
class BrandRoles {
 public:
  // Full-contrast text: white on the dark theme, near-black on the light one; `paper` is its
  // opposite, for marks drawn on an ink-coloured fill.
  static QColor ink();
  static QColor paper();
  // The ink at reduced opacity: secondary text (muted, a step stronger in mutedStrong), inactive
  // marks, and the faint fills of tiles and tracks.
  static QColor muted();
  static QColor mutedStrong();
  static QColor inactive();
  static QColor faint();
  static QColor faintStrong();
  // A hairline divider, and the recessed fill of a bubble sunk into the page.
  static QColor hairline();
  static QColor recessed();
  // Gains and done states; neutral states in blue-grey; solid greys and silver for text and medals.
  static QColor success();
  static QColor neutral();
  static QColor subtle();
  static QColor silver();

  // The readable colour of a tone a controller names: "accent", "success", "lime" (the accent);
  // "pink", "warning", "brand" (the pink ink); "magenta" (the brand pink); "danger", "red",
  // "error"; "muted", "neutral"; "grey"; "silver"; "slate"; "text". Any other name gives the
  // fallback.
  static QColor tone(const QString& name, const QColor& fallback);
  // The same tone as a fill, the same in both themes where it has a vivid one: "lime" the brand
  // lime, "pink" and "magenta" the brand pink; every other name as tone().
  static QColor toneFill(const QString& name, const QColor& fallback);
};

}  // namespace brelmx::ui
