/*
 * Shows the application's about box: a banner picture, version and build, a caption with the
 * program title and the system's name, a disclaimer, support and web links, an uninstall picture
 * and a hidden spot on the banner. The constructor lays out every child widget at fixed design
 * positions and then calls Form_Load, which fills them in. Clicks on the two picture labels reach
 * this class through its eventFilter, which hands them to the handlers. Those handlers open other
 * forms fetched by name from the form registry.
 */
#include "setup/frmabout.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/AppStatus.h"
#include "core/ButtonPictures.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/Settings.h"
#include "core/ShellOpen.h"
#include "core/SystemInfo.h"
#include "core/Twips.h"
#include "setup/InfoDialogs.h"
#include "setup/LinkLabel.h"

namespace {

// Every layout number in this file goes through designPixels, so all positions and sizes scale
// together.
int px(double twips) { return designPixels(twips); }

// Grey separators, the top one with a white line beside it.
class Separators : public QWidget {
 public:
  // Covers the whole dialog as it is sized at construction. Mouse events pass through it, so the
  // links and button beneath it still get clicks. It is created after the labels, so it paints
  // above them.
  explicit Separators(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Three rules from 120 to 7320 at these design heights. Only the first also gets a 2-pixel
    // white line one pixel lower, which gives it a raised look.
    for (int height : {4320, 4920, 5520}) {
      p.setPen(QColor(0x80, 0x80, 0x80));
      p.drawLine(px(120), px(height), px(7320), px(height));
      if (height == 4320) {
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(px(120), px(height) + 1, px(7320), px(height) + 1);
      }
    }
  }
};

// Draws the uninstall picture in code: a white 32 by 32 square holding a bin, its lid and a green
// arc.
QPixmap binPicture() {
  QPixmap picture(32, 32);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(QColor(200, 200, 205));
  // The .5 offsets put the 1-pixel outlines on pixel centres, so antialiasing keeps them sharp.
  p.drawRect(QRectF(8.5, 9.5, 15, 19));  // bin
  p.drawRect(QRectF(6.5, 6.5, 19, 3));   // lid
  p.setPen(QPen(QColor(0, 150, 60), 2));
  p.setBrush(Qt::NoBrush);
  // Qt measures angles in sixteenths of a degree. The arc starts at 30 degrees and sweeps 300,
  // which leaves a 60-degree gap.
  p.drawArc(QRectF(11, 13, 10, 10), 30 * 16, 300 * 16);  // recycling sign
  return picture;
}

}  // namespace

// Form_Load must come after all the widgets exist, because it sets their pictures and texts.
frmabout::frmabout(QWidget* owner) : InfoDialog(owner, 7395, 7035) {
  setObjectName(QStringLiteral("frmabout"));
  // This short title is what Form_Load passes to subSetAppStatus. The full caption replaces it
  // later.
  setWindowTitle(QStringLiteral("About "));

  ImMain_ = new QLabel(this);
  ImMain_->setObjectName(QStringLiteral("ImMain"));
  ImMain_->setGeometry(px(50), px(50), px(7320), px(4185));
  ImMain_->setScaledContents(true);

  lblVersion_ = makeInfoCaption(QString(), this, 240, 3960);
  lblVersion_->setObjectName(QStringLiteral("lblVersion"));

  imgEasterEgg_ = new QLabel(this);
  imgEasterEgg_->setObjectName(QStringLiteral("imgEasterEgg"));
  imgEasterEgg_->setGeometry(px(4570), px(3970), px(135), px(135));
  // The events of this label, and of picUninstall_, reach eventFilter below.
  imgEasterEgg_->installEventFilter(this);

  new Separators(this);

  // The whole contact_ is kept for showSupportAddress in Form_Load. The two links are also stored
  // on their own for the accessors.
  contact_ = addContactLinks(5160, 4440, QStringLiteral("email"), QStringLiteral("url"));
  email_ = contact_.mail;
  url_ = contact_.web;

  lblDisclaimer_ = new QLabel(this);
  lblDisclaimer_->setObjectName(QStringLiteral("lblDisclaimer"));
  lblDisclaimer_->setGeometry(px(240), px(5760), px(6900), px(675));
  lblDisclaimer_->setWordWrap(true);

  picUninstall_ = new QLabel(this);
  picUninstall_->setObjectName(QStringLiteral("picUninstall"));
  picUninstall_->setGeometry(px(1800), px(6600), px(345), px(345));
  picUninstall_->setAlignment(Qt::AlignCenter);
  picUninstall_->setPixmap(binPicture());
  picUninstall_->setToolTip(QStringLiteral("Uninstall application"));
  picUninstall_->installEventFilter(this);

  cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setGeometry(px(5880), px(6600), px(1365), px(345));
  cmdOK_->setDefault(true);
  cmdOK_->setToolTip(QStringLiteral("Close"));
  connect(cmdOK_, &QPushButton::clicked, this, &frmabout::cmdOk_Click);

  Form_Load();
}

void frmabout::Form_Load() {
  ErrorScope scope;
  scope.run([this] { subSetAppStatus(true, windowTitle()); });
  scope.run([this] {
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  });
  scope.run([this] { ImMain_->setPixmap(ButtonPictures::splashPicture()); });
  scope.run([this] {
    lblDisclaimer_->setText(QStringLiteral(
        "The customary disclaimer: You undertake to use Glimmerpane at your own risk. The author does not "
        "warrant the suitability of this program for any particular purpose, and assumes no liability "
        "for damages of any kind resulting from its use."));
    // Runs after setText, so the fit is done for the final disclaimer text.
    subFitWrappedText(lblDisclaimer_);
  });
  scope.run([this] {
    lblVersion_->setText(QStringLiteral("Version ") + AppInfo::versionText() + QStringLiteral(" (Build ") +
                         AppInfo::kBuild + QLatin1Char(')'));
    // The label was created with an empty caption, so it is resized to the new text.
    lblVersion_->adjustSize();
  });
  scope.run([this] { showSupportAddress(contact_); });
  scope.run([this] {
    setWindowTitle(QStringLiteral("About ") + AppInfo::kTitle + QStringLiteral(" v.") + AppInfo::versionText() +
                   QStringLiteral(" - [") + fctGetOSName() + QLatin1Char(']'));
  });
  scope.run([this] { subApplyOfficeBorder(cmdOK_); });
}

// Runs the OK button's handler first. Then it unloads any frmFrogs form the registry holds and
// fetches it again. It shows the result modally only when it is a QDialog.
void frmabout::imgEasterEgg_DblClick() {
  ErrorScope scope;
  scope.run([this] { cmdOk_Click(); });
  scope.run([] {
    FormRegistry& registry = FormRegistry::instance();
    registry.unload(QStringLiteral("frmFrogs"));
    if (auto* game = qobject_cast<QDialog*>(registry.form(QStringLiteral("frmFrogs")))) runModal(game);
  });
}

void frmabout::email_Click() { subMailSupport(); }

void frmabout::url_Click() { subVisitWebSite(); }

void frmabout::picUninstall_MouseDown() {
  // The box frame is feedback while the button is held down; MouseUp removes it.
  picUninstall_->setFrameStyle(QFrame::Box | QFrame::Plain);
  picUninstall_->setLineWidth(1);
}

void frmabout::picUninstall_MouseUp() {
  ErrorScope scope;
  scope.run([this] {
    picUninstall_->setFrameStyle(QFrame::NoFrame);
    FormRegistry& registry = FormRegistry::instance();
    auto* uninstall = qobject_cast<QDialog*>(registry.form(QStringLiteral("frmUninstall")));
    // When the registry gives no dialog of that name, the frame is already cleared and nothing
    // opens.
    if (!uninstall) return;
    // Owned by the about box, which stays open beneath it.
    uninstall->setParent(this, uninstall->windowFlags());
    runModal(uninstall);
  });
}

// Handled events return true, so the labels never see them. Every other event goes on to the base
// filter.
bool frmabout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgEasterEgg_ && event->type() == QEvent::MouseButtonDblClick) {
    imgEasterEgg_DblClick();
    return true;
  }
  if (watched == picUninstall_) {
    if (event->type() == QEvent::MouseButtonPress) {
      picUninstall_MouseDown();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      picUninstall_MouseUp();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
