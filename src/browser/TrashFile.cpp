/*
 * Hands the trash request to the platform's trash service and returns its answer as it is.
 */
#include "browser/TrashFile.h"

#include "platform/PlatformServices.h"

bool fctMoveToTrash(const QString& path, QString* reason) { return platform().trash->moveToTrash(path, reason); }
