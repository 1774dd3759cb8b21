#pragma once

#include <functional>

#include "core/SharedState.h"

class DirListBox;
class DriveListBox;
class FileListView;
class ImageControl;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The file side that the batch windows share: drive, folder and multi-select file lists, the
// pattern list with the counts and Select all / Select none, and the one selected file's name,
// size and preview. The window keeps the controls and connects them; these procedures build
// and fill them alike.
struct FilePickerControls {
  DriveListBox* drvDrives = nullptr;
  DirListBox* dirDirectory = nullptr;
  FileListView* flbFiles = nullptr;
  QGroupBox* fraFileInfo = nullptr;
  QComboBox* cboFilePattern = nullptr;
  QLabel* lblFilesCount = nullptr;
  QLabel* lblSelectedCount = nullptr;
  QPushButton* cmdSelectAll = nullptr;
  QPushButton* cmdSelectNone = nullptr;
  ImageControl* imPrev = nullptr;
  QLabel* lblFileName = nullptr;
  QLabel* lblFileSize = nullptr;
};

// The lists and the pattern frame, top to bottom, in a column for the window's layout.
QVBoxLayout* makeFileColumn(QWidget* owner, FilePickerControls& controls);
// "File Information": the preview (its height in twips) beside the file's name and size.
QGroupBox* makeFileInformation(QWidget* owner, FilePickerControls& controls, int previewHeightTwips);
// Shows the counts, the folder as the pattern frame's title and, for exactly one selected
// file, its name, size and preview fitted into the box. Returns the number selected.
int fctShowFileSelection(const FilePickerControls& controls, BoxSize& previewBox);
// Gives the file list a new folder or pattern, then refreshes. `updating` (the flag the
// window's list-click handler reads) is set meanwhile so the list's own clicks are not taken
// for the user's, and cleared however the change ends; a failure is reported.
void subChangeFileList(bool& updating, const std::function<void()>& change, const std::function<void()>& refresh);
// A double click on the preview shows its picture fullscreen.
void subShowPreviewFullscreen(QWidget* owner, ImageControl* preview);
