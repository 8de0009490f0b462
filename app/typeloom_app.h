#pragma once
// The root of the view tree. It makes the store reachable from every view (AppScope),
// applies the user's skin and light/dark choice to the theme, installs the interface
// text scale, and holds the root shell. After every store change it reapplies all
// three, so the static hue getters already read a new skin while views repaint.

#include <QWidget>

#include "theme/text_scaler.h"

class AppStore;
class RootShell;

class TypeloomApp final : public QWidget {
  Q_OBJECT

 public:
  explicit TypeloomApp(AppStore& store, QWidget* parent = nullptr);
  ~TypeloomApp() override;

  AppStore& store() const { return _store; }
  RootShell* shell() const { return _shell; }
  // The scaler installed for interface text: the desktop's text size
  // (SystemAppearance::textScale) times the user's interface text scale.
  TextScalerPtr textScaler() const { return _scaler; }

  // The window calls this before it closes: while results are unsaved the learner is
  // asked once whether to try again or to quit anyway. Returns whether the window may
  // close (after a retry: whether everything is saved now; after Escape: no).
  bool confirmClose();

 Q_SIGNALS:
  // The first frame of the application has been drawn.
  void firstFramePainted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyStore();
  void applyTextScale();
  void applyTheme();

  AppStore& _store;
  RootShell* _shell = nullptr;
  TextScalerPtr _scaler;
  bool _painted = false;
};
