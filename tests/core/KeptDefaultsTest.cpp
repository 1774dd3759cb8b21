#include <gtest/gtest.h>

#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "core/KeptDefaults.h"

// What was written comes back from the record as it was, the replaced line whatever it
// holds; an earlier version's "type=app" lines are the common list's added lines.
TEST(KeptDefaults, TheRecordGivesBackEveryLineWritten) {
  const QList<KeptDefault> lines = {
      {QStringLiteral("mimeapps.list"),
       QStringLiteral("Default Applications"),
       QStringLiteral("image/jpeg"),
       QStringLiteral("viewer.desktop"),
       {}},
      {QStringLiteral("xfce-mimeapps.list"), QStringLiteral("Default Applications"), QStringLiteral("inode/directory"),
       QStringLiteral("files.desktop;old.desktop;"), " inode/directory =\told.desktop;\r"},
  };
  const QStringList unkept = {QStringLiteral("image/gif")};
  QList<KeptDefault> read;
  QStringList readUnkept;
  parseKeptDefaultsRecord(keptDefaultsRecordText(QStringLiteral("Glimmerpane"), lines, unkept), &read, &readUnkept);
  EXPECT_EQ(read, lines);
  EXPECT_EQ(readUnkept, unkept);

  read.clear();
  parseKeptDefaultsRecord("# Defaults named in mimeapps.list\nimage/gif=viewer.desktop\n", &read, &readUnkept);
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read[0], (KeptDefault{QStringLiteral("mimeapps.list"),
                                  QStringLiteral("Default Applications"),
                                  QStringLiteral("image/gif"),
                                  QStringLiteral("viewer.desktop"),
                                  {}}));
}

// How each list stood comes back from the record; a record of an earlier version has none.
TEST(KeptDefaults, TheRecordGivesBackHowEachListStood) {
  const QList<KeptDefault> lines = {{QStringLiteral("mimeapps.list"),
                                     QStringLiteral("Default Applications"),
                                     QStringLiteral("image/jpeg"),
                                     QStringLiteral("viewer.desktop"),
                                     {}}};
  QList<KeptList> lists = {{QStringLiteral("mimeapps.list"), false, true, "\n\n"},
                           {QStringLiteral("gnome-mimeapps.list"), true, true, ""},
                           {QStringLiteral("xfce-mimeapps.list"), false, false, ""}};
  QList<KeptDefault> read;
  QStringList unkept;
  QList<KeptList> readLists;
  parseKeptDefaultsRecord(keptDefaultsRecordText(QStringLiteral("Glimmerpane"), lines, {}, lists), &read, &unkept,
                          &readLists);
  EXPECT_EQ(read, lines);
  EXPECT_EQ(readLists, lists);

  readLists.clear();
  parseKeptDefaultsRecord(keptDefaultsRecordText(QStringLiteral("Glimmerpane"), lines, {}), &read, &unkept, &readLists);
  EXPECT_TRUE(readLists.isEmpty());
}

namespace {

const QString kUser = QStringLiteral("/home/u/.config");
const QString kJpeg = QStringLiteral("image/jpeg");
const QString kOwn = QStringLiteral("Glimmerpane.desktop");

MimeAppsSource list(const QString& folder, const QString& desktop, const QByteArray& text) {
  const QString name = desktop.isEmpty() ? QStringLiteral("mimeapps.list") : desktop + QStringLiteral("-mimeapps.list");
  return MimeAppsSource{folder + QLatin1Char('/') + name, desktop, false, folder == kUser, true, text};
}

// Every application is installed; where no list names one, the first that offers the type
// opens it, which the program's entry becomes once it offers the type too.
InstalledApps installed(const QString& fallback) {
  return {[](const QString& id) { return !id.startsWith(QLatin1String("gone")); },
          [fallback](const QString&) { return fallback; }};
}

// The lists as the plan leaves them.
QList<MimeAppsSource> withPlan(QList<MimeAppsSource> sources, const KeptDefaultsPlan& plan) {
  for (const auto& entry : plan.lists) {
    const QString& path = entry.first;
    const auto& text = entry.second;
    auto known = std::find_if(sources.begin(), sources.end(), [&path](const auto& s) { return s.path == path; });
    if (known != sources.end()) {
      known->text = text;
      continue;
    }
    const QString name = QFileInfo(path).fileName();
    sources.prepend(list(kUser, name == QLatin1String("mimeapps.list") ? QString() : name.chopped(14), text));
  }
  return sources;
}

}  // namespace

// Ubuntu's session reads, in each folder, ubuntu's list, then GNOME's, then the one of every
// desktop. A line written for one setting must leave every other one's answer as it was, for
// GIO and xdg-mime alike; where nothing written in the user's folder can do that, the type is
// left out and nothing is written for it.
TEST(KeptDefaults, EveryDesktopSettingOpensTheTypeAsBeforeOnceTheEntryOffersIt) {
  const QString system = QStringLiteral("/etc/xdg");
  const QString data = QStringLiteral("/usr/share/applications");
  const QStringList ubuntuGnome = {QStringLiteral("ubuntu"), QStringLiteral("gnome")};
  const struct {
    const char* what;
    QList<MimeAppsSource> sources;
    QStringList session;
    bool kept;
  } cases[] = {
      {"GNOME's list read by GIO only, inside Ubuntu's session",
       {list(system, QStringLiteral("gnome"), "[Default Applications]\nimage/jpeg = viewer2.desktop\n"),
        list(system, QStringLiteral("ubuntu"), "[Default Applications]\nimage/jpeg=viewer1.desktop\n"),
        list(system, {}, "[Default Applications]\nimage/jpeg=paint.desktop\n")},
       ubuntuGnome,
       true},
      {"the same, outside any session",
       {list(system, QStringLiteral("gnome"), "[Default Applications]\nimage/jpeg = viewer2.desktop\n"),
        list(system, QStringLiteral("ubuntu"), "[Default Applications]\nimage/jpeg=viewer1.desktop\n"),
        list(system, {}, "[Default Applications]\nimage/jpeg=paint.desktop\n")},
       {},
       true},
      {"no list names a default for every desktop",
       {list(system, QStringLiteral("gnome"), "[Default Applications]\nimage/jpeg=viewer2.desktop\n"),
        list(system, QStringLiteral("ubuntu"), "[Default Applications]\nimage/jpeg=gone.desktop;viewer1.desktop\n")},
       ubuntuGnome,
       true},
      {"a name of the session without a list of its own",
       {list(system, QStringLiteral("gnome"), "[Default Applications]\nimage/jpeg = viewer2.desktop\n")},
       ubuntuGnome,
       true},
      // GNOME's list comes first in Ubuntu's session, but ubuntu's own list must name its
      // viewer in the user's folder, which that session reads before either.
      {"ubuntu's list in a later folder than GNOME's",
       {list(system, QStringLiteral("gnome"), "[Default Applications]\nimage/jpeg=viewer2.desktop\n"),
        list(data, QStringLiteral("ubuntu"), "[Default Applications]\nimage/jpeg=viewer1.desktop\n")},
       ubuntuGnome,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const InstalledApps before = installed(QStringLiteral("imageviewer.desktop"));
    const InstalledApps after = installed(kOwn);
    const KeptDefaultsPlan plan = planKeptDefaults(c.sources, kUser, {kJpeg}, kOwn, before, c.session);
    const QList<MimeAppsSource> written = withPlan(c.sources, plan);
    const QList<QStringList> settings = {{}, {QStringLiteral("gnome")}, {QStringLiteral("ubuntu")}, ubuntuGnome};
    if (!c.kept) {
      EXPECT_EQ(plan.unkept, QStringList{kJpeg});
      EXPECT_TRUE(plan.lines.isEmpty());
      EXPECT_TRUE(plan.lists.isEmpty());
      continue;
    }
    EXPECT_TRUE(plan.unkept.isEmpty());
    for (const QStringList& setting : settings) {
      SCOPED_TRACE(setting.join(QLatin1Char(':')).toStdString());
      const QString app = gioDefaultApp(c.sources, setting, kJpeg, before);
      EXPECT_EQ(gioDefaultApp(written, setting, kJpeg, after), app);
      EXPECT_EQ(xdgMimeDefaultApp(written, setting, kJpeg, after), app);
    }
  }
}

// Taking back what a start wrote gives each list back byte for byte, however it ended and
// whatever little it held; a list the program made goes with what it wrote.
TEST(KeptDefaults, TheListsComeBackByteForByte) {
  const struct {
    const char* what;
    std::optional<QByteArray> text;  // none: no list
  } cases[] = {
      {"no list", std::nullopt},
      {"an empty list", QByteArray()},
      {"no final line break", "[Added Associations]\nimage/png=paint.desktop;"},
      {"an empty defaults group", "[Default Applications]\n"},
      {"an empty defaults group without a line break", "# mine\n[Default Applications]"},
      {"blanks only, without a line break", "  "},
      {"a comment, with blank lines after it", "# mine\n\n\n"},
      {"a line replaced", "[Default Applications]\nimage/jpeg=gone.desktop\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QList<MimeAppsSource> sources;
    if (c.text) sources << list(kUser, {}, *c.text);
    const KeptDefaultsPlan plan =
        planKeptDefaults(sources, kUser, {kJpeg}, kOwn, installed(QStringLiteral("imageviewer.desktop")));
    ASSERT_EQ(plan.lists.size(), 1);
    ASSERT_EQ(plan.before.size(), 1);
    EXPECT_EQ(plan.before[0].created, !c.text.has_value());
    const QByteArray back = keptDefaultsTakenBack(plan.lists[0].second, plan.lines, &plan.before[0]);
    EXPECT_EQ(back, c.text.value_or(QByteArray()));
  }
  // A default the user added since to the group the program added keeps it there.
  const KeptDefaultsPlan plan =
      planKeptDefaults({}, kUser, {kJpeg}, kOwn, installed(QStringLiteral("imageviewer.desktop")));
  ASSERT_EQ(plan.lists.size(), 1);
  EXPECT_EQ(keptDefaultsTakenBack(plan.lists[0].second + "image/gif=paint.desktop\n", plan.lines, &plan.before[0]),
            "[Default Applications]\nimage/gif=paint.desktop\n");
}
