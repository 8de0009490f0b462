/*
 * Makes the chips for paper, font and size and ties them to the store in both directions. A tap
 * writes to the store and does not touch the chips; the selection moves when refresh() is called
 * and reads the stored values back. refresh() pairs chips with options by index, so the build
 * functions must append chips in the order of the option lists, and each may run once per object.
 */
#include "screens/writing_choice_rows.h"

#include <QHBoxLayout>
#include <QWidget>

#include "controls/common/flow_layout.h"
#include "controls/common/icon_view.h"
#include "controls/common/text_line.h"
#include "controls/writing/desk_icon_button.h"
#include "controls/writing/writing_choice_chip.h"
#include "controls/writing/writing_guide_dialog.h"
#include "models/practice_display.h"
#include "models/writing_paper.h"
#include "store/app_store.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// Absorbs rounding in the stored scale. The closest options are 0.2 apart, so at most one chip can
// match: 1.005 selects 标准, while 1.1 selects none.
constexpr qreal kScaleTolerance = 0.01;

// A row's muted icon and caption.
QWidget* caption(Icon icon, const QString& text, QWidget* parent) {
  auto* label = new QWidget(parent);
  auto* labelRow = new QHBoxLayout(label);
  labelRow->setContentsMargins(0, 0, 4, 0);
  labelRow->setSpacing(4);
  // The colour is passed as a function that looks up the palette when called, not as a value fixed
  // now. It may capture the label because the label is the icon's parent and outlives it.
  labelRow->addWidget(new IconView(
      icon, 13, [label] { return AppPalette::of(label).textMuted; }, label));
  auto* line = new TextLine(text, 11, 600, label);
  line->setTone(TextLine::Tone::muted);
  labelRow->addWidget(line);
  return label;
}

}  // namespace

const QList<WritingChoiceRows::SizeOption>& WritingChoiceRows::sizeOptions() {
  static const QList<SizeOption> options{{QStringLiteral("小"), 0.75},
                                         {QStringLiteral("标准"), 1.0},
                                         {QStringLiteral("大"), 1.2},
                                         {QStringLiteral("特大"), 1.45}};
  return options;
}

// The owner is held as a plain pointer and passed on to the guide button, so it must outlive that
// button.
WritingChoiceRows::WritingChoiceRows(QPointer<AppStore> store, QWidget* owner)
    : _store(std::move(store)), _owner(owner) {}

QLayout* WritingChoiceRows::buildPaperRow(QWidget* parent) {
  // The layout has no parent yet and is for the caller to install; the widgets in it belong to
  // `parent` from the start.
  auto* flow = new FlowLayout(nullptr, 6, 6);
  flow->addWidget(caption(Icon::tiles, QStringLiteral("稿纸"), parent));
  for (const WritingPaper paper : kAllWritingPapers) {
    auto* chip = new WritingChoiceChip(title(paper), parent);
    const PaperPalette& colors = paperPalette(paper);
    chip->setSwatch(colors.paper, colors.line);
    // Captures the guarded store pointer and not this object, so a chip stays usable if it
    // outlives the object, and does nothing once the store is gone.
    chip->setOnTap([store = _store, paper] {
      if (store)
        store->setWritingPaperName(name(paper));
    });
    // A second build would append a second set, and refresh() would then index past the end of
    // kAllWritingPapers.
    _paperChips.append(chip);
    flow->addWidget(chip);
  }
  auto* help = new DeskIconButton(Icon::lightbulb, QString(), &ThemeTokens::orange, parent);
  help->setSquare(26);
  help->setRadius(8);
  help->setToolTip(QStringLiteral("查看占格规范"));
  help->setAccessibleName(QStringLiteral("查看占格规范"));
  help->setOnTap([owner = _owner] { WritingGuideDialog::showGuide(owner); });
  flow->addWidget(help);
  return flow;
}

QLayout* WritingChoiceRows::buildFontRow(QWidget* parent) {
  auto* flow = new FlowLayout(nullptr, 6, 6);
  flow->addWidget(caption(Icon::letters, QStringLiteral("字体"), parent));
  for (const PracticeFont font : kAllPracticeFonts) {
    auto* chip = new WritingChoiceChip(title(font), parent);
    chip->setLabelFamilies(practiceFontStack(name(font)));
    chip->setOnTap([store = _store, font] {
      if (store)
        store->setWritingFontName(name(font));
    });
    _fontChips.append(chip);
    flow->addWidget(chip);
  }
  // Sets the size chips apart from the font chips, as both groups share one flow.
  auto* spacer = new QWidget(parent);
  spacer->setFixedWidth(8);
  flow->addWidget(spacer);
  flow->addWidget(caption(Icon::textSize, QStringLiteral("字号"), parent));
  for (const SizeOption& option : sizeOptions()) {
    auto* chip = new WritingChoiceChip(option.label, parent);
    const qreal scale = option.scale;
    chip->setOnTap([store = _store, scale] {
      if (store)
        store->setWritingTextScale(scale);
    });
    _sizeChips.append(chip);
    flow->addWidget(chip);
  }
  return flow;
}

// Can run before the rows are built: the chip lists are then empty and the loops do nothing.
void WritingChoiceRows::refresh() {
  if (!_store)
    return;
  const WritingPaper paper = writingPaperFromName(_store->writingPaper());
  for (int i = 0; i < _paperChips.size(); ++i)
    _paperChips.at(i)->setSelected(kAllWritingPapers[std::size_t(i)] == paper);
  const PracticeFont font = practiceFontFromName(_store->writingFont());
  for (int i = 0; i < _fontChips.size(); ++i)
    _fontChips.at(i)->setSelected(kAllPracticeFonts[std::size_t(i)] == font);
  const qreal scale = _store->writingTextScale();
  for (int i = 0; i < _sizeChips.size(); ++i)
    _sizeChips.at(i)->setSelected(qAbs(scale - sizeOptions().at(i).scale) <= kScaleTolerance);
}
