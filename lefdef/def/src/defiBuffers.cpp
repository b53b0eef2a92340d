// Reused texts, lists, rectangles, polygons and properties of the data objects.
#include "defiBuffers.hpp"

#include <algorithm>
#include <cstring>

#include "defiMisc.hpp"
#include "defiReport.hpp"

namespace LefDefParser {

void defiReport(defrData* data, defMsg message, std::initializer_list<defFormatArg> args) {
  // The message text is filled in first, because defiError takes a finished C string. Message
  // number 0 passes 1 as the first argument; every other number passes 0.
  int number = defMsgNumber(message);
  std::string text = defFormat(defMsgText(message), args);
  LefDefParser::defiError(number == 0 ? 1 : 0, number, text.c_str(), data);
}

bool defiIndexValid(defrData* data, defMsg message, int index, int count) {
  // Valid indexes run from 0 to count - 1, so a count of 0 rejects every index and reports it.
  if (index >= 0 && index < count) return true;
  defiReport(data, message, {index, count});
  return false;
}

void defiText::assign(const char* text) {
  if (!text) text = "";
  size_t n = std::strlen(text) + 1;
  // The buffer grows but never shrinks here. A text that already lies in this buffer fits its
  // capacity, so it never reaches the reallocation, which would free it before the copy.
  if (static_cast<size_t>(capacity_) < n) {
    buffer_ = std::make_unique_for_overwrite<char[]>(n);
    capacity_ = static_cast<int>(n);
  }
  std::memmove(buffer_.get(), text, n);  // the text may be this very buffer
}

void defiText::assignName(const char* text, defrData* data) { assign(text ? DEFCASE(text, data) : ""); }

void defiText::reserve(int size) {
  // Growing does not carry the old text over, and the text ends up empty even when the buffer was
  // already large enough.
  if (capacity_ < size) {
    buffer_ = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(size));
    capacity_ = size;
  }
  buffer_[0] = '\0';
}

namespace {
// Replaces an array by one of the new capacity holding the first count entries.
void growInts(std::unique_ptr<int[]>& array, int count, int capacity) {
  auto grown = std::make_unique_for_overwrite<int[]>(static_cast<size_t>(capacity));
  if (count) std::copy(array.get(), array.get() + count, grown.get());
  array = std::move(grown);
}
}  // namespace

void defiRects::append(int xl, int yl, int xh, int yh, int firstCapacity) {
  // The four arrays share one count and one capacity, so they must grow together. With a
  // firstCapacity of 1 the room goes 1, 2, 4, 8; a firstCapacity of 0 would leave no room for the
  // first rectangle.
  if (count_ == capacity_) {
    int capacity = capacity_ ? capacity_ * 2 : firstCapacity;
    for (auto* array : {&xl_, &yl_, &xh_, &yh_}) growInts(*array, count_, capacity);
    capacity_ = capacity;
  }
  xl_[count_] = xl;
  yl_[count_] = yl;
  xh_[count_] = xh;
  yh_[count_] = yh;
  ++count_;
}

void defiRects::release() {
  for (auto* array : {&xl_, &yl_, &xh_, &yh_}) array->reset();
  count_ = capacity_ = 0;
}

// Callers may pass null for results they do not want. The arrays handed out are the list's own, so
// an append that grows them or a release leaves the caller's pointers dangling.
void defiRects::get(int* count, int** xl, int** yl, int** xh, int** yh) const {
  if (count) *count = count_;
  if (xl) *xl = xl_.get();
  if (yl) *yl = yl_.get();
  if (xh) *xh = xh_.get();
  if (yh) *yh = yh_.get();
}

void defiPolygonPoints::assign(const defiGeometries& points) {
  int n = points.numPoints();
  // The old points are about to be overwritten, so growing needs no copy, and a shorter polygon
  // reuses the larger arrays.
  if (capacity_ < n) {
    x_ = std::make_unique_for_overwrite<int[]>(static_cast<size_t>(n));
    y_ = std::make_unique_for_overwrite<int[]>(static_cast<size_t>(n));
    capacity_ = n;
  }
  for (int i = 0; i < n; ++i) points.points(i, &x_[i], &y_[i]);
  count_ = n;
}

void defiPropList::add(const char* name, const char* value, double number, char type) {
  Entry& e = entries_.append(2);
  if (nameCase_) {
    e.name.assignName(name, data_);
    e.value.assignName(value, data_);
  } else {
    e.name.assign(name);
    e.value.assign(value);
  }
  e.number = number;
  e.type = type;
}

bool defiPropList::check(int i) const {
  // With a message set, a bad index is reported; without one it is only refused.
  return badIndex_ ? defiIndexValid(data_, *badIndex_, i, entries_.size()) : entries_.has(i);
}

}  // namespace LefDefParser
