/*
 * Builds the shared top row of the view panels: the title bar, focus catcher, Tools frame, show
 * options, checkboxes and six tool buttons. Every widget is placed in twips at a fixed spot and
 * owned by the view. Captions are widened or shrunk to fit the room before their neighbours.
 */
#include "pictures/ViewToolRow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "core/ButtonPictures.h"
#include "core/OfficeBorder.h"
#include "core/TextFit.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"

namespace {

// All options stand 360 twips from the view's left edge and are 255 twips high. Only their top and
// width vary.
QRadioButton* option(QWidget* view, const char* name, const char* caption, int top, int width) {
  auto* button = new QRadioButton(QString::fromLatin1(caption), view);
  button->setObjectName(QString::fromLatin1(name));
  subPlaceTwips(button, 360, top, width, 255);
  return button;
}

// Row buttons are 495 twips high and get the office border here. makeViewToolButton alone neither
// places a button nor borders it.
QToolButton* tool(QWidget* view, const char* name, const QIcon& icon, const char* tip, int left, int top, int width) {
  QToolButton* button = makeViewToolButton(view, name, icon, tip);
  subPlaceTwips(button, left, top, width, 495);
  subApplyOfficeBorder(button);
  return button;
}

}  // namespace

QToolButton* makeViewToolButton(QWidget* parent, const char* name, const QIcon& icon, const char* tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(icon);
  // Icons are drawn at 22 x 22 pixels whatever the picture's own size. The caller places the
  // button.
  button->setIconSize(QSize(22, 22));
  button->setToolTip(QString::fromLatin1(tip));
  return button;
}

ViewToolRow makeViewToolRow(QWidget* view, const QString& title) {
  // Every widget is parented to view, which owns and deletes it. The returned struct only holds
  // the pointers.
  ViewToolRow row;
  row.lblTitle = new QLabel(title, view);
  row.lblTitle->setObjectName(QStringLiteral("lblTitle"));
  row.lblTitle->setAlignment(Qt::AlignCenter);
  row.lblTitle->setStyleSheet(QStringLiteral("background:#000080; color:white; font-weight:bold;"));
  subPlaceTwips(row.lblTitle, 0, 0, 7230, 225);

  row.picFocus = new QWidget(view);
  row.picFocus->setObjectName(QStringLiteral("picFocus"));
  row.picFocus->setFocusPolicy(Qt::StrongFocus);
  subPlaceTwips(row.picFocus, 0, 240, 135, 495);

  row.frameTop = new QGroupBox(QStringLiteral("Tools"), view);
  row.frameTop->setObjectName(QStringLiteral("FrameTop"));
  subPlaceTwips(row.frameTop, 240, 360, 6615, 1695);

  row.optDefWin = option(view, "OptDefWin", "Show picture in default window", 660, 2535);
  // The three options share the view as their parent, so Qt's auto-exclusivity lets only one stay
  // checked, and the default window starts chosen.
  row.optDefWin->setChecked(true);
  row.optNewWin = option(view, "OptNewWin", "Show picture in new window", 975, 2415);
  row.optFS = option(view, "optFS", "Show picture fullscreen", 1320, 2055);
  row.chkPictIm = new QCheckBox(QStringLiteral("Fit View"), view);
  row.chkPictIm->setObjectName(QStringLiteral("ChkPictIm"));
  row.chkPictIm->setToolTip(QStringLiteral("Fit view to image size"));
  subPlaceTwips(row.chkPictIm, 370, 1665, 975, 240);
  row.chkAutoSizeFs = new QCheckBox(QStringLiteral("Show Fullscreen"), view);
  row.chkAutoSizeFs->setObjectName(QStringLiteral("chkAutoSizeFs"));
  row.chkAutoSizeFs->setToolTip(QStringLiteral("Maximize show-view to screensize"));
  subPlaceTwips(row.chkAutoSizeFs, 1500, 1665, 1575, 255);
  // The options may widen up to the tool buttons beside them; the fit box up to its neighbour.
  for (QWidget* control : {static_cast<QWidget*>(row.optDefWin), static_cast<QWidget*>(row.optNewWin),
                           static_cast<QWidget*>(row.optFS), static_cast<QWidget*>(row.chkAutoSizeFs)})
    subFitControlToText(control, twipsToPixels(3720) - 2);
  // This must come after chkAutoSizeFs has been placed and fitted, because Fit View may only grow
  // to 2 pixels short of its neighbour's left edge.
  subFitControlToText(row.chkPictIm, row.chkAutoSizeFs->x() - 2);

  // Copy and paste show what they do to the clipboard; the other four share the clipboard
  // viewer's pictures of the same names.
  using ButtonPictures::picture;
  row.cmdCopy = tool(view, "cmdCopy", picture(11), "Copy picture to clipboard", 3720, 720, 495);
  row.cmdPaste = tool(view, "cmdPaste", picture(12), "Paste clipboard content to picturebox", 4200, 720, 495);
  row.cmdSave = tool(view, "cmdSave", picture(8), "Save picture as a file", 4920, 720, 495);
  row.cmdPrint = tool(view, "cmdPrint", picture(9), "Print picture", 5400, 720, 495);
  row.cmdDelete = tool(view, "cmdDelete", picture(14), "Refresh picture preview", 6120, 720, 495);
  // The Show button lies below the five small buttons, 2895 twips wide, spanning from 3720 to 6615
  // twips.
  row.cmdShow = tool(view, "cmdShow", picture(7), "Show picture in new window", 3720, 1320, 2895);
  return row;
}
