#pragma once
// The application's own title bar across the top of the window: logo, product name
// and the current screen's title on the drag area, the version, a light/dark switch,
// and the minimise, maximise/restore and close buttons. Everything but the buttons is
// the drag area: a press that moves beyond the drag threshold moves the window, a
// double click maximises or restores it. (Under the host window the caption band is
// handled before it reaches the bar; these handlers serve wherever it is not.)

#include <QPoint>
#include <QWidget>

class AppTitleBar final : public QWidget {
  Q_OBJECT

 public:
  explicit AppTitleBar(QWidget* parent = nullptr);

  // The current screen's name; empty shows only the product name.
  void setTitle(const QString& title);
  QString title() const { return _title; }

  // Rereads the theme and the window state (icons and tooltips of the buttons).
  void refresh();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void toggleTheme();
  void layoutButtons();

  QString _title;
  QWidget* _themeButton = nullptr;
  QWidget* _minimizeButton = nullptr;
  QWidget* _maximizeButton = nullptr;
  QWidget* _closeButton = nullptr;
  QWidget* _watchedWindow = nullptr;
  bool _pressed = false;
  QPoint _pressPos;
};
