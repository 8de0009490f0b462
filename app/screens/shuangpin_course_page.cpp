/*
 * Shows the lesson cards of one scheme and keeps them in step with the learner's progress. The
 * constructor makes the fixed widgets once, then leaves whatever depends on the scheme or the
 * store to refresh(). showScheme() swaps _schemeId and goes through the same refresh(). Taps end
 * in the lessonChosen signal, so opening a lesson is left to whoever listens. The continue
 * button's handler reads _continueID at tap time, which refresh() sets together with the label.
 */
#include "screens/shuangpin_course_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app_scope.h"
#include "controls/common/pill.h"
#include "controls/common/primary_button.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/text_line.h"
#include "controls/home/lesson_card.h"
#include "controls/home/mastery_pill.h"
#include "controls/library/dynasty_chip.h"
#include "data/shuangpin/shuangpin_course.h"
#include "data/shuangpin/shuangpin_scheme.h"
#include "screens/library_section_header.h"
#include "store/app_store.h"
#include "store/lesson_progress.h"
#include "theme/mode_tint.h"

// An id that shuangpinScheme() does not know falls back to the first listed scheme, so the list
// must not be empty.
QString ShuangpinCoursePage::firstScheme(const AppStore& store) {
  const QString& chosen = store.shuangpinScheme();
  return shuangpinScheme(chosen) != nullptr ? chosen : shuangpinSchemes().first().id();
}

// The QWidget base is constructed with its parent before _schemeId is initialised, which lets
// AppScope::of(this) search upwards from here.
ShuangpinCoursePage::ShuangpinCoursePage(QWidget* parent)
    : QWidget(parent), _schemeId(firstScheme(AppScope::of(this))) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  QWidget* header = makeLibrarySectionHeader(
      QStringLiteral("双拼入门"),
      QStringLiteral("每课只添几个新键，课文里的字只用学过的键，每个字打两个键。"), this);
  _mastery = makeMasteryPill(0, 0, header);
  // The cast relies on the header's layout being a QHBoxLayout; index 1 puts the pill right after
  // the first item.
  static_cast<QHBoxLayout*>(header->layout())->insertWidget(1, _mastery, 0, Qt::AlignVCenter);
  layout->addWidget(header);

  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  for (const ShuangpinScheme& scheme : shuangpinSchemes()) {
    auto* chip = new DynastyChip(scheme.title(), this);
    chip->setAccessibleName(scheme.title() + QStringLiteral("入门"));
    chip->setAccessibleDescription(QStringLiteral("显示这个双拼方案的入门课"));
    // The tap handler outlives this loop, so it captures its own copy of the id.
    const QString id = scheme.id();
    chip->setOnTap([this, id] { showScheme(id); });
    _chips.append(chip);
    row->addWidget(chip);
  }
  row->addStretch(1);
  _continue = new PrimaryButton(QString(), this);
  _continue->setCompact(true);
  _continue->setIcon(Icon::play);
  _continue->setColor(tint(PracticeMode::chinese));
  _continue->setOnTap([this] {
    if (!_continueID.isEmpty()) {
      Q_EMIT lessonChosen(_continueID);
    }
  });
  row->addWidget(_continue);
  layout->addLayout(row);

  _inputLine = new TextLine(QString(), 10.5, 400, this);
  _inputLine->setTone(TextLine::Tone::muted);
  _inputLine->setWordWrap(true);
  layout->addWidget(_inputLine);

  _grid = new ResponsiveGrid(320, 16, 2, this);
  layout->addWidget(_grid);
  refresh();
}

void ShuangpinCoursePage::showScheme(const QString& schemeId) {
  // Tapping the chip already shown neither remakes the cards nor emits schemeShown; an unknown id
  // is ignored the same way.
  if (schemeId == _schemeId || shuangpinScheme(schemeId) == nullptr) {
    return;
  }
  _schemeId = schemeId;
  _grid->clear();
  refresh();
  Q_EMIT schemeShown();
}

void ShuangpinCoursePage::refresh() {
  const AppStore& store = AppScope::of(this);
  // The course is dereferenced unchecked, so _schemeId must name a scheme that has a course with
  // at least one lesson.
  const ShuangpinCourse& course = *shuangpinCourse(_schemeId);
  const QList<LessonPtr>& lessons = course.lessons();
  const LessonProgress& progress = store.lessonProgress();
  const QString& title = course.scheme().title();

  for (DynastyChip* chip : std::as_const(_chips)) {
    chip->setSelected(chip->dynasty() == title);
  }
  const int mastered = progress.masteredCount(lessons);
  _mastery->setLabel(masteryCountText(mastered, static_cast<int>(lessons.size())));
  _mastery->setAccessibleName(
      QStringLiteral("已掌握 %1 课，共 %2 课").arg(mastered).arg(lessons.size()));

  // The first lesson not yet mastered; the first one again when all are.
  int next = 0;
  // The bound is tested first, so lessons[next] is not read past the end. With lessons 1, 2 and 4
  // mastered, next stops at 2 and the label says lesson 3.
  while (next < lessons.size() && progress.mark(lessons[next]->id) == LessonMark::mastered) {
    ++next;
  }
  const bool allMastered = next == lessons.size();
  if (allMastered) {
    next = 0;
  }
  _continueID = lessons[next]->id;
  const bool started = progress.find(lessons.first()->id) != nullptr;
  const QString label = allMastered ? QStringLiteral("重温第 1 课")
                        : started   ? QStringLiteral("继续第 %1 课").arg(next + 1)
                                    : QStringLiteral("从第 1 课开始");
  _continue->setLabel(label);
  _continue->setAccessibleName(label + QStringLiteral("：") + lessons[next]->title);

  // A null result means that the settings name no 双拼 scheme, which the text below shows as 全拼. The
  // comparison is by address, so the course must refer to the same scheme object that the lookup
  // returns.
  const ShuangpinScheme* chosen = shuangpinScheme(store.shuangpinScheme());
  _inputLine->setText(
      chosen == &course.scheme()
          ? QStringLiteral("入门课和其他课文都按%1输入。").arg(title)
          : QStringLiteral("入门课总按%1输入；其他课文现在按%2输入，可在练习页的「显示设置 · "
                           "输入方式」中更改。")
                .arg(title, chosen != nullptr ? chosen->title() : QStringLiteral("全拼")));

  // Keep the cards (and the keyboard focus on one of them) unless a mark or best changed.
  bool current = _grid->count() == lessons.size();
  // The loop ends at the first card that differs. The cast holds because the tiles come from the
  // loop below, which adds LessonCard objects.
  for (int i = 0; current && i < lessons.size(); ++i) {
    const auto* card = static_cast<const LessonCard*>(_grid->tileAt(i));
    const LessonFigures* figures = progress.find(lessons[i]->id);
    current =
        card->lesson() == lessons[i] && card->bestSpeed() == progress.bestSpeed(lessons[i]->id) &&
        card->mark() == (figures ? figures->mark() : LessonMark::none) &&
        card->bestAccuracy() == (figures ? std::optional(figures->bestAccuracy) : std::nullopt);
  }
  if (current) {
    return;
  }
  _grid->clear();
  for (const LessonPtr& lesson : lessons) {
    const QString id = lesson->id;
    auto* card = new LessonCard(lesson, progress.find(id), _grid);
    card->setOnTap([this, id] { Q_EMIT lessonChosen(id); });
    _grid->addTile(card);
  }
}

QList<QWidget*> ShuangpinCoursePage::lessonCards() const {
  QList<QWidget*> cards;
  for (int i = 0; i < _grid->count(); ++i) {
    cards.append(_grid->tileAt(i));
  }
  return cards;
}
