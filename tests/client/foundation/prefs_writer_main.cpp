// Saves ever-changing preferences to the file named on the command line until it is killed.
#include <QString>
#include <cstdio>

#include "core/services/preferences_store.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  brelmx::PreferencesStore store(QString::fromLocal8Bit(argv[1]));
  store.load();
  const QString filler(4096, QLatin1Char('x'));
  const qint64 first = store.getInt(QStringLiteral("round")).value_or(0) + 1;
  for (qint64 round = first;; ++round) {
    store.setInt(QStringLiteral("round"), round);
    store.setString(QStringLiteral("filler"), filler + QString::number(round));
    if (round == first) {
      std::printf("writing\n");
      std::fflush(stdout);
    }
  }
}
