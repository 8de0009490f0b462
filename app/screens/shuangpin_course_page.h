#pragma once
// "双拼入门" in the reading library: the short course of one 双拼 scheme. A chip for
// each shipped scheme picks the course shown (at first the scheme the settings choose
// for typing, 小鹤双拼 while they choose full pinyin); a button starts the first lesson
// not yet mastered; a card for each lesson shows its new keys, mark and bests. A line
// says that the course is always typed in its own scheme, and which input the other
// lessons use. The page reports the lesson a learner picks; it rebuilds its cards only
// when a mark or best shown on them changed.

#include <QList>
#include <QString>
#include <QWidget>

class AppStore;
class DynastyChip;
class Pill;
class PrimaryButton;
class ResponsiveGrid;
class TextLine;

class ShuangpinCoursePage final : public QWidget {
  Q_OBJECT

 public:
  // Must be created below the application root (it reads the store).
  explicit ShuangpinCoursePage(QWidget* parent);

  // The course shown first: the scheme the settings choose, 小鹤双拼 for full pinyin.
  static QString firstScheme(const AppStore& store);
  // The scheme whose course is shown ("xiaohe").
  const QString& schemeId() const { return _schemeId; }
  void showScheme(const QString& schemeId);
  // Follows the store: marks, bests and the input the settings choose.
  void refresh();

  const QList<DynastyChip*>& schemeChips() const { return _chips; }
  PrimaryButton* continueButton() const { return _continue; }
  QList<QWidget*> lessonCards() const;
  TextLine* inputLine() const { return _inputLine; }

 Q_SIGNALS:
  void lessonChosen(const QString& lessonID);
  // Another scheme's course is shown.
  void schemeShown();

 private:
  QString _schemeId;
  QString _continueID;  // the lesson the button starts
  QList<DynastyChip*> _chips;
  Pill* _mastery = nullptr;
  PrimaryButton* _continue = nullptr;
  TextLine* _inputLine = nullptr;
  ResponsiveGrid* _grid = nullptr;
};
