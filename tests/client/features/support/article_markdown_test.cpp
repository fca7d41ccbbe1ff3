/*
 * Checks how ArticleMarkdown turns article text into blocks and styled spans, and how those become
 * the variant maps handed to QML. The two describe overloads flatten results into one-line
 * strings, the block form calling the span form, so a table row can hold input and expected output
 * side by side. Block rows go through render in both variants, inline rows through renderInline. A
 * slower parser, freshSearch, gives a second answer to hold renderInline against on generated
 * lines. The last test reads the variant maps directly, since describe does not cover them.
 */
#include <QRegularExpression>
#include <QtTest>

#include "features/support/markdown/article_markdown.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ArticleMarkdown;
using Block = ArticleMarkdown::Block;
using Span = ArticleMarkdown::Span;
using Variant = ArticleMarkdown::Variant;

namespace {

QString styleLetter(Span::Style style) {
  switch (style) {
    case Span::Style::plain:
      return QStringLiteral("p");
    case Span::Style::bold:
      return QStringLiteral("b");
    case Span::Style::italic:
      return QStringLiteral("i");
    case Span::Style::code:
      return QStringLiteral("c");
  }
  // Reached only for a value outside the four styles; the span then prints as a bare "[text]" with
  // no letter.
  return {};
}

// Spans as "p[text] b[text]"; carriage returns written as \r so rows stay readable.
QString describe(const QList<Span>& spans) {
  QStringList parts;
  for (const Span& span : spans) {
    // Brackets inside the text are not escaped, so an expected value such as "p[[a] (b) [c](]" has
    // to be read from its outermost pair.
    parts << styleLetter(span.style) + QLatin1Char('[') + QString(span.text).replace(QLatin1Char('\r'), QStringLiteral("\\r")) +
                 QLatin1Char(']');
  }
  // An empty list gives an empty string, which is how a row states that no span came out.
  return parts.join(QLatin1Char(' '));
}

// Blocks as "gap", "h2:Text", "bullet(•  ):p[..]", "num(12.  ):p[..]", "code:text", "quote:p[..]", "para:p[..]".
QString describe(const QList<Block>& blocks) {
  QStringList parts;
  for (const Block& block : blocks) {
    switch (block.kind) {
      case Block::Kind::gap:
        parts << QStringLiteral("gap");
        break;
      case Block::Kind::heading:
        // Headings and code lines print the block's text, not its spans, so marks left unparsed
        // stay visible in the row: "### **Bold** title" gives "h3:**Bold** title".
        parts << QStringLiteral("h%1:%2").arg(block.level).arg(block.text);
        break;
      case Block::Kind::bullet:
        // The marker is printed with its trailing spaces, so rows check those as well. Passing
        // both values in one arg call keeps a "%2" in the marker from being taken for a
        // placeholder.
        parts << QStringLiteral("bullet(%1):%2").arg(block.marker, describe(block.spans));
        break;
      case Block::Kind::numbered:
        parts << QStringLiteral("num(%1):%2").arg(block.marker, describe(block.spans));
        break;
      case Block::Kind::codeLine:
        parts << QStringLiteral("code:") + block.text;
        break;
      case Block::Kind::quote:
        parts << QStringLiteral("quote:") + describe(block.spans);
        break;
      case Block::Kind::paragraph:
        parts << QStringLiteral("para:") + describe(block.spans);
        break;
    }
  }
  return parts.join(QStringLiteral(" | "));
}

// The inline rules written plainly: all three marks searched afresh after every span.
QList<Span> freshSearch(const QString& text) {
  // Bold stands before italic because the order settles ties below. Each pattern needs at least
  // one character between its delimiters, takes the nearest closing one, and cannot cross a CR or
  // LF.
  const std::pair<Span::Style, QRegularExpression> marks[] = {
      {Span::Style::bold, QRegularExpression(QStringLiteral("\\*\\*([^\\r\\n]+?)\\*\\*"))},
      {Span::Style::italic, QRegularExpression(QStringLiteral("\\*([^\\r\\n]+?)\\*"))},
      {Span::Style::code, QRegularExpression(QStringLiteral("`([^\\r\\n]+?)`"))}};
  QList<Span> spans;
  QString rest = text;
  while (!rest.isEmpty()) {
    int picked = -1;
    QRegularExpressionMatch best;
    for (int i = 0; i < 3; ++i) {
      const QRegularExpressionMatch match = marks[i].second.match(rest);
      // The strict comparison lets the earlier entry keep a tie. In "**x** y*" bold matches
      // "**x**" and italic matches "**x*", both at 0, so bold is picked and " y*" is left over.
      if (match.hasMatch() && (picked < 0 || match.capturedStart(0) < best.capturedStart(0))) {
        picked = i;
        best = match;
      }
    }
    // With no mark left, the whole remainder is one plain span, stray delimiters included.
    if (picked < 0) {
      spans.append({Span::Style::plain, rest});
      break;
    }
    // A mark at the very start adds no empty plain span before it.
    if (best.capturedStart(0) > 0) spans.append({Span::Style::plain, rest.left(best.capturedStart(0))});
    spans.append({marks[picked].first, best.captured(1)});
    // A match is at least three characters long, so the remainder shrinks on every pass and the
    // loop ends. When a mark closes the line the remainder is empty, and no empty span follows it.
    rest = rest.mid(best.capturedEnd(0));
  }
  return spans;
}

}  // namespace

// Qt Test runs each slot ending in _data first, then calls its namesake once per row; the names
// given to QFETCH must match the column names.
class ArticleMarkdownTest : public QObject {
  Q_OBJECT

 private slots:
  // Line rules, in the order they are tried; both variants agree on every row.
  void classifiesLines_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("blocks");
    QTest::newRow("empty body") << "" << "gap";
    // Lines are split at LF alone. The CR stays in the text, so a blank CR LF line is a paragraph
    // holding "\r" and not a gap.
    QTest::newRow("CR LF lines") << "a\r\n\r\nb" << "para:p[a\\r] | para:p[\\r] | para:p[b]";
    QTest::newRow("three spaces") << "   " << "para:p[   ]";
    // Four spaces are already a code line, here with nothing in it, while three spaces are still a
    // paragraph.
    QTest::newRow("four spaces") << "    " << "code:";
    QTest::newRow("tab") << "\tx = 1  " << "code:x = 1";
    QTest::newRow("h1 h2 h3") << "# One\n## Two\n### Three" << "h1:One | h2:Two | h3:Three";
    QTest::newRow("h3 never h1") << "### **Bold** title" << "h3:**Bold** title";
    QTest::newRow("####") << "#### Four" << "para:p[#### Four]";
    QTest::newRow("# without space") << "#tag" << "para:p[#tag]";
    QTest::newRow("> without space") << ">quote" << "para:p[>quote]";
    QTest::newRow("rule") << "---" << "para:p[---]";
    QTest::newRow("dash bullet") << "- one" << "bullet(\u2022  ):p[one]";
    QTest::newRow("star bullet with marks") << "* a *b* c" << "bullet(\u2022  ):p[a ] i[b] p[ c]";
    QTest::newRow("numbered") << "12. Twelve `x`" << "num(12.  ):p[Twelve ] c[x]";
    QTest::newRow("number kept as written") << "007. Bond" << "num(007.  ):p[Bond]";
    // A number needs text after it to open an item, and in the next row a lone CR does not count
    // as text.
    QTest::newRow("1. with nothing after") << "1. " << "para:p[1. ]";
    QTest::newRow("1. then only CR") << "1. \r" << "para:p[1. \\r]";
    QTest::newRow("closing parenthesis") << "1) one" << "para:p[1) one]";
    QTest::newRow("two-space indent") << "  - nested" << "para:p[  - nested]";
    // The code rule wins over the bullet rule, so a deeply indented item keeps its dash as code
    // text.
    QTest::newRow("four-space indent") << "    - nested" << "code:- nested";
    QTest::newRow("fences dropped, inside classified")
        << "```\n# inside\nlet **x** = 1\n```" << "h1:inside | para:p[let ] b[x] p[ = 1]";
    QTest::newRow("quote") << "> Note **this**" << "quote:p[Note ] b[this]";
    QTest::newRow("link and image as text")
        << "[docs](https://x.example) ![alt](https://x.example/i.png)" << "para:p[docs (https://x.example) alt]";
    // A link reads as its words followed by the address in parentheses. The address is not
    // repeated when the words are the address, a title is dropped, and an image without words
    // shows its address.
    QTest::newRow("a link named by its address, a title, an image without words")
        << "[https://x.example](https://x.example) [a](b \"t\") ![](https://x.example/i.png)"
        << "para:p[https://x.example a (b) https://x.example/i.png]";
    // The result is the one "**docs** (u)" would give: marks in a link's words still count once
    // the address is written out.
    QTest::newRow("marks inside a link's text") << "- [**docs**](u)" << "bullet(\u2022  ):b[docs] p[ (u)]";
    QTest::newRow("a link in a heading") << "## [Setup](https://x.example)" << "h2:Setup (https://x.example)";
    QTest::newRow("brackets that are no link") << "[a] (b) [c](" << "para:p[[a] (b) [c](]";
    QTest::newRow("code line not parsed") << "    **not bold**" << "code:**not bold**";
    QTest::newRow("markup in an item is kept") << "- <b>x</b>" << "bullet(\u2022  ):p[<b>x</b>]";
  }
  void classifiesLines() {
    QFETCH(QString, body);
    QFETCH(QString, blocks);
    QCOMPARE(describe(ArticleMarkdown::render(body, Variant::helpCentre)), blocks);
    QCOMPARE(describe(ArticleMarkdown::render(body, Variant::documentation)), blocks);
  }

  // The documentation variant drops paragraph lines that are site markup; the help centre shows them.
  void filtersSiteMarkupInDocumentationOnly_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("helpCentre");
    QTest::addColumn<QString>("documentation");
    // An empty expectation means no block at all. A dropped line leaves no gap behind, unlike the
    // empty body above, which gives "gap".
    QTest::newRow("tag") << "<img src=\"http://127.0.0.1:9/t.png\" alt=\"diagram\">"
                         << "para:p[<img src=\"http://127.0.0.1:9/t.png\" alt=\"diagram\">]" << "";
    QTest::newRow("indented tag") << "  <Callout type=\"info\">" << "para:p[  <Callout type=\"info\">]" << "";
    QTest::newRow("braced attribute") << "Steps items={steps}" << "para:p[Steps items={steps}]" << "";
    // A "<" further along the line does not make it markup, so ordinary comparisons survive in the
    // documentation.
    QTest::newRow("less-than inside") << "a < b" << "para:p[a < b]" << "para:p[a < b]";
    QTest::newRow("blank CR line") << "\r" << "para:p[\\r]" << "para:p[\\r]";
  }
  void filtersSiteMarkupInDocumentationOnly() {
    QFETCH(QString, line);
    QFETCH(QString, helpCentre);
    QFETCH(QString, documentation);
    QCOMPARE(describe(ArticleMarkdown::render(line, Variant::helpCentre)), helpCentre);
    QCOMPARE(describe(ArticleMarkdown::render(line, Variant::documentation)), documentation);
  }

  void parsesInlineMarks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spans");
    QTest::newRow("plain") << "just text" << "p[just text]";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("bold at the end adds no empty span") << "a **b**" << "p[a ] b[b]";
    QTest::newRow("all three") << "**b** *i* `c`" << "b[b] p[ ] i[i] p[ ] c[c]";
    // The italic search takes "*a " up to the first asterisk of the bold pair. That leaves "*b**",
    // which gives italic "b" and one stray asterisk.
    QTest::newRow("single asterisk before bold") << "*a **b**" << "i[a ] i[b] p[*]";
    // Four asterisks leave bold nothing to enclose. Italic takes the first three, with the middle
    // one as its text, and the fourth begins the plain rest "* b".
    QTest::newRow("empty bold") << "a **** b" << "p[a ] i[*] p[* b]";
    QTest::newRow("two asterisks") << "x ** y" << "p[x ** y]";
    QTest::newRow("two backticks") << "x `` y" << "p[x `` y]";
    QTest::newRow("backticks inside bold") << "**a `b` c**" << "b[a `b` c]";
    QTest::newRow("asterisks inside code") << "`a*b*c`" << "c[a*b*c]";
    QTest::newRow("bold wins a tie with italic") << "**x** y*" << "b[x] p[ y*]";
    QTest::newRow("unclosed") << "*open and `open" << "p[*open and `open]";
    QTest::newRow("no mark across a CR") << "x **a\rb** y" << "p[x **a\\rb** y]";
    QTest::newRow("nearest closing") << "*a* b*" << "i[a] p[ b*]";
    // Half a surrogate pair is not valid UTF-16, which QRegularExpression cannot match against.
    // The row expects a question mark in its place and the bold after it still found.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral(" **b**") << "p[? ] b[b]";
  }
  void parsesInlineMarks() {
    QFETCH(QString, text);
    QFETCH(QString, spans);
    QCOMPARE(describe(ArticleMarkdown::renderInline(text)), spans);
  }

  // The renderer keeps each mark's last match instead of searching again at every step; on
  // lines full of marks and stray delimiters it must agree with searching afresh every time.
  void matchesAFreshSearchOnEveryStep() {
    const QString pieces[] = {QStringLiteral("*"), QStringLiteral("**"), QStringLiteral("`"), QStringLiteral("a"),
                              QStringLiteral(" "), QStringLiteral("\r"), QStringLiteral("bc")};
    // A fixed seed gives the same lines on every run, so a failing round can be repeated.
    quint32 seed = 7;
    for (int round = 0; round < 200; ++round) {
      QString line;
      for (int i = 0; i < 40; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition. From 7 the first step gives
        // 3429651764; shifted by 16 that is 52332, which divides by 7 exactly and picks piece 0,
        // "*". The shift passes over the low bits, which repeat quickly in such a generator.
        seed = seed * 1103515245u + 12345u;
        line += pieces[(seed >> 16) % 7];
      }
      line.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
      // No piece contains a bracket, so two different span lists cannot print as the same string
      // here.
      QCOMPARE(describe(ArticleMarkdown::renderInline(line)), describe(freshSearch(line)));
    }
  }

  void handsQmlItsModel() {
    const QVariantList model = ArticleMarkdown::toVariant(ArticleMarkdown::render(
        QStringLiteral("## Hi\n- **a**"), Variant::helpCentre));
    QCOMPARE(model.size(), 2);
    QCOMPARE(model.at(0).toMap().value(QStringLiteral("kind")).toString(), QStringLiteral("heading"));
    QCOMPARE(model.at(0).toMap().value(QStringLiteral("level")).toInt(), 2);
    const QVariantList spans = model.at(1).toMap().value(QStringLiteral("spans")).toList();
    QCOMPARE(spans.at(0).toMap().value(QStringLiteral("style")).toString(), QStringLiteral("bold"));
    QVERIFY(!model.at(1).toMap().value(QStringLiteral("rtl")).toBool());
    // A block lays out in its own text's direction: a Persian line right to left.
    const QVariantList persian = ArticleMarkdown::toVariant(
        ArticleMarkdown::render(QStringLiteral("- \u0628\u0631\u0646\u0627\u0645\u0647 `brelmx`"), Variant::documentation));
    // The Latin word in code style at the end does not turn the line's direction.
    QVERIFY(persian.at(0).toMap().value(QStringLiteral("rtl")).toBool());
    // Markup in a line is no mark: it stays in the spans' text, characters for the screen to escape.
    const QVariantList tag = ArticleMarkdown::toVariant(ArticleMarkdown::render(
        QStringLiteral("<img src=\"http://127.0.0.1:9/t.png\"> & **<b>**"), Variant::helpCentre));
    const QVariantList tagSpans = tag.at(0).toMap().value(QStringLiteral("spans")).toList();
    // The help centre variant is used because the documentation one drops a paragraph line that
    // opens with a tag. The text splits at the bold mark alone, so both tags stay inside their
    // spans.
    QCOMPARE(tagSpans.size(), 2);
    QCOMPARE(tagSpans.at(0).toMap().value(QStringLiteral("text")).toString(),
             QStringLiteral("<img src=\"http://127.0.0.1:9/t.png\"> & "));
    QCOMPARE(tagSpans.at(0).toMap().value(QStringLiteral("style")).toString(), QStringLiteral("plain"));
    QCOMPARE(tagSpans.at(1).toMap().value(QStringLiteral("text")).toString(), QStringLiteral("<b>"));
    QCOMPARE(tagSpans.at(1).toMap().value(QStringLiteral("style")).toString(), QStringLiteral("bold"));
  }
};

BRELM_QTEST_GUILESS_MAIN(ArticleMarkdownTest)

#include "article_markdown_test.moc"

}  // namespace BRELM_TEST_FILE
