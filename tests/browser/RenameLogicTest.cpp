/*
 * Checks the batch renamer from rule to disk. A RenameRule and the selected names give preview
 * names through fctPreviewNewFileNames. fctPlanRenameRun turns old/new pairs into a plan and asks
 * its callback only about files outside the run. fctRunRename carries out the plan through a
 * RenameOperations whose renameNoReplace the tests replace to count calls, inject failures or
 * inspect the folder after each step. Each rule case runs both as a preview and on disk, so the
 * two must agree.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "browser/FileNameFilter.h"
#include "browser/FileRenaming.h"
#include "browser/RenameRule.h"
#include "browser/RenameRun.h"

namespace {

// Reads the literal as UTF-8, so expected names compare equal to the QStrings the code under test
// builds.
QString str(const char* text) { return QString::fromUtf8(text); }

// ---- The rule -------------------------------------------------------------------------

struct RuleCase {
  // Becomes the test name through the name generator at the instantiation, so it must be a valid
  // test name.
  const char* label;
  RenameMode mode;
  const char* text;
  // Counter start as typed text, read through fctCounterStartValue, so an empty start counts from
  // 0, as the empty_counter case shows.
  const char* counter;
  // Minimum width of the counter: fctFormatCounter pads with zeros but never cuts, so never_cut
  // keeps 1234 at width 2.
  int digits;
  // Added once per file in list order: the after case starts at 5 with step 10, so it gives 05,
  // then 15.
  int step;
  // Paired with selected by index, so both lists must have the same length and order.
  std::vector<const char*> selected;
  std::vector<const char*> expected;
};

// Feeds each RuleCase to both tests below, so preview and real run are checked on the same data.
class RuleExamples : public ::testing::TestWithParam<RuleCase> {};

// Converts the counter text with fctCounterStartValue rather than parsing it here, so the cases
// give the start exactly as typed.
RenameRule ruleOf(const RuleCase& c) {
  return RenameRule{str(c.text), c.mode, c.digits, fctCounterStartValue(str(c.counter)), c.step};
}

QStringList listOf(const std::vector<const char*>& names) {
  QStringList list;
  for (const char* n : names) list << str(n);
  return list;
}

TEST_P(RuleExamples, PreviewGivesTheNames) {
  const RuleCase& c = GetParam();
  // The preview alone, without touching the disk, must give the expected names in selection order.
  EXPECT_EQ(fctPreviewNewFileNames(ruleOf(c), listOf(c.selected)), listOf(c.expected));
}

// Each file holds its own old name as content. After the run, each expected name is read back, so
// a file that lands under another file's name shows the wrong content.
TEST_P(RuleExamples, RunGivesTheSameNamesOnDisk) {
  const RuleCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QList<RenameEntry> entries;
  const QStringList selected = listOf(c.selected);
  // The run uses the preview's names, which ties this test to the one above.
  const QStringList names = fctPreviewNewFileNames(ruleOf(c), selected);
  for (qsizetype i = 0; i < selected.size(); ++i) {
    QFile file(dir.filePath(selected[i]));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(selected[i].toUtf8());
    entries << RenameEntry{selected[i], names[i]};
  }
  int asked = 0;
  // Every new name here is free or held by another file of the run, so the replace question must
  // never come. The callback counts calls and would allow a replace, which would hide a wrongly
  // asked question.
  const auto plan = fctPlanRenameRun(dir.path(), entries, [&](const QString&) { return ++asked, true; });
  RenameOperations operations;
  const RenameRunResult result = fctRunRename(dir.path(), plan, operations);
  ASSERT_FALSE(result.failure.has_value());
  EXPECT_EQ(asked, 0);
  for (qsizetype i = 0; i < selected.size(); ++i) {
    QFile file(dir.filePath(str(c.expected[i])));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.expected[i];
    EXPECT_EQ(file.readAll(), selected[i].toUtf8());
  }
  // The count includes hidden files, so an aside name left over after a ring such as swap_down
  // would show up as one file too many.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), selected.size());
}

// The cases cover each mode, zero padding, a counter wider than its digits, extensions kept as
// typed (GIF stays upper case), and several dots. Only the part from the last dot is the
// extension, so my.beach.jpg0 keeps .jpg0. They also cover targets held by files of the same run:
// shift_up moves each name one number up, and swap_down exchanges two names.
INSTANTIATE_TEST_SUITE_P(
    Rename, RuleExamples,
    ::testing::Values(
        RuleCase{"replace",
                 RenameMode::ReplaceName,
                 "img",
                 "1",
                 3,
                 1,
                 {"a.jpg", "b.GIF", "c.jpeg"},
                 {"img001.jpg", "img002.GIF", "img003.jpeg"}},
        RuleCase{"before", RenameMode::AddBefore, "new_", "1", 1, 1, {"Photo.JPG"}, {"new_Photo1.JPG"}},
        RuleCase{"after", RenameMode::AddAfter, "_v", "5", 2, 10, {"x.bmp", "y.bmp"}, {"x_v05.bmp", "y_v15.bmp"}},
        RuleCase{"empty_counter", RenameMode::ReplaceName, "", "", 3, 1, {"a.jpg"}, {"000.jpg"}},
        RuleCase{"empty_text", RenameMode::ReplaceName, "", "1", 3, 1, {"a.jpg"}, {"001.jpg"}},
        RuleCase{"never_cut", RenameMode::ReplaceName, "p", "1234", 2, 1, {"a.jpg"}, {"p1234.jpg"}},
        RuleCase{"encrypted_and_dots", RenameMode::AddAfter, "-", "7", 3, 1, {"my.beach.jpg0"}, {"my.beach-007.jpg0"}},
        RuleCase{"shift_up",
                 RenameMode::ReplaceName,
                 "img",
                 "2",
                 3,
                 1,
                 {"img001.jpg", "img002.jpg", "img003.jpg"},
                 {"img002.jpg", "img003.jpg", "img004.jpg"}},
        RuleCase{"swap_down",
                 RenameMode::ReplaceName,
                 "img",
                 "1",
                 3,
                 1,
                 {"img002.jpg", "img001.jpg"},
                 {"img001.jpg", "img002.jpg"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RenameRule, CounterAndParts) {
  // Only the leading digits count: 12ab3 gives 12, and x1 has no leading digit, so it gives 0.
  EXPECT_EQ(fctCounterStartValue(str("12ab3")), 12);
  EXPECT_EQ(fctCounterStartValue(str("x1")), 0);
  EXPECT_EQ(fctFormatCounter(7, 3), str("007"));
  // A number wider than the width is kept whole, not cut to five digits.
  EXPECT_EQ(fctFormatCounter(100000, 5), str("100000"));
  // There is no dot, so there is no extension; with a dot, the extension starts at the dot.
  EXPECT_EQ(fctSplitFileName(str("noext")).extension, QString());
  EXPECT_EQ(fctSplitFileName(str("a.b")).extension, str(".b"));
  const RenameRule none{str("x"), RenameMode::None, 3, 1, 1};
  // Mode None builds an empty name. An empty new name is what the run treats as Unchanged, as the
  // collision test further down shows.
  EXPECT_EQ(fctBuildNewFileName(none, 1, str("a"), str(".jpg")), QString());
  const RenameRule rule{str("x"), RenameMode::ReplaceName, 3, 99999, 1};
  // One step of 1 past a start of 99999 gives 100000. The value is not held to the rule's three
  // digits.
  EXPECT_EQ(fctCounterAfter(rule, 1), 100000);
}

TEST(FileNameFilter, DropsRefusedCharactersFromTypedAndPastedText) {
  // Refused characters are dropped, not replaced, so the rest of the name closes up.
  EXPECT_EQ(fctFilterFileNameText(str("a/b\\c:d*e?f\"g<h>i|j")), str("abcdefghij"));
  // NUL and control characters such as tab and newline are dropped in the same way.
  EXPECT_EQ(fctFilterFileNameText(QString(QChar(0)) + str("x\ty\nz")), str("xyz"));
  // Empty, one dot, two dots and any name with a slash are refused. Three dots, a leading dot and
  // spaces are allowed.
  for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_FALSE(fctIsUsableName(str(bad))) << bad;
  for (const char* good : {"...", ".hidden", "New Folder"}) EXPECT_TRUE(fctIsUsableName(str(good))) << good;

  FileNameValidator validator;
  QString pasted = str("ho/li:day");
  int pos = 9;
  // The validator filters in place and calls the result Acceptable rather than rejecting the
  // paste.
  EXPECT_EQ(validator.validate(pasted, pos), QValidator::Acceptable);
  EXPECT_EQ(pasted, str("holiday"));
  // The cursor moves back by the characters removed before it: 9 minus the slash and the colon
  // gives 7.
  EXPECT_EQ(pos, 7);
  DigitsValidator digits;
  QString counter = str("1a2");
  pos = 1;
  // Only digits are kept. The cursor stood before the removed a, so it stays at 1.
  digits.validate(counter, pos);
  EXPECT_EQ(counter, str("12"));
  EXPECT_EQ(pos, 1);
}

// ---- The run on disk ------------------------------------------------------------------

class RenameRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  QString path(const QString& name) const { return dir.filePath(name); }
  void write(const QString& name, const QByteArray& content) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  QByteArray read(const QString& name) const {
    QFile file(path(name));
    // A missing file reads as a marker rather than empty content, so a failed comparison names the
    // cause.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  QStringList files() const {
    // Includes hidden and system files, so no aside name can escape the checks. Sorting by name
    // lets lists compare in order.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  }

  // img001.jpg .. img010.jpg, each holding its own name.
  QList<RenameEntry> tenShiftedByOne() {
    QList<RenameEntry> entries;
    QStringList names;
    for (int i = 1; i <= 10; ++i) {
      const QString name = QStringLiteral("img%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
      write(name, name.toUtf8());
      names << name;
    }
    // The counter starts at 2, so every target except img011.jpg is the old name of another file
    // in the run.
    const RenameRule rule{str("img"), RenameMode::ReplaceName, 3, 2, 1};
    const QStringList renamed = fctPreviewNewFileNames(rule, names);
    for (int i = 0; i < 10; ++i) entries << RenameEntry{names[i], renamed[i]};
    return entries;
  }

  QTemporaryDir dir;
  QStringList asked;
  // Records every path the plan asks about and gives the same answer each time. Tests then check
  // asked to see who was questioned.
  std::function<bool(const QString&)> answer(bool ok) {
    return [this, ok](const QString& target) {
      asked << target;
      return ok;
    };
  }
};

TEST_F(RenameRunTest, ShiftByOneKeepsEveryFileAndAsksNothing) {
  // Answering no would keep any asked-about file. Even so, all ten rename, because each target is
  // freed by the run itself.
  const auto plan = fctPlanRenameRun(dir.path(), tenShiftedByOne(), answer(false));
  RenameOperations operations;
  const RenameRunResult result = fctRunRename(dir.path(), plan, operations);
  ASSERT_FALSE(result.failure.has_value());
  EXPECT_EQ(result.renamed, 10);
  EXPECT_TRUE(asked.isEmpty());
  ASSERT_EQ(files().size(), 10);
  // Each file now sits one number up and still holds its old name.
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(read(QStringLiteral("img%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0'))),
              QStringLiteral("img%1.jpg").arg(i, 3, 10, QLatin1Char('0')).toUtf8());
}

// A failure at the n-th rename of the run (in the shift, the swap's step aside, the swap's
// last rename) puts every file back.
class RenameRunFailure : public RenameRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(RenameRunFailure, PutsEveryFileBack) {
  // The run holds thirteen renames: ten for the shift and three for the swap, one of them a step
  // aside. The parameters therefore reach the first, middle and last renames.
  QList<RenameEntry> entries = tenShiftedByOne();
  write(str("x.jpg"), "x.jpg");
  write(str("y.jpg"), "y.jpg");
  entries << RenameEntry{str("x.jpg"), str("y.jpg")} << RenameEntry{str("y.jpg"), str("x.jpg")};
  const auto plan = fctPlanRenameRun(dir.path(), entries, answer(false));
  const QStringList before = files();
  RenameOperations operations;
  int calls = 0;
  // The counter counts every rename of the run, steps aside included. The throw comes before the
  // real rename, so the failing step never touches the disk.
  operations.renameNoReplace = [&](const QString& from, const QString& to) {
    if (++calls == GetParam()) throw AppError(75, str("Path/File access error"));
    subRenameNoReplace(from, to);
  };
  const RenameRunResult result = fctRunRename(dir.path(), plan, operations);
  ASSERT_TRUE(result.failure.has_value());
  EXPECT_EQ(result.failure->number, 75);
  // No file may be reported as left out of the rollback.
  EXPECT_TRUE(result.notPutBack.isEmpty());
  EXPECT_EQ(files(), before);
  // The same names, each holding its own content: nothing was swapped, lost or left under an aside
  // name.
  for (const QString& name : before) EXPECT_EQ(read(name), name.toUtf8());
}

INSTANTIATE_TEST_SUITE_P(Rename, RenameRunFailure, ::testing::Values(1, 5, 10, 11, 12, 13));

// Which files step aside: only those of a ring of names; a plain run and a shift rename
// each file once. At every moment of the run, had it been killed there, each file stands
// where the user sees it: under an old name, a new name, or a name beginning with its old
// one.
struct AsideCase {
  const char* what;
  // Pairs are entered in this order, so the run's order cannot be relied on the list being sorted.
  QList<QPair<QString, QString>> renames;  // old -> new
  // Renames beyond one per entry, which are steps aside. The test counts them as calls minus
  // renamed.
  int asides;
};

class RenameRunAsides : public RenameRunTest, public ::testing::WithParamInterface<AsideCase> {};

TEST_P(RenameRunAsides, OnlyRingsStepAsideAndNoFileIsEverHidden) {
  QList<RenameEntry> entries;
  for (const auto& [from, to] : GetParam().renames) {
    write(from, from.toUtf8());
    entries << RenameEntry{from, to};
  }
  const auto plan = fctPlanRenameRun(dir.path(), entries, answer(false));
  RenameOperations operations;
  int calls = 0;
  // After every single rename the whole folder is checked, standing in for a run killed at that
  // point.
  operations.renameNoReplace = [&](const QString& from, const QString& to) {
    ++calls;
    subRenameNoReplace(from, to);
    for (const QString& name : files()) {
      // No aside name may start with a dot, since that could hide the file from the user.
      EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
      const QString holds = QString::fromUtf8(read(name));
      // A file stands under its old name, its planned new name, or its old name followed by a dot
      // and more (an aside name).
      EXPECT_TRUE(name == holds || name.startsWith(holds + QLatin1Char('.')) ||
                  std::any_of(entries.cbegin(), entries.cend(),
                              [&](const RenameEntry& e) { return e.oldName == holds && e.newName == name; }))
          << name.toStdString() << " holds " << holds.toStdString();
    }
  };
  const RenameRunResult result = fctRunRename(dir.path(), plan, operations);
  ASSERT_FALSE(result.failure.has_value());
  EXPECT_EQ(result.renamed, entries.size());
  // One step aside per ring: a swap needs one, and a ring of three plus a swap needs two.
  EXPECT_EQ(calls - result.renamed, GetParam().asides);
  for (const RenameEntry& entry : entries) EXPECT_EQ(read(entry.newName), entry.oldName.toUtf8());
  EXPECT_EQ(files().size(), entries.size());
}

INSTANTIATE_TEST_SUITE_P(
    Rename, RenameRunAsides,
    ::testing::Values(AsideCase{"plain", {{str("a.jpg"), str("x.jpg")}, {str("b.jpg"), str("y.jpg")}}, 0},
                      AsideCase{"shift",
                                {{str("img001.jpg"), str("img002.jpg")},
                                 {str("img002.jpg"), str("img003.jpg")},
                                 {str("img003.jpg"), str("img004.jpg")}},
                                0},
                      AsideCase{"swap", {{str("a.jpg"), str("b.jpg")}, {str("b.jpg"), str("a.jpg")}}, 1},
                      AsideCase{"ring of three and a swap",
                                {{str("a.jpg"), str("b.jpg")},
                                 {str("b.jpg"), str("c.jpg")},
                                 {str("c.jpg"), str("a.jpg")},
                                 {str("x.jpg"), str("y.jpg")},
                                 {str("y.jpg"), str("x.jpg")}},
                                2}),
    [](const ::testing::TestParamInfo<AsideCase>& info) {
      // Test names may not hold spaces, so they become underscores.
      QString name = QString::fromLatin1(info.param.what);
      name.replace(QLatin1Char(' '), QLatin1Char('_'));
      return name.toStdString();
    });

TEST_F(RenameRunTest, AFileSteppingAsideKeepsItsOldNameInFront) {
  write(str("a.jpg"), "a");
  write(str("b.jpg"), "b");
  // This file takes the first aside name a.jpg would use. It belongs to no entry and must survive.
  write(str("a.jpg.glimpa-rename"), "someone else's");
  const auto plan =
      fctPlanRenameRun(dir.path(), {{str("a.jpg"), str("b.jpg")}, {str("b.jpg"), str("a.jpg")}}, answer(false));
  RenameOperations operations;
  QStringList targets;
  operations.renameNoReplace = [&](const QString& from, const QString& to) {
    targets << QFileInfo(to).fileName();
    subRenameNoReplace(from, to);
  };
  ASSERT_FALSE(fctRunRename(dir.path(), plan, operations).failure.has_value());
  // The name taken already is left to its file; the next one still begins with the old name.
  ASSERT_EQ(targets.size(), 4);
  EXPECT_EQ(targets[0], str("a.jpg.glimpa-rename"));
  EXPECT_TRUE(targets[1].startsWith(str("a.jpg."))) << targets[1].toStdString();
  EXPECT_EQ(read(str("a.jpg")), "b");
  EXPECT_EQ(read(str("b.jpg")), "a");
  EXPECT_EQ(read(str("a.jpg.glimpa-rename")), "someone else's");
}

TEST_F(RenameRunTest, AsksOnlyAboutFilesOutsideTheRun) {
  write(str("a.jpg"), "a");
  write(str("b.jpg"), "b");
  write(str("x001.jpg"), "outside");
  write(str("x002.jpg"), "kept");
  // a -> x001 (outside, replaced), b -> x002 (outside, declined).
  const QList<RenameEntry> entries{{str("a.jpg"), str("x001.jpg")}, {str("b.jpg"), str("x002.jpg")}};
  int question = 0;
  // Answers yes to the first question and no to every later one.
  const auto plan = fctPlanRenameRun(dir.path(), entries, [&](const QString& target) {
    asked << target;
    return ++question == 1;
  });
  // Asked once for each outside target, in entry order, with the full path.
  EXPECT_EQ(asked, QStringList({path(str("x001.jpg")), path(str("x002.jpg"))}));
  ASSERT_EQ(plan.size(), 2);
  // The yes answer marks the entry as replacing. The no answer makes the entry Declined, and b.jpg
  // stays as it is.
  EXPECT_TRUE(plan[0].replaces);
  EXPECT_EQ(plan[1].outcome, RenameOutcome::Declined);
  RenameOperations operations;
  ASSERT_FALSE(fctRunRename(dir.path(), plan, operations).failure.has_value());
  EXPECT_EQ(files(), QStringList({str("b.jpg"), str("x001.jpg"), str("x002.jpg")}));
  EXPECT_EQ(read(str("x001.jpg")), "a");
  EXPECT_EQ(read(str("x002.jpg")), "kept");
}

TEST_F(RenameRunTest, AReplacedFileComesBackWhenTheRunFails) {
  write(str("a.jpg"), "a");
  write(str("b.jpg"), "b");
  write(str("x.jpg"), "outside");
  const QList<RenameEntry> entries{{str("a.jpg"), str("x.jpg")}, {str("b.jpg"), str("y.jpg")}};
  const auto plan = fctPlanRenameRun(dir.path(), entries, answer(true));
  RenameOperations operations;
  int calls = 0;
  operations.renameNoReplace = [&](const QString& from, const QString& to) {
    if (++calls == 3) throw AppError(61, str("Disk full"));  // the last rename
    subRenameNoReplace(from, to);
  };
  const RenameRunResult result = fctRunRename(dir.path(), plan, operations);
  ASSERT_TRUE(result.failure.has_value());
  // The rollback restores even the outside file the run had replaced, and y.jpg never appears.
  EXPECT_EQ(files(), QStringList({str("a.jpg"), str("b.jpg"), str("x.jpg")}));
  EXPECT_EQ(read(str("x.jpg")), "outside");
  EXPECT_EQ(read(str("a.jpg")), "a");
}

TEST_F(RenameRunTest, NamesThatCollideWithinTheRunNeverReplaceAFileOfTheRun) {
  write(str("a1.jpg"), "a1");
  write(str("a12.jpg"), "a12");
  write(str("keep.jpg"), "keep");
  write(str("c.jpg"), "c");
  // a1 + "23" and a12 + "3" both give a123.jpg; c wants the name of keep, which stays.
  const QList<RenameEntry> entries{{str("a1.jpg"), str("a123.jpg")},
                                   {str("a12.jpg"), str("a123.jpg")},
                                   {str("keep.jpg"), QString()},
                                   {str("c.jpg"), str("keep.jpg")}};
  // No question comes even with the answer yes: a clash inside the run is a Conflict, never a
  // replace.
  const auto plan = fctPlanRenameRun(dir.path(), entries, answer(true));
  EXPECT_TRUE(asked.isEmpty());
  // The first entry to claim a123.jpg wins. keep.jpg, with an empty new name, is Unchanged, so it
  // keeps its name against c.jpg.
  EXPECT_EQ(plan[0].outcome, RenameOutcome::Renamed);
  EXPECT_EQ(plan[1].outcome, RenameOutcome::Conflict);
  EXPECT_EQ(plan[2].outcome, RenameOutcome::Unchanged);
  EXPECT_EQ(plan[3].outcome, RenameOutcome::Conflict);
  RenameOperations operations;
  ASSERT_FALSE(fctRunRename(dir.path(), plan, operations).failure.has_value());
  EXPECT_EQ(files(), QStringList({str("a12.jpg"), str("a123.jpg"), str("c.jpg"), str("keep.jpg")}));
  EXPECT_EQ(read(str("a123.jpg")), "a1");
}

TEST_F(RenameRunTest, ADeclinedFileOutsideTheRunIsAskedAboutOnceAndStays) {
  write(str("a.jpg"), "a");
  write(str("b.jpg"), "b");
  write(str("x.jpg"), "outside");
  const auto plan =
      fctPlanRenameRun(dir.path(), {{str("a.jpg"), str("x.jpg")}, {str("b.jpg"), str("x.jpg")}}, answer(false));
  // Only one question comes for x.jpg, although two entries aim at it.
  EXPECT_EQ(asked, QStringList{path(str("x.jpg"))});
  EXPECT_EQ(plan[0].outcome, RenameOutcome::Declined);
  // The second claim on a name already taken in the plan is a Conflict without asking again.
  EXPECT_EQ(plan[1].outcome, RenameOutcome::Conflict);
  RenameOperations operations;
  ASSERT_FALSE(fctRunRename(dir.path(), plan, operations).failure.has_value());
  EXPECT_EQ(read(str("x.jpg")), "outside");
}

TEST_F(RenameRunTest, AFolderAtTheNewNameIsNeverReplaced) {
  write(str("a.jpg"), "a");
  ASSERT_TRUE(QDir(dir.path()).mkdir(str("x.jpg")));
  const auto plan = fctPlanRenameRun(dir.path(), {{str("a.jpg"), str("x.jpg")}}, answer(true));
  // A folder at the target is a Conflict, decided without a question.
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(plan[0].outcome, RenameOutcome::Conflict);
}

TEST_F(RenameRunTest, AFileThatStaysHoldsItsNameAgainstAChain) {
  // b -> c is declined (c is outside), so b stays, and a -> b must not take b's name.
  write(str("a.jpg"), "a");
  write(str("b.jpg"), "b");
  write(str("c.jpg"), "c");
  const QList<RenameEntry> entries{{str("a.jpg"), str("b.jpg")}, {str("b.jpg"), str("c.jpg")}};
  const auto plan = fctPlanRenameRun(dir.path(), entries, answer(false));
  EXPECT_EQ(asked, QStringList{path(str("c.jpg"))});
  // b.jpg stays because its rename was declined, so a.jpg cannot take that name.
  EXPECT_EQ(plan[0].outcome, RenameOutcome::Conflict);
  EXPECT_EQ(plan[1].outcome, RenameOutcome::Declined);
  RenameOperations operations;
  ASSERT_FALSE(fctRunRename(dir.path(), plan, operations).failure.has_value());
  // Each content is the first letter of its name, so each file still holds its own.
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) EXPECT_EQ(read(str(name)), QByteArray(name).left(1));
}

TEST_F(RenameRunTest, OneFileRenames) {
  write(str("Beach.jpg"), "one");
  write(str("beach.jpg"), "two");
  // Both names exist at once, so the folder tells case apart. A rename that may not replace
  // refuses an existing target and leaves it as it was.
  EXPECT_THROW(subRenameNoReplace(path(str("Beach.jpg")), path(str("beach.jpg"))), AppError);
  EXPECT_EQ(read(str("beach.jpg")), "two");
  // The replacing rename overwrites the target, so one file is left, holding the source's content.
  subRenameReplacing(path(str("Beach.jpg")), path(str("beach.jpg")));
  EXPECT_EQ(files(), QStringList{str("beach.jpg")});
  EXPECT_EQ(read(str("beach.jpg")), "one");
  try {
    subRenameNoReplace(path(str("missing.jpg")), path(str("x.jpg")));
    FAIL();
  } catch (const AppError& error) {
    // A missing source is an AppError too, carrying this number.
    EXPECT_EQ(error.number, 53);
  }
  EXPECT_TRUE(fctPathTaken(path(str("beach.jpg"))));
  EXPECT_FALSE(fctPathTaken(path(str("x.jpg"))));
}

}  // namespace
