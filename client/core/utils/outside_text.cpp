#include "core/utils/outside_text.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace brelmx {

namespace {

constexpr char16_t kPdf = 0x202C;  // pops an embedding or override
constexpr char16_t kPdi = 0x2069;  // pops an isolate

bool opensEmbedding(char16_t c) { return c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E; }
bool opensIsolate(char16_t c) { return c == 0x2066 || c == 0x2067 || c == 0x2068; }
bool droppedControl(char16_t c) { return c < 0x20 && c != u'\t' && c != u'\n'; }

bool needsWork(const QString& text) {
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (droppedControl(c) || opensEmbedding(c) || opensIsolate(c) || c == kPdf || c == kPdi) return true;
  }
  return false;
}

}  // namespace

QString containedOutsideText(const QString& text) {
  if (!needsWork(text)) return text;
  QString result;
  result.reserve(text.size() + 8);
  // The closing mark of each embedding and isolate the current line holds open, innermost last.
  std::vector<char16_t> open;
  const auto closeAll = [&] {
    while (!open.empty()) {
      result.append(QChar(open.back()));
      open.pop_back();
    }
  };
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c == u'\n') {
      closeAll();
      result.append(ch);
    } else if (droppedControl(c)) {
      continue;
    } else if (opensEmbedding(c) || opensIsolate(c)) {
      open.push_back(opensIsolate(c) ? kPdi : kPdf);
      result.append(ch);
    } else if (c == kPdf) {
      // Within an isolate a PDF closes only embeddings opened inside it.
      if (open.empty() || open.back() != kPdf) continue;
      open.pop_back();
      result.append(ch);
    } else if (c == kPdi) {
      const auto isolate = std::find(open.rbegin(), open.rend(), kPdi);
      if (isolate == open.rend()) continue;
      // A PDI also ends the embeddings opened inside its isolate.
      open.erase(std::prev(isolate.base()), open.end());
      result.append(ch);
    } else {
      result.append(ch);
    }
  }
  closeAll();
  return result;
}

}  // namespace brelmx
