/*
 * Tests the file commands behind the browser against real files in a temporary folder: delete to
 * the trash or for good, folder delete, move, copy and replace-with-copy. ScriptedPrompts answers
 * every question and records every box, so each test checks both what is left on disk and the
 * exact messages. FileSizeLimit lowers the process's file size limit so writes fail as on a full
 * disk. FakeTrash under PlatformOverride makes the trash refuse a file. hookBeforeFilePlaced lets
 * a test drop a file at the target after the command has looked and before it places its copy.
 * Several tests count the target folder's files, hidden ones included, to show no temporary copy
 * is left.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cctype>
#include <csignal>

#include "browser/FileCommands.h"
#include "browser/TrashFile.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/PathText.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"

namespace {

class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ErrorReporter::reset();
  }

  QString path(const QString& name) const { return dir.filePath(name); }

  // Creates any missing parent folders first, so a test can write 's/pic.jpg' without preparing
  // 's'.
  void write(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A missing or unreadable file reads as '<missing>', so a comparison fails visibly instead of
  // matching empty content.
  QByteArray read(const QString& name) {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // Sets the read-only attribute through the program's own attribute helper.
  void makeReadOnly(const QString& name) { subSetFileAttributes(path(name), kAttrReadOnly); }

  QStringList texts() const {
    QStringList all;
    for (const auto& shown : prompts.shown()) all << shown.text;
    return all;
  }

  QTemporaryDir dir;
  ScriptedPrompts prompts;
};

// Writes beyond this many bytes fail as on a full disk, for the lifetime of the object.
class FileSizeLimit {
 public:
  // Saves the current limit and the SIGXFSZ handler, then ignores that signal: with it ignored, a
  // write past the limit fails with an error instead of ending the process.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can raise
    // the soft limit back.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Restores the saved limit and then the saved handler.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit previous_{};
  void (*signal_)(int) = nullptr;
};

}  // namespace

// An answer to the overwrite question and what it leaves behind.
struct OverwriteCase {
  PromptAnswer answer;
  bool result;
  const char* target;  // the target's content afterwards
};

TEST_F(FileCommands, DeleteSendsToTheTrashOrRemovesForGood) {
  write(QStringLiteral("a.jpg"), "a");
  write(QStringLiteral("b.jpg"), "b");
  // The second argument is whether to show messages and the third whether to use the trash; the
  // file lands in the user's trash under GenericDataLocation/Trash/files, the freedesktop trash
  // layout.
  EXPECT_TRUE(fctDeleteFile(path(QStringLiteral("a.jpg")), true, true));
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("a.jpg"))));
  const QString trash =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files/a.jpg");
  EXPECT_TRUE(QFile::exists(trash)) << trash.toStdString();

  // With the third argument false the file is removed outright; neither delete shows a box.
  EXPECT_TRUE(fctDeleteFile(path(QStringLiteral("b.jpg")), true, false));
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("b.jpg"))));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(FileCommands, DeleteRefusesReadOnlyAndEmptyAndTakesWildcardsLiterally) {
  write(QStringLiteral("locked.jpg"), "x");
  makeReadOnly(QStringLiteral("locked.jpg"));
  // A read-only file is refused and stays, with a box giving its path in brackets.
  EXPECT_FALSE(fctDeleteFile(path(QStringLiteral("locked.jpg")), true, false));
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("locked.jpg"))));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("File is write protected, cannot delete file!\n[")));
  EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("locked.jpg]")));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Information);

  prompts.clear();
  // An empty path fails without a box.
  EXPECT_FALSE(fctDeleteFile(QString(), true, true));
  EXPECT_EQ(prompts.count(), 0u);

  write(QStringLiteral("one.jpg"), "1");
  // '*.jpg' is taken as a plain name, not a pattern: no file has that name, yet the call returns
  // true and 'one.jpg' is left alone.
  EXPECT_TRUE(fctDeleteFile(path(QStringLiteral("*.jpg")), false, false));
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("one.jpg"))));
}

TEST_F(FileCommands, DeleteFolderRemovesLinksButNeverWhatTheyPointTo) {
  QTemporaryDir outside;
  const QString kept = outside.filePath(QStringLiteral("kept.jpg"));
  {
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
  }
  write(QStringLiteral("doomed/inner/deep.jpg"), "d");
  write(QStringLiteral("doomed/locked.jpg"), "l");
  makeReadOnly(QStringLiteral("doomed/locked.jpg"));
  // One link to a folder and one to a file, both inside the doomed tree and both pointing outside
  // it.
  ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral("doomed/folder-link"))));
  ASSERT_TRUE(QFile::link(kept, path(QStringLiteral("doomed/inner/file-link.jpg"))));

  // The read-only file inside does not stop the folder delete, and no box is shown.
  EXPECT_TRUE(fctDeleteFolder(path(QStringLiteral("doomed")), true));
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("doomed"))));
  EXPECT_TRUE(QFile::exists(kept));
  EXPECT_TRUE(QFileInfo::exists(outside.path()));
  EXPECT_EQ(prompts.count(), 0u);

  // An empty path and a folder that was never there both count as done.
  EXPECT_TRUE(fctDeleteFolder(QString(), true));
  EXPECT_TRUE(fctDeleteFolder(path(QStringLiteral("never-there")), true));
}

TEST_F(FileCommands, DeleteFolderThroughALinkRemovesOnlyTheLink) {
  write(QStringLiteral("real/a.jpg"), "a");
  ASSERT_TRUE(QFile::link(path(QStringLiteral("real")), path(QStringLiteral("alias"))));
  // Given a link to a folder, only the link goes; the real folder and its file stay.
  EXPECT_TRUE(fctDeleteFolder(path(QStringLiteral("alias")), true));
  EXPECT_FALSE(QFileInfo(path(QStringLiteral("alias"))).isSymLink());
  EXPECT_EQ(read(QStringLiteral("real/a.jpg")), QByteArray("a"));
}

TEST_F(FileCommands, MoveAndCopyIntoAnotherFolder) {
  write(QStringLiteral("src/a.jpg"), "alpha");
  write(QStringLiteral("src/b.jpg"), "beta");
  QDir().mkpath(path(QStringLiteral("dst")));
  // The last argument false means no question before the move.
  EXPECT_TRUE(fctMoveFile(path(QStringLiteral("src/a.jpg")), path(QStringLiteral("dst/a.jpg")), false));
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("src/a.jpg"))));
  EXPECT_EQ(read(QStringLiteral("dst/a.jpg")), QByteArray("alpha"));

  EXPECT_TRUE(fctCopyFile(path(QStringLiteral("src/b.jpg")), path(QStringLiteral("dst/b.jpg")), false));
  EXPECT_EQ(read(QStringLiteral("src/b.jpg")), QByteArray("beta"));
  EXPECT_EQ(read(QStringLiteral("dst/b.jpg")), QByteArray("beta"));
  EXPECT_EQ(prompts.count(), 0u);
  // No temporary file is left beside the targets.
  EXPECT_EQ(QDir(path(QStringLiteral("dst"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(FileCommands, OverwriteQuestionYesNoCancel) {
  const OverwriteCase cases[] = {
      {PromptAnswer::Yes, true, "new"},
      {PromptAnswer::No, true, "old"},
      {PromptAnswer::Cancel, false, "old"},
  };
  // Each answer is tried for copy and for move, rewriting both files first so every run starts
  // from the same state.
  for (const bool move : {false, true}) {
    for (const OverwriteCase& c : cases) {
      // The trace names the command and the answer's number, so a failure shows which run broke.
      SCOPED_TRACE(::testing::Message() << (move ? "move " : "copy ") << static_cast<int>(c.answer));
      write(QStringLiteral("s/pic.jpg"), "new");
      write(QStringLiteral("t/pic.jpg"), "old");
      prompts.clear();
      prompts.answer(c.answer);
      const QString source = path(QStringLiteral("s/pic.jpg")), target = path(QStringLiteral("t/pic.jpg"));
      // Yes replaces the target; No skips it yet still counts as success; Cancel returns false.
      EXPECT_EQ(move ? fctMoveFile(source, target, false) : fctCopyFile(source, target, false), c.result);
      EXPECT_EQ(read(QStringLiteral("t/pic.jpg")), QByteArray(c.target));
      // Only a move that went ahead removes the source.
      const bool sourceGone = move && c.answer == PromptAnswer::Yes;
      EXPECT_EQ(QFile::exists(source), !sourceGone);
      ASSERT_EQ(prompts.count(), 1u);
      EXPECT_EQ(prompts.last().title, promptTitle(TitleSuffix::Warning));
      EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("WARNING:\n")));
      EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral(" already exists! Overwrite?")));
      // The question carries the warning title and Yes/No/Cancel buttons.
      EXPECT_EQ(prompts.last().buttons, PromptButtons::YesNoCancel);
    }
  }
}

TEST_F(FileCommands, TheSameFileByAnotherSpellingOrALinkIsRefused) {
  write(QStringLiteral("a.jpg"), "keep me");
  ASSERT_TRUE(QFile::link(path(QStringLiteral("a.jpg")), path(QStringLiteral("link.jpg"))));
  const QString source = path(QStringLiteral("a.jpg"));
  // The source itself, two respellings of its path, and a symlink to it.
  const QString spellings[] = {source, dir.path() + QStringLiteral("/./a.jpg"), dir.path() + QStringLiteral("//a.jpg"),
                               path(QStringLiteral("link.jpg"))};
  for (const QString& target : spellings) {
    SCOPED_TRACE(target.toStdString());
    // A Yes is queued in case a question is asked; either way both commands return false and the
    // file keeps its content.
    prompts.answer(PromptAnswer::Yes);
    EXPECT_FALSE(fctMoveFile(source, target, false));
    EXPECT_FALSE(fctCopyFile(source, target, false));
    EXPECT_EQ(read(QStringLiteral("a.jpg")), QByteArray("keep me"));
    prompts.clear();
  }
}

TEST_F(FileCommands, MissingSourceAndAskedQuestion) {
  // A missing source is reported before any question.
  EXPECT_FALSE(fctMoveFile(path(QStringLiteral("gone.jpg")), path(QStringLiteral("x.jpg")), false));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Error, source file not found."));

  write(QStringLiteral("a.jpg"), "a");
  prompts.clear();
  // Asking first (last argument true) and answering Cancel makes no copy.
  prompts.answer(PromptAnswer::Cancel);
  EXPECT_FALSE(fctCopyFile(path(QStringLiteral("a.jpg")), path(QStringLiteral("b.jpg")), true));
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("b.jpg"))));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Copy file"));
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("Do you want to copy the selected file?\n'")));

  prompts.clear();
  // Ok to the move question lets the move go ahead.
  prompts.answer(PromptAnswer::Ok);
  EXPECT_TRUE(fctMoveFile(path(QStringLiteral("a.jpg")), path(QStringLiteral("b.jpg")), true));
  EXPECT_EQ(prompts.last().title, QStringLiteral("Move file"));
  EXPECT_EQ(read(QStringLiteral("b.jpg")), QByteArray("a"));
}

TEST_F(FileCommands, AReadOnlyTargetStaysAndStopsTheRun) {
  write(QStringLiteral("s/pic.jpg"), "new");
  write(QStringLiteral("t/pic.jpg"), "old");
  makeReadOnly(QStringLiteral("t/pic.jpg"));
  prompts.answer(PromptAnswer::Yes);
  // The read-only target cannot be replaced, so the copy fails, both files stay as they were, and
  // the box is the same write-protected message delete gives.
  EXPECT_FALSE(fctCopyFile(path(QStringLiteral("s/pic.jpg")), path(QStringLiteral("t/pic.jpg")), false));
  EXPECT_EQ(read(QStringLiteral("t/pic.jpg")), QByteArray("old"));
  EXPECT_EQ(read(QStringLiteral("s/pic.jpg")), QByteArray("new"));
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("File is write protected, cannot delete file!")));
}

TEST_F(FileCommands, AMoveWhoseSourceCannotGoKeepsBothAndStops) {
  write(QStringLiteral("s/pic.jpg"), "data");
  makeReadOnly(QStringLiteral("s/pic.jpg"));
  QDir().mkpath(path(QStringLiteral("t")));
  // The copy into 't' is made, but the read-only source cannot be removed, so both copies stay and
  // the call returns false.
  EXPECT_FALSE(fctMoveFile(path(QStringLiteral("s/pic.jpg")), path(QStringLiteral("t/pic.jpg")), false));
  EXPECT_EQ(read(QStringLiteral("s/pic.jpg")), QByteArray("data"));
  EXPECT_EQ(read(QStringLiteral("t/pic.jpg")), QByteArray("data"));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("File is write protected, cannot delete file!")));
}

TEST_F(FileCommands, ACopyThatFailsMidwayLeavesTheTargetAndTheSource) {
  // 256 KiB against a 64 KiB size limit fails partway through the write.
  const QByteArray big(256 * 1024, 'n');
  write(QStringLiteral("s/pic.jpg"), big);
  write(QStringLiteral("t/pic.jpg"), "old");
  prompts.answer(PromptAnswer::Yes);
  {
    FileSizeLimit full(64 * 1024);
    EXPECT_FALSE(fctCopyFile(path(QStringLiteral("s/pic.jpg")), path(QStringLiteral("t/pic.jpg")), false));
  }
  // The old target survives and 't' holds one file, so no partial copy is left beside it.
  EXPECT_EQ(read(QStringLiteral("t/pic.jpg")), QByteArray("old"));
  EXPECT_EQ(read(QStringLiteral("s/pic.jpg")), big);
  // The copy failure's message must be among the boxes shown, whatever else was shown with it.
  EXPECT_TRUE(texts().contains(QStringLiteral("Error, file could not be copied."))) << texts().join('|').toStdString();
  EXPECT_EQ(QDir(path(QStringLiteral("t"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(FileCommands, ReplaceWithCopyFailsWithoutATouchOnTheTarget) {
  const QByteArray big(200 * 1024, 'z');
  write(QStringLiteral("big.jpg"), big);
  write(QStringLiteral("t/big.jpg"), "old");
  {
    // With the limit at 4096 bytes the 200 KiB copy cannot be written, and the old target is not
    // touched.
    FileSizeLimit full(4096);
    EXPECT_FALSE(fctReplaceWithCopy(path(QStringLiteral("big.jpg")), path(QStringLiteral("t/big.jpg"))));
  }
  EXPECT_EQ(read(QStringLiteral("t/big.jpg")), QByteArray("old"));
  // With the limit lifted, the same call replaces the target with the full content.
  EXPECT_TRUE(fctReplaceWithCopy(path(QStringLiteral("big.jpg")), path(QStringLiteral("t/big.jpg"))));
  EXPECT_EQ(read(QStringLiteral("t/big.jpg")), big);
}

TEST_F(FileCommands, AMoveToAnotherFileSystemCopiesThenRemovesTheSource) {
  QTemporaryDir other(QStringLiteral("/dev/shm/glimmerpane-move-XXXXXX"));
  // The test needs the temporary folder under /dev/shm to sit on a different device from the main
  // one; when it does not, the test is skipped.
  if (!other.isValid() || QStorageInfo(other.path()).device() == QStorageInfo(dir.path()).device())
    GTEST_SKIP() << "no second file system";
  const QString source = other.filePath(QStringLiteral("far.jpg"));
  {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("far away");
  }
  write(QStringLiteral("far.jpg"), "old");
  prompts.answer(PromptAnswer::Yes);
  // Across devices the move replaces the old target with the content and then deletes the source,
  // leaving one file and no temporary copy.
  EXPECT_TRUE(fctMoveFile(source, path(QStringLiteral("far.jpg")), false));
  EXPECT_FALSE(QFile::exists(source));
  EXPECT_EQ(read(QStringLiteral("far.jpg")), QByteArray("far away"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(FileCommands, AFileAppearingAtTheTargetAfterTheLookBringsTheQuestion) {
  const OverwriteCase cases[] = {
      {PromptAnswer::Yes, true, "new"},
      {PromptAnswer::No, true, "intruder"},
      {PromptAnswer::Cancel, false, "intruder"},
  };
  const QString target = path(QStringLiteral("t/pic.jpg"));
  // Clears the hook when the test ends, even if an assertion ends it early, so later tests run
  // without it.
  struct Unhook {
    ~Unhook() { hookBeforeFilePlaced = nullptr; }
  } unhook;
  // Runs after the command has found the target free and just before it places the file, putting a
  // rival file there.
  hookBeforeFilePlaced = [&](const QString& placed) {
    EXPECT_EQ(placed, target);
    write(QStringLiteral("t/pic.jpg"), "intruder");
  };
  for (const bool move : {false, true}) {
    for (const OverwriteCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << (move ? "move " : "copy ") << static_cast<int>(c.answer));
      // The target is removed each run so the command first finds it absent; any question can then
      // come only from the later check.
      QFile::remove(target);
      write(QStringLiteral("s/pic.jpg"), "new");
      QDir().mkpath(path(QStringLiteral("t")));
      prompts.clear();
      prompts.answer(c.answer);
      const QString source = path(QStringLiteral("s/pic.jpg"));
      EXPECT_EQ(move ? fctMoveFile(source, target, false) : fctCopyFile(source, target, false), c.result);
      EXPECT_EQ(read(QStringLiteral("t/pic.jpg")), QByteArray(c.target));
      // Yes overwrites the intruder and, for a move, removes the source; No and Cancel leave the
      // intruder in place.
      EXPECT_EQ(QFile::exists(source), !(move && c.answer == PromptAnswer::Yes));
      // Exactly one box: the late overwrite question.
      ASSERT_EQ(prompts.count(), 1u) << texts().join('|').toStdString();
      EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral(" already exists! Overwrite?")));
      EXPECT_EQ(QDir(path(QStringLiteral("t"))).entryList(QDir::Files | QDir::Hidden).size(), 1)
          << "no temporary copy is left";
    }
  }
}

// Every file manager reads the original path back from the entry's Path= line: escaped as
// in an address, it brings back the very same name, a line feed or a "%" in it included.
TEST_F(FileCommands, TheTrashRecordsTheOriginalPathEscapedAsInAnAddress) {
  const QString trash =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
  // Names with '%', a space, a non-ASCII letter, a line feed, '&', '#' and '?', plus a plain one.
  const QString names[] = {QStringLiteral("x%41 y.jpg"),           QStringLiteral("100%.jpg"),
                           QStringLiteral("na\u00efve.jpg"),       QStringLiteral("a\nb.jpg"),
                           QStringLiteral("\u00e4rger & #1?.jpg"), QStringLiteral("plain-name_1.jpg")};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    write(name, "x");
    ASSERT_TRUE(fctDeleteFile(path(name), true, true));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/files/") + name));
    QFile info(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    QByteArray recorded;
    int pathLines = 0;
    // Collects every Path= line, keeping the last and counting them, to check there is exactly
    // one.
    for (const QByteArray& line : info.readAll().split('\n'))
      if (line.startsWith("Path=")) {
        recorded = line.mid(5);
        ++pathLines;
      }
    EXPECT_EQ(pathLines, 1);
    // The original path as the file system spells it in bytes, which the percent-decoded Path=
    // value must equal.
    const QByteArray original = QFile::encodeName(QFileInfo(path(name)).absoluteFilePath());
    EXPECT_EQ(QByteArray::fromPercentEncoding(recorded), original) << recorded.toStdString();
    // Only letters, digits and the characters '%/-._~' may appear unescaped, so a line feed in a
    // name can never split the entry.
    for (const char c : recorded)
      EXPECT_TRUE(QByteArray("%/-._~").contains(c) || std::isalnum(static_cast<unsigned char>(c)))
          << "unescaped '" << c << "' in " << recorded.toStdString();
  }
  EXPECT_EQ(prompts.count(), 0u);
}

// A file the trash will not take is kept, and the user is told why: deleting it for good is
// a command of its own.
TEST_F(FileCommands, AFileTheTrashRefusesIsKeptWithAMessageThatSaysSo) {
  // FakeTrash refuses with this reason, and PlatformOverride puts it in place of the real trash.
  FakeTrash refusing;
  refusing.refusal = QStringLiteral("Trashing on system internal mounts is not supported");
  PlatformOverride use;
  use.use(refusing);
  write(QStringLiteral("kept.jpg"), "keep me");
  EXPECT_FALSE(fctDeleteFile(path(QStringLiteral("kept.jpg")), true, true));
  EXPECT_EQ(read(QStringLiteral("kept.jpg")), QByteArray("keep me"));
  ASSERT_EQ(prompts.count(), 1u);
  // The box gives the refusal's reason and then the shortened path in brackets.
  EXPECT_EQ(prompts.last().text, QStringLiteral("Could not move the file to the trash, so it was kept.\n") +
                                     refusing.refusal + QStringLiteral("\n[") +
                                     fctShortenText(path(QStringLiteral("kept.jpg")), 50) + QLatin1Char(']'))
      << prompts.last().text.toStdString();

  // Without messages it is only the answer.
  prompts.clear();
  EXPECT_FALSE(fctDeleteFile(path(QStringLiteral("kept.jpg")), false, true));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("kept.jpg"))));
  // The fake recorded both attempts, so the call without messages also tried the trash before
  // keeping the file.
  EXPECT_EQ(refusing.asked.size(), 2u);
}

// A copy asked to stop between its pieces ends quietly: the source untouched, the target as it
// was (absent, or the older file the user agreed to replace) and no part of the copy kept.
TEST_F(FileCommands, AStoppedCopyLeavesTheTargetAsItWas) {
  // 3 MiB of varying bytes, so a copy cut short cannot match the source by chance.
  QByteArray big(3 << 20, Qt::Uninitialized);
  for (qsizetype i = 0; i < big.size(); ++i) big[i] = char(i * 13 >> 8);
  write(QStringLiteral("s/pic.jpg"), big);
  struct Case {
    const char* what;
    const char* older;  // what stands at the target before, nullptr for nothing
  };
  // Each stop point is tried for a new target and over an older file the user agreed to replace.
  for (const Case c : {Case{"a new file", nullptr}, Case{"over an older file", "old"}}) {
    SCOPED_TRACE(c.what);
    // The stop callback answers true on its first or its third call, so the copy ends after its
    // first piece or a later one.
    for (const int stopAt : {1, 3}) {
      SCOPED_TRACE(stopAt);
      QDir(path(QStringLiteral("t"))).removeRecursively();
      QDir().mkpath(path(QStringLiteral("t")));
      if (c.older) {
        write(QStringLiteral("t/pic.jpg"), c.older);
        prompts.answer(PromptAnswer::Yes);
      }
      // Counts the stop callback's calls: the copy must keep calling it until it answers true, and
      // then call it no more.
      int asked = 0;
      EXPECT_FALSE(fctCopyFile(path(QStringLiteral("s/pic.jpg")), path(QStringLiteral("t/pic.jpg")), false,
                               [&] { return ++asked == stopAt; }));
      EXPECT_EQ(asked, stopAt);
      // Afterwards 't' holds only the older file, or nothing, with no partial or temporary copy.
      EXPECT_EQ(QDir(path(QStringLiteral("t"))).entryList(QDir::Files | QDir::Hidden),
                c.older ? QStringList{QStringLiteral("pic.jpg")} : QStringList());
      if (c.older) {
        EXPECT_EQ(read(QStringLiteral("t/pic.jpg")), QByteArray(c.older));
      }
      // The source must be intact byte for byte.
      EXPECT_TRUE(read(QStringLiteral("s/pic.jpg")) == big);
    }
  }
  // Only the overwrite questions were asked: a stop is no failure to report.
  EXPECT_EQ(texts().filter(QStringLiteral("already exists")).size(), texts().size());
}
