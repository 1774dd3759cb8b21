#pragma once

class QWidget;

// Gives a window or control a thin sunken edge when the setting AddOfficeBorder is exactly
// "1". The edge is only ever added: a change of the setting shows on windows created after.
void subApplyOfficeBorder(QWidget* widget);
// True when the widget carries the edge.
bool hasOfficeBorder(const QWidget* widget);
