#pragma once

#include <QString>

// Two paths name the same file or folder: the same device and inode when both exist
// (a symbolic link, "/pics/./a.jpg" and "/pics//a.jpg" are the file "/pics/a.jpg"); two
// paths of which one does not exist are compared as cleaned texts.
bool isSameFile(const QString& a, const QString& b);
