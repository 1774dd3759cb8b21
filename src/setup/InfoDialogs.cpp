#include "setup/InfoDialogs.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>

#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/FormRegistry.h"
#include "core/ShellOpen.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"

void subPrepareInfoDialog(QDialog* dialog, int widthTwips, int heightTwips) {
  subPrepareFixedDialog(dialog);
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

void subFitWrappedText(QLabel* label) {
  QFont font = label->font();
  const auto needed = [&] {
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text())
        .height();
  };
  while (needed() > label->height() && font.pointSizeF() > 6)
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 0.5));
  label->setFont(font);
}

void subPlaceLink(QLabel* link, const QLabel* caption, int rightLimit) {
  link->move(std::max(link->x(), caption->x() + caption->sizeHint().width()), link->y());
  QFont font = link->font();
  const int room = rightLimit - link->x();
  while (QFontMetrics(font).horizontalAdvance(link->text()) > room && font.pointSizeF() > 6)
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 0.5));
  link->setFont(font);
  link->adjustSize();
}

InfoDialog::InfoDialog(QWidget* owner, int widthTwips, int heightTwips) : UnloadingDialog(owner) {
  subPrepareInfoDialog(this, widthTwips, heightTwips);
}

InfoDialog::~InfoDialog() { unloadOnce(); }

QWidget* InfoDialog::mainWindow() { return FormRegistry::instance().loaded(QStringLiteral("MDIFormMain")); }

void InfoDialog::Form_Unload() {
  ErrorScope scope;
  scope.run([] { subSetAppStatus(false, QString()); });
}

void InfoDialog::cmdOk_Click() {
  ErrorScope scope;
  scope.run([this] {
    close();
    if (QWidget* main = mainWindow()) main->activateWindow();
  });
}
