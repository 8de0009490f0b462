#pragma once
// How views reach the one AppStore: the application root installs the store on its
// top widget, and any widget below it finds the store by walking up its parents.
// A widget that shows store data also connects to the store's `changed()` (with itself
// as context) to refresh; `AppScope::watch` does both in one call. Looking the store up
// from a widget outside the root is a programming error.

#include <functional>

class AppStore;
class QWidget;

class AppScope {
 public:
  // Makes the store reachable from `root` and every widget below it.
  static void install(QWidget* root, AppStore* store);

  // The store of the nearest enclosing scope. Asserts that there is one.
  static AppStore& of(const QWidget* context);
  // The store, or null when `context` is not below a scope.
  static AppStore* find(const QWidget* context);
  // The widget the nearest enclosing scope was installed on, or null.
  static QWidget* rootOf(QWidget* context);

  // Runs `refresh` after every store change while `context` lives; returns the store.
  static AppStore& watch(QWidget* context, std::function<void()> refresh);
};
