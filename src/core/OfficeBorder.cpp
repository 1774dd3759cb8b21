#include "core/OfficeBorder.h"

#include <QAbstractSpinBox>
#include <QFrame>
#include <QWidget>

#include "core/ButtonPictures.h"
#include "core/Settings.h"

namespace {
constexpr const char* kMarker = "glimOfficeBorder";
}

void subApplyOfficeBorder(QWidget* widget) {
  if (!widget || Settings.AddOfficeBorder != QLatin1String("1") || hasOfficeBorder(widget)) return;
  widget->setProperty(kMarker, true);
  if (auto* frame = qobject_cast<QFrame*>(widget)) {
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    return;
  }
  // Buttons, edits and spin boxes: a flat face with a one-pixel sunken edge. The rule names
  // the widget's own class so its children keep their look.
  const QString selector =
      QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral("[glimOfficeBorder=\"true\"]");
  QString sheet = selector + QStringLiteral(
                                 " { border: 1px solid palette(mid); border-top-color: palette(dark);"
                                 " border-left-color: palette(dark); border-bottom-color: palette(light);"
                                 " border-right-color: palette(light); padding: 0px; }");
  // A sheet that draws a spin box's border leaves its arrows to the sheet as well.
  if (qobject_cast<QAbstractSpinBox*>(widget))
    sheet += selector + QStringLiteral("::up-arrow { image: url(%1); }").arg(ButtonPictures::spinArrowFile(true)) +
             selector + QStringLiteral("::down-arrow { image: url(%1); }").arg(ButtonPictures::spinArrowFile(false));
  widget->setStyleSheet(widget->styleSheet() + sheet);
}

bool hasOfficeBorder(const QWidget* widget) { return widget && widget->property(kMarker).toBool(); }
