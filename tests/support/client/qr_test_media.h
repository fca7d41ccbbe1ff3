#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "qr_code_encoder.h"

namespace brelmx::testing {

// What zbarimg reads in an image file: the texts of its codes, one per line; empty on failure.
inline QStringList zbarTexts(const QString& path) {
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"), path});
  if (!zbar.waitForFinished(20000) || zbar.exitCode() != 0) return {};
  QString out = QString::fromUtf8(zbar.readAllStandardOutput());
  if (out.endsWith(QLatin1Char('\n'))) out.chop(1);
  return {out};
}

// The code of `text` as a PNG of 400 pixels with a wide quiet zone, as a screen would show it.
inline bool writeQrPng(const QString& text, const QString& path) {
  return brelmx::ui::QrCodeEncoder::render(text, 400, 40).save(path, "PNG");
}

// A video of the given images, `seconds` each, made with ffmpeg at test time. Empty on failure.
inline QString makeQrVideo(const QStringList& pngs, int seconds, const QString& path) {
  QStringList args{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error")};
  for (const QString& png : pngs) {
    args << QStringLiteral("-loop") << QStringLiteral("1") << QStringLiteral("-t") << QString::number(seconds)
         << QStringLiteral("-i") << png;
  }
  QString graph;
  for (int i = 0; i < pngs.size(); ++i) graph += QStringLiteral("[%1:v]").arg(i);
  graph += QStringLiteral("concat=n=%1:v=1:a=0,format=yuv420p[v]").arg(pngs.size());
  args << QStringLiteral("-filter_complex") << graph << QStringLiteral("-map") << QStringLiteral("[v]")
       << QStringLiteral("-r") << QStringLiteral("10") << QStringLiteral("-c:v") << QStringLiteral("mpeg4")
       << QStringLiteral("-q:v") << QStringLiteral("2") << path;
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), args);
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return {};
  return path;
}

}  // namespace brelmx::testing
