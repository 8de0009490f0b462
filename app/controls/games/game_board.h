#pragma once
// Base of the four game boards: a transparent view over the GameStage that draws the
// live state of one engine and never changes it. It repaints on every engine
// notification, clips to the stage's rounded outline, and keeps its accessible
// description in step with what it shows (refreshed only when the summary changes, not
// on every frame).

#include <QWidget>

#include <optional>

#include "controls/games/buffer_capsule.h"

class GameEngineBase;
class QPainter;

class GameBoard : public QWidget {
  Q_OBJECT

 public:
  // The engine must outlive the board (the screen owns both and drops the board first).
  GameBoard(GameEngineBase& engine, const QString& accessibleName, QWidget* parent);

  // The summary screen readers get: the words on the board and what is typed.
  virtual QString describe() const = 0;

 protected:
  void paintEvent(QPaintEvent* event) final;
  virtual void paintBoard(QPainter& painter) = 0;

  bool chineseLevel() const;
  // The typing capsule for this engine: its input and combo, the hint of the board and
  // the targeted word.
  BufferCapsule capsule(const QString& chineseHint, const QString& englishHint,
                        std::optional<QString> wordText, std::optional<QString> wordPinyin) const;
  // " · 已输入 …" while letters are typed, empty otherwise.
  QString typedSummary() const;

  const GameEngineBase& baseEngine() const { return _engine; }

 private:
  void engineChanged();

  const GameEngineBase& _engine;
};
