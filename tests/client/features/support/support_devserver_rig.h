#pragma once

#include <QStringList>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <string>

#include "../../accounts/devserver_sign_in_stack.h"
#include "core/utils/console.h"
#include "task_runner.h"

namespace brelmx::testing {

// A devserver of its own, signed in as the demo account, with its request log and failure
// script at hand and the console lines the code under test writes.
struct SupportDevserverRig {
  SupportDevserverRig() {
    runToEnd(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    setConsoleSink([this](const QString& line) { console << line; });
  }
  ~SupportDevserverRig() { setConsoleSink({}); }

  // The documentation site's origin: the same devserver under another host name.
  QString docsOrigin() const { return QStringLiteral("http://127.0.0.1:%1").arg(stack.server.port()); }

  // The next `count` requests to `path` get this answer, after `delayMs`.
  void script(const char* method, const std::string& path, int status, const nlohmann::json& body, int count = 1,
              int delayMs = 0) {
    nlohmann::json rule{{"method", method}, {"path", path}, {"status", status}, {"body", body.dump()}, {"count", count}};
    if (delayMs > 0) rule["delay_ms"] = delayMs;
    stack.server.request("POST", "/__dev/fail", rule.dump(), {{"Content-Type", "application/json"}});
  }
  void clearLog() { stack.server.request("DELETE", "/__dev/requests"); }

  // The requests to `path`, each as its decoded query; the order they were made in.
  QList<QUrlQuery> queriesTo(const std::string& path) const {
    QList<QUrlQuery> found;
    for (const nlohmann::json& entry : stack.server.requests()) {
      if (entry.at("path") == path) found << QUrlQuery(QString::fromStdString(entry.at("query").get<std::string>()));
    }
    return found;
  }
  // A query value as a server reads it: "+" is a space, then percent escapes are decoded.
  static QString serverValue(const QUrlQuery& query, const QString& key) {
    QString raw = query.queryItemValue(key, QUrl::PrettyDecoded);
    raw.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(raw.toUtf8());
  }
  int requestsTo(const std::string& path) const { return int(queriesTo(path).size()); }
  // Requests whose path starts with `prefix`.
  int requestsUnder(const std::string& prefix) const {
    int count = 0;
    for (const nlohmann::json& entry : stack.server.requests()) {
      if (entry.at("path").get<std::string>().rfind(prefix, 0) == 0) ++count;
    }
    return count;
  }
  QStringList consoleLinesStartingWith(const QString& prefix) const {
    QStringList lines;
    for (const QString& line : console) {
      if (line.startsWith(prefix)) lines << line;
    }
    return lines;
  }

  DevserverSignInStack stack;
  QStringList console;
};

}  // namespace brelmx::testing
