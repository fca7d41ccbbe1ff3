#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "core/utils/lifetime.h"

namespace brelmx {

class BlockchainWalletProvider;

// The verification page: three words of the phrase at positions drawn at random, each compared
// as it is typed (blanks and case ignored); Complete asks the provider whether the phrase is the
// stored wallet's.
class SeedPhraseVerifyController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SeedPhraseController")
  Q_PROPERTY(QVariantList positions READ positionList CONSTANT)
  // Per asked word: "" not compared yet, "right" or "wrong".
  Q_PROPERTY(QStringList results READ results NOTIFY changed)
  Q_PROPERTY(bool allCorrect READ allCorrect NOTIFY changed)
  Q_PROPERTY(bool verifying READ verifying NOTIFY changed)

 public:
  // Three distinct positions below the word count, ascending.
  using PositionDraw = std::function<QList<int>(int wordCount)>;
  static QList<int> drawPositions(int wordCount);

  SeedPhraseVerifyController(BlockchainWalletProvider& wallet, QString phrase, const PositionDraw& draw,
                             QObject* parent = nullptr);
  ~SeedPhraseVerifyController() override;

  QList<int> positions() const { return m_positions; }
  QVariantList positionList() const;
  QStringList results() const { return m_results; }
  bool allCorrect() const;
  bool verifying() const { return m_verifying; }

  // The text of the field for the `slot`-th asked word.
  Q_INVOKABLE void setWord(int slot, const QString& text);
  Q_INVOKABLE void complete();

 signals:
  void changed();
  // The phrase is the stored wallet's: the page and the phrase page close.
  void verified();

 private:
  BlockchainWalletProvider& m_wallet;
  QString m_phrase;
  QStringList m_words;
  QList<int> m_positions;
  QStringList m_results;
  bool m_verifying = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx
