#pragma once
// Where a Chinese lesson is typed with the learner's own input method ("用输入法练习"):
// the lesson's characters in a typing area that takes input-method text, live 时间,
// 字/分 (right characters per minute), 正确率 and the number of corrections, a progress
// bar, and the practice screen's result card when the last character is filled. The
// finished run is stored once, as a Chinese practice record of "ime:" + the lesson id.

#include <QWidget>

#include <memory>

#include "models/lesson.h"
#include "routes.h"

class AppStore;
class Clock;
class HeaderStat;
class ImeSession;
class ImeTypingArea;
class OverlayPanel;
class PracticeProgressBar;
class QTimer;

class ImePracticeScreen final : public QWidget {
  Q_OBJECT

 public:
  // The route of the input-method practice of a Chinese lesson, and the lesson id such a
  // route names (none for any other route's id).
  static PracticeRoute routeFor(const QString& lessonID);
  static std::optional<QString> lessonIDOf(const QString& routeLessonID);

  // Must be created below the application root. The clock defaults to the system's.
  ImePracticeScreen(LessonPtr lesson, Navigate onNavigate, QWidget* parent,
                    const Clock* clock = nullptr);
  ~ImePracticeScreen() override;

  ImeSession& session() const { return *_session; }
  ImeTypingArea* typingArea() const { return _area; }
  HeaderStat* speedStat() const { return _speed; }
  HeaderStat* accuracyStat() const { return _accuracy; }
  HeaderStat* correctionsStat() const { return _corrections; }
  OverlayPanel* finishedOverlay() const { return _finished; }
  void restart();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildHeader();
  void sessionChanged();
  void refreshFigures();
  void showFinished();

  LessonPtr _lesson;
  Navigate _onNavigate;
  const Clock& _clock;
  AppStore& _store;
  std::unique_ptr<ImeSession> _session;
  QTimer* _ticker = nullptr;
  bool _recordSaved = false;
  QString _savedRecordID;  // the id of the run stored, for the finished card
  HeaderStat* _time = nullptr;
  HeaderStat* _speed = nullptr;
  HeaderStat* _accuracy = nullptr;
  HeaderStat* _corrections = nullptr;
  ImeTypingArea* _area = nullptr;
  PracticeProgressBar* _progress = nullptr;
  OverlayPanel* _finished = nullptr;
};
