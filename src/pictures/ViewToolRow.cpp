#include "pictures/ViewToolRow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVariant>

#include "core/OfficeBorder.h"
#include "core/TextFit.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"

namespace {

QRadioButton* option(QWidget* view, const char* name, const char* caption, int top, int width) {
  auto* button = new QRadioButton(QString::fromLatin1(caption), view);
  button->setObjectName(QString::fromLatin1(name));
  subPlaceTwips(button, 360, top, width, 255);
  return button;
}

QToolButton* tool(QWidget* view, const char* name, QStyle::StandardPixmap icon, const char* tip, int left, int top,
                  int width) {
  QToolButton* button = makeViewToolButton(view, name, icon, tip);
  subPlaceTwips(button, left, top, width, 495);
  subApplyOfficeBorder(button);
  return button;
}

}  // namespace

namespace {

// The style makes a standard icon anew, reading its picture files, on every request; the
// views ask for the same few, so each style keeps those it made (and drops them with it).
QIcon standardIconOf(QStyle* style, QStyle::StandardPixmap which) {
  static const char* const kKept = "glimmerpaneStandardIcons";
  QVariantHash kept = style->property(kKept).toHash();
  const QString key = QString::number(int(which));
  if (const auto found = kept.constFind(key); found != kept.constEnd()) return found->value<QIcon>();
  const QIcon icon = style->standardIcon(which);
  kept.insert(key, QVariant::fromValue(icon));
  style->setProperty(kKept, kept);
  return icon;
}

}  // namespace

QToolButton* makeViewToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const char* tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(standardIconOf(parent->style(), icon));
  button->setIconSize(QSize(22, 22));
  button->setToolTip(QString::fromLatin1(tip));
  return button;
}

ViewToolRow makeViewToolRow(QWidget* view, const QString& title) {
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
  subFitControlToText(row.chkPictIm, row.chkAutoSizeFs->x() - 2);

  row.cmdCopy = tool(view, "cmdCopy", QStyle::SP_DialogSaveButton, "Copy picture to clipboard", 3720, 720, 495);
  row.cmdPaste =
      tool(view, "cmdPaste", QStyle::SP_DialogOpenButton, "Paste clipboard content to picturebox", 4200, 720, 495);
  row.cmdSave = tool(view, "cmdSave", QStyle::SP_DriveFDIcon, "Save picture as a file", 4920, 720, 495);
  row.cmdPrint = tool(view, "cmdPrint", QStyle::SP_FileDialogDetailedView, "Print picture", 5400, 720, 495);
  row.cmdDelete = tool(view, "cmdDelete", QStyle::SP_DialogResetButton, "Refresh picture preview", 6120, 720, 495);
  row.cmdShow = tool(view, "cmdShow", QStyle::SP_TitleBarMaxButton, "Show picture in new window", 3720, 1320, 2895);
  return row;
}
