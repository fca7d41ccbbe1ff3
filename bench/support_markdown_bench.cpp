// The article Markdown renderer on a 200 KB body of one line full of marks, against a plain
// scan of the same text in the same run (prints figures; not a test).
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>

#include "bench_outcome.h"
#include "features/support/markdown/article_markdown.h"

namespace {

QString longLine() {
  QString line;
  while (line.size() < 200 * 1024) line += QStringLiteral("Try **another server**, or *switch* the `protocol` * now ** ");
  return line;
}

template <typename Run>
double bestMs(Run run) {
  double best = 1e18;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

}  // namespace

int main() {
  const QString body = longLine();
  qsizetype sink = 0;
  const double scan = bestMs([&] { sink += body.count(QLatin1Char('*')) + body.count(QLatin1Char('`')); });
  const double help = bestMs([&] { sink += brelmx::ArticleMarkdown::render(body, brelmx::ArticleMarkdown::Variant::helpCentre).size(); });
  const double docs = bestMs([&] { sink += brelmx::ArticleMarkdown::render(body, brelmx::ArticleMarkdown::Variant::documentation).size(); });
  const auto spans = brelmx::ArticleMarkdown::renderInline(body).size();
  std::printf("body: %lld characters on one line, %lld spans\n", static_cast<long long>(body.size()),
              static_cast<long long>(spans));
  std::printf("plain scan:            %8.2f ms\n", scan);
  std::printf("help-centre renderer:  %8.2f ms (%.0fx the scan)\n", help,
              brelm::bench::ratio(help, scan, "help-centre renderer against the scan"));
  std::printf("documentation renderer:%8.2f ms (%.0fx the scan)\n", docs,
              brelm::bench::ratio(docs, scan, "documentation renderer against the scan"));
  if (sink == 0) brelm::bench::fail("the renderers and the scan gave nothing");
  return brelm::bench::exitStatus();
}
