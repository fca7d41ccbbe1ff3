#include "qr_code_encoder.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace brelmx::ui {

QrCodeEncoder::Modules QrCodeEncoder::encode(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  Modules modules;
  if (bytes.isEmpty()) return modules;
  // 8-bit mode: the text goes in as its UTF-8 bytes, whatever characters it holds.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                        QR_ECLEVEL_L),
      &QRcode_free);
  if (!code) return modules;
  modules.size = code->width;
  modules.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
  for (std::size_t i = 0; i < modules.dark.size(); ++i) modules.dark[i] = (code->data[i] & 1) != 0;
  return modules;
}

QImage QrCodeEncoder::render(const QString& text, int side, int margin, QColor module, QColor background) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(background);
  const Modules modules = encode(text);
  if (modules.size == 0) return image;
  const int scale = std::max(1, (side - 2 * margin) / modules.size);
  const int offset = (side - scale * modules.size) / 2;
  QPainter painter(&image);
  for (int y = 0; y < modules.size; ++y) {
    for (int x = 0; x < modules.size; ++x) {
      if (modules.at(x, y)) painter.fillRect(offset + x * scale, offset + y * scale, scale, scale, module);
    }
  }
  return image;
}

}  // namespace brelmx::ui
