#include <QTemporaryDir>
#include <QtTest>

#include "qr_code_encoder.h"
#include "qr_test_media.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ui::QrCodeEncoder;

// Codes drawn by the encoder read back with zbarimg, an independent decoder.
class QrCodeEncoderTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

 private slots:
  void readsBackWithZbar_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("confirmation code") << QStringLiteral("brelmvpn://qr?id=Ab3_x-9&secret=Zq8-_0kLmN4pQrStUvWxYz012345");
    QTest::newRow("token link") << QStringLiteral("brelmvpn://login?token=eyJhbGciOi.J9.abc&refreshToken=r-1%2B2");
    QTest::newRow("persian text") << QStringLiteral("ورود با کد ✓");
    QTest::newRow("long") << QString(600, QLatin1Char('k'));
  }
  void readsBackWithZbar() {
    QFETCH(QString, text);
    const QString path = m_dir.filePath(QStringLiteral("code.png"));
    QVERIFY(brelmx::testing::writeQrPng(text, path));
    QCOMPARE(brelmx::testing::zbarTexts(path), QStringList{text});
  }

  // Level L: the smallest version that holds the data; the version grows with it.
  void versionFollowsTheData() {
    QCOMPARE(QrCodeEncoder::encode(QStringLiteral("hi")).size, 21);
    const int small = QrCodeEncoder::encode(QString(100, QLatin1Char('x'))).size;
    const int large = QrCodeEncoder::encode(QString(1000, QLatin1Char('x'))).size;
    QVERIFY(small > 21);
    QVERIFY(large > small);
    QCOMPARE(QrCodeEncoder::encode(QString(5000, QLatin1Char('x'))).size, 0);  // more than a code holds
    QCOMPARE(QrCodeEncoder::encode(QString()).size, 0);
  }

  // The code sits inside the quiet margin, in the module colour.
  void drawsInsideTheMargin() {
    const QImage image = QrCodeEncoder::render(QStringLiteral("margin"), 200, 10, QColor(0xFF08080A), Qt::white);
    QCOMPARE(image.size(), QSize(200, 200));
    for (int i = 0; i < 10; ++i) {
      QCOMPARE(image.pixelColor(i, 100), QColor(Qt::white));
      QCOMPARE(image.pixelColor(100, 199 - i), QColor(Qt::white));
    }
    // 21 modules of 8 pixels in the 180 left over, centred: the finder pattern starts at 16.
    QCOMPARE(image.pixelColor(15, 15), QColor(Qt::white));
    QCOMPARE(image.pixelColor(18, 18), QColor(0xFF08080A));
  }
};

BRELM_QTEST_GUILESS_MAIN(QrCodeEncoderTest)

#include "qr_code_encoder_test.moc"

}  // namespace BRELM_TEST_FILE
