#pragma once

#include <QByteArray>

class QIODevice;

// Where a JPEG file keeps its EXIF data: the APP1 segment that begins with "Exif" and a zero
// byte. A segment's length is a 16-bit number, so the data is never more than 64 KiB.

// The EXIF segment's bytes from its "Exif" marker to the segment's end (shorter when the
// file ends first), found by walking the JPEG's header segments from the start of the
// device; empty when the device holds no JPEG or no EXIF segment before the picture data.
QByteArray exifSegmentOf(QIODevice& device);

// The bytes an EXIF reading looks at: the EXIF segment when the JPEG's segments lead to
// one; else the device's first bytes up to headBytes, where a marker may still stand.
QByteArray exifBytesOf(QIODevice& device, qsizetype headBytes);
