#pragma once
// A modal dialog drawn inside the app's own window rather than as a window of the
// system: it covers the whole window with a dim backdrop and shows its panel (rounded,
// in the page background) in the middle, at most the requested size and at least 24
// pixels from the window's edges. Tab and Shift+Tab cycle through the panel's controls
// only; Escape and a click on the backdrop dismiss it (rejected), unless the dialog
// holds work that a stray click must not throw away. `exec()` runs it modally
// like any QDialog; it follows the window's size while it is open, and theme changes
// reach it like any other view of the window.

#include <QDialog>
#include <QPointer>

class QHBoxLayout;
class QVBoxLayout;

class ModalDialog : public QDialog {
  Q_OBJECT

 public:
  // `context`: any widget of the window to cover. A panel height of 0 or less: as tall
  // as the panel's content needs at the panel's width.
  ModalDialog(QWidget* context, QSize panelSize, qreal panelRadius = 22);

  // The panel, and the layout its content goes into.
  QWidget* panel() const { return _panel; }
  QVBoxLayout* panelLayout() const { return _panelLayout; }
  // The control that takes the focus when the dialog shows (else the first in Tab
  // order). The focus goes back where it was when the dialog closes.
  void setInitialFocus(QWidget* widget) { _initialFocus = widget; }
  // Whether a click on the backdrop dismisses the dialog (the default) or does nothing.
  void setBackdropDismisses(bool dismisses) { _backdropDismisses = dismisses; }

 protected:
  // Lays out a question: `title`, then `message` below it (also the dialog's accessible
  // name and description); returns the right-aligned row its buttons go into.
  QHBoxLayout* layOutQuestion(const QString& title, const QString& message);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void coverWindow();

  QSize _panelSize;
  QWidget* _panel = nullptr;
  QVBoxLayout* _panelLayout = nullptr;
  QPointer<QWidget> _initialFocus;
  QPointer<QWidget> _returnFocus;
  bool _backdropDismisses = true;
};
