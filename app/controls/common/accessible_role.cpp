/*
 * Stores a role as a dynamic property and lets a factory registered with Qt turn it into an
 * accessibility interface. The interface keeps the role it was created with, so the role should be
 * set before one is requested.
 */
#include "controls/common/accessible_role.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kRoleProperty = "typeloomAccessibleRole";

// A widget under its chosen role. A button answers the press action as the keyboard
// would press it: with Space.
class RoleAccessible final : public QAccessibleWidget {
 public:
  RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (role() == QAccessible::Button) {
      names.prepend(pressAction());
    }
    return names;
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && role() == QAccessible::Button) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
      // sendEvent delivers before it returns, so the event can live on the stack. No release
      // follows, so the widget has to react to the press alone.
      QCoreApplication::sendEvent(widget(), &press);
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* roleFactory(const QString& /*className*/, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) {
    return nullptr;
  }
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) {
    // Null means this factory declines, and Qt goes on to its other ways of finding an interface.
    return nullptr;
  }
  return new RoleAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
  // A function-local static runs its initialiser once, so repeated calls register one factory.
  static const bool installed = [] {
    QAccessible::installFactory(&roleFactory);
    return true;
  }();
  Q_UNUSED(installed);
  widget->setProperty(kRoleProperty, static_cast<int>(role));
}
