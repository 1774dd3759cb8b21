#pragma once

#include <QString>

// Is this a picture address the program can fetch or open? "http://", "https://" or "file://" followed
// somewhere by a dot and two or three letters or digits. Uses the shared regular-expression
// object with its flags as they stand. With showMessage, a refused address is explained.
bool fctCheckUrl(const QString& pstrUrl, bool pbitShowMsg);
