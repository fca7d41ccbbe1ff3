#include <QtTest>

#include "app_colors.h"
#include "brand_roles.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ui::AppColors;
using brelmx::ui::BrandRoles;
using brelmx::ui::UiBrightness;

namespace {
const QColor kFallback = QColor::fromRgba(0xFF123456);
}  // namespace

class BrandRolesTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { AppColors::setUiBrightness(UiBrightness::dark); }

  // The names the controllers give their tones, in each theme: the readable colour, and the fill,
  // which keeps the vivid brand lime and pink on the light theme and is the readable colour for
  // every other tone. A name outside the tones gives the caller's fallback, also as a fill.
  void tonesByName_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("tone");
    QTest::addColumn<quint32>("fill");
    const bool dark = true;
    const bool light = false;
    QTest::newRow("accent, dark") << dark << "accent" << 0xFFC6FF3Du << 0xFFC6FF3Du;
    QTest::newRow("accent, light") << light << "accent" << 0xFF5C8A00u << 0xFF5C8A00u;
    QTest::newRow("success, light") << light << "success" << 0xFF5C8A00u << 0xFF5C8A00u;
    QTest::newRow("lime, light") << light << "lime" << 0xFF5C8A00u << 0xFFC6FF3Du;
    QTest::newRow("pink, dark") << dark << "pink" << 0xFFFF6CC0u << 0xFFFF3DA6u;
    QTest::newRow("pink, light") << light << "pink" << 0xFFD81B86u << 0xFFFF3DA6u;
    QTest::newRow("warning, light") << light << "warning" << 0xFFD81B86u << 0xFFD81B86u;
    QTest::newRow("brand, dark") << dark << "brand" << 0xFFFF6CC0u << 0xFFFF6CC0u;
    QTest::newRow("magenta, light") << light << "magenta" << 0xFFFF3DA6u << 0xFFFF3DA6u;
    QTest::newRow("danger, light") << light << "danger" << 0xFFE0354Au << 0xFFE0354Au;
    QTest::newRow("red, dark") << dark << "red" << 0xFFFF5C6Cu << 0xFFFF5C6Cu;
    QTest::newRow("error, light") << light << "error" << 0xFFE0354Au << 0xFFE0354Au;
    QTest::newRow("muted, dark") << dark << "muted" << 0x8CFFFFFFu << 0x8CFFFFFFu;
    QTest::newRow("neutral, light") << light << "neutral" << 0x8C0B0B0Eu << 0x8C0B0B0Eu;
    QTest::newRow("grey, dark") << dark << "grey" << 0x73FFFFFFu << 0x73FFFFFFu;
    QTest::newRow("silver, light") << light << "silver" << 0xFF8A9099u << 0xFF8A9099u;
    QTest::newRow("slate, dark") << dark << "slate" << 0xFF607D8Bu << 0xFF607D8Bu;
    QTest::newRow("text, dark") << dark << "text" << 0xFFFFFFFFu << 0xFFFFFFFFu;
    QTest::newRow("text, light") << light << "text" << 0xFF0B0B0Eu << 0xFF0B0B0Eu;
    QTest::newRow("unknown name") << light << "gold" << kFallback.rgba() << kFallback.rgba();
    QTest::newRow("no name") << dark << "" << kFallback.rgba() << kFallback.rgba();
    QTest::newRow("names are exact") << dark << "Pink" << kFallback.rgba() << kFallback.rgba();
  }
  void tonesByName() {
    QFETCH(bool, dark);
    QFETCH(QString, name);
    AppColors::setUiBrightness(dark ? UiBrightness::dark : UiBrightness::light);
    QTEST(BrandRoles::tone(name, kFallback).rgba(), "tone");
    QTEST(BrandRoles::toneFill(name, kFallback).rgba(), "fill");
  }

  // The text and its shades follow the brightness: white and its tints on the dark theme, the
  // near-black and its tints on the light one, and paper the other way round.
  void inkAndItsShades_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QList<quint32>>("colours");
    QTest::newRow("dark") << true
                          << QList<quint32>{0xFFFFFFFF, 0xFF0B0B0E, 0x8CFFFFFF, 0x99FFFFFF, 0x73FFFFFF, 0x0FFFFFFF,
                                            0x14FFFFFF};
    QTest::newRow("light") << false
                           << QList<quint32>{0xFF0B0B0E, 0xFFFFFFFF, 0x8C0B0B0E, 0x990B0B0E, 0x730B0B0E, 0x0D0B0B0E,
                                             0x0F0B0B0E};
  }
  void inkAndItsShades() {
    QFETCH(bool, dark);
    QFETCH(QList<quint32>, colours);
    AppColors::setUiBrightness(dark ? UiBrightness::dark : UiBrightness::light);
    const QList<quint32> read{BrandRoles::ink().rgba(),      BrandRoles::paper().rgba(),
                              BrandRoles::muted().rgba(),    BrandRoles::mutedStrong().rgba(),
                              BrandRoles::inactive().rgba(), BrandRoles::faint().rgba(),
                              BrandRoles::faintStrong().rgba()};
    QCOMPARE(read, colours);
  }
};

BRELM_QTEST_GUILESS_MAIN(BrandRolesTest)

#include "brand_roles_test.moc"

}  // namespace BRELM_TEST_FILE
