// Storage the data objects share: texts, lists, rectangles, polygons and properties that
// keep their memory between entries, so a reused object stops allocating once it has grown.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "defiUtil.hpp"

namespace LefDefParser {

class defrData;
class defiGeometries;
enum class defMsg;

// An owned text. A text that does not fit replaces the buffer by one of exactly its size;
// a shorter one reuses it.
class defiText {
 public:
  void assign(const char* text);
  // Through the read's name case (DEFCASE).
  void assignName(const char* text, defrData* data);
  // An empty text in a buffer of at least size bytes.
  void reserve(int size);
  void clear() {
    if (buffer_) buffer_[0] = '\0';
  }
  void release() {
    buffer_.reset();
    capacity_ = 0;
  }
  // Null until the first assign or reserve.
  char* get() const { return buffer_.get(); }
  bool empty() const { return !buffer_ || buffer_[0] == '\0'; }

 private:
  std::unique_ptr<char[]> buffer_;
  int capacity_ = 0;
};

// A list whose entries past the count keep their buffers for the next entry. The first
// append makes room for firstCapacity entries; a full list doubles.
template <class T>
class defiPool {
 public:
  T& append(int firstCapacity) {
    if (count_ == static_cast<int>(items_.size()))
      items_.resize(items_.empty() ? static_cast<size_t>(firstCapacity) : items_.size() * 2);
    return items_[count_++];
  }
  // Room for at least n entries.
  void reserve(int n) {
    if (n > capacity()) items_.resize(static_cast<size_t>(n));
  }
  void clear() { count_ = 0; }
  void release() {
    std::vector<T>().swap(items_);
    count_ = 0;
  }
  int size() const { return count_; }
  int capacity() const { return static_cast<int>(items_.size()); }
  bool has(int i) const { return i >= 0 && i < count_; }
  T& operator[](int i) { return items_[i]; }
  const T& operator[](int i) const { return items_[i]; }
  // The entry added last, or null when the list is empty.
  T* last() { return count_ ? &items_[count_ - 1] : nullptr; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + count_; }

 private:
  std::vector<T> items_;
  int count_ = 0;
};

// The next entry of a list of objects handed out by pointer: the object kept in its slot,
// or a new one made from args.
template <class T, class... Args>
T& defiAppendObject(defiPool<std::unique_ptr<T>>& list, int firstCapacity, Args&&... args) {
  std::unique_ptr<T>& slot = list.append(firstCapacity);
  if (!slot) slot = std::make_unique<T>(std::forward<Args>(args)...);
  return *slot;
}

// Rectangles as four parallel arrays, which some getters hand out as they are.
class defiRects {
 public:
  void append(int xl, int yl, int xh, int yh, int firstCapacity);
  void clear() { count_ = 0; }
  void release();
  int size() const { return count_; }
  int capacity() const { return capacity_; }
  bool has(int i) const { return i >= 0 && i < count_; }
  int* xl() const { return xl_.get(); }
  int* yl() const { return yl_.get(); }
  int* xh() const { return xh_.get(); }
  int* yh() const { return yh_.get(); }
  // Writes the count and the four arrays through each pointer that is not null.
  void get(int* count, int** xl, int** yl, int** xh, int** yh) const;

 private:
  std::unique_ptr<int[]> xl_, yl_, xh_, yh_;
  int count_ = 0;
  int capacity_ = 0;
};

// The points of one polygon, copied from the read's point collector.
class defiPolygonPoints {
 public:
  void assign(const defiGeometries& points);
  void clear() { count_ = 0; }
  defiPointList list() const { return {count_, x_.get(), y_.get()}; }

 private:
  std::unique_ptr<int[]> x_, y_;
  int count_ = 0;
  int capacity_ = 0;
};

// Point list i of a list of polygons; an empty list for an index outside it.
inline defiPointList defiPointListAt(const defiPool<defiPolygonPoints>& lists, int i) {
  return lists.has(i) ? lists[i].list() : defiPointList{};
}

// PROPERTY name/value pairs of one entry. A getter given an index outside the list
// answers null or 0, after the list's message when it has one.
class defiPropList {
 public:
  // nameCase: names and value texts pass through DEFCASE.
  defiPropList(defrData* data, defMsg badIndex, bool nameCase)
      : data_(data), badIndex_(badIndex), nameCase_(nameCase) {}
  defiPropList(defrData* data, bool nameCase) : data_(data), nameCase_(nameCase) {}
  void add(const char* name, const char* value, double number, char type);
  void reserve(int n) { entries_.reserve(n); }
  void clear() { entries_.clear(); }
  void release() { entries_.release(); }
  int size() const { return entries_.size(); }
  int capacity() const { return entries_.capacity(); }
  const char* name(int i) const { return check(i) ? entries_[i].name.get() : nullptr; }
  const char* value(int i) const { return check(i) ? entries_[i].value.get() : nullptr; }
  double number(int i) const { return check(i) ? entries_[i].number : 0.0; }
  char type(int i) const { return check(i) ? entries_[i].type : 0; }
  int isNumber(int i) const { return check(i) ? entries_[i].number != 0 : 0; }
  int isString(int i) const { return check(i) ? entries_[i].number == 0 : 0; }

 private:
  bool check(int i) const;
  struct Entry {
    defiText name;
    defiText value;
    double number = 0;
    char type = 0;
  };
  defiPool<Entry> entries_;
  defrData* data_;
  std::optional<defMsg> badIndex_;
  bool nameCase_;
};

// The PROPERTY members of an object whose pairs live in the defiPropList `list`:
// addProperty, addNumProperty, numProps, propName, propValue, propNumber, propType (as
// TypeResult), propIsNumber and propIsString.
#define DEFI_PROPERTY_MEMBERS(list, TypeResult)                                                                  \
  void addProperty(const char* name, const char* value, char type) { list.add(name, value, 0, type); }           \
  void addNumProperty(const char* name, double number, const char* value, char type) {                           \
    list.add(name, value, number, type);                                                                         \
  }                                                                                                              \
  int numProps() const { return list.size(); }                                                                   \
  const char* propName(int i) const { return list.name(i); }                                                     \
  const char* propValue(int i) const { return list.value(i); }                                                   \
  double propNumber(int i) const { return list.number(i); }                                                      \
  TypeResult propType(int i) const { return static_cast<TypeResult>(static_cast<unsigned char>(list.type(i))); } \
  int propIsNumber(int i) const { return list.isNumber(i); }                                                     \
  int propIsString(int i) const { return list.isString(i); }

}  // namespace LefDefParser
