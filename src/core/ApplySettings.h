#pragma once

class QWidget;

// Makes the file browser show or hide hidden files as ShowHidden says. The browser's
// folder tree "DirTree" and file lists "FileList" and "FileList2" take the flag through
// their Qt property "showHidden". Does nothing while the browser is not loaded.
void subApplyShowHidden();

// Puts a loading view window's three stored options (fit, fullscreen fit, view mode) into
// its controls ChkPictIm, chkAutoSizeFs and OptDefWin / OptNewWin / optFS. Serves
// frmClipboard, frmShowLarge, frmShowSmall and frmShowDia, known by their object names.
void subApplyPictureWindowOptions(QWidget* frmView);
