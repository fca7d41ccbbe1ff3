/*
 * Paints download and upload series into an off-screen image and finds the lines again by their
 * colour, so the scaling is checked on real pixels without a window.
 */
#include "features/security_tools/network/bandwidth_graph.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

constexpr int kWidth = 120;
constexpr int kHeight = 120;

QImage render(const QList<qreal>& download, const QList<qreal>& upload) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  // A new QImage has undefined pixels; clearing it keeps leftover memory from passing for a line
  // or spoiling the comparison with a blank image.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  BandwidthGraph::paintSeries(painter, QSizeF(kWidth, kHeight), download, upload);
  return image;
}

// The topmost row in column `x` where the line colour is drawn nearly opaque.
int topOfLine(const QImage& image, int x, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    const QColor c = image.pixelColor(x, y);
    if (c.alpha() > 200 && std::abs(c.red() - qRed(colour)) < 40 && std::abs(c.green() - qGreen(colour)) < 40 &&
        std::abs(c.blue() - qBlue(colour)) < 40)
      return y;
  }
  return -1;
}

TEST(BandwidthGraph, LargestValueSitsAtASixthOfTheHeight) {
  // A flat download at the maximum, an upload at half of it: both share one scale.
  const QImage image = render(QList<qreal>(60, 1000), QList<qreal>(60, 500));
  const int download = topOfLine(image, kWidth / 2, qRgb(0xC6, 0xFF, 0x3D));
  const int upload = topOfLine(image, kWidth / 2, qRgb(0xFF, 0x3D, 0xA6));
  // The maximum lies at y = 120 / 6 = 20 and half of it at 20 + 100 / 2 = 70. The topmost opaque
  // row is expected one higher, at 19 and 69, give or take one.
  EXPECT_NEAR(download, kHeight / 6 - 1, 1);
  EXPECT_NEAR(upload, kHeight * 7 / 12 - 1, 1);
}

TEST(BandwidthGraph, AllZerosLieOnTheBottomEdge) {
  const QImage image = render(QList<qreal>(60, 0), QList<qreal>(60, 0));
  // The shared maximum is 0 here, so there is nothing to scale by; the line must still land on the
  // last row, 119.
  EXPECT_EQ(topOfLine(image, kWidth / 2, qRgb(0xFF, 0x3D, 0xA6)), kHeight - 1);
}

TEST(BandwidthGraph, FewerThanTwoValuesDrawNothing) {
  for (const QList<qreal>& series : {QList<qreal>{}, QList<qreal>{700}}) {
    const QImage image = render(series, series);
    QImage blank(kWidth, kHeight, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    EXPECT_EQ(image, blank);
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
