#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QTreeView>
#include <memory>
#include <vector>

// The folder tree of the file browser: the desktop, the user's home, documents and pictures
// folders, then the whole file system from "/". Folders only, read when first opened, and
// synchronously, so that writing the selected folder shows it at once.
class FolderTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit FolderTreeModel(QObject* parent = nullptr);
  ~FolderTreeModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override { return 1; }
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The item of a folder under "/" (its nearest existing ancestor when the folder is not
  // listed); the "Desktop" item for the text "Desktop".
  QModelIndex indexForPath(const QString& path);
  // The folder of an item: its path, or "Desktop" for the desktop item.
  QString pathOf(const QModelIndex& index) const;

  void setShowHidden(bool on);
  // Forgets every folder read so far.
  void reload();
  // Reads the subfolders of a folder again wherever the tree lists it (after a folder was
  // created, renamed or deleted in it).
  void reloadFolder(const QString& path);

 private:
  struct Node;
  Node* nodeOf(const QModelIndex& index) const;
  void load(Node* node) const;
  QStringList subfolderNames(const QString& folder) const;
  QModelIndex indexOf(Node* node) const;

  std::unique_ptr<Node> root_;
  bool showHidden_ = true;
  // The style makes these anew, from its picture files, on every request: each row's
  // layout and paint asks, so they are made once.
  mutable QIcon folderIcon_;
  mutable QIcon desktopIcon_;
};

// DirTree: the tree view with the operations the browser uses.
class FolderTree : public QTreeView {
  Q_OBJECT
  Q_PROPERTY(bool showHidden READ showHidden WRITE setShowHidden)
 public:
  explicit FolderTree(QWidget* parent = nullptr);

  // The selected folder's path, or "Desktop" for the desktop item.
  QString selectedFolder() const;
  // Selects the folder, raising no event.
  void setSelectedFolder(const QString& path);
  // Re-reads the folders and keeps the selected one.
  void refreshFolders();
  // Re-reads one folder's subfolders and opens it, so a folder just created, renamed or
  // deleted in it shows as it is now.
  void reloadFolder(const QString& path);
  void setShowHidden(bool on);
  bool showHidden() const { return showHidden_; }
  // The path of a special folder: 5 documents, 16 the desktop directory.
  static QString specialFolderPath(int number);

 signals:
  // A mouse button pressed on the tree (1 left, 2 right, 4 middle), after the item under
  // the pointer became the selected one.
  void mouseButton(int button);
  void keyCode(int key);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  FolderTreeModel* model_;
  bool showHidden_ = true;
};
