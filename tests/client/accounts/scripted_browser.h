#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <functional>

namespace brelmx::testing {

// The client id the tests' deployments name; the built-in owner settings name none.
inline constexpr const char* kTestGoogleClientId = "42-brelmxtests.apps.googleusercontent.com";

// The system browser's part: follows the provider's redirect to our loopback listener.
// `rewrite` lets a test tamper with the authorization request or the redirect.
class ScriptedBrowser {
 public:
  std::function<QUrl(QUrl)> rewriteAuthorize = [](QUrl url) { return url; };
  std::function<QUrl(QUrl)> rewriteRedirect = [](QUrl url) { return url; };
  QList<int> loopbackStatuses;

  bool open(const QUrl& url) {
    QNetworkRequest request(rewriteAuthorize(url));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_http.get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
      reply->deleteLater();
      const QUrl location = QUrl(QString::fromLatin1(reply->rawHeader("Location")));
      if (!location.isValid()) return;
      visit(rewriteRedirect(location));
    });
    return true;
  }

  void visit(const QUrl& url) {
    QNetworkReply* reply = m_http.get(QNetworkRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
      reply->deleteLater();
      loopbackStatuses.append(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    });
  }

 private:
  QNetworkAccessManager m_http;
};

}  // namespace brelmx::testing
