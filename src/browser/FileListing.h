#pragma once

#include <QString>
#include <QStringList>

// What a file list box of the browser holds: the names of the files of one folder that
// match its pattern, in the order the user reads them. Listing reads the folder's names
// only: no file is opened, decoded or asked for its size.

// The pattern the browser starts with.
inline constexpr const char* kAllPicturesPattern = "*.bmp;*.dib;*.gif;*.jpeg;*.jpg;*.wmf;*.emf;*.ico;*.cur";

// Does the name match one of the ";"-separated wildcards ("*" and "?", letter case
// ignored)? A wildcard "*.xyz" with a three-letter extension also matches longer
// extensions that start with it, as the short names of the program's first platform made
// it do: "*.jpg" lists "photo.jpg1", the encrypted picture, so it can be decrypted.
bool fileNameMatchesPattern(const QString& name, const QString& pattern);

// The matching file names of a folder (folders left out), sorted without regard to case.
// Hidden files (names starting with ".") only when asked. An unreadable folder gives none,
// and its errno in *error (0 when the folder was read).
QStringList listPictureFiles(const QString& folder, const QString& pattern, bool showHidden, int* error = nullptr);

// The state of one file list box: its folder, pattern, entries and current entry.
class FileListing {
 public:
  const QString& path() const { return path_; }
  // Goes to a folder and reads it (the current entry is forgotten).
  void setPath(const QString& folder);
  // Goes to a folder for a caller that refreshes next: until then the entries are still
  // those of the folder before.
  void setPathWithoutReading(const QString& folder) { path_ = folder; }
  const QString& pattern() const { return pattern_; }
  void setPattern(const QString& pattern);
  bool showHidden() const { return showHidden_; }
  void setShowHidden(bool on);
  // Reads the folder again with the current pattern.
  void refresh();
  // The errno of the last read when the folder could not be read (missing, not a folder,
  // no permission), else 0. An empty list alone cannot tell an empty folder from these.
  int readError() const { return readError_; }
  // Takes the entries of another list of the same folder, pattern and hidden-file choice
  // instead of reading the folder a second time (the names are shared, not copied); reads
  // the folder when the other list differs.
  void refreshLike(const FileListing& other);

  const QStringList& names() const { return names_; }
  int listCount() const { return static_cast<int>(names_.size()); }
  int listIndex() const { return listIndex_; }
  // -1 or an index of an entry; anything else is ignored.
  void setListIndex(int index);
  // The current entry's name, empty when there is none.
  QString fileName() const;

 private:
  QString path_;
  QString pattern_ = QString::fromLatin1(kAllPicturesPattern);
  bool showHidden_ = true;
  QStringList names_;
  int listIndex_ = -1;
  int readError_ = 0;
};
