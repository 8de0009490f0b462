#pragma once
// The mistake notebook ("错题本"): the Chinese characters and words and the English
// words the learner mistyped, each script in its own section, most often and most
// recently missed first, each character with its pinyin. Every entry can be marked as
// known or deleted; "清空错题" empties the notebook after a confirmation; "练习错题"
// turns a section into a review lesson on the practice screen. How many clean review
// runs let an entry go is chosen here too. Reads the store afresh after every change.

#include <QWidget>

#include "models/game.h"
#include "routes.h"

class QVBoxLayout;
class ScreenColumn;

class MistakesScreen final : public QWidget {
  Q_OBJECT

 public:
  MistakesScreen(Navigate onNavigate, QWidget* parent);

  // Starts the review lesson of `script` ("练习错题").
  void startReview(GameScript script);
  // Asks, then empties the notebook ("清空错题").
  void confirmClear();

 private:
  void rebuild();
  QLayout* makeHeader(bool hasEntries);
  QWidget* makeRunsSetting();
  void addSection(QVBoxLayout* column, GameScript script);
  QWidget* makeEmptyState();

  Navigate _onNavigate;
  ScreenColumn* _page = nullptr;
};
