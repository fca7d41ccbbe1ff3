#include <gtest/gtest.h>

#include "core/services/network_info.h"
#include "qstring_printer.h"

namespace BRELM_TEST_FILE {

using brelmx::NetworkInfo;
using Json = nlohmann::ordered_json;

TEST(NetworkInfoTest, AsnFromNumbersAndTexts) {
  const std::pair<Json, std::optional<qint64>> rows[] = {
      {15169, 15169},        {"AS15169 Google LLC", 15169}, {"15169", 15169}, {"as15169", std::nullopt},
      {"Google", std::nullopt}, {15169.5, std::nullopt},     {nullptr, std::nullopt}, {"x AS7 y AS8", 7},
  };
  for (const auto& [value, expected] : rows) EXPECT_EQ(NetworkInfo::parseAsn(value), expected) << value.dump();
}

TEST(NetworkInfoTest, WrittenForms) {
  NetworkInfo info;
  info.connectionType = QStringLiteral("ethernet");
  info.ispName = QStringLiteral("ExampleNet");
  info.asn = 64500;
  info.latitude = 35.5;
  info.detectedAt = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
  EXPECT_EQ(info.toJson().dump(),
            R"({"isp_name":"ExampleNet","asn":64500,"connection_type":"ethernet","country_code":null,"country":null,)"
            R"("city":null,"region":null,"ip_address":null,"organization":null,"latitude":35.5,"longitude":null,)"
            R"("timezone":null,"detected_at":"1970-01-01T00:00:00.000Z"})");
  EXPECT_EQ(info.toString(), "NetworkInfo(isp: ExampleNet, asn: 64500, country: null, city: null, type: ethernet)");
}

}  // namespace BRELM_TEST_FILE
