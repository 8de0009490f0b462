#pragma once
// Where a lesson is typed, start to finish. The screen owns one typing session for its
// lesson and routes the keyboard into it; it shows the lesson text, a prompt for the
// next key, live time, speed and accuracy, an optional virtual keyboard whose height
// the learner drags, a progress bar, and the paused and finished overlays. When the
// session finishes the screen stores exactly one record and offers the next lesson.
//
// Cost per key: every part listens for what it shows and repaints only that (the cells
// the key changed, the prompt, the figures, the keys whose state changed); the half-
// second clock runs only while the session runs, so a paused, finished or untouched
// lesson costs nothing.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "models/lesson.h"
#include "routes.h"
#include "store/lesson_progress.h"

class AppStore;
class Clock;
class HeaderStat;
class IconBtn;
class KeyboardFocus;
class KeyboardResizeHandle;
class OverlayPanel;
class PracticeProgressBar;
class PromptBar;
class QKeyEvent;
class QTimer;
class SoundService;
class TextLabel;
class TypingSession;
class TypingTextView;
class VirtualKeyboard;

class PracticeScreen final : public QWidget {
  Q_OBJECT

 public:
  // Must be created below the application root (it reads and writes the store). The
  // clock and the sound service default to the application's.
  PracticeScreen(LessonPtr lesson, Navigate onNavigate, QWidget* parent,
                 const Clock* clock = nullptr, SoundService* sound = nullptr);
  ~PracticeScreen() override;

  TypingSession& session() const { return *_session; }
  const LessonData& lesson() const { return *_lesson; }

  // The key handler, in the order every typing screen follows; true when it used the
  // event. Only called while the session takes typing.
  bool handleKey(QKeyEvent& event);
  void restart();
  void togglePause();

  // The keyboard's height now and its upper bound for the practice area's height.
  qreal keyboardHeight() const { return _keyboardHeight; }
  static qreal keyboardHeightBound(qreal areaHeight);
  // Resizes the keyboard as a drag by `dy` would; `finishDrag` stores the height.
  void dragKeyboard(qreal dy);
  void finishDrag();

  // Parts, for tests and benchmarks.
  KeyboardFocus* keyboardFocus() const { return _focus; }
  TypingTextView* textView() const { return _textView; }
  VirtualKeyboard* virtualKeyboard() const { return _keyboard; }
  PromptBar* promptBar() const { return _prompt; }
  HeaderStat* timeStat() const { return _time; }
  HeaderStat* speedStat() const { return _speed; }
  HeaderStat* accuracyStat() const { return _accuracy; }
  OverlayPanel* pausedOverlay() const { return _paused; }
  OverlayPanel* finishedOverlay() const { return _finished; }
  IconBtn* pauseButton() const { return _pauseButton; }
  bool tickerRunning() const;

  // Live accuracy: correct keys over all keys, in percent; 100 before any key.
  static double liveAccuracy(int correctKeys, int wrongKeys);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildPracticeArea();
  QWidget* buildFooter();
  void buildPausedOverlay();
  void buildFinishedOverlay();

  void sessionChanged();
  void refreshFigures();
  // The prompt, the keyboard, the progress bar and the figures, from the session.
  void refreshFollowers();
  void refreshFromStore();
  void refreshPhase();
  void layoutPracticeArea();
  void openDisplaySettings();
  void bumpFocus();
  // The lesson as the session types it: in the chosen 双拼 scheme, or as it is.
  LessonPtr typedLesson() const;
  // Follows a change of the 双拼 scheme in the settings: the lesson starts over in it.
  void applyShuangpin(const QString& schemeId);
  // Where "返回" leads: the lesson's list, or the notebook for its review lesson.
  AppRoute backRoute() const;

  LessonPtr _lesson;
  Navigate _onNavigate;
  const Clock& _clock;
  SoundService& _sound;
  AppStore& _store;
  std::unique_ptr<TypingSession> _session;
  QTimer* _ticker = nullptr;
  bool _followUpPending = false;  // a refresh of what follows a key is posted
  int _textIndex = -1;             // the session's unit when the text last changed
  bool _recordSaved = false;
  PersonalBest _runBest;  // the stored run against the best before it
  QString _savedRecordID;  // the id of the run stored, for the finished card
  int _focusToken = 0;
  qreal _keyboardHeight = 220;
  bool _showKeyboard = true;
  QString _schemeId;  // the 双拼 scheme the session types in; "quanpin" for none

  KeyboardFocus* _focus = nullptr;
  HeaderStat* _time = nullptr;
  HeaderStat* _speed = nullptr;
  HeaderStat* _accuracy = nullptr;
  IconBtn* _soundButton = nullptr;
  IconBtn* _keyboardButton = nullptr;
  IconBtn* _pauseButton = nullptr;
  PromptBar* _prompt = nullptr;
  QWidget* _area = nullptr;
  TypingTextView* _textView = nullptr;
  IconBtn* _displayButton = nullptr;
  KeyboardResizeHandle* _handle = nullptr;
  VirtualKeyboard* _keyboard = nullptr;
  PracticeProgressBar* _progress = nullptr;
  TextLabel* _footerRight = nullptr;
  OverlayPanel* _paused = nullptr;
  TextLabel* _pausedText = nullptr;
  OverlayPanel* _finished = nullptr;
  QPointer<QWidget> _dimmer;
};
