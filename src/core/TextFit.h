#pragma once

class QWidget;

// The windows are placed in twips drawn for a narrow 8-point font; the desktop's own
// sans-serif font is often wider. A control whose text no longer fits grows to the right,
// never past rightLimit (in its parent's pixels), keeping its place and the desktop's font
// (a smaller font than the neighbours' reads worse than a wider control). Check boxes and
// option buttons count their indicator.
void subFitControlToText(QWidget* control, int rightLimit);

// Fits every caption of a window that its control cuts: the control grows to the right up to
// the next control beside it on its row, or its parent's edge. Labels that wrap, show a
// picture or shorten a path are left alone.
void subFitCaptions(QWidget* window);
// From now on every top-level window fits its captions when it is first shown, after its
// own code placed its controls.
void subFitCaptionsOnFirstShow();

class QLabel;
class QString;

// Shows a path in a label shortened the usual way (first and last characters around "...")
// to at most maxLength characters, and further where the label is too narrow for that. The
// label keeps the whole path and fits it again whenever it is resized.
void subSetPathText(QLabel* label, const QString& path, int maxLength);
