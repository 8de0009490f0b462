#pragma once
// What the fuzz targets share: the small, valid content of tests/fuzz/content that a
// target keeps fixed while it varies one file, a catalog decoded from it, a way to say
// that a target found a fault, and quiet diagnostics (a reader that rejects a file
// prints why; the fuzzer would drown in it). Every target defines
// LLVMFuzzerTestOneInput; libFuzzer drives it in the clang build and
// fuzz_replay_main.cpp feeds it the saved corpus in the ordinary one.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "models/lesson.h"

class Catalog;

namespace fuzzsupport {

// Sets up what every target needs (a core application, test-mode paths, quiet
// diagnostics); each target calls it from LLVMFuzzerInitialize.
void initialize(int* argc, char*** argv);

// The bytes of tests/fuzz/content/<name>; aborts when the file is missing.
const QByteArray& contentFile(const char* name);
// The catalog of the three content files, decoded once.
const Catalog& contentCatalog();

// The input as a QByteArray without a copy.
QByteArray bytesOf(const std::uint8_t* data, std::size_t size);
// The input read as UTF-8 text (invalid sequences become U+FFFD).
QString utf8Text(const std::uint8_t* data, std::size_t size);
// The input read as raw UTF-16 code units, so that lone surrogates and any other code
// unit reach the code under test.
QString utf16Text(const std::uint8_t* data, std::size_t size);

// The diagnostics printed since the last call (which clears them) that begin with one
// of `prefixes`. Every other message is dropped.
QStringList takeMessages(const QStringList& prefixes);

// Reports a fault the input provoked and stops the process, so that libFuzzer saves the
// input and the replay fails.
[[noreturn]] void fail(const char* what, const QString& detail = {});

// Types every unit of the lesson as the practice screen would and checks that the
// session then finishes (lessons whose typed forms the keyboard can produce) or at
// least never misbehaves.
void typeThrough(const LessonPtr& lesson, bool mustFinish);

// Runs every look-up of a decoded catalog over its own ids, checks the promises of a
// successful load (defaults present, lines that cover the units) and types a little of
// every lesson and poem.
void exploreCatalog(const Catalog& catalog);

}  // namespace fuzzsupport

#define FUZZ_CHECK(condition, detail)                 \
  do {                                                \
    if (!(condition))                                 \
      ::fuzzsupport::fail(#condition, (detail));      \
  } while (false)
