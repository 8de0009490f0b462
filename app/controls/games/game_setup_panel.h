#pragma once
// The setup panel shown over the stage before a run: the game's badge, title, best
// score on this level and the start button, the script tabs and the tab of the
// learner's own word lists ("我的词库"), the grade, term and speed chips (for own lists:
// new, edit and delete), the levels of the chosen textbook as cards in a responsive
// grid, and a tip bar with the rules. A view over a model it is handed: every choice goes to a callback and
// comes back through setModel. Rows are rebuilt only when their items change, so a chip
// or card chosen from the keyboard keeps the focus.

#include <QWidget>

#include <functional>

#include "models/game.h"
#include "models/game_kind.h"

class GameText;
class PrimaryButton;
class QHBoxLayout;
class QVBoxLayout;
class ResponsiveGrid;
class SetupChip;

struct GameSetupModel {
  GameKind kind = GameKind::falling;
  GameScript script = GameScript::english;
  GameTextbookPtr textbook;
  GameLevelPtr level;
  GameSpeed speed = GameSpeed::standard;
  // The own word lists are shown: `textbook` is then the textbook "我的词库".
  bool mine = false;
};

struct GameSetupCallbacks {
  std::function<qint64(const GameLevel&)> bestFor;
  std::function<void(GameScript)> onScript;
  std::function<void(int)> onGrade;
  std::function<void(int)> onTerm;
  std::function<void(const GameLevelPtr&)> onLevel;
  std::function<void(GameSpeed)> onSpeed;
  std::function<void()> onStart;
  std::function<void()> onMine;
  std::function<void()> onNewList;
  std::function<void()> onEditList;
  std::function<void()> onDeleteList;
};

class GameSetupPanel final : public QWidget {
  Q_OBJECT

 public:
  GameSetupPanel(GameSetupCallbacks callbacks, QWidget* parent = nullptr);

  void setModel(const GameSetupModel& model);
  const GameSetupModel& model() const { return _model; }

  // "综合" for grade 0, "一年级" … "六年级", else the number + "年级".
  static QString gradeLabel(int grade);
  // "上册", "下册" or "综合".
  static QString termLabel(int term);

  PrimaryButton* startButton() const { return _start; }
  // The chips of a row and the level cards, for tests and keyboard checks.
  QList<SetupChip*> scriptTabs() const { return _tabs; }
  QList<SetupChip*> gradeChips() const { return _grades; }
  QList<SetupChip*> termChips() const { return _terms; }
  QList<SetupChip*> speedChips() const { return _speeds; }
  // "新建词库", "编辑词库", "删除词库", shown on the tab of own word lists.
  QList<SetupChip*> listChips() const { return _listChips; }
  QList<QWidget*> levelCards() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildHeader(QVBoxLayout* layout);
  void buildTabs(QVBoxLayout* layout);
  QHBoxLayout* buildRow(QVBoxLayout* layout, const QString& caption);
  void refreshHeader();
  void refreshTabs();
  void refreshGrades();
  void refreshTerms();
  void refreshSpeeds();
  void refreshLevels();
  void refreshLists();
  void orderTabs();
  // Replaces the chips of `row` with new ones when `labels` differ from theirs;
  // returns true iff it did.
  bool replaceChips(QHBoxLayout* row, QList<SetupChip*>& chips, const QStringList& labels);

  GameSetupCallbacks _callbacks;
  GameSetupModel _model;
  GameText* _title = nullptr;
  GameText* _subtitle = nullptr;
  QWidget* _badge = nullptr;
  QWidget* _best = nullptr;
  QList<SetupChip*> _tabs;
  QHBoxLayout* _gradeRow = nullptr;
  QHBoxLayout* _termRow = nullptr;
  QHBoxLayout* _speedRow = nullptr;
  QHBoxLayout* _listRow = nullptr;
  QList<SetupChip*> _listChips;
  GameText* _noLists = nullptr;
  QList<SetupChip*> _grades;
  QList<int> _gradeValues;
  QList<SetupChip*> _terms;
  QList<int> _termValues;
  QList<SetupChip*> _speeds;
  GameText* _levelCount = nullptr;
  GameText* _textbookTitle = nullptr;
  ResponsiveGrid* _levels = nullptr;
  QString _levelsKey;  // the levels the cards show, to rebuild them only when they change
  GameText* _tip = nullptr;
  QWidget* _tipBar = nullptr;
  PrimaryButton* _start = nullptr;
};
