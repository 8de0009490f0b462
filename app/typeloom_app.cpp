#include "typeloom_app.h"

#include <QApplication>
#include <QTimer>
#include <QToolTip>

#include "app_scope.h"
#include "controls/shell/unsaved_close_question.h"
#include "screens/root_shell.h"
#include "services/system_appearance.h"
#include "store/app_store.h"
#include "theme.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// Re-lays out every widget below `root` after the text scale changed their sizes.
void relayoutTree(QWidget* root) {
  const QList<QWidget*> all = root->findChildren<QWidget*>();
  for (QWidget* w : all) {
    w->updateGeometry();
  }
  root->update();
}

}  // namespace

TypeloomApp::TypeloomApp(AppStore& store, QWidget* parent) : QWidget(parent), _store(store) {
  setWindowTitle(QStringLiteral("键织"));
  AppScope::install(this, &store);
  applyStore();
  connect(&Theme::instance(), &Theme::changed, this, &TypeloomApp::applyTheme);
  applyTheme();
  // Listeners run in connection order: the skin and scale are applied before any view
  // below refreshes from the same change.
  connect(&store, &AppStore::changed, this, &TypeloomApp::applyStore);
  connect(&SystemAppearance::instance(), &SystemAppearance::changed, this,
          &TypeloomApp::applyTextScale);
  _shell = new RootShell(this);
  // The shell covers the window and paints every pixel of it: filling the window's
  // background under it first would only be painted over, on every key.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TypeloomApp::~TypeloomApp() {
  // Views save what they hold when they are hidden (the writing desk does), and a save
  // notifies the store's listeners, this root among them: so they are hidden while the
  // root is still whole, not by the base class's destructor.
  hide();
}

void TypeloomApp::applyStore() {
  Theme::instance().apply(_store.skinId(),
                          ThemeTokens::appearanceModeFromID(_store.appearanceMode()));
  applyTextScale();
}

void TypeloomApp::applyTextScale() {
  auto system = std::make_shared<LinearTextScaler>(SystemAppearance::instance().textScale());
  auto scaler =
      std::make_shared<InterfaceTextScaler>(std::move(system), _store.interfaceTextScale());
  if (_scaler == nullptr || !_scaler->equals(*scaler)) {
    _scaler = scaler;
    setTextScaler(this, _scaler);
    relayoutTree(this);
  }
}

void TypeloomApp::applyTheme() {
  const QPalette palette = Theme::instance().qtPalette();
  setPalette(palette);
  QToolTip::setPalette(palette);
  update();
}

bool TypeloomApp::confirmClose() {
  // Brief at worst: the writer has at most the last few changes left to write.
  _store.waitForPendingWrites();
  if (_store.saveHealth().unsavedFiles().isEmpty())
    return true;
  switch (UnsavedCloseQuestion::ask(this, _store.saveHealth())) {
    case UnsavedCloseQuestion::Answer::quit:
      return true;
    case UnsavedCloseQuestion::Answer::stay:
      return false;
    case UnsavedCloseQuestion::Answer::retry:
      break;
  }
  _store.retrySaving();
  _store.waitForPendingWrites();
  // Still unsaved: the window stays, and the banner says why.
  return _store.saveHealth().unsavedFiles().isEmpty();
}

void TypeloomApp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _shell->setGeometry(rect());
}

void TypeloomApp::paintEvent(QPaintEvent* /*event*/) {
  if (!_painted) {
    _painted = true;
    // The shell paints right after the root in this same pass; report once it is on
    // screen.
    QTimer::singleShot(0, this, &TypeloomApp::firstFramePainted);
  }
}
