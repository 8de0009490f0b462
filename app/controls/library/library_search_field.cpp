/*
 * Builds the search box from an icon, a line edit and a clear button inside a frame, and passes
 * the edit's text changes on. The edit holds the only copy of the text; the button's visibility
 * and the widget's own signal both follow its textChanged.
 */
#include "controls/library/library_search_field.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "controls/common/icon_view.h"
#include "controls/common/round_icon_button.h"
#include "controls/common/text_field_box.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"

LibrarySearchField::LibrarySearchField(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _box = new TextFieldBox(this, QMargins(10, 0, 7, 0));
  layout->addWidget(_box);

  _box->contentLayout()->setSpacing(6);
  _box->contentLayout()->addWidget(
      new IconView(Icon::search, 16.1, [this] { return AppPalette::of(this).textFaint; }, _box));
  _edit = new QLineEdit(_box);
  _edit->setPlaceholderText(QStringLiteral("搜索诗名、作者、诗句或拼音"));
  _edit->setAccessibleName(QStringLiteral("搜索诗词"));
  _edit->setFont(appText(this, 11.5));
  _box->addField(_edit);
  _clear = new RoundIconButton(Icon::close, 14.95, 22, QStringLiteral("清空搜索"),
                               RoundIconButton::Surface::field, _box);
  _clear->setOnTap([this] {
    // Clearing fires textChanged, which hides the button just clicked, so the focus is put back
    // into the field for further typing.
    _edit->clear();
    _edit->setFocus(Qt::OtherFocusReason);
  });
  // A new edit is empty and has sent no signal yet.
  _clear->hide();
  _box->contentLayout()->addWidget(_clear);

  connect(_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    _clear->setVisible(!text.isEmpty());
    Q_EMIT textChanged(text);
  });
}

QString LibrarySearchField::text() const {
  return _edit->text();
}
