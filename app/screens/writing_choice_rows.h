#pragma once
// The writing desk's choice of paper, font and size: two flowing rows of chips above
// the sheet, the paper row closed by the button that opens the guide to writing on
// squares. A chip writes its choice to the store; refresh() selects the chips of the
// choice the store holds. The chips belong to the widget the rows are built into.
// UI thread only.

#include <QList>
#include <QPointer>
#include <QString>

class AppStore;
class QLayout;
class QWidget;
class WritingChoiceChip;

class WritingChoiceRows final {
 public:
  struct SizeOption {
    QString label;
    qreal scale = 1;
  };
  static const QList<SizeOption>& sizeOptions();

  // `owner` is the desk the guide opens over.
  WritingChoiceRows(QPointer<AppStore> store, QWidget* owner);

  // The rows, their widgets made in `parent`; each is built once.
  QLayout* buildPaperRow(QWidget* parent);
  QLayout* buildFontRow(QWidget* parent);

  // Selects the chips of the paper, font and size the store holds.
  void refresh();

  const QList<WritingChoiceChip*>& paperChips() const { return _paperChips; }
  const QList<WritingChoiceChip*>& fontChips() const { return _fontChips; }
  const QList<WritingChoiceChip*>& sizeChips() const { return _sizeChips; }

 private:
  QPointer<AppStore> _store;
  QWidget* _owner = nullptr;
  QList<WritingChoiceChip*> _paperChips;
  QList<WritingChoiceChip*> _fontChips;
  QList<WritingChoiceChip*> _sizeChips;
};
