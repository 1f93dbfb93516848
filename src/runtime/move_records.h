// Records of lone moves: what a move met, frame by frame, while nothing else moved, so that a later
// move like it, among the same areas standing in the same places, replays the record instead of
// being planned and swept. Kept in bounded room, taken once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/vec.h"

namespace rt {

// What a lone move met, frame by frame from its start, while nothing else moved: the contacts
// that began and ended in each frame. Kept, so that every later move along the same
// curve, in the same time, among the same areas standing in the same places and from the same
// start meets them again without a sweep.
struct MoveRecord {
  struct Contact {
    std::uint32_t area;  // in the list of fixed areas, or of the others near the way (see recordRef)
    bool begins;
  };
  struct Step {
    std::int32_t frame;  // frames since the move began
    // Where the move stood one frame before and in this one: a move that stands exactly there
    // meets exactly these contacts here.
    float before, at;
    Vec3 there;                  // the point of its curve it then stands on
    std::uint32_t first, count;  // its contacts, in order, in `contacts`
  };
  std::span<const std::uint32_t> startOverlaps;  // the areas overlapped at the start, in order
  std::span<const Step> steps;
  std::span<const Contact> contacts;
  std::int64_t endFrame = -1;  // the frame it ends in
};

// What tells records apart: the fixed areas, the curve, the move's time and ease, the areas near
// its way, and the mover's size.
struct MoveKey {
  std::uint64_t layout, curve, timing, around;
  std::uint32_t radius;
  bool operator==(const MoveKey&) const = default;
};

struct MoveKeyHash {
  std::size_t operator()(const MoveKey& k) const {
    std::uint64_t h = k.layout ^ (k.curve * 0x9E3779B97F4A7C15ULL) ^ (k.timing * 0xC2B2AE3D27D4EB4FULL) ^
                      (k.around * 0x165667B19E3779F9ULL) ^ (static_cast<std::uint64_t>(k.radius) << 23);
    h ^= h >> 31;
    return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ULL);
  }
};


// One generation of records, in storage taken once, so that a frame never allocates
// for them: a table of a fixed size, and the records' steps, contacts and starting overlaps one
// after another.
class RecordTable {
 public:
  void reserve() {
    if (!table_.empty()) return;
    table_.resize(kSlots);
    steps_.reserve(kSteps);
    contacts_.reserve(kContacts);
    starts_.reserve(kStarts);
  }
  [[nodiscard]] const MoveRecord* find(const MoveKey& key) const {
    if (used_ == 0) return nullptr;
    for (std::size_t i = MoveKeyHash{}(key) % kSlots;; i = (i + 1) % kSlots) {
      if (!table_[i].used) return nullptr;
      if (table_[i].key == key) return &table_[i].record;
    }
  }
  [[nodiscard]] bool fits(const MoveRecord& record) const {
    return !table_.empty() && used_ < kMostRecords && steps_.size() + record.steps.size() <= kSteps &&
           contacts_.size() + record.contacts.size() <= kContacts &&
           starts_.size() + record.startOverlaps.size() <= kStarts;
  }
  // Keeps a copy of `record`, which must fit.
  const MoveRecord* add(const MoveKey& key, MoveRecord record) {
    record.steps = keep(steps_, record.steps);
    record.contacts = keep(contacts_, record.contacts);
    record.startOverlaps = keep(starts_, record.startOverlaps);
    std::size_t i = MoveKeyHash{}(key) % kSlots;
    while (table_[i].used) i = (i + 1) % kSlots;
    table_[i] = {key, record, true};
    ++used_;
    return &table_[i].record;
  }
  void clear() {
    for (Slot& slot : table_) slot.used = false;
    used_ = 0;
    steps_.clear();
    contacts_.clear();
    starts_.clear();
  }

 private:
  template <class T>
  static std::span<const T> keep(std::vector<T>& store, std::span<const T> items) {
    const std::size_t at = store.size();
    store.insert(store.end(), items.begin(), items.end());
    return {store.data() + at, items.size()};
  }
  struct Slot {
    MoveKey key{};
    MoveRecord record;
    bool used = false;
  };
  static constexpr std::size_t kSlots = 4096, kMostRecords = kSlots / 2;
  static constexpr std::size_t kSteps = 4 * kSlots, kContacts = 8 * kSlots, kStarts = kSlots;
  std::vector<Slot> table_;
  std::size_t used_ = 0;
  std::vector<MoveRecord::Step> steps_;
  std::vector<MoveRecord::Contact> contacts_;
  std::vector<std::uint32_t> starts_;
};

// Records in two generations: a record met again in the older one is copied into
// the younger, and when the younger fills up, the older is dropped and the younger takes its place.
// So the moves met often stay, in bounded room.
class MoveRecords {
 public:
  MoveRecords() = default;
  // Its two generations point into its own tables.
  MoveRecords(const MoveRecords&) = delete;
  MoveRecords& operator=(const MoveRecords&) = delete;

  void reserve() {
    for (RecordTable& table : tables_) table.reserve();
  }
  [[nodiscard]] const MoveRecord* find(const MoveKey& key) {
    if (const MoveRecord* record = young_->find(key)) return record;
    const MoveRecord* record = old_->find(key);
    return record && young_->fits(*record) ? young_->add(key, *record) : record;
  }
  void add(const MoveKey& key, const MoveRecord& record) {
    if (find(key)) return;
    if (!young_->fits(record)) {
      std::swap(young_, old_);
      young_->clear();
      ++kept_;
      if (!young_->fits(record)) return;
    }
    young_->add(key, record);
  }
  // Moves on whenever records are dropped, so that none is followed after.
  [[nodiscard]] std::uint64_t kept() const { return kept_; }

 private:
  std::array<RecordTable, 2> tables_;
  RecordTable* young_ = &tables_[0];
  RecordTable* old_ = &tables_[1];
  std::uint64_t kept_ = 1;
};

}  // namespace rt
