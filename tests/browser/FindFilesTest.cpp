/*
 * Tests the picture search: wildcard matching, the extension check, the summary line, the folder
 * walk `fctFindFiles`, and `FindResultFeed`, which holds finds back and shows them in blocks. The
 * `FindFilesTest` fixture builds a temporary tree and points `target.add` at a list of paths
 * relative to that tree. It clears the global `bitStopFindFiles` before and after each test,
 * because the walk reads it and a test that sets it would otherwise stop later walks. `search()`
 * resets the finds and counters, then checks that the walk gave the caller's folder string its
 * final separator. The feed tests run on a clock the test moves, so each turn and each shown block
 * can be traced to the millisecond.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "browser/FindFiles.h"
#include "browser/FindResultFeed.h"
#include "browser/WildcardMatch.h"
#include "core/AppError.h"
#include "core/ErrorReporter.h"
#include "core/PictureExtensions.h"
#include "support/ScriptedPrompts.h"

namespace {

// Each row goes through `fctMatchesWildcard` after UTF-8 decoding. Case is ignored, and '?' takes
// exactly one character, so `pic12` and `pic` both fail. `*.*` also matches a name without a dot,
// and an empty pattern matches nothing. A character outside the BMP, which is two UTF-16 units in
// a `QString`, is still taken whole by one '?'.
TEST(WildcardMatch, ReadsStarsAndQuestionMarksWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"beach.JPG", "*.jpg", true},
      {"Beach.Jpg", "BEACH.jpg", true},
      {"pic1.jpg", "pic?.jpg", true},
      {"pic12.jpg", "pic?.jpg", false},
      {"pic.jpg", "pic?.jpg", false},
      {"noextension", "*.*", true},
      {"noextension", "noext*.*", true},
      {"a.b.c", "*.c", true},
      {"a.b.c", "*.b", false},
      {"archive.tar.jpg", "*a*r*.jpg", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false},
      {"x", "*", true},
      {"x", "", false},
      {"x.jpg", "x.jp", false},
      {"x.jp", "x.jpg", false},
      {"\u00c4pfel.jpg", "\u00e4*.JPG", true},
      {"\U0001F600.jpg", "?.jpg", true},
      {"a\U0001F600b.jpg", "a*b.jpg", true},
  };
  // Streaming the name and pattern labels the failing row.
  for (const Case& c : cases)
    EXPECT_EQ(fctMatchesWildcard(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
        << c.name << " / " << c.pattern;
}

// Only an exact extension matches, in any letter case; longer, shorter, empty and non-ASCII text
// is refused, and `png` is not one of them.
TEST(PictureExtensionText, TakesTheNinePlainExtensionsInAnyCaseOnly) {
  const std::pair<const char*, bool> cases[] = {
      {"jpg", true}, {"JPeG", true}, {"cur", true},   {"EMF", true},         {"jpg0", false}, {"jp", false},
      {"", false},   {"txt", false}, {"jpgx", false}, {"j\xc3\xa9g", false}, {"png", false},
  };
  for (const auto& [text, picture] : cases) EXPECT_EQ(isPlainPictureExtensionText(text), picture) << text;
}

// The folder count gains one for the searched folder itself (0 gives 1, 3 gives 4, 70000 gives
// 70001). Only the byte total is grouped in threes with the given separator; the file and folder
// counts stay ungrouped.
TEST(FindSummary, GroupsTheTotalInThreesAndCountsTheSearchedFolder) {
  const QString comma = QStringLiteral(",");
  EXPECT_EQ(findSummaryText(0, 0, 0, comma), QStringLiteral("0 Files found in 1 Directories (0 Bytes)"));
  EXPECT_EQ(findSummaryText(12, 3, 1234567, comma),
            QStringLiteral("12 Files found in 4 Directories (1,234,567 Bytes)"));
  EXPECT_EQ(findSummaryText(1, 0, 999, comma), QStringLiteral("1 Files found in 1 Directories (999 Bytes)"));
  EXPECT_EQ(findSummaryText(1, 0, 1000, QStringLiteral(".")),
            QStringLiteral("1 Files found in 1 Directories (1.000 Bytes)"));
  // 2,500,000,000 and 9,000,000,000 lie past the 32-bit range, so the total must be carried as 64
  // bits to print exactly.
  EXPECT_EQ(findSummaryText(40000, 70000, 2500000000LL, comma),
            QStringLiteral("40000 Files found in 70001 Directories (2,500,000,000 Bytes)"));
  EXPECT_EQ(findSummaryText(2, 0, 9000000000LL, comma),
            QStringLiteral("2 Files found in 1 Directories (9,000,000,000 Bytes)"));
}

class FindFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ErrorReporter::reset();
    bitStopFindFiles = false;
    // Cutting `root()` off each found path leaves relative names such as `one/d.bmp`.
    target.add = [this](const QString& path) { found << path.mid(root().size()); };
  }
  void TearDown() override { bitStopFindFiles = false; }

  // `root()` ends in '/', like the path `fctFindFiles` hands back, so the `mid()` in the `add`
  // callback removes exactly the prefix.
  QString root() const { return dir.path() + QLatin1Char('/'); }

  // Parent folders are created first. `resize` extends the new empty file to `size` bytes without
  // writing them.
  void file(const QString& relative, qint64 size = 1) {
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
  }
  void folder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(dir.filePath(relative))); }

  // Returns the walk's byte total of the listed files, or no value when a failure ended the walk.
  // `path` is passed by reference because the walk appends the separator to it.
  std::optional<qint64> search(const QString& pattern, bool subfolders) {
    found.clear();
    counters = {};
    QString path = dir.path();
    auto total = fctFindFiles(path, pattern, counters, target, subfolders);
    EXPECT_EQ(path, root()) << "the caller's folder gets its final separator";
    return total;
  }

  QTemporaryDir dir;
  // Records every message shown, so `count() == 0` proves a walk stayed silent.
  ScriptedPrompts prompts;
  FindFileTarget target;
  FindFileCounters counters;
  QStringList found;
};

// The hidden `.hidden.gif` is listed, while `x.jpg0`, `x.txt` and the bare name `jpg` are not. The
// total is 1100 bytes from eight files. The folder count covers only the four subfolders, not the
// searched root.
TEST_F(FindFilesTest, ListsOnlyPlainPicturesOfAnyCaseOwnFilesBeforeEachSubfolder) {
  file(QStringLiteral("a.jpg"), 10);
  file(QStringLiteral("B.JPG"), 20);
  file(QStringLiteral("c.Jpeg"), 30);
  file(QStringLiteral("x.jpg0"), 1000);
  file(QStringLiteral("x.txt"), 1000);
  file(QStringLiteral("jpg"), 1000);
  file(QStringLiteral(".hidden.gif"), 40);
  file(QStringLiteral("one/d.bmp"), 100);
  file(QStringLiteral("one/deeper/e.ico"), 200);
  file(QStringLiteral("one/deeper/e.cur"), 300);
  file(QStringLiteral("two/f.wmf"), 400);
  folder(QStringLiteral("empty"));

  const auto total = search(QStringLiteral("*.*"), true);
  ASSERT_TRUE(total.has_value());
  EXPECT_EQ(*total, 10 + 20 + 30 + 40 + 100 + 200 + 300 + 400);
  EXPECT_EQ(counters.files, 8);
  EXPECT_EQ(counters.folders, 4) << "one, one/deeper, two and the empty folder";
  ASSERT_EQ(found.size(), 8);
  // Listing order is the file system's, so compare each folder's finds as a set and the
  // folders by the position of their finds.
  QStringList own = found.mid(0, 4);
  // The root's own four finds come first, but their order is the file system's, so they are sorted
  // before comparing.
  own.sort();
  EXPECT_EQ(own, (QStringList{".hidden.gif", "B.JPG", "a.jpg", "c.Jpeg"}));
  const auto at = [&](const char* name) { return found.indexOf(QString::fromUtf8(name)); };
  EXPECT_LT(at("one/d.bmp"), at("one/deeper/e.ico")) << "a folder's own files come before its subfolders";
  // The two finds in `one/deeper` sit next to each other, because a folder's files are listed
  // together.
  EXPECT_EQ(std::abs(at("one/deeper/e.ico") - at("one/deeper/e.cur")), 1);
  EXPECT_TRUE(at("two/f.wmf") < at("one/d.bmp") || at("two/f.wmf") > at("one/deeper/e.cur"))
      << "a subfolder's whole tree comes before the next subfolder";

  // Without subfolders only the root's four pictures count: 10 + 20 + 30 + 40 = 100, with no
  // folders.
  EXPECT_EQ(search(QStringLiteral("*.*"), false), 100);
  EXPECT_EQ(counters.folders, 0);
  EXPECT_EQ(counters.files, 4);

  EXPECT_EQ(search(QStringLiteral("e.ico"), true), 200);
  EXPECT_EQ(found, QStringList{"one/deeper/e.ico"});
  // `?.JPG` matches the one-letter names `a.jpg` and `B.JPG` (10 + 20 = 30) but not `c.Jpeg`.
  EXPECT_EQ(search(QStringLiteral("?.JPG"), false), 30);
  found.sort();
  EXPECT_EQ(found, (QStringList{"B.JPG", "a.jpg"}));
  EXPECT_EQ(search(QStringLiteral("nothing*.*"), true), 0);
  EXPECT_TRUE(found.isEmpty());
  EXPECT_EQ(prompts.count(), 0u);
}

// The folder `holiday.jpg` is listed and counted as a file but adds no bytes, since the total of 5
// is `inside.gif` alone. It is still entered, and its entry precedes its contents.
TEST_F(FindFilesTest, AFolderNamedLikeAPictureIsListedWithoutSizeAndStillSearched) {
  file(QStringLiteral("holiday.jpg/inside.gif"), 5);
  EXPECT_EQ(search(QStringLiteral("*.*"), true), 5);
  EXPECT_EQ(found, (QStringList{"holiday.jpg", "holiday.jpg/inside.gif"}));
  EXPECT_EQ(counters.files, 2);
  EXPECT_EQ(counters.folders, 1);
}

// `sub/up` points back to the root and `again` points to `sub`, so following folder links would
// walk in a circle; only `sub` counts as a folder. The link to a picture is listed: 3 + 3 = 6.
TEST_F(FindFilesTest, LinksToFoldersAreNotEnteredSoALoopEnds) {
  file(QStringLiteral("sub/a.jpg"), 3);
  ASSERT_TRUE(QFile::link(QStringLiteral(".."), dir.filePath(QStringLiteral("sub/up"))));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("sub")), dir.filePath(QStringLiteral("again"))));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("sub/a.jpg")), dir.filePath(QStringLiteral("linked.jpg"))));
  EXPECT_EQ(search(QStringLiteral("*.*"), true), 6) << "a link to a picture counts with its target's size";
  found.sort();
  EXPECT_EQ(found, (QStringList{"linked.jpg", "sub/a.jpg"}));
  EXPECT_EQ(counters.folders, 1);
}

// The total of 8 is `real.jpg` (4) plus `link.gif` (4), which points to it. The FIFO, the dangling
// link, the link to the FIFO and the link to a device are skipped without any message.
TEST_F(FindFilesTest, PipesDevicesAndDanglingLinksNamedLikePicturesAreNotListed) {
  file(QStringLiteral("real.jpg"), 4);
  const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe.jpg")));
  ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone.jpg")), dir.filePath(QStringLiteral("dangling.jpg"))));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("pipe.jpg")), dir.filePath(QStringLiteral("topipe.gif"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("device.bmp"))));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real.jpg")), dir.filePath(QStringLiteral("link.gif"))));
  EXPECT_EQ(search(QStringLiteral("*.*"), true), 8);
  found.sort();
  EXPECT_EQ(found, (QStringList{"link.gif", "real.jpg"}));
  EXPECT_EQ(counters.files, 2);
  EXPECT_EQ(prompts.count(), 0u);
}

// Each file of 1,250,000,000 bytes fits in 32 bits, but their sum of 2,500,000,000 does not fit as
// signed. Adding 5,000,000,000 gives 7,500,000,000, which is past the unsigned 32-bit range as
// well. The summary then shows 1 subfolder + 1 = 2 directories.
TEST_F(FindFilesTest, TotalsBeyondTwoAndFourGibibytesAreExact) {
  // Sparse files: the sizes are real, the disk stays empty.
  file(QStringLiteral("a.jpg"), 1250000000);
  file(QStringLiteral("b.jpg"), 1250000000);
  EXPECT_EQ(search(QStringLiteral("*.*"), false), 2500000000LL);
  file(QStringLiteral("big/c.bmp"), 5000000000LL);
  EXPECT_EQ(search(QStringLiteral("*.*"), true), 7500000000LL);
  EXPECT_EQ(findSummaryText(counters.files, counters.folders, 7500000000LL, QStringLiteral(",")),
            QStringLiteral("3 Files found in 2 Directories (7,500,000,000 Bytes)"));
}

// 33000 empty GIFs push the file count past 32767 while the byte total stays 0.
TEST_F(FindFilesTest, CountsGoPastTheOldSixteenBitLimit) {
  folder(QStringLiteral("many"));
  for (int i = 0; i < 33000; ++i) {
    QFile f(dir.filePath(QStringLiteral("many/%1.gif").arg(i)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(search(QStringLiteral("*.gif"), true), 0);
  EXPECT_EQ(counters.files, 33000);
  EXPECT_EQ(found.size(), 33000);
  EXPECT_EQ(prompts.count(), 0u);
}

// `yield` runs on entering each folder. The second call, on the first subfolder, sets the stop,
// and the walk ends there. By then the root's two subfolders were already counted, `a.jpg` and
// `b.jpg` were listed (7 + 8 = 15), and a stop still returns a total rather than no value.
TEST_F(FindFilesTest, AStopTakesEffectOnEnteringTheNextFolder) {
  file(QStringLiteral("a.jpg"), 7);
  file(QStringLiteral("b.jpg"), 8);
  file(QStringLiteral("sub/c.jpg"), 100);
  file(QStringLiteral("sub2/d.jpg"), 100);
  int folders = 0;
  target.yield = [&] {
    if (++folders == 2) bitStopFindFiles = true;  // Cancel pressed while the first folder was searched
  };
  EXPECT_EQ(search(QStringLiteral("*.*"), true), 15);
  found.sort();
  EXPECT_EQ(found, (QStringList{"a.jpg", "b.jpg"}));
  EXPECT_EQ(counters.files, 2);
  EXPECT_EQ(counters.folders, 2) << "the subfolders were found before the stop";
  EXPECT_EQ(folders, 2);
  EXPECT_EQ(prompts.count(), 0u) << "a stop shows nothing";
}

// The third `add` throws, so the walk ends with no total. The error is shown once as one prompt,
// and `found` holds only the two earlier paths.
TEST_F(FindFilesTest, TheFirstFailureEndsTheWalkIsReportedOnceAndGivesNoTotal) {
  for (const char* name : {"a.jpg", "sub/b.jpg", "sub/c.jpg", "sub/deeper/d.jpg", "z/e.jpg"}) file(name, 1);
  int taken = 0;
  target.add = [&](const QString& path) {
    if (++taken == 3) throw AppError(7, QStringLiteral("Out of memory"));
    found << path;
  };
  EXPECT_FALSE(search(QStringLiteral("*.*"), true).has_value());
  EXPECT_EQ(found.size(), 2);
  EXPECT_EQ(counters.files, 3) << "the count was raised before the list refused the entry";
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("An error has occurred, please try again.\n(Error 7: Out of memory)"));
}

// A folder that does not exist gives a total of 0 rather than no value, shows nothing, and still
// gets its separator.
TEST_F(FindFilesTest, AMissingFolderFindsNothingWithoutAMessage) {
  found.clear();
  QString path = dir.filePath(QStringLiteral("gone"));
  EXPECT_EQ(fctFindFiles(path, QStringLiteral("*.*"), counters, target, true), 0);
  EXPECT_EQ(path, dir.filePath(QStringLiteral("gone/")));
  EXPECT_TRUE(found.isEmpty());
  EXPECT_EQ(prompts.count(), 0u);
}

}  // namespace

// A feed on a clock the test moves; it records what reaches the list and each turn.
class FindResultFeedTest : public ::testing::Test {
 protected:
  // The show callback records each block both joined by commas, to keep block boundaries, and flat
  // in `shown`. The turn callback counts turns and moves the clock by `turnTakes` to model a slow
  // repaint; the last argument is the clock.
  FindResultFeedTest()
      : feed({[this](const QStringList& block) {
                blocks << block.join(QLatin1Char(','));
                shown << block;
              },
              [this] {
                ++turns;
                now += turnTakes;
              }},
             [this] { return now; }) {}

  // The walk enters a folder holding these finds after this many milliseconds.
  void folderAfter(qint64 ms, const QStringList& finds = {}) {
    now += ms;
    feed.folderStarts();
    for (const QString& f : finds) feed.add(f);
  }

  qint64 now = 1000;
  qint64 turnTakes = 0;
  int turns = 0;
  QStringList blocks, shown;
  FindResultFeed feed;
};

// At 1000 the first folder turns, and `a` and `b` arrive afterwards. At 1001 they show at once
// with turn 2, despite being only 1 ms after the last turn. The next 28 folders run to 1029, and
// 1030 is 29 ms after the last turn. At 1031, 30 ms after, turn 3 shows `c` through `d27` as one
// block.
TEST_F(FindResultFeedTest, ShowsFindsInBlocksInOrderAndTurnsAtMostOncePerInterval) {
  folderAfter(0, {"a", "b"});
  EXPECT_EQ(turns, 1) << "the first folder turns, so the window shows its running state";
  EXPECT_TRUE(shown.isEmpty());
  folderAfter(1, {"c"});
  EXPECT_EQ(blocks, QStringList{"a,b"}) << "the first finds show at once";
  EXPECT_EQ(turns, 2);
  // Many quick folders: kept back until the interval has passed since the last turn.
  for (int i = 0; i < 28; ++i) folderAfter(1, {QStringLiteral("d%1").arg(i)});
  EXPECT_EQ(turns, 2);
  EXPECT_EQ(shown.size(), 2);
  folderAfter(1);
  EXPECT_EQ(turns, 2) << "29 ms after the last turn";
  folderAfter(1);
  EXPECT_EQ(turns, 3);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_TRUE(blocks[1].startsWith(QStringLiteral("c,d0,")));
  EXPECT_TRUE(blocks[1].endsWith(QStringLiteral(",d27")));
  // A folder without finds before the interval: nothing shown, no turn.
  folderAfter(29, {"e"});
  EXPECT_EQ(turns, 3);
  feed.finish();
  EXPECT_EQ(blocks.last(), QStringLiteral("e")) << "the walk's end shows what was kept back";
  EXPECT_EQ(turns, 3) << "the end itself takes no turn";
  const int blockCount = blocks.size();
  feed.finish();
  EXPECT_EQ(blocks.size(), blockCount) << "nothing kept back, nothing shown";
  QStringList all{"a", "b", "c"};
  for (int i = 0; i < 28; ++i) all << QStringLiteral("d%1").arg(i);
  all << "e";
  EXPECT_EQ(shown, all);
}

// The first turn starts at 1000 and ends at 1050, so the next may come 3 × 50 = 150 ms later, at
// 1200. 1150 is too early and 1200 turns. Turn 2 ends at 1250, so 1399 waits and 1400 turns. That
// 1 ms turn ends at 1401, and 30 ms later, at 1431, turn 4 comes.
TEST_F(FindResultFeedTest, ASlowTurnPushesTheNextAwayByThreeTimesItsCost) {
  turnTakes = 50;  // a long list laid out again
  folderAfter(0);
  folderAfter(100);
  EXPECT_EQ(turns, 1) << "within 3 x 50 ms of the last turn's end";
  folderAfter(50);
  EXPECT_EQ(turns, 2);
  turnTakes = 1;
  folderAfter(149);
  EXPECT_EQ(turns, 2);
  folderAfter(1);
  EXPECT_EQ(turns, 3);
  folderAfter(30);
  EXPECT_EQ(turns, 4) << "a quick turn brings the interval back to its least";
}

// The clock stands at 0. The root's `folderStarts` turns first, and the first subfolder's
// `folderStarts` shows `a` and `b` with turn 2. That turn sets the stop, so the walk ends at that
// folder.
TEST_F(FindFilesTest, AFeedStopsAtTheFolderWhoseTurnSawCancelAndListsEveryFindBeforeIt) {
  for (const char* name : {"a.jpg", "b.jpg", "one/c.jpg", "one/deeper/d.jpg", "two/e.jpg"}) file(name, 1);
  QStringList shown;
  qint64 now = 0;
  int turns = 0;
  FindResultFeed feed({[&](const QStringList& block) { shown << block; },
                       [&] {
                         // Cancel is pressed while the first finds are shown.
                         if (++turns == 2) bitStopFindFiles = true;
                       }},
                      [&] { return now; });
  target.add = [&](const QString& path) { feed.add(path.mid(root().size())); };
  target.yield = [&] { feed.folderStarts(); };
  ASSERT_TRUE(search(QStringLiteral("*.*"), true).has_value());
  feed.finish();
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"a.jpg", "b.jpg"}));
  EXPECT_EQ(counters.files, 2);

  // Without a cancel, on a clock that stands still: the first folder's turn and the first
  // finds' turn, and every find reaches the list in the walk's order.
  bitStopFindFiles = false;
  target.add = [this](const QString& path) { found << path.mid(root().size()); };
  // The second walk runs with no `yield` callback, giving the plain walk order to compare with.
  target.yield = nullptr;
  ASSERT_TRUE(search(QStringLiteral("*.*"), true).has_value());
  const QStringList walked = found;
  shown.clear();
  turns = 0;
  FindResultFeed whole({[&](const QStringList& block) { shown << block; }, [&] { ++turns; }}, [&] { return now; });
  target.add = [&](const QString& path) { whole.add(path.mid(root().size())); };
  target.yield = [&] { whole.folderStarts(); };
  ASSERT_TRUE(search(QStringLiteral("*.*"), true).has_value());
  whole.finish();
  EXPECT_EQ(shown, walked);
  // With the clock standing still, only the first-folder turn and the first-finds turn occur;
  // `finish` shows everything kept back without a turn.
  EXPECT_EQ(turns, 2);
}
