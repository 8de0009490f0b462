#pragma once
// Stands in for a screen that is not built yet: a card in the content area that names
// the screen, its route key and what it will hold, so every route of the shell leads
// somewhere presentable until the real screen replaces this one.

#include <QWidget>

class PlaceholderScreen final : public QWidget {
  Q_OBJECT

 public:
  PlaceholderScreen(const QString& title, const QString& routeKey, const QString& summary,
                    QWidget* parent = nullptr);

  QString title() const { return _title; }
  QString routeKey() const { return _routeKey; }

 private:
  QString _title;
  QString _routeKey;
};
