/*
 * Builds the shared frame and contact line of the program's information dialogs and sizes their
 * text to fit. Sizes and positions arrive in twips and pass through designPixels.
 * subFitWrappedText and subPlaceLink shrink a label's font in half-point steps, down to 6 points,
 * rather than resize the label. InfoDialog wires its links to the mail and web handlers, and runs
 * its OK handler and unload step each inside an ErrorScope.
 */
#include "setup/InfoDialogs.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/AppStatus.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/ShellOpen.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "setup/LinkLabel.h"

void subPrepareInfoDialog(QDialog* dialog, int widthTwips, int heightTwips) {
  subPrepareFixedDialog(dialog);
  dialog->setFixedSize(designPixels(widthTwips), designPixels(heightTwips));
  QPalette palette = dialog->palette();
  palette.setColor(QPalette::Window, Qt::white);
  dialog->setPalette(palette);
  // Auto-fill paints the white Window colour as the dialog's background.
  dialog->setAutoFillBackground(true);
}

void subOpenWebAddress(const QString& address) {
  // The program that fctFindAssociatedExe associates with the address is handed to subShellOpen
  // together with the address.
  QString program = fctFindAssociatedExe(address);
  int show = 3;
  subShellOpen(address, program, show);
}

QLabel* makeInfoCaption(const QString& text, QWidget* parent, int leftTwips, int topTwips) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->move(designPixels(leftTwips), designPixels(topTwips));
  label->adjustSize();
  return label;
}

void subFitWrappedText(QLabel* label) {
  QFont font = label->font();
  const auto needed = [&] {
    // Measures the wrapped text at the label's current width in a box tall enough never to clip,
    // so only the needed height counts.
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text())
        .height();
  };
  // For example, a 9-point text too tall for its label is tried at 8.5, 8, 7.5 and so on. It stops
  // once the text fits, or at 6 points, where the font is kept even if the text is still too tall.
  while (needed() > label->height() && font.pointSizeF() > 6)
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 0.5));
  label->setFont(font);
}

void subPlaceLink(QLabel* link, const QLabel* caption, int rightLimit) {
  // The link only moves right: it is placed no further left than the point where the caption's
  // preferred width ends.
  link->move(std::max(link->x(), caption->x() + caption->sizeHint().width()), link->y());
  QFont font = link->font();
  // For example, a link at x 56 with rightLimit 488 has 432 pixels for its text.
  const int room = rightLimit - link->x();
  while (QFontMetrics(font).horizontalAdvance(link->text()) > room && font.pointSizeF() > 6)
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 0.5));
  link->setFont(font);
  // The label is resized after the font settles, so its box matches the shrunken text.
  link->adjustSize();
}

InfoDialog::InfoDialog(QWidget* owner, int widthTwips, int heightTwips) : UnloadingDialog(owner) {
  subPrepareInfoDialog(this, widthTwips, heightTwips);
}

InfoDialog::~InfoDialog() { unloadOnce(); }

void InfoDialog::Form_Unload() {
  ErrorScope scope;
  // Clears the program's busy status with an empty message, however the dialog was closed.
  scope.run([] { subSetAppStatus(false, QString()); });
}

void InfoDialog::cmdOk_Click() {
  ErrorScope scope;
  scope.run([this] {
    close();
    // Focus goes back to the main window only when one exists.
    if (QWidget* main = fctMainWindow()) main->activateWindow();
  });
}

void InfoDialog::subMailSupport() {
  ErrorScope scope;
  scope.run([] { subSendSupportMail(QString()); });
}

void InfoDialog::subVisitWebSite() {
  ErrorScope scope;
  scope.run([] { subOpenWebAddress(Settings.WebSite); });
}

InfoDialog::ContactLinks InfoDialog::addContactLinks(int topTwips, int webLeftTwips, const QString& mailName,
                                                     const QString& webName) {
  ContactLinks links;
  links.webLeftTwips = webLeftTwips;
  links.mailCaption = makeInfoCaption(QStringLiteral("Email:  "), this, 240, topTwips);
  links.mailCaption->setObjectName(QStringLiteral("lblContentC(1)"));
  // The address stays empty here; showSupportAddress fills it in and places it later.
  links.mail = new LinkLabel(QString(), LinkLabel::Kind::Mail, this);
  links.mail->setObjectName(mailName);
  links.mail->move(designPixels(840), designPixels(topTwips));
  connect(links.mail, &LinkLabel::clicked, this, &InfoDialog::subMailSupport);

  auto* webCaption = makeInfoCaption(QStringLiteral("Web:  "), this, webLeftTwips, topTwips);
  webCaption->setObjectName(QStringLiteral("lblContentC(0)"));
  links.web = new LinkLabel(Settings.WebSite, LinkLabel::Kind::Web, this);
  links.web->setObjectName(webName);
  // The web link starts 600 twips right of its caption and is kept left of 7320 twips.
  links.web->move(designPixels(webLeftTwips + 600), designPixels(topTwips));
  subPlaceLink(links.web, webCaption, designPixels(7320));
  connect(links.web, &LinkLabel::clicked, this, &InfoDialog::subVisitWebSite);
  return links;
}

void InfoDialog::showSupportAddress(const ContactLinks& links) {
  links.mail->setText(AppInfo::kSupportAddress);
  // The mail link must end 4 pixels before the web caption's left edge, so the two never touch.
  subPlaceLink(links.mail, links.mailCaption, designPixels(links.webLeftTwips) - 4);
}
