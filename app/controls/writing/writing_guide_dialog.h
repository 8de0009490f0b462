#pragma once
// The guide to writing on squared paper ("占格规范"): how much room Chinese characters,
// punctuation, English letters and mixed text take, as the writing desk lays them
// out. A modal dialog inside the window with a scrolling text and "知道了".

#include "controls/common/modal_dialog.h"

class WritingGuideDialog final : public ModalDialog {
  Q_OBJECT

 public:
  explicit WritingGuideDialog(QWidget* context);

  // The guide's lines in order; empty strings are blank lines.
  static QStringList lines();
  // Shows the guide over the window of `context` until it is closed.
  static void showGuide(QWidget* context);
};
