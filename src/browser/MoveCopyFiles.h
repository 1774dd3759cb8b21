#pragma once

#include <QString>

class frmFiletree;

// Moves or copies the files selected in the browser's list from strSelFolder into the
// target folder, after one question, with the main progress bar. The armed mode is used up
// whatever happens. A move refreshes the list afterwards; a copy leaves it as it is.
void subMoveSelectedFilesTo(const QString& target);
void subCopySelectedFilesTo(const QString& target);
