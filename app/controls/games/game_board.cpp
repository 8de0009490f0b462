#include "controls/games/game_board.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/games/game_stage.h"
#include "engine/game_base.h"

GameBoard::GameBoard(GameEngineBase& engine, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), _engine(engine) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(accessibleName);
  connect(&engine, &GameEngineBase::changed, this, &GameBoard::engineChanged);
}

void GameBoard::engineChanged() {
  update();
  const QString summary = describe();
  if (summary != accessibleDescription())
    setAccessibleDescription(summary);
}

void GameBoard::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setClipPath(GameStage::outline(size()));
  paintBoard(painter);
}

bool GameBoard::chineseLevel() const {
  return _engine.level().script == GameScript::chinese;
}

BufferCapsule GameBoard::capsule(const QString& chineseHint, const QString& englishHint,
                                 std::optional<QString> wordText,
                                 std::optional<QString> wordPinyin) const {
  const bool chinese = chineseLevel();
  return BufferCapsule({.chineseScript = chinese,
                        .input = _engine.input(),
                        .hint = chinese ? chineseHint : englishHint,
                        .wordText = std::move(wordText),
                        .wordPinyin = std::move(wordPinyin),
                        .combo = _engine.combo()});
}

QString GameBoard::typedSummary() const {
  if (_engine.input().isEmpty())
    return {};
  return QStringLiteral(" · 已输入 ") + _engine.input();
}
