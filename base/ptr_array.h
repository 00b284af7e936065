// VPtrArray: a growable array of pointers (items, capacity, count) that holds
// a collection's levels and the level index's sorted arrays and entry lists.
// When full it grows to count + 10 * (capacity / 100) + 11 slots, so large
// arrays grow by about ten percent per reallocation. An owning array deletes
// its items, last first, when it is destroyed or cleared.
#ifndef SOKOTWIN_BASE_PTR_ARRAY_H_
#define SOKOTWIN_BASE_PTR_ARRAY_H_

#include <cstdint>
#include <cstdlib>
#include <cstring>

template <typename T>
class VPtrArray {
 public:
  explicit VPtrArray(bool ownsItems = false) : ownsItems(ownsItems) {}
  ~VPtrArray() {
    Clear();
    free(items_);
  }
  VPtrArray(const VPtrArray&) = delete;
  VPtrArray& operator=(const VPtrArray&) = delete;

  uint32_t Count() const { return count_; }
  uint32_t Capacity() const { return capacity_; }
  T*& operator[](uint32_t index) { return items_[index]; }
  T* operator[](uint32_t index) const { return items_[index]; }
  T** begin() { return items_; }
  T** end() { return items_ + count_; }
  T* const* begin() const { return items_; }
  T* const* end() const { return items_ + count_; }

  // Grows the block to n slots; false when n is not above the capacity or
  // the allocation failed (nothing changes then).
  bool Reserve(uint32_t n) {
    if (n <= capacity_) return false;
    void* grown = realloc(items_, static_cast<size_t>(n) * sizeof(T*));
    if (!grown) return false;
    items_ = static_cast<T**>(grown);
    capacity_ = n;
    return true;
  }

  // Inserts one slot at index (an index above the count appends). With
  // clear the slot is null; otherwise the caller stores into it.
  bool InsertAt(uint32_t index, bool clear) {
    uint32_t n = count_;
    if (n == UINT32_MAX) return false;
    if (index > n) index = n;
    if (n + 1 > capacity_) {
      uint64_t grown = uint64_t{n} + 10 * (capacity_ / 100) + 11;
      Reserve(grown > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(grown));
      if (n + 1 > capacity_ && !Reserve(n + 1)) return false;
    }
    count_ = n + 1;
    memmove(items_ + index + 1, items_ + index, static_cast<size_t>(n - index) * sizeof(T*));
    if (clear) items_[index] = nullptr;
    return true;
  }

  bool Add(T* item) {
    if (!InsertAt(count_, false)) return false;
    items_[count_ - 1] = item;
    return true;
  }

  // Removes the slot at index without deleting its item and returns the
  // item; null when index is not below the count.
  T* RemoveAt(uint32_t index) {
    if (index >= count_) return nullptr;
    T* item = items_[index];
    memmove(items_ + index, items_ + index + 1,
            static_cast<size_t>(count_ - index - 1) * sizeof(T*));
    --count_;
    return item;
  }

  // Empties the array; an owning array deletes its items, last first,
  // nulling each slot as it goes (null slots are passed over).
  void Clear() {
    if (ownsItems) {
      for (uint32_t i = count_; i-- > 0;) {
        T* item = items_[i];
        items_[i] = nullptr;
        delete item;
      }
    }
    count_ = 0;
  }

  bool ownsItems;

 private:
  T** items_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t count_ = 0;
};

#endif  // SOKOTWIN_BASE_PTR_ARRAY_H_
