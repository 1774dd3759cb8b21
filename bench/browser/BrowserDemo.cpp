// The file browser and the large view side by side in a window of their own, as the user
// meets them, for trying the main road by hand and for timing it process against process.
//
//   glim_browser_demo FOLDER [FILE]           opens FOLDER; with FILE, clicks it
//   glim_browser_demo --quit-after MS ...     closes by itself after MS milliseconds
//   glim_browser_demo --click-once FOLDER FILE
//                                             lists FOLDER, clicks FILE, prints the
//                                             milliseconds until it stood fitted, and ends
//   glim_browser_demo --make-folder DIR N     N copies (hard links) of one 12-megapixel JPEG

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <cstdio>

#include "ClickFolder.h"
#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/frmFiletree.h"
#include "core/FormRegistry.h"
#include "core/QtPromptService.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "pictures/PictureWindows.h"
#include "pictures/frmShowLarge.h"

namespace {

void clickFile(const QString& name) {
  frmFiletree* browser = frmFiletree::instance();
  const int index = browser->FileList()->listing().names().indexOf(name);
  if (index >= 0) browser->FileList()->setSelected(index, true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && qstrcmp(argv[1], "--make-folder") == 0)
    return makeClickFolder(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments().mid(1);

  int quitAfter = -1;
  bool clickOnce = false;
  if (args.value(0) == QLatin1String("--quit-after")) {
    quitAfter = args.value(1).toInt();
    args = args.mid(2);
  }
  if (args.value(0) == QLatin1String("--click-once")) {
    clickOnce = true;
    args = args.mid(1);
  }
  const QString folder = QDir(args.value(0, QDir::homePath())).absolutePath();
  const QString file = args.value(1);

  QElapsedTimer timer;
  timer.start();
  QtPromptService promptService;
  if (!clickOnce) installPromptService(&promptService);
  Settings = DefaultSettings;
  Settings.DefPath = folder;
  Settings.LargeAuto = QStringLiteral("1");
  LargeBox = {6615, 6615};

  QMainWindow main;
  main.setWindowTitle(QStringLiteral("Glimmerpane - browser and large view"));
  auto* area = new QMdiArea(&main);
  main.setCentralWidget(area);
  FormRegistry::instance().adopt(QStringLiteral("MDIFormMain"), &main);
  registerPictureForms();
  registerViewForms();
  registerBrowserForms();
  QWidget* large = FormRegistry::instance().form(QStringLiteral("frmShowLarge"));
  QWidget* browser = FormRegistry::instance().form(QStringLiteral("frmFiletree"));
  for (QWidget* form : {browser, large}) {
    QMdiSubWindow* sub = area->addSubWindow(form, Qt::FramelessWindowHint);
    sub->setFixedSize(form->size());
  }
  area->subWindowList().at(0)->move(0, 0);
  area->subWindowList().at(1)->move(browser->width() + 4, 0);
  main.resize(browser->width() + large->width() + 8, large->height() + 4);
  main.show();

  if (!file.isEmpty()) clickFile(file);
  QApplication::processEvents();
  if (clickOnce) {
    std::printf("%.1f\n", timer.nsecsElapsed() / 1e6);
    FormRegistry::instance().unload(QStringLiteral("frmFiletree"));
    FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));
    return 0;
  }
  if (quitAfter >= 0)
    QTimer::singleShot(quitAfter, &app, [] {
      // A message box may still be open: its own loop must end before the program's.
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
      QApplication::quit();
    });
  const int status = QApplication::exec();
  installPromptService(nullptr);
  FormRegistry::instance().unload(QStringLiteral("frmFiletree"));
  FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));
  return status;
}
