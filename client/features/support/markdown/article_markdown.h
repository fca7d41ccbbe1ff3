#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace brelmx {

// The small Markdown dialect of article bodies, turned into blocks and spans that the article
// screens draw as plain text. Nothing in it is a link and nothing is fetched: a link reads as its
// text and its address, an image as its description; tables and HTML are shown as the characters
// they are (the documentation variant drops paragraph lines that look like markup instead).
class ArticleMarkdown {
 public:
  ArticleMarkdown() = delete;

  enum class Variant { helpCentre, documentation };

  struct Span {
    enum class Style { plain, bold, italic, code };
    Style style = Style::plain;
    QString text;

    bool operator==(const Span&) const = default;
  };

  struct Block {
    enum class Kind { gap, heading, bullet, numbered, codeLine, quote, paragraph };
    Kind kind = Kind::paragraph;
    int level = 0;  // headings: 1 to 3
    // Items: "•  " or the number as written followed by ".  ".
    QString marker;
    // Headings and code lines: the text, never parsed for marks.
    QString text;
    // Items, quotes and paragraphs.
    QList<Span> spans;
  };

  // One block per line of `body` split at line feeds only (a carriage return stays in its
  // line); the first rule that matches decides. Never fails.
  static QList<Block> render(const QString& body, Variant variant);
  // The bold, italic and code marks of one piece of a line; marks do not nest.
  static QList<Span> renderInline(const QString& input);

  // The blocks as QML reads them: maps with "kind", "level", "marker", "text", "spans" (each
  // span a map with "style" and "text", as the kit's SafeStyledText draws it) and "rtl", whether
  // the block's text runs right to left.
  static QVariantList toVariant(const QList<Block>& blocks);
};

}  // namespace brelmx
