/*
 * Finds and extracts icons from executables, icon libraries and icon or cursor files, given as a
 * path or as bytes in memory. Every read goes through Bytes, which bounds-checks each
 * little-endian access against the file size. formatOf chooses among three readers. Executables
 * are first tried as NE; when that fails they are read as PE, whose resource tree PeFile walks
 * from group icon to icon data. Each reader produces an Icon, a list of images with size, bit
 * depth and raw bytes. drawIcon chooses the image nearest the wanted size and decodes it as PNG or
 * as a DIB.
 */
#include "tools/IconResources.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <optional>

#include "pictures/DibReader.h"

namespace IconResources {
namespace {

// Resource type ids for group icons and icons. The NE values are the same ids with the high bit
// set, 0x8000 | 3 and 0x8000 | 14.
constexpr int kGroupIcon = 14;
constexpr int kIcon = 3;
constexpr quint16 kNeIcon = 0x8003;
constexpr quint16 kNeGroupIcon = 0x800E;
// Real programs hold a few hundred icons at most; a directory claiming more is damaged.
constexpr int kMaxEntries = 65535;
// A resource tree from name to data needs few levels; the cap ends data() on a deeper chain.
constexpr int kMaxDirectoryDepth = 3;
// Caps each copied resource and each decoded image's pixel bytes, so a damaged size cannot demand
// huge allocations.
constexpr qint64 kMaxIconBytes = 64LL * 1024 * 1024;

// Bounds-checked little-endian reads over the file's bytes.
class Bytes {
 public:
  Bytes(const uchar* data, qint64 size) : data_(data), size_(size) {}
  qint64 size() const { return size_; }
  // The comparison is written as offset <= size_ - count so that offset + count cannot overflow.
  // Example: size 10, offset 8, count 4 fails, because 8 > 6.
  bool has(qint64 offset, qint64 count) const { return offset >= 0 && count >= 0 && offset <= size_ - count; }
  std::optional<quint16> u16(qint64 at) const {
    if (!has(at, 2)) return std::nullopt;
    return quint16(data_[at] | (data_[at + 1] << 8));
  }
  std::optional<quint32> u32(qint64 at) const {
    if (!has(at, 4)) return std::nullopt;
    return quint32(data_[at]) | (quint32(data_[at + 1]) << 8) | (quint32(data_[at + 2]) << 16) |
           (quint32(data_[at + 3]) << 24);
  }
  std::optional<quint8> u8(qint64 at) const {
    if (!has(at, 1)) return std::nullopt;
    return data_[at];
  }
  QByteArray copy(qint64 offset, qint64 count) const {
    // Out-of-range or oversized requests give an empty array, which callers treat as a missing
    // image.
    if (!has(offset, count) || count > kMaxIconBytes) return {};
    return QByteArray(reinterpret_cast<const char*>(data_ + offset), count);
  }

 private:
  const uchar* data_;
  qint64 size_;
};

struct GroupEntry {
  int width = 0, height = 0, bitCount = 0;
  quint16 id = 0;
};

// A group icon directory (the same layout in PE and NE files): 6-byte header, 14-byte
// entries ending in the icon resource's id.
std::vector<GroupEntry> readGroup(const Bytes& b, qint64 at, qint64 size) {
  std::vector<GroupEntry> entries;
  const auto type = b.u16(at + 2), count = b.u16(at + 4);
  // Type 1 is an icon and type 2 a cursor. The whole directory must fit in the resource's size
  // before any entry is read.
  if (!type || !count || (*type != 1 && *type != 2) || 6 + qint64(*count) * 14 > size) return entries;
  for (int i = 0; i < *count; ++i) {
    const qint64 e = at + 6 + qint64(i) * 14;
    const auto w = b.u8(e), h = b.u8(e + 1);
    const auto bits = b.u16(e + 6), id = b.u16(e + 12);
    if (!w || !h || !bits || !id) break;
    // A width or height byte of 0 means 256 pixels.
    entries.push_back({*w ? int(*w) : 256, *h ? int(*h) : 256, int(*bits), *id});
  }
  return entries;
}

// ---- Portable executables -------------------------------------------------------------

struct Section {
  quint32 virtualAddress = 0, virtualSize = 0, rawSize = 0, rawOffset = 0;
};

class PeFile {
 public:
  explicit PeFile(const Bytes& b) : b_(b) {}

  bool open() {
    // Offset 0x3C holds the file offset of the "PE\0\0" signature. The COFF header follows it,
    // giving the section count at +2 and the optional header's size at +16.
    const auto peAt = b_.u32(0x3C);
    if (!peAt || b_.copy(*peAt, 4) != QByteArrayLiteral("PE\0\0")) return false;
    const qint64 coff = qint64(*peAt) + 4;
    const auto sections = b_.u16(coff + 2), optionalSize = b_.u16(coff + 16);
    const qint64 optional = coff + 20;
    const auto magic = b_.u16(optional);
    if (!sections || !optionalSize || !magic) return false;
    qint64 directories = 0, countAt = 0;
    // 0x10B is the PE32 optional header and 0x20B is PE32+. They differ in where the
    // data-directory count and the directories start.
    if (*magic == 0x10B) {
      countAt = optional + 92;
      directories = optional + 96;
    } else if (*magic == 0x20B) {
      countAt = optional + 108;
      directories = optional + 112;
    } else {
      return false;
    }
    const auto directoryCount = b_.u32(countAt);
    if (!directoryCount) return false;
    const qint64 sectionTable = optional + *optionalSize;
    for (int i = 0; i < *sections; ++i) {
      const qint64 s = sectionTable + qint64(i) * 40;
      const auto vsize = b_.u32(s + 8), va = b_.u32(s + 12), rsize = b_.u32(s + 16), raw = b_.u32(s + 20);
      // These checks only test that the fields could be read; sections of size zero are still
      // accepted.
      if (!vsize || !va || !rsize || !raw) return false;
      sections_.push_back({*va, *vsize, *rsize, *raw});
    }
    // A file with no resources still opens: resources_ stays -1, hasResources is false and the
    // icon count is 0. Only unreadable headers make open() fail.
    if (*directoryCount < 3) return true;  // no resource directory: no icons
    // The resource directory is the third data directory, and each entry is 8 bytes with the RVA
    // first.
    const auto resourceRva = b_.u32(directories + 2 * 8);
    if (!resourceRva || *resourceRva == 0) return true;
    const auto root = offsetOf(*resourceRva);
    if (!root) return true;
    resources_ = *root;
    return true;
  }

  bool hasResources() const { return resources_ >= 0; }

  // Group icons in the order the resource directory lists them (names, then ids).
  std::vector<qint64> groupIconDirectories() const {
    std::vector<qint64> found;
    for (const Entry& type : entries(resources_)) {
      if (type.named || type.id != kGroupIcon || !type.subdirectory) continue;
      for (const Entry& name : entries(type.target))
        if (name.subdirectory) found.push_back(name.target);
    }
    return found;
  }

  // The first language's data of a resource directory: file offset and size.
  std::optional<std::pair<qint64, qint64>> data(qint64 nameDirectory) const {
    qint64 at = nameDirectory;
    for (int depth = 0; depth < kMaxDirectoryDepth; ++depth) {
      const std::vector<Entry> list = entries(at);
      if (list.empty()) return std::nullopt;
      // A leaf is a data entry holding the resource's RVA and its size. The size is checked
      // against the file before it is returned.
      if (!list.front().subdirectory) {
        const auto rva = b_.u32(list.front().target), size = b_.u32(list.front().target + 4);
        if (!rva || !size) return std::nullopt;
        const auto offset = offsetOf(*rva);
        if (!offset || !b_.has(*offset, *size)) return std::nullopt;
        return std::make_pair(*offset, qint64(*size));
      }
      at = list.front().target;
    }
    return std::nullopt;
  }

  std::optional<qint64> iconDirectory(quint16 id) const {
    for (const Entry& type : entries(resources_)) {
      if (type.named || type.id != kIcon || !type.subdirectory) continue;
      for (const Entry& name : entries(type.target))
        if (!name.named && name.id == id && name.subdirectory) return name.target;
    }
    return std::nullopt;
  }

 private:
  struct Entry {
    bool named = false;
    quint32 id = 0;
    bool subdirectory = false;
    qint64 target = 0;  // file offset of the subdirectory or data entry
  };

  std::vector<Entry> entries(qint64 directory) const {
    std::vector<Entry> list;
    if (directory < 0) return list;
    // A directory has a 16-byte header with the named count at +12 and the id count at +14. Its
    // 8-byte entries follow, named ones first.
    const auto named = b_.u16(directory + 12), ids = b_.u16(directory + 14);
    if (!named || !ids) return list;
    const int count = std::min(int(*named) + int(*ids), kMaxEntries);
    for (int i = 0; i < count; ++i) {
      const qint64 e = directory + 16 + qint64(i) * 8;
      const auto name = b_.u32(e), target = b_.u32(e + 4);
      if (!name || !target) break;
      Entry entry;
      // In each entry the high bit of the first word marks a string name, and the high bit of the
      // second marks a subdirectory. Targets are offsets from the resource root.
      entry.named = (*name & 0x80000000u) != 0;
      entry.id = *name & 0x7FFFFFFFu;
      entry.subdirectory = (*target & 0x80000000u) != 0;
      entry.target = resources_ + (*target & 0x7FFFFFFFu);
      // A subdirectory must lie after its parent, which also rules out loops.
      if (entry.subdirectory && entry.target <= directory) continue;
      list.push_back(entry);
    }
    return list;
  }

  std::optional<qint64> offsetOf(quint32 rva) const {
    for (const Section& s : sections_) {
      // An RVA can lie past the section's raw data when the virtual size is larger. That tail has
      // no file bytes, so it gives nullopt. Example: VA 0x2000 and raw offset 0x400 map RVA 0x2010
      // to file offset 0x410.
      const quint64 span = std::max(s.virtualSize, s.rawSize);
      if (rva >= s.virtualAddress && quint64(rva) < quint64(s.virtualAddress) + span) {
        const quint64 inSection = rva - s.virtualAddress;
        if (inSection >= s.rawSize) return std::nullopt;
        return qint64(s.rawOffset) + qint64(inSection);
      }
    }
    return std::nullopt;
  }

  const Bytes& b_;
  std::vector<Section> sections_;
  qint64 resources_ = -1;
};

int peIconCount(const Bytes& b) {
  PeFile pe(b);
  if (!pe.open()) return -1;
  return pe.hasResources() ? int(pe.groupIconDirectories().size()) : 0;
}

Icon peIcon(const Bytes& b, int index) {
  Icon icon;
  PeFile pe(b);
  if (!pe.open() || !pe.hasResources()) return icon;
  const std::vector<qint64> groups = pe.groupIconDirectories();
  if (index < 0 || index >= int(groups.size())) return icon;
  const auto group = pe.data(groups[size_t(index)]);
  if (!group) return icon;
  for (const GroupEntry& e : readGroup(b, group->first, group->second)) {
    const auto directory = pe.iconDirectory(e.id);
    if (!directory) continue;
    const auto bytes = pe.data(*directory);
    if (!bytes) continue;
    // Group entries whose icon cannot be found or read are skipped, so an Icon may hold fewer
    // images than its group lists.
    icon.push_back({e.width, e.height, e.bitCount, b.copy(bytes->first, bytes->second)});
  }
  return icon;
}

// ---- 16-bit executables and icon libraries ----------------------------------------------

struct NeResource {
  quint16 id = 0;
  qint64 offset = 0, size = 0;
};

struct NeResources {
  std::vector<NeResource> icons, groups;
};

std::optional<NeResources> neResources(const Bytes& b) {
  const auto neAt = b.u32(0x3C);
  // NE files use the same pointer at 0x3C. The resource table's offset, at +0x24, is relative to
  // the NE header.
  if (!neAt || b.copy(*neAt, 2) != QByteArrayLiteral("NE")) return std::nullopt;
  const auto tableAt = b.u16(*neAt + 0x24);
  if (!tableAt) return std::nullopt;
  qint64 at = qint64(*neAt) + *tableAt;
  const auto shift = b.u16(at);
  // All offsets and lengths are in units of 1 << shift. Example: shift 4 turns offset 0x30 into
  // 0x300. The cap of 24 keeps the shifted values in range.
  if (!shift || *shift > 24) return std::nullopt;
  at += 2;
  NeResources found;
  for (int guard = 0; guard < kMaxEntries; ++guard) {
    const auto type = b.u16(at);
    if (!type) return std::nullopt;
    // A type of 0 ends the table. Any unreadable field returns nullopt, and the caller then tries
    // the file as PE.
    if (*type == 0) return found;
    const auto count = b.u16(at + 2);
    if (!count) return std::nullopt;
    // Skips the type, the count and four more bytes. Each 12-byte entry that follows has offset,
    // length and id at +0, +2 and +6.
    at += 8;
    for (int i = 0; i < *count; ++i, at += 12) {
      const auto offset = b.u16(at), length = b.u16(at + 2), id = b.u16(at + 6);
      if (!offset || !length || !id) return std::nullopt;
      // The high bit of an NE id marks an integer id, so it is cleared before matching.
      const NeResource resource{quint16(*id & 0x7FFF), qint64(*offset) << *shift, qint64(*length) << *shift};
      if (*type == kNeIcon) found.icons.push_back(resource);
      if (*type == kNeGroupIcon) found.groups.push_back(resource);
    }
  }
  return std::nullopt;
}

Icon neIcon(const Bytes& b, const NeResources& resources, int index) {
  Icon icon;
  if (index < 0 || index >= int(resources.groups.size())) return icon;
  const NeResource& group = resources.groups[size_t(index)];
  if (!b.has(group.offset, 1)) return icon;
  // Resource lengths are rounded up to the alignment, past the end of an unpadded file.
  const qint64 groupSize = std::min(group.size, b.size() - group.offset);
  for (const GroupEntry& e : readGroup(b, group.offset, groupSize)) {
    const auto image = std::find_if(resources.icons.begin(), resources.icons.end(),
                                    [&](const NeResource& r) { return r.id == (e.id & 0x7FFF); });
    if (image == resources.icons.end()) continue;
    if (!b.has(image->offset, 1)) continue;
    const qint64 size = std::min(image->size, b.size() - image->offset);
    icon.push_back({e.width, e.height, e.bitCount, b.copy(image->offset, size)});
  }
  return icon;
}

// ---- Icon and cursor files -----------------------------------------------------------

Icon icoIcon(const Bytes& b) {
  Icon icon;
  // An icon file has a 6-byte header with the image count at +4, then 16-byte entries with size at
  // +8 and offset at +12.
  const auto count = b.u16(4);
  if (!count) return icon;
  for (int i = 0; i < *count; ++i) {
    const qint64 e = 6 + qint64(i) * 16;
    const auto w = b.u8(e), h = b.u8(e + 1);
    const auto bits = b.u16(e + 6);
    const auto size = b.u32(e + 8), offset = b.u32(e + 12);
    if (!w || !h || !bits || !size || !offset) break;
    const QByteArray data = b.copy(*offset, *size);
    // Images that lie outside the file or exceed the cap are skipped; a truncated directory ends
    // the loop.
    if (data.isEmpty()) continue;
    icon.push_back({*w ? int(*w) : 256, *h ? int(*h) : 256, int(*bits), data});
  }
  return icon;
}

enum class Format { Unknown, Ico, Executable };

Format formatOf(const Bytes& b) {
  const auto first = b.u16(0), type = b.u16(2), count = b.u16(4);
  if (first && *first == 0x5A4D) return Format::Executable;  // "MZ"
  // An icon or cursor header has a zero first word, type 1 or 2 and at least one image.
  if (first && type && count && *first == 0 && (*type == 1 || *type == 2) && *count > 0) return Format::Ico;
  return Format::Unknown;
}

int countOf(const Bytes& b) {
  switch (formatOf(b)) {
    // All images of an icon file form one icon, so only index 0 exists.
    case Format::Ico: return icoIcon(b).empty() ? 0 : 1;
    case Format::Executable: {
      if (const auto ne = neResources(b)) return int(ne->groups.size());
      // Folds PE failure (-1) into 0, so only a file that cannot be read gives -1 from
      // fctIconCount.
      return std::max(0, peIconCount(b));
    }
    case Format::Unknown: return 0;
  }
  return 0;
}

Icon iconOf(const Bytes& b, int index) {
  switch (formatOf(b)) {
    case Format::Ico: return index == 0 ? icoIcon(b) : Icon{};
    case Format::Executable:
      if (const auto ne = neResources(b)) return neIcon(b, *ne, index);
      return peIcon(b, index);
    case Format::Unknown: return {};
  }
  return {};
}

// The file mapped into memory (programs and libraries can be large; only their resources
// are touched).
template <typename Work>
auto withFile(const QString& path, Work work, decltype(work(Bytes(nullptr, 0))) unreadable) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return unreadable;
  const qint64 size = file.size();
  // An empty file cannot be mapped, so it goes to work as empty Bytes, which yields 0 or an empty
  // Icon.
  if (size == 0) return work(Bytes(nullptr, 0));
  if (uchar* mapped = file.map(0, size)) return work(Bytes(mapped, size));
  const QByteArray all = file.readAll();
  if (all.size() != size) return unreadable;
  return work(Bytes(reinterpret_cast<const uchar*>(all.constData()), all.size()));
}

QImage decodeImage(const IconImage& image) {
  // Images stored as PNG start with its signature. All others are taken as DIB data in icon form.
  if (image.data.startsWith(QByteArrayLiteral("\x89PNG"))) return QImage::fromData(image.data, "PNG");
  QByteArray data = image.data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  DibReader reader(&buffer, DibReader::Kind::Icon);
  // pixelCount() * 4 is the size of the decoded image at 4 bytes per pixel, checked against the
  // same cap as the raw bytes.
  if (!reader.readHeader() || reader.header().pixelCount() * 4 > kMaxIconBytes) return {};
  return reader.read();
}

}  // namespace

int iconCountOf(const QByteArray& file) {
  // Bytes borrows the array's buffer only for this call.
  return countOf(Bytes(reinterpret_cast<const uchar*>(file.constData()), file.size()));
}

Icon readIconOf(const QByteArray& file, int index) {
  return iconOf(Bytes(reinterpret_cast<const uchar*>(file.constData()), file.size()), index);
}

int fctIconCount(const QString& path) {
  return withFile(
      path, [](const Bytes& b) { return countOf(b); }, -1);
}

Icon readIcon(const QString& path, int index) {
  return withFile(
      path, [index](const Bytes& b) { return iconOf(b, index); }, Icon{});
}

QImage drawIcon(const Icon& icon, int size) {
  const IconImage* best = nullptr;
  // Example for size 32: a 48-pixel image and a 16-pixel image are both 16 away. The tie goes to
  // the higher bitCount, and on a full tie the earlier image stays.
  const auto distance = [size](const IconImage& i) { return std::abs(std::max(i.width, i.height) - size); };
  for (const IconImage& image : icon) {
    if (!best || distance(image) < distance(*best) ||
        (distance(image) == distance(*best) && image.bitCount > best->bitCount))
      best = &image;
  }
  if (!best) return {};
  QImage picture = decodeImage(*best);
  if (picture.isNull()) return {};
  // Smooth scaling is done in premultiplied form so that transparent edges do not darken. The
  // result is always ARGB32 at size by size.
  if (picture.size() != QSize(size, size))
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                  .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return picture.convertToFormat(QImage::Format_ARGB32);
}

QImage extractIcon(const QString& path, int index, int size) { return drawIcon(readIcon(path, index), size); }

}  // namespace IconResources
