// The file browser's main road: a folder listed, a name clicked, the picture shown.
//
//   BM_ListFolder/20000        names of a folder of 20,000 files, filtered and sorted
//   BM_FillFileList/20000      the same folder shown in the file list
//   BM_SelectAll/20000         Select All over that list
//   BM_ClickToShown            a folder of 200 JPEGs of 12 megapixels: the list fills, one
//                              click, the picture fitted into the large view

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "ClickFolder.h"
#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/FileListing.h"
#include "browser/frmFiletree.h"
#include "core/FormRegistry.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "pictures/PictureWindows.h"
#include "pictures/frmShowLarge.h"

namespace {

QTemporaryDir& workFolder() {
  static QTemporaryDir dir;
  return dir;
}

// 20,000 empty files named like pictures: listing must never look inside them.
QString manyFilesFolder() {
  static QString folder;
  if (folder.isEmpty()) {
    folder = workFolder().filePath(QStringLiteral("many"));
    QDir().mkpath(folder);
    for (int i = 0; i < 20000; ++i) {
      QFile file(folder + QStringLiteral("/IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
      file.open(QIODevice::WriteOnly);
    }
  }
  return folder;
}

frmFiletree* browserIn(const QString& folder) {
  Settings = DefaultSettings;
  Settings.DefPath = folder;
  FormRegistry::instance().unload(QStringLiteral("frmFiletree"));
  registerBrowserForms();
  return formAs<frmFiletree>(QStringLiteral("frmFiletree"));
}

void BM_ListFolder(benchmark::State& state) {
  const QString folder = manyFilesFolder();
  for (auto _ : state) {
    QStringList names = listPictureFiles(folder, QString::fromLatin1(kAllPicturesPattern), true);
    benchmark::DoNotOptimize(names);
  }
}
BENCHMARK(BM_ListFolder)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FillFileList(benchmark::State& state) {
  const QString folder = manyFilesFolder();
  frmFiletree* browser = browserIn(workFolder().path());
  browser->show();
  for (auto _ : state) {
    QString target = folder;
    subGoToFolder(target, false);
    QApplication::processEvents();
    state.PauseTiming();
    QString back = workFolder().path();
    subGoToFolder(back, false);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillFileList)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SelectAll(benchmark::State& state) {
  frmFiletree* browser = browserIn(manyFilesFolder());
  browser->show();
  for (auto _ : state) {
    subSetFileListSelection(true);
    QApplication::processEvents();
    state.PauseTiming();
    subSetFileListSelection(false);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SelectAll)->Arg(20000)->Unit(benchmark::kMillisecond);

// The folder of 200 pictures: GLIM_BENCH_CLICK_FOLDER when set (compare.sh makes it),
// else made once here.
QString clickFolder() {
  static QString folder;
  if (folder.isEmpty()) {
    folder = qEnvironmentVariable("GLIM_BENCH_CLICK_FOLDER");
    if (folder.isEmpty()) {
      folder = workFolder().filePath(QStringLiteral("click"));
      makeClickFolder(folder, 200);
    }
  }
  return folder;
}

void BM_ClickToShown(benchmark::State& state) {
  const QString folder = clickFolder();
  frmFiletree* browser = browserIn(workFolder().path());
  Settings.LargeAuto = QStringLiteral("1");
  LargeBox = {6615, 6615};
  FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));
  registerPictureForms();
  registerViewForms();
  QWidget* large = FormRegistry::instance().form(QStringLiteral("frmShowLarge"));
  browser->show();
  large->show();
  int n = 0;
  for (auto _ : state) {
    QString target = folder;
    subGoToFolder(target, false);  // the list fills
    FileListView* list = browser->FileList();
    list->setSelected((n++ * 37) % list->listCount(), true);  // one click
    QApplication::processEvents();                            // the fitted picture painted
    state.PauseTiming();
    QString back = workFolder().path();
    subGoToFolder(back, false);
    state.ResumeTiming();
  }
  FormRegistry::instance().unload(QStringLiteral("frmShowLarge"));
}
BENCHMARK(BM_ClickToShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  FormRegistry::instance().unload(QStringLiteral("frmFiletree"));
  benchmark::Shutdown();
  return 0;
}
