#pragma once

#include <set>
#include <vector>

#include "pictures/metafile/GdiObjects.h"

// The handle table of a metafile. Windows metafiles put each new object into the lowest
// free slot; enhanced metafiles name the slot themselves.
class MetafileObjects {
 public:
  // No metafile can address more handles than a 16-bit count.
  static constexpr int kMaxObjects = 65536;

  // The slot a Windows metafile's next object takes, or -1 when the table is full.
  int add(gdi::Object object) {
    int slot;
    if (!free_.empty()) {
      slot = *free_.begin();
      free_.erase(free_.begin());
    } else if (int(objects_.size()) < kMaxObjects) {
      slot = int(objects_.size());
      objects_.emplace_back();
    } else {
      return -1;
    }
    objects_[size_t(slot)] = std::move(object);
    return slot;
  }

  void put(quint32 slot, gdi::Object object) {
    if (slot >= quint32(kMaxObjects)) return;
    if (slot >= objects_.size()) objects_.resize(slot + 1);
    objects_[slot] = std::move(object);
  }

  const gdi::Object* at(quint32 slot) const {
    if (slot >= objects_.size() || std::holds_alternative<std::monostate>(objects_[slot])) return nullptr;
    return &objects_[slot];
  }

  void remove(quint32 slot) {
    if (slot >= objects_.size() || std::holds_alternative<std::monostate>(objects_[slot])) return;
    objects_[slot] = std::monostate();
    free_.insert(int(slot));
  }

 private:
  std::vector<gdi::Object> objects_;
  std::set<int> free_;
};
