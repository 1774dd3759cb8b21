#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>

#include "mainwindow/MDIFormMain.h"

TEST(MDIFormMain, OpensWithTheProgramCaptionAndClosesCleanly) {
  QPointer<MDIFormMain> window = new MDIFormMain;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Glimmerpane - v.2.0"));
  EXPECT_NE(window->menuBar(), nullptr);
  EXPECT_NE(window->mdiArea(), nullptr);
  EXPECT_TRUE(window->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}
