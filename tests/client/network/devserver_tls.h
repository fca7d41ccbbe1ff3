#pragma once

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <nlohmann/json.hpp>

#include "devserver_process.h"

namespace brelmx::testing {

// Makes every TLS client of this process trust the devserver's test CA (besides the system's).
inline void trustDevserverCa(const brelmvpn::devtest::DevserverProcess& server) {
  QFile file(QString::fromStdString((server.stateDir() / "tls" / "ca.pem").string()));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the devserver CA");
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.addCaCertificates(QSslCertificate::fromData(file.readAll()));
  QSslConfiguration::setDefaultConfiguration(config);
}

// Scripts the next `count` answers of one path on one Host of the devserver.
inline void scriptAnswer(const brelmvpn::devtest::DevserverProcess& server, const std::string& host,
                         const std::string& path, int status, const nlohmann::json& body, int count = 100,
                         int delayMs = 0) {
  nlohmann::json rule{{"method", "GET"}, {"path", path}, {"status", status}, {"body", body.dump()},
                      {"count", count},  {"delay_ms", delayMs}};
  if (!host.empty()) rule["host"] = host;
  const auto reply = server.request("POST", "/__dev/fail", rule.dump(), {{"Content-Type", "application/json"}});
  if (reply.status != 200) qFatal("scripting the devserver failed: %s", reply.body.c_str());
}

}  // namespace brelmx::testing
