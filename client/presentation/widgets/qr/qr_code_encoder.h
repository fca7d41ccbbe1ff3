#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace brelmx::ui {

// QR codes over libqrencode: error-correction level L, the version chosen from the data, the
// text encoded as its UTF-8 bytes.
class QrCodeEncoder {
 public:
  // The square of modules, row by row, true for dark; empty for an empty text or one that
  // does not fit.
  struct Modules {
    int size = 0;
    std::vector<bool> dark;
    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
  };

  static Modules encode(const QString& text);
  // The code drawn into a square image of `side` pixels with `margin` pixels of quiet zone;
  // modules are whole pixels, so the code is centred in what is left over.
  static QImage render(const QString& text, int side, int margin, QColor module = Qt::black,
                       QColor background = Qt::white);
};

}  // namespace brelmx::ui
