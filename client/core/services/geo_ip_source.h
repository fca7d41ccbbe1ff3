#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include "core/services/network_info.h"

namespace brelmx {

// One public geo-IP service the ISP detector asks: where it lives (a deployment value, so tests
// point it at loopback) and which of the three answer forms it speaks. The path and query
// belong to the form and stay fixed.
struct GeoIpSource {
  enum class Form {
    // GET "/json/": flat members "org", "asn", "country_code", "country_name", ...
    ipapiCo,
    // GET "/json/?fields=…": flat members "isp", "as", "countryCode", with "status" "fail" for errors.
    ipApi,
    // GET "/": "connection" and "timezone" objects beside the flat members.
    ipwhois,
  };

  QString origin;  // scheme + host (+ port)
  Form form = Form::ipapiCo;

  QUrl url() const;
  // The record read from a 200 answer's body; throws std::runtime_error when the body is no JSON
  // object, a member has the wrong type or the service reports a failure.
  NetworkInfo read(const QByteArray& body, const QString& connectionType, const QDateTime& at) const;

  // The three services in the order they are asked, all over HTTPS; in a development build
  // BRELMX_GEOIP_ORIGIN, when set, puts all three on that one origin.
  static QList<GeoIpSource> defaults();
};

}  // namespace brelmx
