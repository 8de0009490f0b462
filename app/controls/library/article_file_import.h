#pragma once
// The learner's side of importing articles from files, shared by the article editor,
// the "我的文章" tab and files dropped onto the library: the file dialog, a message for
// each file that cannot be used, and the question whether a text longer than one
// article may hold is to be stored in numbered parts. What comes back is what the
// learner agreed to store; nothing is stored here.

#include <QList>
#include <QString>
#include <QStringList>

#include "data/article_import.h"

class QWidget;

namespace articlefileimport {

// The ".txt"/".md" files the learner picks in a file dialog (one when `single`); none
// when they cancel.
QStringList pickFiles(QWidget* context, bool single);

// The articles of `paths` the learner agreed to: each file that cannot be imported gets
// a message (the others go on); a file that splits is kept only when the learner says yes.
QList<ImportedArticle> importFiles(QWidget* context, const QStringList& paths);

// Asks whether `title`'s text of `length` code units may be stored as `partCount`
// numbered parts; true on yes.
bool askToSplit(QWidget* context, const QString& title, qsizetype length, qsizetype partCount);

// Shows why a file could not be imported.
void showProblem(QWidget* context, const QString& problem);

}  // namespace articlefileimport
