/*
 * A lazily read folder tree model and its view. Nodes are owned through unique_ptr, and the root
 * holds fixed entries for the desktop, home, documents, pictures and "/". Each node's subfolders
 * are read from disk the first time index or rowCount asks for them. Indexes carry raw Node
 * pointers, so reload and reloadFolder announce every change through the model's reset, remove and
 * insert calls before any node is freed. The view turns paths into items through indexForPath, and
 * keeps the selection across re-reads by saving the selected path first and selecting it again
 * afterwards.
 */
#include "browser/FolderTree.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "core/SpecialFolders.h"

// loaded means children hold a listing of path; parent gives parent() its item and reloadFolder
// each node's depth.
struct FolderTreeModel::Node {
  QString name;
  QString path;
  bool desktop = false;
  bool loaded = false;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;

  // Children are appended, so a child's row is its position in the vector.
  Node* add(QString childName, QString childPath) {
    auto child = std::make_unique<Node>();
    child->name = std::move(childName);
    child->path = std::move(childPath);
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
  }
};

namespace {

QString childPath(const QString& folder, const QString& name) {
  // Joining onto "/" gives "/usr" rather than "//usr".
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}  // namespace

FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent) { reload(); }

FolderTreeModel::~FolderTreeModel() = default;

void FolderTreeModel::reload() {
  // Replacing the root inside a reset makes views drop every index pointing into the old nodes
  // before they are freed.
  beginResetModel();
  root_ = std::make_unique<Node>();
  // Marking the root loaded keeps load from listing the root's empty path.
  root_->loaded = true;
  // An entry whose folder is missing would only lead to failures (nothing to list, no place
  // to copy to): only folders that exist are offered.
  const QString desktop = FolderTree::specialFolderPath(16);
  if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) {
    Node* node = root_->add(QStringLiteral("Desktop"), desktop);
    node->desktop = true;
  }
  const QString home = QDir::homePath();
  if (QFileInfo(home).isDir()) root_->add(QStringLiteral("Home"), home);
  for (const auto& [name, number] : {std::pair{QStringLiteral("Documents"), int(kFolderDocuments)},
                                     std::pair{QStringLiteral("Pictures"), int(kFolderPictures)}}) {
    const QString path = fctGetSpecialFolderPath(number);
    // A special folder equal to home is skipped so it is not offered twice.
    if (!path.isEmpty() && path != home && QDir(path).exists()) root_->add(name, path);
  }
  // indexForPath starts its walk from this "/" entry.
  root_->add(QStringLiteral("/"), QStringLiteral("/"));
  endResetModel();
}

void FolderTreeModel::setShowHidden(bool on) {
  if (showHidden_ == on) return;
  showHidden_ = on;
  // Every listing already read depends on the hidden setting, so the whole tree is rebuilt.
  reload();
}

FolderTreeModel::Node* FolderTreeModel::nodeOf(const QModelIndex& index) const {
  // An invalid index stands for the invisible root.
  return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

QStringList FolderTreeModel::subfolderNames(const QString& folder) const {
  QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot;
  if (showHidden_) filters |= QDir::Hidden;
  // The folder filter lets through links to pipes and devices: only what is a folder when
  // followed stays.
  QStringList names;
  for (const QFileInfo& entry : QDir(folder).entryInfoList(filters, QDir::NoSort))
    if (entry.isDir()) names << entry.fileName();
  // Names are sorted case-insensitively, with ties broken case-sensitively: "Beta", "alpha",
  // "Alpha" sort as "Alpha", "alpha", "Beta".
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

void FolderTreeModel::load(Node* node) const {
  // The method is const because index and rowCount call it; it changes nodes through their
  // pointers and reads each folder at most once until it is reloaded.
  if (node->loaded) return;
  node->loaded = true;
  const QStringList names = subfolderNames(node->path);
  node->children.reserve(names.size());
  for (const QString& name : names) node->add(name, childPath(node->path, name));
}

void FolderTreeModel::reloadFolder(const QString& path) {
  // Cleaning makes "/pics/" and "/pics" match.
  const QString cleaned = QDir::cleanPath(path);
  // The folder may be listed more than once (under "/" and under Home, Pictures...); only
  // items already read hold children that can be out of date.
  std::vector<Node*> stale;
  std::vector<Node*> walk{root_.get()};
  while (!walk.empty()) {
    Node* node = walk.back();
    walk.pop_back();
    // An unread node is neither matched nor walked into: its children will be read fresh when
    // first asked for.
    if (!node->loaded) continue;
    if (node != root_.get() && QDir::cleanPath(node->path) == cleaned) stale.push_back(node);
    for (const auto& child : node->children) walk.push_back(child.get());
  }
  // Deepest first: clearing an item never takes away one still to be read again.
  std::sort(stale.begin(), stale.end(), [](const Node* a, const Node* b) {
    int da = 0, db = 0;
    for (const Node* n = a; n; n = n->parent) ++da;
    for (const Node* n = b; n; n = n->parent) ++db;
    return da > db;
  });
  for (Node* node : stale) {
    const QModelIndex index = indexOf(node);
    // Rows are removed only when there are any, since an empty range cannot be announced.
    if (!node->children.empty()) {
      beginRemoveRows(index, 0, static_cast<int>(node->children.size()) - 1);
      node->children.clear();
      endRemoveRows();
    }
    const QStringList names = subfolderNames(node->path);
    // A folder now without subfolders stays loaded with no children.
    if (names.isEmpty()) continue;
    beginInsertRows(index, 0, static_cast<int>(names.size()) - 1);
    for (const QString& name : names) node->add(name, childPath(node->path, name));
    endInsertRows();
  }
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
  Node* node = nodeOf(parent);
  load(node);
  if (column != 0 || row < 0 || row >= static_cast<int>(node->children.size())) return {};
  // The internal pointer is the child node itself, which nodeOf reads back.
  return createIndex(row, 0, node->children[row].get());
}

QModelIndex FolderTreeModel::indexOf(Node* node) const {
  if (!node || node == root_.get()) return {};
  const auto& siblings = node->parent->children;
  // The row is found by a linear search among the siblings.
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == node) return createIndex(static_cast<int>(i), 0, node);
  return {};
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  return indexOf(nodeOf(child)->parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
  // Only column 0 has children.
  if (parent.column() > 0) return 0;
  Node* node = nodeOf(parent);
  load(node);
  return static_cast<int>(node->children.size());
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const {
  Node* node = nodeOf(parent);
  // An unread folder claims children so the view offers to open it without touching the disk; once
  // read, the answer is the real one.
  return node->loaded ? !node->children.empty() : true;
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Node* node = nodeOf(index);
  if (role == Qt::DisplayRole) return node->name;
  if (role == Qt::ToolTipRole) return node->path;
  if (role == Qt::DecorationRole) {
    static const QFileIconProvider icons;
    // The first request fills the cached icon; later requests reuse it.
    QIcon& icon = node->desktop ? desktopIcon_ : folderIcon_;
    if (icon.isNull()) icon = icons.icon(node->desktop ? QFileIconProvider::Desktop : QFileIconProvider::Folder);
    return icon;
  }
  return {};
}

QString FolderTreeModel::pathOf(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const Node* node = nodeOf(index);
  return node->desktop ? QStringLiteral("Desktop") : node->path;
}

QModelIndex FolderTreeModel::indexForPath(const QString& path) {
  // The desktop item is found by the text "Desktop"; without such an item the text then fails the
  // "/" test below and gives an invalid index.
  if (path == QLatin1String("Desktop")) {
    for (const auto& child : root_->children)
      if (child->desktop) return indexOf(child.get());
  }
  Node* node = nullptr;
  for (const auto& child : root_->children)
    if (child->path == QLatin1String("/")) node = child.get();
  // A path that is not absolute, or a tree without "/", gives an invalid index.
  if (!node || !path.startsWith(QLatin1Char('/'))) return {};
  const QString cleaned = QDir::cleanPath(path);
  // Empty parts are skipped, so "/" alone leaves node on the "/" item.
  for (const QString& part : cleaned.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    load(node);
    Node* next = nullptr;
    for (const auto& child : node->children)
      if (child->name == part) next = child.get();
    if (!next) {
      // A folder the listing left out (hidden while hidden folders are not shown) is still
      // a place the browser can stand in.
      if (!QFileInfo(childPath(node->path, part)).isDir()) break;
      // The inserted item goes at the end, outside the sorted order.
      const int row = static_cast<int>(node->children.size());
      beginInsertRows(indexOf(node), row, row);
      next = node->add(part, childPath(node->path, part));
      endInsertRows();
    }
    node = next;
  }
  return indexOf(node);
}

FolderTree::FolderTree(QWidget* parent) : QTreeView(parent), model_(new FolderTreeModel(this)) {
  setModel(model_);
  setHeaderHidden(true);
  // Long names stand whole and the tree scrolls sideways: names cut short to the tree's
  // width may read alike ("s5b-..." for two folders).
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  setTextElideMode(Qt::ElideNone);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QString FolderTree::selectedFolder() const { return model_->pathOf(currentIndex()); }

void FolderTree::setSelectedFolder(const QString& path) {
  const QModelIndex index = model_->indexForPath(path);
  if (!index.isValid()) return;
  // Blocking the selection model's signals keeps this programmatic selection from looking like a
  // user's choice.
  const QSignalBlocker block(selectionModel());
  setCurrentIndex(index);
  scrollTo(index);
}

void FolderTree::reloadFolder(const QString& path) {
  // The selection is read before the model changes, because the re-read frees the old child nodes.
  const QString selected = selectedFolder();
  model_->reloadFolder(path);
  // The selected item may have been one of the children read again (a folder renamed or
  // deleted): the selection goes to what stands at its path now, or the nearest folder above.
  if (!selected.isEmpty() && selectedFolder() != selected) setSelectedFolder(selected);
  // Looking the folder up may read folders along the way, and a folder that no longer exists
  // resolves to its nearest existing ancestor.
  const QModelIndex folder = model_->indexForPath(path);
  if (folder.isValid()) expand(folder);
}

void FolderTree::refreshFolders() {
  const QString selected = selectedFolder();
  model_->reload();
  if (!selected.isEmpty()) setSelectedFolder(selected);
}

void FolderTree::setShowHidden(bool on) {
  showHidden_ = on;
  const QString selected = selectedFolder();
  // The selection is read before the rebuild, since the rebuild frees every node.
  model_->setShowHidden(on);
  if (!selected.isEmpty()) setSelectedFolder(selected);
}

QString FolderTree::specialFolderPath(int number) {
  // 16 is the only number translated; all others pass to the special-folder lookup unchanged.
  if (number == 16) return fctGetSpecialFolderPath(kFolderDesktop);
  return fctGetSpecialFolderPath(number);
}

void FolderTree::mousePressEvent(QMouseEvent* event) {
  // After the base handling, the item under the pointer becomes current for every button, not only
  // the left one, before mouseButton is emitted.
  QTreeView::mousePressEvent(event);
  const QModelIndex under = indexAt(event->position().toPoint());
  if (under.isValid() && under != currentIndex()) setCurrentIndex(under);
  int button = 1;
  if (event->button() == Qt::RightButton) button = 2;
  if (event->button() == Qt::MiddleButton) button = 4;
  emit mouseButton(button);
}

void FolderTree::keyPressEvent(QKeyEvent* event) {
  QTreeView::keyPressEvent(event);
  // F5 is reported as 116; other keys pass on as Qt key codes.
  emit keyCode(event->key() == Qt::Key_F5 ? 116 : event->key());
}
