#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QUrl>
#include <functional>
#include <mutex>

class QQmlEngine;

namespace brelmx {

// What the app's QML may fetch from the network: pictures over https, nothing else. An address
// of any other scheme (http, ftp, data, ...) and any request but a GET is refused before a
// connection is made; an https answer that is no picture (by its content type) is aborted
// before its body reaches QML; a redirect may not step down from https.
class QmlNetworkAccessFactory : public QQmlNetworkAccessManagerFactory {
 public:
  // Sees every request QML makes, on the thread that makes it: its address, and whether it
  // was let through. For tests.
  using Watcher = std::function<void(const QUrl& url, bool allowed)>;

  QmlNetworkAccessFactory() = default;
  explicit QmlNetworkAccessFactory(Watcher watcher) : m_watcher(std::move(watcher)) {}

  // The process's rule, as the app's engine uses it; lives until exit.
  static QmlNetworkAccessFactory& shared();
  // The shared rule on `engine`; to be called before the engine loads anything.
  static void install(QQmlEngine& engine);

  // An https address with a host: the only remote pictures a screen shows. Controllers that
  // hand server addresses to QML ask this too, so a refused one shows the stand-in at once.
  static bool allowsRemoteImage(const QUrl& url);

  // Called by the engine, possibly on its picture loader's thread.
  QNetworkAccessManager* create(QObject* parent) override;

 private:
  void notify(const QUrl& url, bool allowed);

  std::mutex m_mutex;
  Watcher m_watcher;
};

}  // namespace brelmx
