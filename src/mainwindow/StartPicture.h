#pragma once

#include <QString>
#include <QStringList>

#include "core/Settings.h"

// The picture a start names on its command line, and its decode begun as early as the
// start allows.

// The file or folder a start's arguments name, as the main window's load opens it: the
// arguments joined, relative names read against `workingFolder`, the quotes a desktop adds
// taken off.
QString fctStartArgument(const QStringList& arguments, const QString& workingFolder);

// Begins decoding `argument` at the large view's fitted size for `devicePixelRatio`, when
// the view will fit it at once: a plain picture file under the size that asks first, with the
// view set to fit (`settings`). Anything else starts nothing.
void subPrefetchStartPicture(const QString& argument, const AppSettings& settings, qreal devicePixelRatio);

// The same before the application object exists: the settings read from their file, the
// usual pixel ratio of 1 assumed. The main window's load asks again with the screen's real
// ratio; the decode begun here goes on when that matches and is given up otherwise.
void subPrefetchBeforeApplication(const QStringList& arguments);
