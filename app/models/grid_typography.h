#pragma once
// Squared-paper typography for the writing desk: how much room each character of a
// text takes on Chinese grid paper, in half-squares ("units"). A Chinese character or
// a full-width punctuation mark fills a square, a Latin letter, a digit or ASCII
// punctuation half of one, a capital a whole one, a dash or an ellipsis two, and half
// a square is left between Chinese and Latin text. `checkGridWriting` finds the one
// writing habit these rules forbid: an English full stop ending a Chinese sentence.
// Pure functions over values; linear in the length of the text.

#include <QList>
#include <QString>
#include <QStringView>

// One character of a planned text: one UTF-16 code unit, or a valid surrogate pair.
struct GridPiece {
  QString text;
  int start = 0;   // index of its first code unit
  int length = 1;  // 1 or 2 code units
  int units = 0;   // 0, 1, 2 or 4 half-squares for the character itself
  int gap = 0;     // 0 or 1 half-square after it (between Chinese and Latin text)

  // The half-squares the character advances by.
  int advance() const { return units + gap; }
  bool operator==(const GridPiece&) const = default;
};

struct GridLayout {
  QList<GridPiece> pieces;
  // One entry per code unit of the text: the index into `pieces` of the piece that
  // covers it (both code units of a pair name the same piece).
  QList<int> unitSlots;

  // The piece covering code unit `index`; `index` must be within the text.
  const GridPiece& pieceAt(int index) const { return pieces.at(unitSlots.at(index)); }
};

// Plans `text` square by square. [composingStart, composingEnd) is the part an input
// method is still composing (both −1 for none): no gap is made next to it, so that the
// text does not move while a word is being composed.
GridLayout planGridText(QStringView text, int composingStart = -1, int composingEnd = -1);

// The half-squares a character takes: `nextIsSame` tells that the next code unit is
// the same character, `afterFirstOfPair` that this one completes a doubled dash or
// ellipsis.
int gridUnitsFor(char32_t codePoint, bool nextIsSame, bool afterFirstOfPair);

struct GridWritingIssue {
  QString message;
  bool operator==(const GridWritingIssue&) const = default;
};

// One issue for every English word closed by ".", "!" or "?" on a line that also holds
// Chinese text; none when the text follows the rules.
QList<GridWritingIssue> checkGridWriting(QStringView text);
