#include "core/utils/outside_text.h"

#include <gtest/gtest.h>

#include "core/utils/json_reader.h"

namespace BRELM_TEST_FILE {

using brelmx::containedOutsideText;

namespace {

// Marks by name, so the cases read.
QString marked(const char* text) {
  QString out = QString::fromUtf8(text);
  out.replace(QStringLiteral("<RLO>"), QString(QChar(0x202E)));
  out.replace(QStringLiteral("<LRE>"), QString(QChar(0x202A)));
  out.replace(QStringLiteral("<PDF>"), QString(QChar(0x202C)));
  out.replace(QStringLiteral("<FSI>"), QString(QChar(0x2068)));
  out.replace(QStringLiteral("<RLI>"), QString(QChar(0x2067)));
  out.replace(QStringLiteral("<PDI>"), QString(QChar(0x2069)));
  out.replace(QStringLiteral("<NUL>"), QString(QChar(0)));
  out.replace(QStringLiteral("<ESC>"), QString(QChar(0x1B)));
  out.replace(QStringLiteral("<BEL>"), QString(QChar(0x07)));
  out.replace(QStringLiteral("<CR>"), QString(QChar(0x0D)));
  return out;
}

TEST(OutsideText, ControlsStayWithinTheirLine) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {
           Case{"plain text\twith a tab\nand a line", "plain text\twith a tab\nand a line"},
           Case{"a<RLO>bc\nnext", "a<RLO>bc<PDF>\nnext"},
           Case{"<RLI>x<LRE>y", "<RLI>x<LRE>y<PDF><PDI>"},
           Case{"<LRE>x<PDF> done", "<LRE>x<PDF> done"},
           Case{"<PDF><PDI>closes nothing of ours", "closes nothing of ours"},
           Case{"<FSI><LRE>x<PDI> after", "<FSI><LRE>x<PDI> after"},
           Case{"<FSI>x<PDF>y", "<FSI>xy<PDI>"},
           Case{"n<NUL>u<ESC>[31ml<BEL>l<CR>\n", "nu[31mll\n"},
           Case{"متن فارسی", "متن فارسی"},
       }) {
    EXPECT_EQ(containedOutsideText(marked(c.in)), marked(c.out)) << c.in;
  }
}

// The shared reader hands every backend text out contained, lists included.
TEST(OutsideText, TheReaderContainsBackendTexts) {
  const auto body = brelmx::JsonReader::Json::parse(
      "{\"message\":\"\\u202eevil\\u0000\\nline\",\"tags\":[\"\\u2067tag\"]}");
  const brelmx::JsonReader reader(body);
  EXPECT_EQ(reader.text({"message"}), marked("<RLO>evil<PDF>\nline"));
  EXPECT_EQ(reader.textList({"tags"}), QStringList{marked("<RLI>tag<PDI>")});
}

}  // namespace

}  // namespace BRELM_TEST_FILE
