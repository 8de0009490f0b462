#pragma once
// The process-wide pool of practice-unit texts. The catalog's tens of thousands of units
// repeat a few thousand distinct texts (characters, their pinyin, their typed forms), so
// each distinct text is stored once here and a unit holds 32-bit handles to it.
//
// The pool only grows: once interned, a text never moves, changes or goes away, so the
// reference text() returns stays valid for the life of the process. intern() may be
// called from any thread (the catalog is decoded on a worker thread while the UI thread
// builds lessons of its own); text() takes no lock. A handle read on another thread
// must have reached it through the usual hand-over (a queued signal, a joined thread,
// a mutex), as any other data would. Everything interned stays for good, so the pool
// suits content texts, not an endless stream of distinct ones.

#include <QString>
#include <QStringView>

class TextPool {
 public:
  using Handle = quint32;

  // Stands for "no text"; intern() never returns it.
  static constexpr Handle kNone = 0;
  // The handle of the empty text, the same in every process.
  static constexpr Handle kEmpty = 1;
  // Handles fit in 31 bits, so that a holder may keep a flag beside one.
  static constexpr Handle kMaxHandle = (Handle(1) << 31) - 1;

  // The handle of `text`, which the pool holds from now on. Equal texts get equal
  // handles; different texts different ones.
  static Handle intern(QStringView text);

  // The text of a handle intern() returned; kNone reads as the empty text.
  static const QString& text(Handle handle);

  // Number of distinct texts held, the empty one included.
  static qsizetype size();
};
