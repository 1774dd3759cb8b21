#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "core/SharedState.h"

class ViewPanel;
class PictureHolder;

// The commands of the views' buttons and of the File menu, shared by every view panel:
// Show, Save, Print, Copy, Paste, Clear and Fit View.
void subShowViewPicture(ViewPanel* view);
void subSaveViewPicture(ViewPanel* view);
void subPrintViewPicture(ViewPanel* view);
void subCopyViewPicture(ViewPanel* view);
void subPasteViewPicture(ViewPanel* view, BoxSize& box);
void subClearViewPicture(ViewPanel* view, BoxSize& box);
void subFitView(ViewPanel* view, BoxSize& box);

// subSetViewPicture: a tool's picture (an icon, a web image) into the current view, with a
// caption where a file name would stand.
void subSetViewPicture(const PictureHolder* pobjSource, const QString& pstrCaption);
