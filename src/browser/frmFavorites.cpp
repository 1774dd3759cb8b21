/*
 * Lets the user edit the shared Favorites table slot by slot. The list shows each used slot as a
 * zero-padded slot number plus its caption and sorts by that text, so list order follows slot
 * order. Every command reads the slot back out of the entry text. Add, Update, Delete and the
 * arrows change the table at once; Apply writes it and rebuilds the menu, while Cancel rereads the
 * file. Signal blockers stop list rebuilds from firing lstFavorites_Click, which is called by hand
 * wherever the boxes must follow the selection.
 */
#include "browser/frmFavorites.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "browser/FolderBrowser.h"
#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/Cursor.h"
#include "core/Favorites.h"
#include "core/FavoritesMenu.h"
#include "core/FileChecks.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/SpecialFolders.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"

namespace {

// Converts a design measure in twips to screen pixels through designPixels.
int px(double twips) { return designPixels(twips); }
// Turns a rectangle given in twips into pixels; place(120, 120, 6135, 3735) is the frame's place
// in the dialog.
QRect place(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }

// A slot counts as used only when both caption and path are set; a half-filled slot is hidden from
// the list and can be taken by Add.
bool slotUsed(int slot) { return !Favorites[slot].caption.isEmpty() && !Favorites[slot].path.isEmpty(); }

QString entryText(int slot) {
  // Slot 7 with caption "Pics" becomes "[007]  Pics"; the three-digit padding is what makes the
  // sorted list follow slot order.
  return QStringLiteral("[%1]  ").arg(slot, 3, 10, QLatin1Char('0')) + Favorites[slot].caption;
}

// Reads the digits between the brackets back: "[007]  Pics" gives 7. It depends on the exact
// format entryText writes.
int slotOfEntry(const QListWidgetItem* entry) { return entry->text().mid(1, 3).toInt(); }

// A one-button message box, informational unless another icon is given.
void inform(const QString& text, PromptIcon icon = PromptIcon::Information) { msgBox(text, PromptButtons::Ok, icon); }

}  // namespace

// The controls must exist before Form_Load, which fills the list and borders the buttons.
frmFavorites::frmFavorites(QWidget* owner) : UnloadingDialog(owner) {
  setObjectName(QStringLiteral("frmFavorites"));
  setWindowTitle(QStringLiteral("Manage Favorites"));
  subPrepareFixedDialog(this);
  buildControls();
  Form_Load();
}

frmFavorites::~frmFavorites() { unloadOnce(); }

void frmFavorites::buildControls() {
  // The design's outer size holds the buttons with the frame's 120-twip margin below them:
  // the desktop adds its title bar outside.
  setFixedSize(px(6375), px(4455));
  auto* fraFavorite = new QGroupBox(this);
  fraFavorite->setObjectName(QStringLiteral("fraFavorite"));
  fraFavorite->setGeometry(place(120, 120, 6135, 3735));

  // Labels are only placed; adjustSize takes their size from the text.
  const auto label = [&](const char* name, const char* text, int left, int top) {
    auto* l = new QLabel(QString::fromUtf8(text), fraFavorite);
    l->setObjectName(QLatin1String(name));
    l->move(px(left), px(top));
    l->adjustSize();
  };
  // Auto-default is off so Enter in a box presses only Apply, the one default button. Each button
  // is collected for the border pass in Form_Load.
  const auto button = [&](QWidget* parent, const char* name, const QString& text, const char* tip, QRect where,
                          void (frmFavorites::*handler)()) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QString::fromUtf8(tip));
    b->setGeometry(where);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    buttons_ << b;
    return b;
  };

  label("lblCaption", "Caption:", 240, 405);
  txtCaption_ = new QLineEdit(fraFavorite);
  txtCaption_->setObjectName(QStringLiteral("txtCaption"));
  txtCaption_->setToolTip(QStringLiteral("Caption to show of favorite"));
  // Captions are limited to 30 characters and paths to 255.
  txtCaption_->setMaxLength(30);
  txtCaption_->setGeometry(place(1080, 360, 3735, 285));
  // The filter selects the box's text whenever it gets focus.
  txtCaption_->installEventFilter(this);
  label("lblPath", "Path:", 240, 765);
  txtPath_ = new QLineEdit(fraFavorite);
  txtPath_->setObjectName(QStringLiteral("txtPath"));
  txtPath_->setToolTip(QStringLiteral("Path of favorite"));
  txtPath_->setMaxLength(255);
  txtPath_->setGeometry(place(1080, 720, 3735, 285));
  txtPath_->installEventFilter(this);
  button(fraFavorite, "cmdPath", QStringLiteral("..."), "Select path...", place(4920, 720, 350, 285),
         &frmFavorites::cmdPath_Click);
  button(fraFavorite, "cmdReset", QStringLiteral("&Reset"), "Reset this favorite", place(1080, 1080, 1260, 285),
         &frmFavorites::cmdReset_Click);
  button(fraFavorite, "cmdGetPath", QStringLiteral("&Get Current Path"), "Get current selected path",
         place(2400, 1080, 2415, 285), &frmFavorites::cmdGetPath_Click);

  label("lblFavorites", "Favorites:", 240, 1560);
  lstFavorites_ = new QListWidget(fraFavorite);
  lstFavorites_->setObjectName(QStringLiteral("lstFavorites"));
  lstFavorites_->setGeometry(place(1080, 1560, 3735, 1980));
  // With sorting on, an entry added at the end still lands at its slot's place.
  lstFavorites_->setSortingEnabled(true);
  // Every selection change, including one the user makes, refills the boxes; code that changes the
  // selection blocks this signal and calls lstFavorites_Click itself when needed.
  connect(lstFavorites_, &QListWidget::itemSelectionChanged, this, [this] { lstFavorites_Click(); });

  button(fraFavorite, "cmdAdd", QStringLiteral("<<    A&dd"), "Add favorite", place(4920, 1560, 1065, 285),
         &frmFavorites::cmdAdd_Click);
  cmdUpdate_ = button(fraFavorite, "cmdUpdate", QStringLiteral("&Update"), "Update selected favorite",
                      place(4920, 2040, 1065, 285), &frmFavorites::cmdUpdate_Click);
  auto* up =
      button(fraFavorite, "cmdUp", QString(), "Move up", place(4920, 2555, 285, 495), &frmFavorites::cmdUp_Click);
  up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  auto* down =
      button(fraFavorite, "cmdDown", QString(), "Move down", place(5690, 2555, 285, 495), &frmFavorites::cmdDown_Click);
  down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  cmdDel_ = button(fraFavorite, "cmdDel", QStringLiteral("D&elete"), "Delete selected favorite",
                   place(4920, 3275, 1065, 285), &frmFavorites::cmdDel_Click);
  // Both stay off until a favourite is selected, since each acts on the selected slot.
  cmdUpdate_->setEnabled(false);
  cmdDel_->setEnabled(false);

  // Cancel and Apply sit on the dialog itself, below the frame, not inside it.
  cmdCancel_ = button(this, "cmdCancel", QStringLiteral("&Cancel"), "Cancel changes", place(120, 3960, 1695, 375),
                      &frmFavorites::cmdCancel_Click);
  cmdApply_ = button(this, "cmdApply", QStringLiteral("&Apply"), "Apply changes", place(4560, 3960, 1695, 375),
                     &frmFavorites::cmdApply_Click);
  // Enter anywhere in the dialog therefore applies.
  cmdApply_->setDefault(true);
}

void frmFavorites::Form_Load() {
  ErrorScope scope;
  // Shows the dialog's title in the application status; Form_Unload clears it again.
  scope.run([this] { subSetAppStatus(true, windowTitle()); });
  scope.run([this] {
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  });
  // Fills the list without firing the selection handler, so the boxes start empty.
  scope.run([this] { subFillFavoritesList(); });
  scope.run([this] {
    subApplyOfficeBorder(txtCaption_);
    for (QPushButton* b : buttons_) subApplyOfficeBorder(b);
  });
  // Undoes the busy cursor that subShowFavoritesManager set before building the form.
  subSetDefaultCursor();
}

void frmFavorites::Form_Unload() {
  ErrorScope scope;
  scope.run([] { subSetAppStatus(false, QString()); });
}

// Esc counts as Cancel: the file is read back, so this visit's edits are dropped.
void frmFavorites::reject() { cmdCancel_Click(); }

void frmFavorites::closeEvent(QCloseEvent* event) {
  // The close box is no Cancel: this visit's edits stay in the table, though not in the
  // file or the menu.
  done(QDialog::Rejected);
  event->accept();
}

bool frmFavorites::eventFilter(QObject* watched, QEvent* event) {
  // Only focus arriving in the two text boxes is handled; every event still goes on to the base
  // filter.
  if (event->type() == QEvent::FocusIn && (watched == txtCaption_ || watched == txtPath_)) {
    auto* box = static_cast<QLineEdit*>(watched);
    // Selecting at once would be undone by the mouse press that gave the focus.
    QMetaObject::invokeMethod(
        box, [box] { subSelectAllText(box); }, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(watched, event);
}

// ---- The list -------------------------------------------------------------------------

void frmFavorites::subFillFavoritesList() {
  // Clearing the list changes its selection, which would otherwise run the click handler and wipe
  // the boxes.
  const QSignalBlocker quiet(lstFavorites_);
  lstFavorites_->clear();
  // Walks every slot in order and skips unused ones, so the slot numbers shown can have gaps.
  for (int slot = 0; slot < kFavoriteCount; ++slot)
    if (slotUsed(slot)) lstFavorites_->addItem(entryText(slot));
}

// Looks the entry up by slot number, not by row. It selects silently and then runs the click
// handler once so the boxes and buttons follow. An unknown slot changes nothing.
void frmFavorites::subSelectFavoriteEntry(int pintIndex) {
  for (int row = 0; row < lstFavorites_->count(); ++row) {
    QListWidgetItem* entry = lstFavorites_->item(row);
    if (slotOfEntry(entry) != pintIndex) continue;
    {
      const QSignalBlocker quiet(lstFavorites_);
      lstFavorites_->setCurrentItem(entry);
    }
    lstFavorites_Click();
    return;
  }
}

// Gives -1 when nothing is selected; otherwise the slot of the first selected entry.
int frmFavorites::selectedSlot() const {
  const QList<QListWidgetItem*> chosen = lstFavorites_->selectedItems();
  return chosen.isEmpty() ? -1 : slotOfEntry(chosen.front());
}

void frmFavorites::lstFavorites_Click() {
  const int slot = selectedSlot();
  // With no selection the boxes keep their text, so the user can still Add what they show.
  if (slot < 0) {
    lstFavorites_->setToolTip(QString());
    cmdUpdate_->setEnabled(false);
    cmdDel_->setEnabled(false);
    return;
  }
  lstFavorites_->setToolTip(Favorites[slot].path);
  txtCaption_->setText(Favorites[slot].caption);
  txtPath_->setText(Favorites[slot].path);
  cmdUpdate_->setEnabled(true);
  cmdDel_->setEnabled(true);
  // The caption box's focus filter then selects its text, ready to be typed over.
  txtCaption_->setFocus();
}

// Removes the selected entry and leaves nothing selected.
void frmFavorites::dropSelectedEntry() {
  // Deleting a selected item changes the selection, which would otherwise run the click handler
  // halfway through.
  const QSignalBlocker quiet(lstFavorites_);
  const QList<QListWidgetItem*> chosen = lstFavorites_->selectedItems();
  for (QListWidgetItem* entry : chosen) delete entry;
  lstFavorites_->clearSelection();
  lstFavorites_->setCurrentItem(nullptr);
  lstFavorites_->setToolTip(QString());
  cmdUpdate_->setEnabled(false);
  cmdDel_->setEnabled(false);
}

// ---- The boxes --------------------------------------------------------------------------

void frmFavorites::takeFolder(const QString& folder) {
  // Trailing slashes are cut from the last path part, so a part returned as "Pictures/" gives the
  // caption "Pictures".
  QString name = fctGetLastPathPart(folder);
  while (name.endsWith(QLatin1Char('/'))) name.chop(1);
  // The root has no name of its own: the caption stays as it was.
  if (!name.isEmpty()) txtCaption_->setText(name);
  txtPath_->setText(folder);
  txtCaption_->setFocus();
}

void frmFavorites::cmdPath_Click() {
  ErrorScope scope;
  scope.run([this] {
    // Browsing starts from fctGetValidFolder's answer for the path box, with kFolderDocuments
    // passed as the fallback.
    const QString start = fctGetValidFolder(txtPath_->text(), kFolderDocuments);
    QString chosen = fctBrowseForFolder(this, start);
    // An empty answer leaves both boxes as they were.
    if (chosen.isEmpty()) return;
    // fctFolderExists gets a copy, so nothing it does to its argument reaches the chosen folder.
    QString probe = chosen;
    if (!fctFolderExists(probe)) {
      inform(QStringLiteral("Error while checking folder, it may not exist."), PromptIcon::Warning);
      return;
    }
    takeFolder(chosen);
  });
}

void frmFavorites::cmdGetPath_Click() {
  // strSelFolder is the folder chosen in the shared state; when it is empty, nothing changes.
  if (!strSelFolder.isEmpty()) takeFolder(strSelFolder);
}

void frmFavorites::cmdReset_Click() {
  txtCaption_->clear();
  txtPath_->clear();
  txtCaption_->setFocus();
}

// Accepts the boxes only with a caption and an existing folder; on refusal it says why and puts
// the focus in the box at fault.
bool frmFavorites::checkEntry() {
  if (txtCaption_->text().isEmpty()) {
    inform(QStringLiteral("Please enter a title for your favorite."));
    txtCaption_->setFocus();
    return false;
  }
  // The slash is written into the box itself, so "/pics" is stored as "/pics/".
  if (!txtPath_->text().isEmpty() && !txtPath_->text().endsWith(QLatin1Char('/')))
    txtPath_->setText(txtPath_->text() + QLatin1Char('/'));
  QString probe = txtPath_->text();
  if (!fctFolderExists(probe)) {
    inform(QStringLiteral("Please enter a valid path for your favorite."));
    txtPath_->setFocus();
    return false;
  }
  return true;
}

// ---- Commands ---------------------------------------------------------------------------

void frmFavorites::cmdAdd_Click() {
  ErrorScope scope;
  scope.run([this] {
    if (!checkEntry()) return;
    // Takes the lowest free slot; the loop stops as soon as one is found.
    int free = -1;
    for (int slot = 0; slot < kFavoriteCount && free < 0; ++slot)
      if (!slotUsed(slot)) free = slot;
    if (free >= 0) {
      // The table changes at once; only Apply writes it to the file.
      Favorites[free] = {txtCaption_->text(), txtPath_->text()};
      {
        const QSignalBlocker quiet(lstFavorites_);
        // The entry is added silently and then selected through subSelectFavoriteEntry, which
        // fills the boxes and enables Update and Delete.
        lstFavorites_->addItem(entryText(free));
      }
      subSelectFavoriteEntry(free);
    } else {
      // Shown when every slot holds both a caption and a path.
      inform(QStringLiteral("Cannot add '") + txtCaption_->text() +
             QStringLiteral("' to favorites, you already have reached the maximum of ") +
             QString::number(kFavoriteCount) + QStringLiteral(" favorites."));
    }
    txtCaption_->setFocus();
  });
}

void frmFavorites::cmdUpdate_Click() {
  ErrorScope scope;
  scope.run([this] {
    if (!checkEntry()) return;
    const int slot = selectedSlot();
    if (slot < 0) {
      inform(QStringLiteral("Please select a favorite you want to update..."));
      lstFavorites_->setFocus();
      return;
    }
    // The favourite keeps its slot; only caption and path change.
    Favorites[slot] = {txtCaption_->text(), txtPath_->text()};
    // The old entry goes and a new one with the new caption is added. Sorting puts it back at its
    // slot's place, left unselected, so Update and Delete are disabled again.
    dropSelectedEntry();
    {
      const QSignalBlocker quiet(lstFavorites_);
      lstFavorites_->addItem(entryText(slot));
      lstFavorites_->clearSelection();
      lstFavorites_->setCurrentItem(nullptr);
    }
    txtCaption_->setFocus();
  });
}

void frmFavorites::cmdDel_Click() {
  ErrorScope scope;
  scope.run([this] {
    const int slot = selectedSlot();
    if (slot < 0) {
      inform(QStringLiteral("Please select a favorite you want to delete..."));
      lstFavorites_->setFocus();
      return;
    }
    // The emptied slot is free for the next Add; later slots keep their numbers.
    Favorites[slot] = {};
    dropSelectedEntry();
    txtCaption_->setFocus();
  });
}

// Swaps the selected slot with the slot next to it by number, even when that slot is empty: moving
// slot 3 down into an empty slot 4 changes its number, not its place in the list. At either end of
// the table nothing moves.
void frmFavorites::moveSelected(int step) {
  ErrorScope scope;
  scope.run([&] {
    const int slot = selectedSlot();
    if (slot < 0) {
      inform(step < 0 ? QStringLiteral("Please select a favorite you want to move up...")
                      : QStringLiteral("Please select a favorite you want to move down..."));
    } else if (const int other = slot + step; other >= 0 && other < kFavoriteCount) {
      std::swap(Favorites[slot], Favorites[other]);
      // Both swapped slots change their entry text, so the whole list is rebuilt; the favourite is
      // then selected again at its new slot.
      subFillFavoritesList();
      subSelectFavoriteEntry(other);
    }
    lstFavorites_->setFocus();
  });
}

void frmFavorites::cmdUp_Click() { moveSelected(-1); }

void frmFavorites::cmdDown_Click() { moveSelected(+1); }

// Apply writes the table first, so the rebuilt menu shows what was saved, then closes.
void frmFavorites::cmdApply_Click() {
  ErrorScope scope;
  scope.run([] { subWriteFavorites(); });
  scope.run([] { subBuildFavoritesMenu(); });
  closeToMainWindow();
}

void frmFavorites::cmdCancel_Click() {
  ErrorScope scope;
  // Rereading the file overwrites the table and so drops every edit made since it was last
  // written.
  scope.run([] { subReadFavorites(); });
  closeToMainWindow();
}

void frmFavorites::closeToMainWindow() {
  // Both Apply and Cancel close as Rejected; what they keep was already decided before this call.
  done(QDialog::Rejected);
  if (QWidget* main = fctMainWindow()) main->activateWindow();
}

void subShowFavoritesManager() {
  ErrorScope scope;
  scope.run([] {
    subSetBusyCursor();
    FormRegistry& registry = FormRegistry::instance();
    // Any loaded instance is unloaded first, so the manager is built fresh and lists the table as
    // it is now.
    registry.unload(QStringLiteral("frmFavorites"));
    // The dialog is shown modally only when the registry's form is a QDialog.
    if (auto* dialog = qobject_cast<QDialog*>(registry.form(QStringLiteral("frmFavorites")))) runModal(dialog);
  });
}
