#pragma once
// The card of the weak-key drill at the top of the keyboard mode's lessons. With enough
// data it shows the six letters the drill practises, each as a small cap tinted by its
// share of misses with the percentage beside it, the best speed on the drill and a
// "开始" hint; the whole card starts the drill (click, Enter or Space). Without enough
// data it is not a button: it says how many more letter keystrokes are needed, with a
// bar of how far the learner has come.

#include <QString>
#include <QStringList>

#include <optional>

#include "controls/common/hover_card.h"
#include "data/weak_key_drill.h"

class WeakKeysCard final : public HoverCard {
  Q_OBJECT

 public:
  // `choice` from chooseWeakKeys; `errorRates` of its keys, in the same order.
  WeakKeysCard(const WeakKeyChoice& choice, const QList<double>& errorRates,
               std::optional<double> bestSpeed, QWidget* parent = nullptr);

  bool ready() const { return _choice.ready(); }
  // "再练习约 120 次字母按键就能生成……" while not ready.
  QString waitingText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintContent(QPainter& painter) override;

 private:
  void paintBadge(QPainter& painter, const QRectF& box) const;
  void paintTitle(QPainter& painter, const QRectF& row) const;
  void paintKeys(QPainter& painter, const QRectF& row) const;
  void paintProgress(QPainter& painter, const QRectF& row) const;
  void paintStart(QPainter& painter, const QRectF& row) const;

  WeakKeyChoice _choice;
  QList<double> _errorRates;
  std::optional<double> _bestSpeed;
};
