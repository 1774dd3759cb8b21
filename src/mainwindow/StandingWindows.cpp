/*
 * Supplies the widgets that the form registry builds by name. It registers real factories for the
 * splash and the two tool windows, and placeholder factories for any of the seven standing windows
 * still lacking one. A placeholder is an empty widget named after its form, sized from
 * WindowLayout's design, with a caption label across its top. findControl hands name lookups on to
 * fctFindControlAs.
 */
#include "mainwindow/StandingWindows.h"

#include <QLabel>

#include "core/ErrorReporter.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/frmSplash.h"
#include "mainwindow/frmToolbox.h"
#include "mainwindow/frmToolboxFile.h"

namespace {

QString captionOf(const QString& form) {
  static const QHash<QString, QString> captions = {
      {QStringLiteral("frmToolbox"), QStringLiteral("Tool bar")},
      {QStringLiteral("frmToolboxFile"), QStringLiteral("Tool panel")},
      {QStringLiteral("frmFiletree"), QStringLiteral("File browser")},
      {QStringLiteral("frmClipboard"), QStringLiteral("Clipboard")},
      {QStringLiteral("frmShowLarge"), QStringLiteral("Large view")},
      {QStringLiteral("frmShowSmall"), QStringLiteral("Thumbnails")},
      {QStringLiteral("frmShowDia"), QStringLiteral("Slideshow")},
  };
  // An unknown form name gives an empty caption.
  return captions.value(form);
}

QWidget* makePlaceholder(const QString& form) {
  auto* window = new QWidget;
  window->setObjectName(form);
  // Without a design the widget keeps its default size. The title is sized after this step, so it
  // spans the final width.
  if (const auto design = WindowLayout::designOf(form))
    window->resize(WindowLayout::twipsToPixels(design->clientWidth), WindowLayout::twipsToPixels(design->clientHeight));
  auto* title = new QLabel(captionOf(form), window);
  title->setObjectName(QStringLiteral("lblTitle"));
  title->setAutoFillBackground(true);
  title->setBackgroundRole(QPalette::Mid);
  // The title is 225 twips high, converted to pixels, and runs along the whole top edge.
  title->setGeometry(0, 0, window->width(), WindowLayout::twipsToPixels(225));
  title->setContentsMargins(4, 0, 0, 0);
  window->setAutoFillBackground(true);
  return window;
}

}  // namespace

namespace StandingWindows {

const QStringList& names() {
  static const QStringList list = {
      QStringLiteral("frmToolbox"),   QStringLiteral("frmToolboxFile"), QStringLiteral("frmFiletree"),
      QStringLiteral("frmClipboard"), QStringLiteral("frmShowLarge"),   QStringLiteral("frmShowSmall"),
      QStringLiteral("frmShowDia"),
  };
  return list;
}

void registerPlaceholders() {
  FormRegistry& registry = FormRegistry::instance();
  for (const QString& form : names()) {
    // An existing factory is kept. The lambda captures the name by value, so each widget it makes
    // gets its own form name.
    if (!registry.hasFactory(form)) registry.registerFactory(form, [form] { return makePlaceholder(form); });
  }
}

}  // namespace StandingWindows

void registerMainWindowForms() {
  FormRegistry& registry = FormRegistry::instance();
  registry.registerFactory(QStringLiteral("frmSplash"), [] { return new frmSplash(fctMainWindow()); });
  registry.registerFactory(QStringLiteral("frmToolbox"), [] { return new frmToolbox; });
  registry.registerFactory(QStringLiteral("frmToolboxFile"), [] { return new frmToolboxFile; });
  // This runs last, so the real frmToolbox and frmToolboxFile registered just above are never
  // replaced by placeholders.
  StandingWindows::registerPlaceholders();
}

QWidget* findControl(QWidget* window, const QString& name, int index) {
  return fctFindControlAs<QWidget>(window, name, index);
}
