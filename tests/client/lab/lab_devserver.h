#pragma once

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

// What the client lab tests share: the devserver in lab-srv on 10.250.0.1 with its plain
// control listener on 8080, and dnsmasq there as lab-cli's resolver.
namespace brelmx::testing::lab {

// Waits on the Qt loop until `done`, at most `ms`.
inline bool waitFor(const std::function<bool()>& done, int ms = 30000) { return QTest::qWaitFor(done, ms); }

// A plain HTTP call to a devserver listener at `origin` ("http://host:port").
inline nlohmann::json callDevserver(const QString& origin, const QByteArray& method, const QString& path,
                                    const nlohmann::json& body = nullptr) {
  static QNetworkAccessManager http;
  QNetworkRequest request(QUrl(origin + path));
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  QNetworkReply* reply =
      http.sendCustomRequest(request, method, body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()));
  if (!waitFor([reply] { return reply->isFinished(); }, 10000)) ADD_FAILURE() << "control call timed out";
  const QByteArray answer = reply->readAll();
  reply->deleteLater();
  return nlohmann::json::parse(answer.begin(), answer.end(), nullptr, false);
}

// A plain HTTP call to the devserver's control listener.
inline nlohmann::json control(const QByteArray& method, const QString& path, const nlohmann::json& body = nullptr) {
  return callDevserver(QStringLiteral("http://10.250.0.1:8080"), method, path, body);
}

// Drops every scripted answer and the request log.
inline void resetDevserver() {
  control("DELETE", "/__dev/fail");
  control("DELETE", "/__dev/requests");
}

// dnsmasq on 10.250.0.1 answering only from its "--address" options (appended by the caller).
inline std::vector<std::string> dnsmasqCommand() {
  return {"dnsmasq", "--keep-in-foreground", "--conf-file=/dev/null", "--no-resolv", "--no-hosts",
          "--bind-interfaces", "--listen-address=10.250.0.1", "--user=root", "--pid-file", "--log-facility=-"};
}

// The process's Qt application, made once for the suite.
inline QCoreApplication* startApplication(const char* name) {
  static int argc = 1;
  static std::string programName = name;
  static char* argv[] = {programName.data(), nullptr};
  return new QCoreApplication(argc, argv);
}

}  // namespace brelmx::testing::lab
