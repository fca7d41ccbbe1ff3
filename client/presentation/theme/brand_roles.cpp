#include "brand_roles.h"

#include "brand.h"
#include "brand_constants.h"

namespace brelmx::ui {

namespace {
QColor pick(quint32 darkArgb, quint32 lightArgb) { return QColor::fromRgba(Brand::dark() ? darkArgb : lightArgb); }
qreal pickOpacity(qreal dark, qreal light) { return Brand::dark() ? dark : light; }
}  // namespace

QColor BrandRoles::ink() { return pick(0xFFFFFFFF, 0xFF0B0B0E); }
QColor BrandRoles::paper() { return pick(0xFF0B0B0E, 0xFFFFFFFF); }
QColor BrandRoles::muted() { return Brand::withOpacity(ink(), 0.55); }
QColor BrandRoles::mutedStrong() { return Brand::withOpacity(ink(), 0.6); }
QColor BrandRoles::inactive() { return Brand::withOpacity(ink(), 0.45); }
QColor BrandRoles::faint() { return Brand::withOpacity(ink(), pickOpacity(0.06, 0.05)); }
QColor BrandRoles::faintStrong() { return Brand::withOpacity(ink(), pickOpacity(0.08, 0.06)); }
QColor BrandRoles::hairline() { return Brand::withOpacity(pick(0xFFFFFFFF, 0xFF000000), 0.04); }
QColor BrandRoles::recessed() { return Brand::withOpacity(pick(0xFF000000, 0xFF12121C), pickOpacity(0.35, 0.06)); }
QColor BrandRoles::success() { return pick(0xFFC6FF3D, 0xFF3F7A00); }
QColor BrandRoles::neutral() { return pick(0xFF90A4AE, 0xFF546E7A); }
QColor BrandRoles::subtle() { return pick(0xFF8E8E93, 0xFF6C6C70); }
QColor BrandRoles::silver() { return pick(0xFFC7CBD1, 0xFF8A9099); }

QColor BrandRoles::tone(const QString& name, const QColor& fallback) {
  auto is = [&name](const char* a, const char* b = nullptr, const char* c = nullptr) {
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
  if (name == QLatin1String("lime")) return BrandConstants::lime();
  if (name == QLatin1String("pink") || name == QLatin1String("magenta")) return BrandConstants::brandPink();
  return tone(name, fallback);
}

}  // namespace brelmx::ui
