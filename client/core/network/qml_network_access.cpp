/*
 * Puts a filter between QML and the network. The factory gives the engine access managers that
 * judge each request as it is created, report the verdict to the factory's watcher and then either
 * return an error reply or pass the request on. An accepted request is checked a second time when
 * its response headers arrive. The watcher is called under a mutex because managers may work on
 * different threads.
 */
#include "core/network/qml_network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>

#include "core/network/demo_ca_trust.h"
#include "core/utils/logger.h"

namespace brelmx {

namespace {

// Counts time without progress, so a slow picture that keeps arriving is not cut off.
constexpr int kTransferTimeoutMs = 30000;

// The address as a log may show it: scheme and host only, since a path or query can hold a token.
QString shownAddress(const QUrl& url) { return url.scheme() + QStringLiteral("://") + url.host(); }

class RestrictedAccessManager final : public QNetworkAccessManager {
 public:
  RestrictedAccessManager(std::function<void(const QUrl&, bool)> notify, QObject* parent)
      : QNetworkAccessManager(parent), m_notify(std::move(notify)) {
    setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    setTransferTimeout(kTransferTimeoutMs);
  }

 protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override {
    const QUrl url = request.url();
    // The operation counts as well as the address: a HEAD or POST to an https host is refused.
    const bool allowed = op == GetOperation && QmlNetworkAccessFactory::allowsRemoteImage(url);
    m_notify(url, allowed);
    if (!allowed) {
      m_log.warning(QStringLiteral("Refused a QML request to ") + shownAddress(url));
      // An address of no known scheme: the manager answers with an error and connects nowhere.
      return QNetworkAccessManager::createRequest(GetOperation, QNetworkRequest(QUrl(QStringLiteral("refused:"))),
                                                  nullptr);
    }
    // A policy set on the request wins over the manager's, so it is overwritten on a copy.
    QNetworkRequest safe(request);
    safe.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    DemoCaTrust::addTo(safe);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, safe, outgoingData);
    // The content type is known once the headers are in. The logger is copied so that the handler
    // needs nothing of the manager.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, log = m_log] {
      const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      if (status >= 300 && status < 400) return;  // a redirect, followed under the policy
      const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
      // "image/png" and "IMAGE/PNG" pass; "text/html" and a missing type, which reads as an empty
      // string, are aborted.
      if (!type.startsWith(QLatin1String("image/"), Qt::CaseInsensitive)) {
        log.warning(QStringLiteral("Dropped a QML answer that is no picture from ") + shownAddress(reply->url()));
        reply->abort();
      }
    });
    return reply;
  }

 private:
  std::function<void(const QUrl&, bool)> m_notify;
  Logger m_log{QStringLiteral("QmlNetwork")};
};

}  // namespace

QmlNetworkAccessFactory& QmlNetworkAccessFactory::shared() {
  // Never deleted, so no static destructor can remove it while an engine is still shutting down.
  static QmlNetworkAccessFactory* factory = new QmlNetworkAccessFactory;
  return *factory;
}

void QmlNetworkAccessFactory::install(QQmlEngine& engine) { engine.setNetworkAccessManagerFactory(&shared()); }

bool QmlNetworkAccessFactory::allowsRemoteImage(const QUrl& url) {
  // QUrl stores the scheme in lower case, so an address typed with "HTTPS" passes too.
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QNetworkAccessManager* QmlNetworkAccessFactory::create(QObject* parent) {
  // The manager calls back into this factory, so the factory must outlive the managers it creates.
  return new RestrictedAccessManager([this](const QUrl& url, bool allowed) { notify(url, allowed); }, parent);
}

void QmlNetworkAccessFactory::notify(const QUrl& url, bool allowed) {
  // Held while the watcher runs: a watcher that starts a request through the same factory would
  // deadlock.
  std::lock_guard lock(m_mutex);
  if (m_watcher) m_watcher(url, allowed);
}

}  // namespace brelmx
