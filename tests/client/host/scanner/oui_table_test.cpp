/*
 * Checks how a hardware address is turned into a vendor name through its first three bytes. Small
 * tables parsed from strings cover the two registry formats and the refusals, so those tests need
 * no file. The built-in table and the installed registry are each asked for one known vendor, the
 * latter only where its file exists.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "host/scanner/oui_table.h"

namespace BRELM_TEST_FILE {

using brelmx::OuiTable;

namespace {

// Lines of the registry's table (ieee-data), a quoted name with a comma among them, and two made up.
const QByteArray kCsv =
    "Registry,Assignment,Organization Name,Organization Address\n"
    "MA-L,F4BD9E,\"Cisco Systems, Inc\",80 West Tasman Drive San Jose CA US 94568 \n"
    "MA-L,5885E9,Realme Chongqing MobileTelecommunications Corp Ltd,\"No.24 Nichang Boulevard, Huixing Block, Yubei "
    "District, Chongqing. Chongqing China CN 401120 \"\n"
    "MA-L,0A0000,A Block In The Local Range,Nowhere\n"
    "MA-L,ZZZZZZ,Not A Block,Nowhere\n"
    "MA-M,B827EB0,Too Long An Assignment,Nowhere\n";

}  // namespace

// Three of the five data rows count: ZZZZZZ is not hexadecimal and B827EB0 has seven digits. The
// row 0A0000 is loaded although its addresses get no vendor. The second lookup is in lower case.
TEST(OuiTable, readsTheRegistryCsv) {
  const OuiTable table = OuiTable::fromCsv(kCsv);
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(table.vendor(QStringLiteral("F4:BD:9E:12:34:56")), QStringLiteral("Cisco Systems, Inc"));
  EXPECT_EQ(table.vendor(QStringLiteral("58:85:e9:00:00:01")),
            QStringLiteral("Realme Chongqing MobileTelecommunications Corp Ltd"));
}

// The hex and base 16 lines name the same block, so they make one entry, and the carriage return
// must not end up in the name.
TEST(OuiTable, readsTheRegistryText) {
  const OuiTable table = OuiTable::fromText(
      "OUI/MA-L                                                    Organization                                 \n"
      "F4-BD-9E   (hex)\t\tCisco Systems, Inc\r\n"
      "F4BD9E     (base 16)\t\tCisco Systems, Inc\r\n");
  EXPECT_EQ(table.size(), 1u);
  EXPECT_EQ(table.vendor(QStringLiteral("F4:BD:9E:12:34:56")), QStringLiteral("Cisco Systems, Inc"));
}

// Unknown blocks, addresses that do not read and locally administered ones have no vendor.
TEST(OuiTable, onlyAKnownBlockOfAVendorAddress) {
  const OuiTable table = OuiTable::fromCsv(kCsv);
  // 0A:00:00 has a row in kCsv, so its empty answer comes from the address itself: 0x0A has the
  // 0x02 bit set, which marks it as locally administered.
  for (const char* mac :
       {"00:00:00:00:00:01", "0A:00:00:12:34:56", "", "B8:27:EB", "B8:27:EB:11:22:33:44", "not a mac"}) {
    EXPECT_EQ(table.vendor(QString::fromLatin1(mac)), QString()) << mac;
  }
  EXPECT_EQ(OuiTable::builtIn().vendor(QStringLiteral("b8:27:eb:00:00:01")), QStringLiteral("Raspberry Pi Foundation"));
}

// The machine's own table is the registry's, when installed.
TEST(OuiTable, theInstalledTable) {
  if (!QFile::exists(QString::fromLatin1(OuiTable::kCsvPath))) GTEST_SKIP() << "ieee-data is not installed";
  EXPECT_GT(OuiTable::system().size(), 20000u);
  EXPECT_EQ(OuiTable::system().vendor(QStringLiteral("F4:BD:9E:12:34:56")), QStringLiteral("Cisco Systems, Inc"));
}

}  // namespace BRELM_TEST_FILE
