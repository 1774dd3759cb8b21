/*
 * Keeps the program's named windows in one process-wide registry. Factories build a form on its
 * first request, and loaded forms are held by QPointer, so a window deleted elsewhere reads as not
 * loaded. Every lookup goes through the lower-cased name.
 */
#include "core/FormRegistry.h"

namespace {
QString keyOf(const QString& name) { return name.toLower(); }
}  // namespace

FormRegistry& FormRegistry::instance() {
  static FormRegistry registry;
  return registry;
}

void FormRegistry::registerFactory(const QString& name, Factory factory) {
  factories_.insert(keyOf(name), std::move(factory));
}

bool FormRegistry::hasFactory(const QString& name) const {
  const auto factory = factories_.constFind(keyOf(name));
  // A factory that is registered but empty counts as none.
  return factory != factories_.constEnd() && *factory;
}

QWidget* FormRegistry::form(const QString& name) {
  if (QWidget* existing = loaded(name)) return existing;
  const auto factory = factories_.constFind(keyOf(name));
  if (factory == factories_.constEnd() || !*factory) return nullptr;
  QWidget* widget = (*factory)();
  if (widget) {
    if (widget->objectName().isEmpty()) widget->setObjectName(name);
    forms_.insert(keyOf(name), widget);
  }
  return widget;
}

QWidget* FormRegistry::loaded(const QString& name) const {
  const auto it = forms_.constFind(keyOf(name));
  return it == forms_.constEnd() ? nullptr : it->data();
}

void FormRegistry::adopt(const QString& name, QWidget* widget) {
  if (widget && widget->objectName().isEmpty()) widget->setObjectName(name);
  forms_.insert(keyOf(name), widget);
}

void FormRegistry::unload(const QString& name) {
  // take removes the entry before close runs, so anything the close triggers no longer finds the
  // form registered.
  const QPointer<QWidget> widget = forms_.take(keyOf(name));
  if (!widget) return;
  widget->close();
  delete widget.data();
}

void FormRegistry::clear() {
  // forms_ holds only QPointers, so clearing it deletes no window.
  factories_.clear();
  forms_.clear();
}
