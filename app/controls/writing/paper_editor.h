#pragma once
// The writing area on its sheet, with the scrolling around it: the sheet's box is
// centred at the top of the space when it fits and scrolls sideways when it does not
// (a horizontal scroll bar then takes a 12-high strip below it); a vertical scroll bar,
// always shown at the right, follows the text's own vertical scrolling.

#include <QWidget>

#include "models/writing_paper.h"

class QScrollBar;
class WritingArea;

class PaperEditor final : public QWidget {
  Q_OBJECT

 public:
  explicit PaperEditor(QWidget* parent = nullptr);

  WritingArea* area() const { return _area; }
  QScrollBar* verticalBar() const { return _vertical; }
  QScrollBar* horizontalBar() const { return _horizontal; }

  // Lays the sheet out for `metrics` in the practice font named `fontName`.
  void setPaper(const PaperMetrics& metrics, const QString& fontName);
  // Both scroll positions back to the start.
  void resetScroll();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void layoutSheet();

  QWidget* _clip = nullptr;
  WritingArea* _area = nullptr;
  QScrollBar* _vertical = nullptr;
  QScrollBar* _horizontal = nullptr;
};
