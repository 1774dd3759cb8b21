#include <QClipboard>
#include <QToolButton>

#include "PictureFixtures.h"
#include "PictureWindowTestBase.h"
#include "core/OfficeBorder.h"
#include "pictures/frmImSmall.h"
#include "pictures/frmShowLarge.h"

namespace {

using WindowBorders = PictureWindowTest;

// The six buttons of the large view and the picture window itself take the thin edge when
// the setting asks for it, and keep their plain look otherwise.
TEST_F(WindowBorders, TheLargeViewsButtonsAndThePictureWindowFollowTheSetting) {
  registerViewForms();
  QApplication::clipboard()->setImage(fixtures::quarters(64, 48));
  for (const char* setting : {"1", "0"}) {
    Settings.AddOfficeBorder = QLatin1String(setting);
    const bool expected = Settings.AddOfficeBorder == QLatin1String("1");

    auto* view = formAs<frmShowLarge>(QStringLiteral("frmShowLarge"));
    ASSERT_NE(view, nullptr);
    for (const char* button : {"cmdCopy", "cmdPaste", "cmdSave", "cmdPrint", "cmdDelete", "cmdShow"}) {
      auto* control = view->findChild<QToolButton*>(QLatin1String(button));
      ASSERT_NE(control, nullptr) << button;
      EXPECT_EQ(hasOfficeBorder(control), expected) << button << " with " << setting;
    }
    FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));

    mnuWindowNEW_Click();
    auto* window = qobject_cast<frmImSmall*>(PicWinSlots[1].window.data());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(hasOfficeBorder(window), expected) << setting;
    window->close();
  }
}

}  // namespace
