#pragma once

#include <QAbstractSpinBox>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSpinBox>

// What is wrong with an up-down control that should show both its arrows and no number, as
// drawn: empty when nothing is. An arrow is a few dark pixels on its light button; the
// number would be dark pixels in the text field.
inline QStringList spinArrowFaults(QAbstractSpinBox* box) {
  const QImage shot = box->grab().toImage();
  QStyleOptionSpinBox option;
  option.initFrom(box);
  option.rect = box->rect();
  option.subControls = QStyle::SC_All;
  option.buttonSymbols = box->buttonSymbols();
  option.frame = box->hasFrame();
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  const auto darkPixels = [&shot](const QRect& area) {
    int count = 0;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x)
        if (qGray(shot.pixel(x, y)) < 100) ++count;
    return count;
  };
  QStyle* style = box->style();
  QStringList faults;
  const struct {
    QStyle::SubControl part;
    const char* name;
  } arrows[] = {{QStyle::SC_SpinBoxUp, "up arrow"}, {QStyle::SC_SpinBoxDown, "down arrow"}};
  for (const auto& arrow : arrows) {
    const QRect area = style->subControlRect(QStyle::CC_SpinBox, &option, arrow.part, box);
    if (area.isEmpty() || darkPixels(area) == 0)
      faults << QStringLiteral("%1: the %2 is not drawn").arg(box->objectName(), QLatin1String(arrow.name));
  }
  const QRect field = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, box);
  if (darkPixels(field) > 0) faults << QStringLiteral("%1: the number shows").arg(box->objectName());
  return faults;
}
