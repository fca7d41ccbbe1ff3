/*
 * Checks that quoteText wraps text in quotes and escapes it as Go's %q does, with one row per kind
 * of byte.
 */
#include "internal/core/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brelmvpn::core {
namespace BRELM_TEST_FILE {

TEST(QuoteText, EscapesAsGoPercentQDoes) {
  struct Row {
    std::string given;
    std::string quoted;
  };
  // The NUL row gives its length, 5, because a string built from a plain literal would end at the
  // NUL. The surrogate row encodes U+D800, which UTF-8 forbids, so its bytes are escaped singly.
  for (const Row& row : std::vector<Row>{
           {"", R"("")"},
           {"plain_tcp", R"("plain_tcp")"},
           {"a\"b", R"("a\"b")"},
           {"back\\slash", R"("back\\slash")"},
           {"line\nfeed\r\t", R"("line\nfeed\r\t")"},
           {"\a\b\f\v", R"("\a\b\f\v")"},
           {std::string("nul\0x", 5), R"("nul\x00x")"},
           {"\x1b[31m\x7f", R"("\x1b[31m\x7f")"},
           {"caf\xc3\xa9 \xe2\x80\x94", "\"caf\xc3\xa9 \xe2\x80\x94\""},  // UTF-8 stays
           {"bad\xff\xc3", R"("bad\xff\xc3")"},                           // bytes that are not UTF-8
           {"\xed\xa0\x80", R"("\xed\xa0\x80")"},                         // a surrogate
       }) {
    EXPECT_EQ(quoteText(row.given), row.quoted) << row.quoted;
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::core
