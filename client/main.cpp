#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

#include "app.h"
#include "brand_fonts.h"
#include "core/utils/window_capture.h"

Q_IMPORT_QML_PLUGIN(BrelmXPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXUiPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXL10nPlugin)

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("BrelmX"));
  QGuiApplication::setOrganizationName(QStringLiteral("Brelm"));
  brelmx::ui::BrandFonts::registerBundled();

  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save a PNG of the window after its first frame to <path>."),
                                      QStringLiteral("path"));
  const QCommandLineOption quitAfterScreenshot(QStringLiteral("quit-after-screenshot"),
                                               QStringLiteral("Exit once the screenshot is written."));
  parser.addOption(screenshot);
  parser.addOption(quitAfterScreenshot);
  parser.process(application);

  brelmx::App app;
  if (!app.load()) return 1;

  if (parser.isSet(screenshot)) {
    const QString path = parser.value(screenshot);
    const bool quit = parser.isSet(quitAfterScreenshot);
    QTimer::singleShot(0, [&app, path, quit] {
      QString error = brelmx::waitForFirstFrame(app.window(), 10000) ? brelmx::saveWindowScreenshot(app.window(), path)
                                                                     : QStringLiteral("no frame within 10 s");
      if (error.isEmpty()) {
        std::printf("screenshot: %s\n", qPrintable(path));
      } else {
        std::fprintf(stderr, "screenshot failed: %s\n", qPrintable(error));
      }
      std::fflush(stdout);
      if (quit) QCoreApplication::exit(error.isEmpty() ? 0 : 1);
    });
  }
  return application.exec();
}
