#pragma once
// The card of the mistake notebook on the statistics screen: a badge, "错题本", how many
// characters and words wait for review (or that none do yet) and a "查看" hint; the
// whole card opens the notebook (click, Enter or Space).

#include "controls/common/hover_card.h"

class MistakesCard final : public HoverCard {
  Q_OBJECT

 public:
  // The entries waiting of each script and those learned so far.
  MistakesCard(qsizetype chinese, qsizetype english, qint64 learned, QWidget* parent = nullptr);

  // "中文 3 个 · 英文 2 个待复习 · 已掌握 5 个", or the invitation while empty.
  QString summary() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintContent(QPainter& painter) override;

 private:
  qsizetype _chinese = 0;
  qsizetype _english = 0;
  qint64 _learned = 0;
};
