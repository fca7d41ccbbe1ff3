#include "brand.h"

#include <cmath>

#include "app_colors.h"

namespace brelmx::ui {

namespace {
BrandScript g_script = BrandScript::latin;

QColor brandPick(quint32 darkArgb, quint32 lightArgb) {
  return QColor::fromRgba(AppColors::isDark() ? darkArgb : lightArgb);
}

constexpr quint32 kWhite = 0xFFFFFFFF;
}  // namespace

BrandScript Brand::script() { return g_script; }
void Brand::setScript(BrandScript script) { g_script = script; }

BrandScript Brand::scriptForLanguage(const QString& languageCode) {
  if (languageCode == QLatin1String("fa")) return BrandScript::persian;
  if (languageCode == QLatin1String("ar")) return BrandScript::arabic;
  return BrandScript::latin;
}

QString Brand::scriptName(BrandScript script) {
  switch (script) {
    case BrandScript::latin: return QStringLiteral("BrandScript.latin");
    case BrandScript::arabic: return QStringLiteral("BrandScript.arabic");
    case BrandScript::persian: return QStringLiteral("BrandScript.persian");
  }
  return {};
}

QString Brand::fontSans() {
  switch (g_script) {
    case BrandScript::arabic: return QStringLiteral("IBM Plex Sans Arabic");
    case BrandScript::persian: return QStringLiteral("Vazirmatn");
    case BrandScript::latin: break;
  }
  return QStringLiteral("IBM Plex Sans");
}

QString Brand::fontDisplay() {
  return g_script == BrandScript::latin ? QStringLiteral("Archivo") : fontSans();
}

QString Brand::fontMono() {
  // Figures must keep their width as readings change: the Arabic-script families draw proportional
  // ones, so their mono text starts with the digits-only companion of even-width figures.
  switch (g_script) {
    case BrandScript::arabic: return QStringLiteral("IBM Plex Sans Arabic Figures");
    case BrandScript::persian: return QStringLiteral("Vazirmatn Figures");
    case BrandScript::latin: break;
  }
  return QStringLiteral("IBM Plex Mono");
}

int Brand::weight(int weight) {
  return g_script == BrandScript::arabic && weight > 700 ? 700 : weight;
}

qreal Brand::track(qreal value) { return g_script == BrandScript::latin ? value : 0.0; }

qreal Brand::track(qreal value, const QString& text) { return arabicScript(text) ? 0.0 : track(value); }

bool Brand::arabicScript(const QString& text) {
  for (const QChar c : text) {
    if (c.script() == QChar::Script_Arabic) return true;
  }
  return false;
}

qreal Brand::bodyHeight() { return g_script == BrandScript::latin ? 1.5 : 1.8; }

qreal Brand::displayHeight(qreal value) {
  if (g_script == BrandScript::latin || std::isnan(value) || value >= 1.35) return value;
  return 1.35;
}

std::optional<qreal> Brand::uiLineHeight() {
  if (g_script == BrandScript::latin) return std::nullopt;
  return 1.35;
}

QColor Brand::text() { return brandPick(0xFFF5F6F8, 0xFF0B0B0E); }
QColor Brand::text2() { return brandPick(0xFF9A9CA6, 0xFF5A5C66); }
QColor Brand::text3() { return brandPick(0xFF6F717C, 0xFF8A8C96); }
QColor Brand::bg() { return brandPick(0xFF08080A, 0xFFF4F5F1); }
QColor Brand::surface() { return brandPick(0xFF131316, kWhite); }
QColor Brand::surface2() { return brandPick(0xFF1C1C21, 0xFFECEDE7); }
QColor Brand::border() { return withOpacity(brandPick(kWhite, 0xFF12121C), 0.1); }
QColor Brand::navActive() { return brandPick(0xFFC6FF3D, 0xFF5C8A00); }
QColor Brand::navActivePill() {
  return dark() ? withOpacity(QColor::fromRgba(0xFFC6FF3D), 0.14) : withOpacity(QColor::fromRgba(0xFF96C414), 0.2);
}
QColor Brand::limeHover() { return brandPick(0xFFB2E82F, 0xFFABE52B); }
QColor Brand::limePressed() { return brandPick(0xFF9CCF26, 0xFF97CC22); }
QColor Brand::pinkInk() { return brandPick(0xFFFF6CC0, 0xFFD81B86); }
QColor Brand::onPink() { return brandPick(0xFF08080A, kWhite); }
QColor Brand::danger() { return brandPick(0xFFFF5C6C, 0xFFE0354A); }
QColor Brand::onDanger() { return brandPick(0xFFF5F6F8, kWhite); }

QColor Brand::glassFill() { return withOpacity(QColor::fromRgba(kWhite), dark() ? 0.08 : 0.55); }
QColor Brand::glassBorder() {
  return dark() ? withOpacity(QColor::fromRgba(kWhite), 0.18) : withOpacity(QColor::fromRgba(0xFF12121C), 0.08);
}
QColor Brand::topEdge() { return withOpacity(QColor::fromRgba(kWhite), dark() ? 0.35 : 0.9); }
QColor Brand::bottomEdge() {
  return dark() ? QColor::fromRgba(0x00000000) : withOpacity(QColor::fromRgba(kWhite), 0.55);
}
qreal Brand::glassBlur() { return dark() ? 24 : 22; }

QVector<BoxShadow> Brand::shadow() {
  if (dark()) return {BoxShadow{QColor::fromRgba(0x73000000), 0, 24, 50, 0}};
  return {BoxShadow{QColor::fromRgba(0x1F14142D), 0, 18, 40, 0}};
}

BackdropFilter Brand::blur() {
  const qreal sigma = glassBlur();
  return BackdropFilter{sigma, sigma, saturate(dark() ? 1.55 : 1.5)};
}

BackdropFilter Brand::blurSm() { return BackdropFilter{12, 12, saturate(dark() ? 1.55 : 1.5)}; }

std::array<qreal, 20> Brand::saturate(qreal s) {
  const qreal r = 0.213, g = 0.715, b = 0.072;
  return {r * (1 - s) + s, g * (1 - s),     b * (1 - s),     0, 0,  //
          r * (1 - s),     g * (1 - s) + s, b * (1 - s),     0, 0,  //
          r * (1 - s),     g * (1 - s),     b * (1 - s) + s, 0, 0,  //
          0,               0,               0,               1, 0};
}

bool Brand::dark() { return AppColors::isDark(); }
bool Brand::rtlScript() { return g_script != BrandScript::latin; }

QColor Brand::withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}

}  // namespace brelmx::ui
