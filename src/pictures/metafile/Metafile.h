#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// Windows metafiles and enhanced metafiles, drawn by our own player: the picture loader
// hands them here when their first bytes say so.
namespace metafile {

// Enough of the file's start to tell a metafile by its header.
inline constexpr int kHeadBytes = 64;
bool isMetafile(const QByteArray& head);

// The size in pixels the picture has at the screen's usual 96 dots per inch, or nothing
// when the header cannot be read.
std::optional<QSize> naturalSize(const QByteArray& file);

// The picture drawn at exactly size (its frame stretched to fill it) on white; a null
// image when the header cannot be read or size is empty. Damaged records end the drawing.
QImage render(const QByteArray& file, QSize size);

}  // namespace metafile
