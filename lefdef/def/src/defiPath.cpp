// The routing path object: elements appended in place, walked with a cursor.
#include "defiPath.hpp"

#include <algorithm>
#include <iterator>
#include <cstring>
#include <utility>

#include "defiReport.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

namespace {
// Stores a routing path as an array of elements, each a kind with up to four integers, plus one
// character buffer that holds all the names. A name element keeps the offset of its text, so both
// buffers can move when they grow. Reading goes through a cursor that starts before the first
// element: next and prev move it and return the kind found there, and the getters answer only if
// that kind is the one they serve.
constexpr int startSize = 16;

}  // namespace

// Takes over the storage of the other path instead of copying it, leaving that path with the
// members this one started with. The owner pointer is copied separately because swapContents
// leaves it alone.
defiPath::defiPath(defiPath* other) : ownerData_(other->ownerData_) { swapContents(*other); }

// Each buffer must travel with its count and capacity, or later appends would write by the wrong
// size.
void defiPath::swapContents(defiPath& other) {
  std::swap(elements_, other.elements_);
  std::swap(numElements_, other.numElements_);
  std::swap(elementsAllocated_, other.elementsAllocated_);
  std::swap(texts_, other.texts_);
  std::swap(textsUsed_, other.textsUsed_);
  std::swap(textsAllocated_, other.textsAllocated_);
  std::swap(cursor_, other.cursor_);
}

void defiPath::Init() {
  clear();
  if (!elements_) bumpSize(startSize);
}

// Keeps both buffers for the next path. The cursor starts at -1 so that the first next() lands on
// element 0.
void defiPath::clear() {
  numElements_ = 0;
  textsUsed_ = 0;
  cursor_ = -1;
}

// Null pointers and zero capacities make a second call harmless and let a later append allocate
// afresh.
void defiPath::Destroy() {
  delete[] elements_;
  delete[] texts_;
  elements_ = nullptr;
  texts_ = nullptr;
  elementsAllocated_ = textsAllocated_ = 0;
  clear();
}

// The new size must be at least numElements_, since that many elements are copied into it.
void defiPath::bumpSize(int size) {
  auto* grown = new Element[size];
  std::copy(elements_, elements_ + numElements_, grown);
  delete[] elements_;
  elements_ = grown;
  elementsAllocated_ = size;
}

// Capacity runs 16, 32, 64 and so on.
void defiPath::grow() { bumpSize(elementsAllocated_ ? elementsAllocated_ * 2 : startSize); }

void defiPath::appendText(defiPathElementKind kind, const char* name) {
  const char* text = ownerData_ ? ownerData_->DEFCASE(name) : DEFCASE(name);
  // Counts the terminator, so the names lie back to back as separate C strings.
  int n = static_cast<int>(std::strlen(text)) + 1;
  if (textsUsed_ + n > textsAllocated_) {
    // A first name of 10 characters needs 11 and gets 64. With 60 of 64 used, the same name needs
    // 71 and gets 128.
    int size = std::max({64, textsAllocated_ * 2, textsUsed_ + n});
    char* grown = new char[size];
    // An empty path may have a null texts_, which memcpy must not be given even for zero bytes.
    if (textsUsed_) std::memcpy(grown, texts_, textsUsed_);
    delete[] texts_;
    texts_ = grown;
    textsAllocated_ = size;
  }
  std::memcpy(texts_ + textsUsed_, text, n);
  // Must run before textsUsed_ advances, as the old value is where this text starts. "M1" at
  // offset 0 takes 3 characters, so the next name starts at 3.
  appendInts(kind, textsUsed_);
  textsUsed_ += n;
}

void defiPath::addLayer(const char* layer) { appendText(defiPathKindLayer, layer); }
void defiPath::addVia(const char* via) { appendText(defiPathKindVia, via); }
void defiPath::addTaperRule(const char* rule) { appendText(defiPathKindTaperRule, rule); }
void defiPath::addShape(const char* shape) { appendText(defiPathKindShape, shape); }
// Text offsets stay valid because only the elements move. The cursor keeps its index and so may
// now stand on a different element.
void defiPath::reverseOrder() { std::reverse(elements_, elements_ + numElements_); }

// The cursor is not stopped at the ends. With 2 elements, three calls from the start give both
// kinds and then Done, and one prev() returns to the second element.
int defiPath::next() const {
  ++cursor_;
  return currentType();
}

int defiPath::prev() const {
  --cursor_;
  return currentType();
}

int defiPath::currentType() const {
  return cursor_ < 0 || cursor_ >= numElements_ ? defiPathKindDone : elements_[cursor_].kind;
}

const defiPath::Element* defiPath::current(defiPathElementKind kind) const {
  if (cursor_ < 0 || cursor_ >= numElements_ || elements_[cursor_].kind != kind) return nullptr;
  return &elements_[cursor_];
}

const char* defiPath::text(defiPathElementKind kind) const {
  const Element* e = current(kind);
  return e ? texts_ + e->data[0] : nullptr;
}

// A kind mismatch gives 0, which can also be a stored value, so check the current type first.
int defiPath::value(defiPathElementKind kind) const {
  const Element* e = current(kind);
  return e ? e->data[0] : 0;
}

// On a mismatch the outputs keep what the caller had in them; null outputs are skipped.
void defiPath::values(defiPathElementKind kind, int* a, int* b, int* c, int* d) const {
  const Element* e = current(kind);
  if (!e) return;
  int* out[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i)
    if (out[i]) *out[i] = e->data[i];
}

const char* defiPath::getViaRotationStr() const {
  const Element* e = current(defiPathKindViaRotation);
  return e ? defiOrientStr(e->data[0]) : nullptr;
}

void defiPath::print(FILE* f) const {
  // One dump line per kind; the style and via-mask lines name what they hold.
  enum Args { Text, Orient, Ints, Blank };
  // Indexed by element kind, so the rows must follow the enumerators.
  static constexpr struct {
    const char* format;
    Args args;
  } lines[] = {
      {" ERROR\n", Blank},
      {" layer %s\n", Text},
      {" via %s\n", Text},
      {" via rotation %s\n", Orient},
      {" width %d\n", Ints},
      {" point %d,%d\n", Ints},
      {" flushpoint %d,%d,%d\n", Ints},
      {" taper %s\n", Blank},
      {" shape %s\n", Text},
      {" style %d\n", Ints},
      {" taperrule %s\n", Text},
      {" DO %d BY %d STEP %d %d\n", Ints},
      {" rect %d,%d,%d,%d\n", Ints},
      {" virtualpoint %d,%d\n", Ints},
      {" mask %d\n", Ints},
      {" via mask %d\n", Ints},
  };
  // Catches a missing or surplus row, but not two rows in the wrong order.
  static_assert(std::size(lines) == defiPathKindViaMask + 1);
  f = defiStream(f);
  std::fprintf(f, "Path:\n");
  for (int i = 0; i < numElements_; ++i) {
    const Element& e = elements_[i];
    const int* v = e.data;
    const auto& line = lines[e.kind];
    switch (line.args) {
      case Text:
        std::fprintf(f, line.format, texts_ + v[0]);
        break;
      case Orient:
        std::fprintf(f, line.format, defiOrientStr(v[0]));
        break;
      case Ints:  // a line takes as many of the four as it has conversions
        std::fprintf(f, line.format, v[0], v[1], v[2], v[3]);
        break;
      case Blank:
        // The taper format has a %s, which the empty string fills with nothing.
        std::fprintf(f, line.format, "");
        break;
    }
  }
}

}  // namespace LefDefParser
