/*
 * Builds the donation dialog on InfoDialog: a painted dollar picture as backdrop, a heading, the
 * wrapped donation text, a link to the donation page, two grey rules, the contact links and OK.
 * The constructor lays out every control in twips and then calls Form_Load. Form_Load fills the
 * text, shows the support address and sets the status, icon, border and cursor, so it relies on
 * every control already existing. The donation link is wired to lblDonationLink_Click, which opens
 * the donation address inside an error scope.
 */
#include "setup/frmDonation.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/AppStatus.h"
#include "core/Cursor.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/Settings.h"
#include "core/ShellOpen.h"
#include "core/TextFit.h"
#include "core/Twips.h"
#include "setup/InfoDialogs.h"
#include "setup/LinkLabel.h"

namespace {

int px(double twips) { return designPixels(twips); }

// A pale dollar sign with a long shadow, behind the heading and the text.
QPixmap dollarPicture() {
  QPixmap picture(250, 204);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("serif"));
  font.setPixelSize(190);
  font.setBold(true);
  p.setFont(font);
  // Fourteen shadow copies are drawn from the farthest (offset 14, colour 221,221,226) to the
  // nearest (offset 1, colour 234,234,239). Each nearer, lighter copy covers the one before, and
  // the pale green glyph at offset 0 goes last, on top.
  for (int i = 14; i > 0; --i) {
    p.setPen(QColor(235 - i, 235 - i, 240 - i));
    p.drawText(QRect(40 + i, i, 200, 204), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("$"));
  }
  p.setPen(QColor(214, 226, 214));
  p.drawText(QRect(40, 0, 200, 204), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("$"));
  return picture;
}

class Separators : public QWidget {
 public:
  // It covers the parent's rectangle as it is at construction, so the dialog must already have its
  // size. Made after the controls before it, it is stacked above them, and being transparent for
  // mouse events it lets clicks reach them.
  explicit Separators(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (int height : {3840, 4440}) p.drawLine(px(120), px(height), px(7320), px(height));
  }
};

}  // namespace

QString frmDonation::donationText() {
  // Paragraphs are separated by one empty line of \r\n breaks, and the program's title is spliced
  // into the last sentence.
  const QString lineBreak = QStringLiteral("\r\n");
  return QStringLiteral("Why should you donate?") + lineBreak + lineBreak +
         QStringLiteral(
             "We firmly believe that software for private use should be free, and have no intention to "
             "change this product into a shareware or commercial version in the future. Still, we need to "
             "make a living and income to continue this work.") +
         lineBreak + lineBreak +
         QStringLiteral(
             "So, we are asking you to download this software, try it, and if you like it and can spare a "
             "few bucks, please come back and donate. This money will be used only to cover the costs of ") +
         AppInfo::kTitle +
         QStringLiteral(
             " hosting and development, and it is absolutely voluntary. You won't get less support or "
             "commercial versions if you don't!");
}

frmDonation::frmDonation(QWidget* owner) : InfoDialog(owner, 7455, 5175) {
  setObjectName(QStringLiteral("frmDonation"));
  setWindowTitle(QStringLiteral("Donation"));

  auto* imgDollar = new QLabel(this);
  imgDollar->setObjectName(QStringLiteral("imgDollar"));
  imgDollar->setGeometry(px(120), px(120), px(3750), px(3060));
  imgDollar->setPixmap(dollarPicture());
  imgDollar->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* heading = new QLabel(QStringLiteral("..:: Donation ::.."), this);
  heading->setObjectName(QStringLiteral("lblWelcome1"));
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  headingFont.setPointSizeF(13.5);
  heading->setFont(headingFont);
  heading->setAlignment(Qt::AlignCenter);
  heading->setGeometry(px(120), px(240), px(7200), px(360));

  lblText_ = new QLabel(this);
  lblText_->setObjectName(QStringLiteral("lblText"));
  QFont textFont = lblText_->font();
  textFont.setBold(true);
  lblText_->setFont(textFont);
  lblText_->setWordWrap(true);
  lblText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblText_->setGeometry(px(1320), px(840), px(5895), px(2415));

  lblDonationLink_ = new LinkLabel(QStringLiteral("visit donation site..."), LinkLabel::Kind::Web, this, 12);
  lblDonationLink_->setObjectName(QStringLiteral("lblDonationLink"));
  lblDonationLink_->move(px(4800), px(3360));
  subFitControlToText(lblDonationLink_, px(7320));
  connect(lblDonationLink_, &LinkLabel::clicked, this, &frmDonation::lblDonationLink_Click);

  new Separators(this);

  // The mail and web labels are kept in contact_, which Form_Load passes to showSupportAddress,
  // and in their own members for the accessors.
  contact_ = addContactLinks(4080, 4560, QStringLiteral("lblEmail"), QStringLiteral("lblUrl"));
  lblEmail_ = contact_.mail;
  lblUrl_ = contact_.web;

  cmdOk_ = new QPushButton(QStringLiteral("&Ok"), this);
  cmdOk_->setObjectName(QStringLiteral("cmdOk"));
  cmdOk_->setGeometry(px(6000), px(4680), px(1335), px(375));
  cmdOk_->setDefault(true);
  cmdOk_->setToolTip(QStringLiteral("Close"));
  connect(cmdOk_, &QPushButton::clicked, this, &frmDonation::cmdOk_Click);

  // This is called last because its steps use lblText_, cmdOk_ and contact_. The window title set
  // above becomes the status text.
  Form_Load();
}

void frmDonation::Form_Load() {
  ErrorScope scope;
  scope.run([this] { subSetAppStatus(true, windowTitle()); });
  scope.run([this] {
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  });
  scope.run([this] { showSupportAddress(contact_); });
  scope.run([this] {
    lblText_->setText(donationText());
    // The text is set before fitting, so subFitWrappedText works on the final paragraphs.
    subFitWrappedText(lblText_);
  });
  scope.run([this] { subApplyOfficeBorder(cmdOk_); });
  scope.run([] { subSetDefaultCursor(); });
}

void frmDonation::lblEmail_Click() { subMailSupport(); }

void frmDonation::lblUrl_Click() { subVisitWebSite(); }

void frmDonation::lblDonationLink_Click() {
  ErrorScope scope;
  scope.run([] { subOpenWebAddress(AppInfo::kDonationAddress); });
}
