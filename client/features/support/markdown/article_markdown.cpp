#include "features/support/markdown/article_markdown.h"

#include <QRegularExpression>
#include <QVariantMap>
#include <array>
#include <optional>

namespace brelmx {

namespace {

using Span = ArticleMarkdown::Span;
using Block = ArticleMarkdown::Block;

// "Any character but a line terminator": a mark never spans a carriage return.
#define BRELMX_NOT_TERMINATOR "[^\\r\\n\\x{2028}\\x{2029}]"

const QRegularExpression& numberedItem() {
  static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\. (" BRELMX_NOT_TERMINATOR "+)"));
  return pattern;
}

// Bold, italic and code, in the order that breaks a tie at the same start.
const std::array<std::pair<Span::Style, QRegularExpression>, 3>& inlineMarks() {
  static const std::array<std::pair<Span::Style, QRegularExpression>, 3> marks{{
      {Span::Style::bold, QRegularExpression(QStringLiteral("\\*\\*(" BRELMX_NOT_TERMINATOR "+?)\\*\\*"))},
      {Span::Style::italic, QRegularExpression(QStringLiteral("\\*(" BRELMX_NOT_TERMINATOR "+?)\\*"))},
      {Span::Style::code, QRegularExpression(QStringLiteral("`(" BRELMX_NOT_TERMINATOR "+?)`"))},
  }};
  return marks;
}

// A link or an image with its address and optional title: [text](address "title").
const QRegularExpression& linkOrImage() {
  static const QRegularExpression pattern(
      QStringLiteral("(!?)\\[([^\\]\\r\\n]*)\\]\\(([^()\\s]*)(?:\\s+\"[^\"\\r\\n]*\")?\\)"));
  return pattern;
}

#undef BRELMX_NOT_TERMINATOR

// Links and images as words to read: a link's text with its address after it, an image's
// description. Nothing becomes something to open or fetch.
QString linksAsText(const QString& line) {
  if (!line.contains(QStringLiteral("]("))) return line;
  QString out;
  qsizetype last = 0;
  for (auto it = linkOrImage().globalMatch(line); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    out += line.mid(last, match.capturedStart(0) - last);
    const QString text = match.captured(2);
    const QString address = match.captured(3);
    if (!match.captured(1).isEmpty() || address.isEmpty() || text == address)
      out += text.isEmpty() ? address : text;
    else
      out += text.isEmpty() ? address : QStringLiteral("%1 (%2)").arg(text, address);
    last = match.capturedEnd(0);
  }
  return out + line.mid(last);
}

Block spansBlock(Block::Kind kind, const QString& text, QString marker = {}) {
  Block block;
  block.kind = kind;
  block.marker = std::move(marker);
  block.spans = ArticleMarkdown::renderInline(linksAsText(text));
  return block;
}

Block textBlock(Block::Kind kind, QString text, int level = 0) {
  Block block;
  block.kind = kind;
  block.level = level;
  block.text = std::move(text);
  return block;
}

// Markup the documentation site leaves in its bodies: a tag at the start, a component with a
// braced attribute.
bool isSiteMarkup(const QString& line) {
  return line.trimmed().startsWith(QLatin1Char('<')) || line.contains(QStringLiteral("={"));
}

std::optional<Block> renderLine(const QString& line, ArticleMarkdown::Variant variant) {
  if (line.isEmpty()) return textBlock(Block::Kind::gap, QString());
  if (line.startsWith(QStringLiteral("### "))) return textBlock(Block::Kind::heading, linksAsText(line.mid(4)), 3);
  if (line.startsWith(QStringLiteral("## "))) return textBlock(Block::Kind::heading, linksAsText(line.mid(3)), 2);
  if (line.startsWith(QStringLiteral("# "))) return textBlock(Block::Kind::heading, linksAsText(line.mid(2)), 1);
  if (line.startsWith(QStringLiteral("- ")) || line.startsWith(QStringLiteral("* "))) {
    return spansBlock(Block::Kind::bullet, line.mid(2), QStringLiteral("\u2022  "));
  }
  if (const QRegularExpressionMatch item = numberedItem().match(line); item.hasMatch()) {
    return spansBlock(Block::Kind::numbered, item.captured(2), item.captured(1) + QStringLiteral(".  "));
  }
  if (line.startsWith(QStringLiteral("```"))) return std::nullopt;
  if (line.startsWith(QStringLiteral("    ")) || line.startsWith(QLatin1Char('\t'))) {
    return textBlock(Block::Kind::codeLine, line.trimmed());
  }
  if (line.startsWith(QStringLiteral("> "))) return spansBlock(Block::Kind::quote, line.mid(2));
  if (variant == ArticleMarkdown::Variant::documentation && isSiteMarkup(line)) return std::nullopt;
  return spansBlock(Block::Kind::paragraph, line);
}

QString styleName(Span::Style style) {
  switch (style) {
    case Span::Style::plain:
      return QStringLiteral("plain");
    case Span::Style::bold:
      return QStringLiteral("bold");
    case Span::Style::italic:
      return QStringLiteral("italic");
    case Span::Style::code:
      return QStringLiteral("code");
  }
  return {};
}

QString kindName(Block::Kind kind) {
  switch (kind) {
    case Block::Kind::gap:
      return QStringLiteral("gap");
    case Block::Kind::heading:
      return QStringLiteral("heading");
    case Block::Kind::bullet:
      return QStringLiteral("bullet");
    case Block::Kind::numbered:
      return QStringLiteral("numbered");
    case Block::Kind::codeLine:
      return QStringLiteral("code");
    case Block::Kind::quote:
      return QStringLiteral("quote");
    case Block::Kind::paragraph:
      return QStringLiteral("paragraph");
  }
  return {};
}

}  // namespace

QList<Block> ArticleMarkdown::render(const QString& body, Variant variant) {
  QList<Block> blocks;
  for (const QString& line : body.split(QLatin1Char('\n'))) {
    if (std::optional<Block> block = renderLine(line, variant)) blocks.append(std::move(*block));
  }
  return blocks;
}

QList<Span> ArticleMarkdown::renderInline(const QString& input) {
  // Checked once here, so the searches below need not check the whole line again each time
  // (which made a long line quadratic); a lone surrogate from the server becomes a stand-in.
  const QString text = input.isValidUtf16() ? input : QString::fromUtf8(input.toUtf8());
  QList<Span> spans;
  const auto& marks = inlineMarks();
  // The first match of each mark at or after the start of the remainder. A match found
  // earlier still is the first one until the remainder moves past its start, since no match
  // begins between; so each mark is searched again only then, which keeps a long line linear.
  std::array<QRegularExpressionMatch, 3> found;
  std::array<bool, 3> searched{false, false, false};
  qsizetype start = 0;
  while (start < text.size()) {
    int picked = -1;
    for (int i = 0; i < 3; ++i) {
      if (!searched[i] || (found[i].hasMatch() && found[i].capturedStart(0) < start)) {
        found[i] = marks[i].second.match(text, start, QRegularExpression::NormalMatch,
                                         QRegularExpression::DontCheckSubjectStringMatchOption);
        searched[i] = true;
      }
      if (!found[i].hasMatch()) continue;
      if (picked < 0 || found[i].capturedStart(0) < found[picked].capturedStart(0)) picked = i;
    }
    if (picked < 0) {
      spans.append({Span::Style::plain, text.mid(start)});
      break;
    }
    const QRegularExpressionMatch& match = found[picked];
    if (match.capturedStart(0) > start) spans.append({Span::Style::plain, text.mid(start, match.capturedStart(0) - start)});
    spans.append({marks[picked].first, match.captured(1)});
    start = match.capturedEnd(0);
  }
  return spans;
}

QVariantList ArticleMarkdown::toVariant(const QList<Block>& blocks) {
  QVariantList list;
  for (const Block& block : blocks) {
    QVariantList spans;
    QString plain = block.text;
    for (const Span& span : block.spans) plain += span.text;
    for (const Span& span : block.spans) {
      spans.append(QVariantMap{{QStringLiteral("style"), styleName(span.style)}, {QStringLiteral("text"), span.text}});
    }
    list.append(QVariantMap{{QStringLiteral("kind"), kindName(block.kind)},
                            {QStringLiteral("level"), block.level},
                            {QStringLiteral("marker"), block.marker},
                            {QStringLiteral("text"), block.text},
                            {QStringLiteral("spans"), spans},
                            // Laid out in the direction of its own text, not of the interface.
                            {QStringLiteral("rtl"), plain.isRightToLeft()}});
  }
  return list;
}

}  // namespace brelmx
