#include <QCommandLineParser>
#include <QApplication>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "app.h"
#include "brand_fonts.h"
#include "brelmx_qml_plugins.h"
#include "core/config/app_info.h"
#include "core/di/service_locator.h"
#include "core/platform/renderer_choice.h"
#include "core/services/deep_link.h"
#include "core/utils/window_capture.h"
#include "host/local_link_receiver.h"
#include "presentation/tray/linux_tray_service.h"
#include "startup.h"

namespace {

struct ScreenshotRequest {
  QString path;  // empty: none
  bool quit = false;
};

void takeScreenshot(brelmx::App& app, const ScreenshotRequest& request) {
  QString error = app.waitForFirstPage(10000) ? brelmx::saveWindowScreenshot(app.window(), request.path)
                                              : QStringLiteral("no page within 10 s");
  if (error.isEmpty()) {
    std::printf("screenshot: %s\n", qPrintable(request.path));
  } else {
    std::fprintf(stderr, "screenshot failed: %s\n", qPrintable(error));
  }
  std::fflush(stdout);
  if (request.quit) QCoreApplication::exit(error.isEmpty() ? 0 : 1);
}

// The steps before the root view, then the root view itself.
QCoro::Task<void> start(brelmx::App& app, ScreenshotRequest screenshot, brelmx::PlatformParts parts) {
  co_await brelmx::Startup::run(std::move(parts));
  if (!app.load()) {
    QCoreApplication::exit(1);
    co_return;
  }
  if (!screenshot.path.isEmpty()) takeScreenshot(app, screenshot);
}

// Everything of the client but the application object, which it runs under; returns the exit status.
int runClient(QApplication& application) {
  QGuiApplication::setApplicationName(QStringLiteral("BrelmX"));
  QGuiApplication::setOrganizationName(QStringLiteral("Brelm"));
  QGuiApplication::setApplicationVersion(brelmx::AppInfo::version());
  brelmx::ui::BrandFonts::registerBundled();

  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save a PNG of the window after its first frame to <path>."),
                                      QStringLiteral("path"));
  const QCommandLineOption quitAfterScreenshot(QStringLiteral("quit-after-screenshot"),
                                               QStringLiteral("Exit once the screenshot is written."));
  parser.addOption(screenshot);
  parser.addOption(quitAfterScreenshot);
  parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("A brelmvpn: link to open."), QStringLiteral("[link]"));
  parser.process(application);

  // A link for a client that already runs goes to it; this process then ends.
  std::optional<QUrl> link;
  if (const QStringList given = parser.positionalArguments(); !given.isEmpty()) {
    const QUrl url(given.first(), QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty()) link = url;
  }
  brelmx::LocalLinkReceiver links(link);
  if (link) {
    QString error;
    switch (brelmx::LocalLinkReceiver::handOver(*link, links.socketPath(), &error)) {
      case brelmx::LocalLinkReceiver::HandOver::handedOver:
        std::printf("Handed %s to the running BrelmX\n", qPrintable(brelmx::DeepLink::logForm(*link)));
        return 0;
      case brelmx::LocalLinkReceiver::HandOver::failed:
        std::fprintf(stderr, "Could not hand the link to the running BrelmX: %s\n", qPrintable(error));
        return 1;
      case brelmx::LocalLinkReceiver::HandOver::noRunningInstance:
        break;
    }
  }
  if (QString error; !links.listen(&error)) std::fprintf(stderr, "Links from other starts are not received: %s\n", qPrintable(error));
  brelmx::PlatformParts parts;
  parts.deepLinkReceiver = &links;

  // Only the process that shows the window chooses its renderer, before that window exists.
  brelmx::applyRendererChoice();
  auto app = std::make_unique<brelmx::App>();
  ScreenshotRequest request{parser.value(screenshot), parser.isSet(quitAfterScreenshot)};
  // Started from the event loop, so an exit asked for by start-up is not lost when every
  // step completes without waiting.
  std::optional<QCoro::Task<void>> started;
  QTimer::singleShot(0, [&] { started.emplace(start(*app, std::move(request), std::move(parts))); });
  const int status = application.exec();
  // The root view holds on to the services, which go before the application object they
  // were built under.
  app.reset();
  brelmx::LinuxTrayService::release();
  brelmx::serviceLocator.releaseAll();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Before the application object, which needs a display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
      std::printf("BrelmX %s\n", qPrintable(brelmx::AppInfo::version()));
      return 0;
    }
  }
  // Widgets for the tray's icon and menu.
  QApplication application(argc, argv);
  const int status = runClient(application);
  // The application object waits, as it goes, for the blocking resolver calls of Qt's name look-ups;
  // where DNS is dropped (a filtered network, a tunnel going down) that is several resolver time-outs
  // after the window closed. Every write of ours ended with the services above, so the process ends here.
  std::fflush(nullptr);
  std::_Exit(status);
}
