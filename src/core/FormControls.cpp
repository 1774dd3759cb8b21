/*
 * Finds a named control anywhere under a window without regard to case. It tries the "index"
 * property first and then the "name(index)" form, so both ways of building a control array resolve
 * through one call.
 */
#include "core/FormControls.h"

#include <QWidget>

#include "core/FormRegistry.h"

QObject* fctFindControl(const QObject* form, const QString& name, int index) {
  if (!form) return nullptr;
  const auto children = form->findChildren<QObject*>();
  for (QObject* child : children) {
    if (child->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
    // A negative index returns the first descendant of that name, in findChildren order.
    if (index < 0) return child;
    const QVariant position = child->property("index");
    if (position.isValid() && position.toInt() == index) return child;
  }
  // A member of a control array may also carry its index in its name: "Frame(3)".
  if (index >= 0) {
    const QString member = QStringLiteral("%1(%2)").arg(name).arg(index);
    for (QObject* child : children)
      if (child->objectName().compare(member, Qt::CaseInsensitive) == 0) return child;
  }
  return nullptr;
}

QObject* fctFindLoadedControl(const QString& formName, const QString& name, int index) {
  return fctFindControl(FormRegistry::instance().loaded(formName), name, index);
}
