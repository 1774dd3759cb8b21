#pragma once

#include <QObject>
#include <QString>

// Controls of another window, found by their object name without regard to case. A control
// array is several controls of one name, each with its position in the dynamic property
// "index" (set with setProperty("index", i)), or controls named with their index, "Frame(3)".
QObject* fctFindControl(const QObject* form, const QString& name, int index = -1);

template <typename Control>
Control* fctFindControlAs(const QObject* form, const QString& name, int index = -1) {
  return qobject_cast<Control*>(fctFindControl(form, name, index));
}

// The loaded window of that name and its control, or nullptr.
QObject* fctFindLoadedControl(const QString& formName, const QString& name, int index = -1);
