#pragma once

#include <QFileDevice>

#include "core/AppError.h"

// Operating-system failures as the classic runtime error numbers the program reports.
enum class PathKind { File, Folder };

AppError runtimeErrorFromErrno(int errnoValue, PathKind kind = PathKind::File);
// The classic description of a runtime error number ("File not found" for 53).
QString runtimeErrorDescription(long number);
AppError runtimeError(long number);
// A failed QFile operation, mapped through the same table.
AppError runtimeErrorFromFile(const QFileDevice& file);
