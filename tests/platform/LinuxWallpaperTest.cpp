/*
 * Checks what LinuxWallpaper builds to set a picture as the desktop wallpaper. For GNOME-family
 * desktop names, gsettingsCommands returns argument lists ready to run without a shell, and for an
 * unknown name it returns none. plasmaScript places the path into a script so that it stays a
 * single string literal, whatever characters the path holds.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "platform/LinuxWallpaper.h"

TEST(LinuxWallpaper, GnomeFamilyGetsThePictureAndItsStyleAsPlainArguments) {
  const QString path = QStringLiteral("/home/u/My Pictures/it's.bmp");
  // The colon-separated setting ubuntu:GNOME yields three commands, and the first of them sets
  // picture-options.
  const QList<QStringList> gnome =
      LinuxWallpaper::gsettingsCommands(QStringLiteral("ubuntu:GNOME"), path, WallpaperStyle::Stretched);
  ASSERT_EQ(gnome.size(), 3);
  EXPECT_EQ(gnome[0], (QStringList{QStringLiteral("gsettings"), QStringLiteral("set"),
                                   QStringLiteral("org.gnome.desktop.background"), QStringLiteral("picture-options"),
                                   QStringLiteral("stretched")}));
  // For GNOME the picture is given as a file URL, so the blank becomes %20 while the apostrophe
  // stays as it is, since the arguments reach gsettings without any shell quoting.
  EXPECT_EQ(gnome[1].last(), QStringLiteral("file:///home/u/My%20Pictures/it's.bmp"));

  const QList<QStringList> mate =
      LinuxWallpaper::gsettingsCommands(QStringLiteral("MATE"), path, WallpaperStyle::Tiled);
  // MATE gets two commands: its Tiled style is written as "wallpaper", and the picture is given as
  // the plain path rather than a URL.
  ASSERT_EQ(mate.size(), 2);
  EXPECT_EQ(mate[0].last(), QStringLiteral("wallpaper"));
  EXPECT_EQ(mate[1].last(), path);
  EXPECT_EQ(LinuxWallpaper::gsettingsCommands(QStringLiteral("X-Cinnamon"), path, WallpaperStyle::Centred)[0].last(),
            QStringLiteral("centered"));
  // A desktop name the function does not recognise yields no commands at all.
  EXPECT_TRUE(LinuxWallpaper::gsettingsCommands(QStringLiteral("sway"), path, WallpaperStyle::Centred).isEmpty());
}

TEST(LinuxWallpaper, ThePlasmaScriptHoldsThePathAsOneQuotedString) {
  // A path that would end a naively quoted script string and run its own code.
  const QString path = QStringLiteral("/tmp/a\"'); print(1); ('\\.bmp");
  const QString script = LinuxWallpaper::plasmaScript(path, WallpaperStyle::Tiled);
  const QString before = QStringLiteral("d.writeConfig('Image', ");
  // start is the first character after the opening of the Image call, and end is where the
  // FillMode call begins, so the slice between them is exactly the argument.
  const qsizetype start = script.indexOf(before) + before.size();
  const qsizetype end = script.indexOf(QStringLiteral("); d.writeConfig('FillMode'"));
  ASSERT_GT(end, start) << script.toStdString();
  // Wrapping the slice in brackets and parsing it as JSON proves it is one well-formed string
  // literal; a path that broke out of its quotes would give several elements or no array at all.
  const QJsonDocument literal = QJsonDocument::fromJson(("[" + script.mid(start, end - start) + "]").toUtf8());
  ASSERT_TRUE(literal.isArray()) << script.toStdString();
  EXPECT_EQ(literal.array().size(), 1);
  EXPECT_EQ(QUrl(literal.array().at(0).toString()).toLocalFile(), path);
  // The Tiled style is written as FillMode 3.
  EXPECT_TRUE(script.contains(QStringLiteral("d.writeConfig('FillMode', 3);")));
}
