#include "browser/MoveCopyFiles.h"

#include <QDir>

#include "browser/BrowserProcedures.h"
#include "browser/FileCommands.h"
#include "browser/FileListView.h"
#include "browser/SameFile.h"
#include "browser/frmFiletree.h"
#include "core/FormCalls.h"
#include "core/PacedYield.h"
#include "core/PathText.h"
#include "core/ProgramEnding.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "effects/EffectProgress.h"

namespace {

constexpr int kQuestionPathLength = 50;

struct TransferTexts {
  int disarmIndex;
  const char* sameFolder;
  const char* progress;
  const char* nothingSelected;
  const char* question;
  const char* stopped;
  bool (*transfer)(const QString&, const QString&, bool, const CopyStopRequest&);
  bool refreshAfter;
};

constexpr TransferTexts kMove{0,
                              "Cannot move file(s), source and target folder are the same!",
                              "Moving files in progress...",
                              "Please select at least one file you want to move!",
                              "Do you want to move the selected ",
                              "Error or exit moving file(s), canceling move process!",
                              &fctMoveFile,
                              true};
constexpr TransferTexts kCopy{1,
                              "Cannot copy file(s), source and target folder are the same!",
                              "Copying files in progress...",
                              "Please select at least one file you want to copy!",
                              "Do you want to copy the selected ",
                              "Error or exit copying file(s), canceling copy process!",
                              &fctCopyFile,
                              false};

// One folder under two spellings ("/pics/" and "/pics", a link to it) is the same folder.
bool sameFolder(const QString& a, const QString& b) {
  return isSameFile(a, b) || QDir::cleanPath(a) == QDir::cleanPath(b);
}

// Moves the bar; false once the program's ending stops the transfer after the file in hand
// (the files done so far are whole, the others stay where they are).
bool progressGoesOn(int value) {
  try {
    subProgressStep(value);
    return true;
  } catch (const ProgressAbandoned&) {
    return false;
  }
}

void transferSelectedFiles(const TransferTexts& texts, const QString& target) {
  // The tool panel disarms its button; without the panel the flag alone is cleared.
  bool& armed = texts.disarmIndex == 0 ? bitMoveMode : bitCopyMode;
  if (armed && !runFormHandler(QStringLiteral("frmToolboxFile"), "cmdMoveCopyFiles_Click", texts.disarmIndex))
    armed = false;
  const QString source = strSelFolder;
  if (sameFolder(source, target)) {
    msgBox(QString::fromLatin1(texts.sameFolder), PromptButtons::Ok, PromptIcon::Critical);
    return;
  }
  frmFiletree* browser = loadedFiletree();
  FileListView* list = browser ? browser->FileList() : nullptr;
  const int count = list ? list->listCount() : 0;
  subProgressStart(count - 1, QString::fromLatin1(texts.progress));
  const int selected = fctCountSelectedFiles();
  if (selected == 0) {
    msgBox(QString::fromLatin1(texts.nothingSelected), PromptButtons::Ok, PromptIcon::Information);
  } else {
    const QString question = QString::fromLatin1(texts.question) + QString::number(selected) +
                             QStringLiteral(" file(s)?\n\n[Source:  ") + fctShortenText(source, kQuestionPathLength) +
                             QStringLiteral("]\n[Target:  ") + fctShortenText(target, kQuestionPathLength) +
                             QLatin1Char(']');
    if (msgBox(question, PromptButtons::OkCancel, PromptIcon::Question, TitleSuffix::None, PromptAnswer::Cancel) ==
        PromptAnswer::Ok) {
      // The names are taken before the first file goes: the list is not read again meanwhile,
      // and the browser may be gone once events have run.
      QStringList names;
      for (int i = 0; i < count; ++i) names << (list->isSelected(i) ? list->entry(i) : QString());
      // A copy of many files, or of one large file, hears the program's ending between its
      // pieces and stops after the piece in hand.
      PacedYield pace;
      const CopyStopRequest stopRequested = [&pace] { return pace.endingAsked(); };
      for (int i = 0; i < count; ++i) {
        if (!names[i].isEmpty()) {
          const QString from = fctJoinPath(source, names[i]);
          if (!from.isEmpty() && !texts.transfer(from, fctJoinPath(target, names[i]), false, stopRequested)) {
            if (programEnding) break;
            msgBox(QString::fromLatin1(texts.stopped) + QStringLiteral("\nFile: ") + fctShortenText(from, 50),
                   PromptButtons::Ok, PromptIcon::Critical);
            break;
          }
        }
        if (!progressGoesOn(i) || pace.endingAsked()) break;
      }
    }
  }
  subProgressEnd(0);
  // The ending reads no folder again for windows that are about to go.
  if (texts.refreshAfter && !programEnding) subRefreshFileList(QStringLiteral("move"));
}

}  // namespace

void subMoveSelectedFilesTo(const QString& target) { transferSelectedFiles(kMove, target); }

void subCopySelectedFilesTo(const QString& target) { transferSelectedFiles(kCopy, target); }
