/*
 * Gives the feature screens their colours by meaning, derived from the palette and the brand
 * tokens at each call, with nothing cached. Several roles are one base colour at a reduced
 * opacity, and two lookups turn a tone name into a text colour or a fill.
 */
#include "brand_roles.h"

#include "brand.h"
#include "brand_constants.h"
#include "palette.h"

namespace brelmx::ui {

namespace {
// Picks by the theme in force at the time of the call, for roles whose veil needs a different
// strength on dark and light.
qreal pickOpacity(qreal dark, qreal light) { return Brand::dark() ? dark : light; }
}  // namespace

QColor BrandRoles::ink() { return palette::ink.now(); }
QColor BrandRoles::paper() { return palette::paper.now(); }
QColor BrandRoles::muted() { return Brand::withOpacity(ink(), 0.55); }
QColor BrandRoles::mutedStrong() { return Brand::withOpacity(ink(), 0.6); }
QColor BrandRoles::inactive() { return Brand::withOpacity(ink(), 0.45); }
QColor BrandRoles::faint() { return Brand::withOpacity(ink(), pickOpacity(0.06, 0.05)); }
QColor BrandRoles::faintStrong() { return Brand::withOpacity(ink(), pickOpacity(0.08, 0.06)); }
QColor BrandRoles::hairline() { return Brand::withOpacity(palette::hairline.now(), 0.04); }
QColor BrandRoles::recessed() { return Brand::withOpacity(palette::recessed.now(), pickOpacity(0.35, 0.06)); }
QColor BrandRoles::success() { return palette::success.now(); }
QColor BrandRoles::neutral() { return palette::neutral.now(); }
QColor BrandRoles::subtle() { return palette::subtle.now(); }
QColor BrandRoles::silver() { return palette::silver.now(); }

// Matching is exact and the names do not overlap, so the order of the tests is free. A name need
// not lead to the method called the same: "success" gives navActive, not success(), and "neutral"
// gives muted().
QColor BrandRoles::tone(const QString& name, const QColor& fallback) {
  auto is = [&name](const char* a, const char* b = nullptr, const char* c = nullptr) {
    // The null checks come first because b and c are optional.
    return name == QLatin1String(a) || (b && name == QLatin1String(b)) || (c && name == QLatin1String(c));
  };
  if (is("accent", "success", "lime")) return Brand::navActive();
  if (is("pink", "warning", "brand")) return Brand::pinkInk();
  if (is("magenta")) return BrandConstants::brandPink();
  if (is("danger", "red", "error")) return Brand::danger();
  if (is("muted", "neutral")) return muted();
  if (is("grey")) return inactive();
  if (is("silver")) return silver();
  if (is("slate")) return BrandConstants::slate();
  if (is("text")) return ink();
  return fallback;
}

QColor BrandRoles::toneFill(const QString& name, const QColor& fallback) {
  // The vivid names are caught before tone(), which would turn "pink" into the pink ink meant for
  // text.
  if (name == QLatin1String("lime")) return BrandConstants::lime();
  if (name == QLatin1String("pink") || name == QLatin1String("magenta")) return BrandConstants::brandPink();
  return tone(name, fallback);
}

}  // namespace brelmx::ui
