#pragma once

class QWidget;

// The windows are placed in twips drawn for a narrow 8-point font; the desktop's own
// sans-serif font is often wider. A control whose text no longer fits grows to the right,
// never past rightLimit (in its parent's pixels), keeping its place; where even that is too
// narrow its font shrinks a point at a time, down to 6 points. Check boxes and option
// buttons count their indicator.
void subFitControlToText(QWidget* control, int rightLimit);

class QLabel;
class QString;

// Shows a path in a label shortened the usual way (first and last characters around "...")
// to at most maxLength characters, and further where the label is too narrow for that. The
// label keeps the whole path and fits it again whenever it is resized.
void subSetPathText(QLabel* label, const QString& path, int maxLength);
