/*
 * Keeps a store pointer in a dynamic property of one widget and finds it again by climbing
 * parentWidget() links. The lookups share that walk and stop at the nearest widget carrying the
 * property.
 */
#include "app_scope.h"

#include <QVariant>
#include <QWidget>

#include "store/app_store.h"

namespace {

constexpr char kStoreProperty[] = "typeloomAppStore";

}  // namespace

void AppScope::install(QWidget* root, AppStore* store) {
  // Stored as QObject* because find reads back exactly that type before casting down to AppStore.
  root->setProperty(kStoreProperty, QVariant::fromValue(static_cast<QObject*>(store)));
}

AppStore* AppScope::find(const QWidget* context) {
  for (const QWidget* w = context; w != nullptr; w = w->parentWidget()) {
    const QVariant value = w->property(kStoreProperty);
    if (value.isValid()) {
      return qobject_cast<AppStore*>(value.value<QObject*>());
    }
  }
  return nullptr;
}

QWidget* AppScope::rootOf(QWidget* context) {
  for (QWidget* w = context; w != nullptr; w = w->parentWidget()) {
    if (w->property(kStoreProperty).isValid()) {
      return w;
    }
  }
  return nullptr;
}

AppStore& AppScope::of(const QWidget* context) {
  AppStore* store = find(context);
  if (store == nullptr) {
    // qFatal ends the program, so the dereference below is reached with a real store.
    qFatal("AppScope::of: the widget is not below the application root");
  }
  return *store;
}

AppStore& AppScope::watch(QWidget* context, std::function<void()> refresh) {
  AppStore& store = of(context);
  QObject::connect(&store, &AppStore::changed, context, std::move(refresh));
  return store;
}
