/*
 * Builds the practice display settings and the dialog around them. The settings live in the store,
 * not in the controls: a move or tap writes through AppScope, and refresh() reads the values back
 * into each control, once at construction and again whenever the watch fires. For this to end,
 * refreshing must not look like user input, so the sliders are set with their signals blocked and
 * the switch is listened to through clicked. Chinese practice gets rows for pinyin, font and input
 * method; English gets a note instead.
 */
#include "controls/practice/display_settings.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

#include "app_scope.h"
#include "controls/practice/app_slider.h"
#include "controls/practice/app_switch.h"
#include "controls/common/card_painter.h"
#include "controls/common/icon_btn.h"
#include "controls/common/primary_button.h"
#include "controls/common/tap_button.h"
#include "controls/common/text_label.h"
#include "data/shuangpin/shuangpin_scheme.h"
#include "models/practice_display.h"
#include "store/app_store.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr int kDialogWidth = 440;
constexpr qreal kDialogRadius = 20;

// Rounded, not truncated: 1.15 × 100 is slightly below 115 in binary and would otherwise show as
// 114%.
QString percent(double value) {
  return QString::number(std::lround(value * 100)) + QStringLiteral("%");
}

// A tinted square with an icon, as in the dialog's title and the pinyin row.
class IconTile final : public QWidget {
 public:
  // The hue is a function asked at each paint, so the tile follows a change of theme colours
  // without being rebuilt.
  IconTile(Icon icon, std::function<QColor()> hue, int side, qreal radius, QWidget* parent)
      : QWidget(parent), _icon(icon), _hue(std::move(hue)), _radius(radius) {
    setFixedSize(side, side);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor hue = _hue();
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(hue, 0.12));
    painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
    // The icon takes half the side: 17 in a tile of 34.
    drawIcon(painter, QRectF(rect()), _icon, width() * 0.5, hue);
  }

 private:
  Icon _icon;
  std::function<QColor()> _hue;
  qreal _radius = 0;
};

// The line sits at 8.5, the middle of a pixel row, so a pen 1 wide fills that row exactly and
// leaves 8 pixels above and below.
class Divider final : public QWidget {
 public:
  explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(17); }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setPen(QPen(AppPalette::of(this).border, 1));
    painter.drawLine(QPointF(0, 8.5), QPointF(width(), 8.5));
  }
};

// A choice of the settings in a rounded box: filled with the accent while chosen, soft
// otherwise; its label in the face `labelFont` gives, with room of `padding` around it.
class ChoiceChip : public TapButton {
 public:
  ChoiceChip(const QString& label, const QString& accessibleName, QSize padding, QWidget* parent)
      : TapButton(parent), _padding(padding) {
    setText(label);
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // paintEvent() picks its colours from the checked state, and refresh() sets that state from
    // the store.
    setCheckable(true);
  }

  // The padding is the total for both sides, not for each: {32, 14} leaves 16 left and right and 7
  // above and below.
  QSize sizeHint() const override {
    const QFontMetricsF metrics(labelFont());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + _padding.width())),
            static_cast<int>(std::ceil(metrics.height() + _padding.height()))};
  }

 protected:
  // Asked both when measuring and when painting. It is pure virtual, so the constructor of this
  // class must not call it, directly or through sizeHint().
  virtual QFont labelFont() const = 0;

  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal radius = 10;
    if (isChecked()) {
      paintRoundedBox(painter, box, radius, ThemeTokens::accent());
      painter.setPen(Qt::white);
    } else {
      paintRoundedBox(painter, box, radius, palette.subtle, palette.border);
      painter.setPen(palette.textMuted);
    }
    painter.setFont(labelFont());
    painter.drawText(box, Qt::AlignCenter, text());
    paintFocusRing(painter, box, radius);
  }

 private:
  QSize _padding;
};

// One practice font to choose, labelled in its own face.
class FontChip final : public ChoiceChip {
 public:
  FontChip(PracticeFont font, QWidget* parent)
      : ChoiceChip(title(font), QStringLiteral("中文字体：") + title(font), {32, 14}, parent),
        _font(font) {}

  PracticeFont practiceFont() const { return _font; }

 protected:
  QFont labelFont() const override { return kaiText(14 * 1.15, name(_font), 600); }

 private:
  PracticeFont _font;
};

// How Chinese is typed: full pinyin or a 双拼 scheme, named by the settings' name.
class SchemeChip final : public ChoiceChip {
 public:
  // Keeps two strings apart: the title is shown and spoken, while schemeName is the stored value
  // that refresh() compares.
  SchemeChip(const QString& schemeName, const QString& title, QWidget* parent)
      : ChoiceChip(title, QStringLiteral("输入方式：") + title, {24, 12}, parent),
        _schemeName(schemeName) {}

  const QString& schemeName() const { return _schemeName; }

 protected:
  QFont labelFont() const override { return appText(this, 11.5, {.weight = 600}); }

 private:
  QString _schemeName;
};

}  // namespace

SliderRow::SliderRow(const QString& label, const QString& caption, double minimum, double maximum,
                     int steps, QWidget* parent)
    : QWidget(parent), _label(label), _caption(caption) {
  _slider = new AppSlider(minimum, maximum, steps, this);
  _slider->setAccessibleName(label);
  // The callback is set after construction and may be absent, hence the test. The value goes out
  // as the slider's real number, not its step.
  connect(_slider, &AppSlider::realValueChanged, this, [this](double value) {
    if (_onChanged) {
      _onChanged(value);
    }
  });
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Sends nothing back, because setRealValue() blocks the slider's signals. It is also the one place
// that sets the percentage text: a drag reaches the pill by way of _onChanged, the store and
// refresh().
void SliderRow::setValue(double value) {
  _valueText = percent(value);
  _slider->setRealValue(value);
  _slider->setAccessibleDescription(_valueText);
  update();
}

void SliderRow::setOnChanged(std::function<void(double)> onChanged) {
  _onChanged = std::move(onChanged);
}

// Text line and slider stacked: a line height of 17.3 gives 23.3, rounded up to 24, plus 28 for
// the slider makes 52.
QSize SliderRow::sizeHint() const {
  const QFontMetricsF metrics(appText(this, 12.5, {.weight = 500}));
  return {380, static_cast<int>(std::ceil(metrics.height() + 6)) + _slider->sizeHint().height()};
}

// The slider is placed by hand along the bottom edge, since the row has no layout; paintEvent()
// uses the height left above it for the texts.
void SliderRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int sliderHeight = _slider->sizeHint().height();
  _slider->setGeometry(0, height() - sliderHeight, width(), sliderHeight);
}

void SliderRow::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal rowHeight = height() - _slider->height();
  const QFont labelFont = appText(this, 12.5, {.weight = 500});
  const QFont captionFont = appText(this, 10);
  const QFont pillFont = appText(this, 10.5, {.weight = 600});
  const QFontMetricsF pillMetrics(pillFont);
  // The pill is measured first because the caption gets only the space between it and the label.
  const qreal pillWidth = pillMetrics.horizontalAdvance(_valueText) + 16;
  const QRectF pill(width() - pillWidth, (rowHeight - pillMetrics.height() - 4) / 2, pillWidth,
                    pillMetrics.height() + 4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.subtle);
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.setFont(pillFont);
  painter.setPen(palette.textMuted);
  painter.drawText(pill, Qt::AlignCenter, _valueText);

  const qreal labelWidth = QFontMetricsF(labelFont).horizontalAdvance(_label);
  painter.setFont(labelFont);
  painter.setPen(palette.text);
  // The spare pixel keeps rounding from cutting the last character.
  painter.drawText(QRectF(0, 0, labelWidth + 1, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   _label);
  // Leaves 8 on both sides of the caption. With a row of 380, a label of 50 and a pill of 44, the
  // pill starts at 336 and the caption runs from 58 to 328. In a narrow row the width can turn
  // negative, so it is held at 0 when the text is shortened.
  const QRectF captionBox(labelWidth + 8, 0, pill.left() - 8 - labelWidth - 8, rowHeight);
  painter.setFont(captionFont);
  painter.setPen(palette.textFaint);
  painter.drawText(captionBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(captionFont)
                       .elidedText(_caption, Qt::ElideRight, std::max(0.0, captionBox.width())));
}

// The sliders are built for both languages, but the switch and the chips only for Chinese. For
// English the chip lists stay empty, and refresh() has to test _pinyin before using it.
PracticeDisplaySettings::PracticeDisplaySettings(bool isChinese, QWidget* parent)
    : QWidget(parent), _isChinese(isChinese) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // 17 steps over 0.75 to 1.6 make each one 0.05, or 5% in the pill. Changing a limit without the
  // step count would give uneven percentages.
  _size = new SliderRow(QStringLiteral("文本大小"),
                        isChinese ? QStringLiteral("田字格会随字号一起缩放")
                                  : QStringLiteral("四线三格会随字号一起缩放"),
                        0.75, 1.6, 17, this);
  _size->setOnChanged([this](double value) { AppScope::of(this).setPracticeTextScale(value); });
  column->addWidget(_size);
  column->addSpacing(4);
  // Nine steps over 0.55 to 1.0 also come to 0.05 each.
  _width = new SliderRow(QStringLiteral("文本区域宽度"), QStringLiteral("示例文本在区域内居中显示"),
                         0.55, 1.0, 9, this);
  _width->setOnChanged([this](double value) { AppScope::of(this).setPracticeTextWidth(value); });
  column->addWidget(_width);
  column->addWidget(new Divider(this));

  if (isChinese) {
    auto* pinyinRow = new QHBoxLayout();
    pinyinRow->setSpacing(10);
    pinyinRow->addWidget(new IconTile(Icon::letters, [] { return ThemeTokens::teal(); }, 34, 9, this));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(new TextLabel(QStringLiteral("显示拼音"), 12.5, 500, TextLabel::textColor(), this));
    texts->addWidget(new TextLabel(QStringLiteral("关闭后只显示汉字和田字格"), 10, 400,
                                   TextLabel::faintColor(), this));
    pinyinRow->addLayout(texts, 1);
    _pinyin = new AppSwitch(this);
    _pinyin->setAccessibleName(QStringLiteral("显示拼音"));
    // clicked is emitted for the user's action but not for setChecked(), so refresh() can set the
    // switch without writing to the store again.
    connect(_pinyin, &QAbstractButton::clicked, this,
            [this](bool on) { AppScope::of(this).setShowPinyin(on); });
    pinyinRow->addWidget(_pinyin);
    column->addLayout(pinyinRow);
    column->addSpacing(10);
    column->addWidget(new TextLabel(QStringLiteral("中文字体"), 12.5, 500, TextLabel::textColor(), this));
    column->addSpacing(8);
    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    for (const PracticeFont font : kAllPracticeFonts) {
      auto* chip = new FontChip(font, this);
      // The font is captured by value, as the loop variable is gone by the time the chip is
      // tapped. The name is stored, and refresh() turns it back into a font.
      chip->setOnTap([this, font] { AppScope::of(this).setPracticeFontName(name(font)); });
      chips->addWidget(chip);
      _fontChips.append(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);
    column->addSpacing(10);
    column->addWidget(new TextLabel(QStringLiteral("输入方式"), 12.5, 500, TextLabel::textColor(), this));
    column->addSpacing(8);
    auto* schemes = new QHBoxLayout();
    schemes->setSpacing(8);
    for (const QString& schemeName : settingvalues::shuangpinSchemes()) {
      // A setting with no scheme behind it gives a null pointer and is titled "全拼", full pinyin;
      // its chip still stores its own name.
      const ShuangpinScheme* scheme = shuangpinScheme(schemeName);
      auto* chip =
          new SchemeChip(schemeName, scheme != nullptr ? scheme->title() : QStringLiteral("全拼"), this);
      chip->setOnTap([this, schemeName] { AppScope::of(this).setShuangpinSchemeName(schemeName); });
      schemes->addWidget(chip);
      _schemeChips.append(chip);
    }
    schemes->addStretch(1);
    column->addLayout(schemes);
  } else {
    auto* note = new QHBoxLayout();
    note->setSpacing(8);
    auto* pen = new IconTile(Icon::edit, [] { return ThemeTokens::teal(); }, 22, 6, this);
    note->addWidget(pen, 0, Qt::AlignTop);
    auto* text = new TextLabel(
        QStringLiteral("英文示例文本使用课本标准手写体，铺在四线三格上；基线落在第三条线，字母主体"
                       "占中间一格。"),
        10.5, 400, TextLabel::faintColor(), this);
    // Wrapping makes the note's height depend on its width, which is why the dialog asks its
    // layout for heightForWidth().
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->addWidget(text, 1);
    column->addLayout(note);
  }
  // Has to follow the building of the rows, since refresh() uses both sliders without a test. The
  // first call fills in the stored values; the watch repeats it on later changes.
  refresh();
  AppScope::watch(this, [this] { refresh(); });
}

// Copies the store into the controls and writes nothing back. Each chip is compared with the
// stored choice, so choosing one also clears the previous one.
void PracticeDisplaySettings::refresh() {
  const AppStore& store = AppScope::of(this);
  _size->setValue(store.practiceTextScale());
  _width->setValue(store.practiceTextWidth());
  if (_pinyin != nullptr) {
    // Emits toggled when the state differs, so the thumb still slides for a change made elsewhere.
    _pinyin->setChecked(store.showPinyin());
  }
  // Converted once before the loop, so that the chips are compared by font and not by name.
  const PracticeFont current = practiceFontFromName(store.practiceFont());
  for (TapButton* chip : _fontChips) {
    // The cast holds because the constructor appends nothing but FontChips to this list; the same
    // goes for SchemeChips in the list below.
    chip->setChecked(static_cast<FontChip*>(chip)->practiceFont() == current);
  }
  for (TapButton* chip : _schemeChips) {
    chip->setChecked(static_cast<SchemeChip*>(chip)->schemeName() == store.shuangpinScheme());
  }
}

// Frameless, so the dialog brings its own title row, close button, border and rounded corners.
// Size comes before shape: the mask is cut from rect() and has to wait until width and height are
// fixed.
DisplaySettingsDialog::DisplaySettingsDialog(bool isChinese, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setModal(true);
  setAccessibleName(QStringLiteral("练习显示"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(22, 20, 22, 18);
  column->setSpacing(0);

  auto* top = new QHBoxLayout();
  top->setSpacing(12);
  top->addWidget(new IconTile(Icon::tune, [] { return ThemeTokens::accent(); }, 36, 10, this));
  top->addWidget(new TextLabel(QStringLiteral("练习显示"), 15, 700, TextLabel::textColor(), this), 1);
  auto* close = new IconBtn(Icon::close, QStringLiteral("关闭"), this);
  // Closing and "完成" both accept, as there is nothing to cancel: each change has already gone to
  // the store.
  close->setOnTap([this] { accept(); });
  top->addWidget(close);
  column->addLayout(top);
  column->addSpacing(16);

  _settings = new PracticeDisplaySettings(isChinese, this);
  column->addWidget(_settings);
  column->addSpacing(16);

  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  auto* done = new PrimaryButton(QStringLiteral("完成"), this);
  done->setCompact(true);
  done->setOnTap([this] { accept(); });
  bottom->addWidget(done);
  column->addLayout(bottom);

  setFixedWidth(kDialogWidth);
  adjustSize();
  // The width is fixed first because the height is asked for that width. A layout without wrapping
  // content reports no height for width, a value below zero, and then the size hint is used.
  setFixedHeight(column->heightForWidth(kDialogWidth) > 0 ? column->heightForWidth(kDialogWidth)
                                                          : sizeHint().height());
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kDialogRadius, kDialogRadius);
  // Cuts the corners out of the window itself, so they neither show nor take clicks. One mask is
  // enough because the size no longer changes.
  setMask(QRegion(shape.toFillPolygon().toPolygon()));
  // Starts the keyboard on the text size, so the arrow keys adjust it at once.
  _settings->sizeRow()->slider()->setFocus();
}

void DisplaySettingsDialog::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette.border, 1));
  painter.setBrush(palette.card);
  // Inset by half a pixel so that the border, 1 wide, lies wholly inside the window instead of
  // losing its outer half. The radius is the one used for the mask.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDialogRadius,
                          kDialogRadius);
}
