#include "setup/InfoDialogs.h"

#include <QDialog>
#include <QLabel>

#include "core/ShellOpen.h"
#include "core/Twips.h"

void subPrepareInfoDialog(QDialog* dialog, int widthTwips, int heightTwips) {
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(true);
  dialog->setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
  QPalette palette = dialog->palette();
  palette.setColor(QPalette::Window, Qt::white);
  dialog->setPalette(palette);
  dialog->setAutoFillBackground(true);
}

void subOpenWebAddress(const QString& address) {
  QString program = fctFindAssociatedExe(address);
  int show = 3;
  subShellOpen(address, program, show);
}

QLabel* makeInfoCaption(const QString& text, QWidget* parent, int leftTwips, int topTwips) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->move(twipsToPixels(leftTwips), twipsToPixels(topTwips));
  label->adjustSize();
  return label;
}
