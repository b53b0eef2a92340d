// The routing path object: elements appended in place, walked with a cursor.
#include "defiPath.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "defiStore.hpp"
#include "defiUtil.hpp"

namespace LefDefParser {

namespace {
constexpr int startSize = 16;

int kindOfLetter(int letter) {
  switch (letter) {
    case 'L':
      return defiPathKindLayer;
    case 'V':
      return defiPathKindVia;
    case 'O':
      return defiPathKindViaRotation;
    case 'W':
      return defiPathKindWidth;
    case 'P':
      return defiPathKindPoint;
    case 'F':
      return defiPathKindFlushPoint;
    case 'T':
      return defiPathKindTaper;
    case 'S':
      return defiPathKindShape;
    case 'Y':
      return defiPathKindStyle;
    case 'R':
      return defiPathKindTaperRule;
    case 'D':
      return defiPathKindViaData;
    case 'E':
      return defiPathKindRect;
    case 'U':
      return defiPathKindVirtualPoint;
    case 'M':
      return defiPathKindMask;
    case 'C':
      return defiPathKindViaMask;
    default:
      return defiPathKindDone;
  }
}
}  // namespace

defiPath::defiPath(defiPath* other) : ownerData_(other->ownerData_) { swapContents(*other); }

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

void defiPath::clear() {
  numElements_ = 0;
  textsUsed_ = 0;
  cursor_ = -1;
}

void defiPath::Destroy() {
  delete[] elements_;
  delete[] texts_;
  elements_ = nullptr;
  texts_ = nullptr;
  elementsAllocated_ = textsAllocated_ = 0;
  clear();
}

void defiPath::bumpSize(int size) {
  auto* grown = new Element[size];
  std::copy(elements_, elements_ + numElements_, grown);
  delete[] elements_;
  elements_ = grown;
  elementsAllocated_ = size;
}

defiPath::Element& defiPath::append(int kind) {
  if (numElements_ == elementsAllocated_) bumpSize(elementsAllocated_ ? elementsAllocated_ * 2 : startSize);
  Element& e = elements_[numElements_++];
  e.kind = kind;
  return e;
}

void defiPath::appendText(int kind, const char* name) {
  const char* text = DEFCASE(name, ownerData_);
  int n = static_cast<int>(std::strlen(text)) + 1;
  if (textsUsed_ + n > textsAllocated_) {
    int size = std::max({64, textsAllocated_ * 2, textsUsed_ + n});
    char* grown = new char[size];
    if (textsUsed_) std::memcpy(grown, texts_, textsUsed_);
    delete[] texts_;
    texts_ = grown;
    textsAllocated_ = size;
  }
  std::memcpy(texts_ + textsUsed_, text, n);
  append(kind).data[0] = textsUsed_;
  textsUsed_ += n;
}

void defiPath::addLayer(const char* layer) { appendText('L', layer); }
void defiPath::addVia(const char* via) { appendText('V', via); }
void defiPath::addTaperRule(const char* rule) { appendText('R', rule); }
void defiPath::addShape(const char* shape) { appendText('S', shape); }
void defiPath::addViaRotation(int orient) { append('O').data[0] = orient; }
void defiPath::addWidth(int width) { append('W').data[0] = width; }
void defiPath::addStyle(int style) { append('Y').data[0] = style; }
void defiPath::addMask(int mask) { append('M').data[0] = mask; }
void defiPath::addViaMask(int mask) { append('C').data[0] = mask; }
void defiPath::setTaper() { append('T'); }

void defiPath::addPoint(int x, int y) {
  Element& e = append('P');
  e.data[0] = x;
  e.data[1] = y;
}

void defiPath::addVirtualPoint(int x, int y) {
  Element& e = append('U');
  e.data[0] = x;
  e.data[1] = y;
}

void defiPath::addFlushPoint(int x, int y, int ext) {
  Element& e = append('F');
  e.data[0] = x;
  e.data[1] = y;
  e.data[2] = ext;
}

void defiPath::addViaData(int numX, int numY, int stepX, int stepY) {
  Element& e = append('D');
  e.data[0] = numX;
  e.data[1] = numY;
  e.data[2] = stepX;
  e.data[3] = stepY;
}

void defiPath::addViaRect(int dx1, int dy1, int dx2, int dy2) {
  Element& e = append('E');
  e.data[0] = dx1;
  e.data[1] = dy1;
  e.data[2] = dx2;
  e.data[3] = dy2;
}

void defiPath::reverseOrder() { std::reverse(elements_, elements_ + numElements_); }

int defiPath::next() const {
  ++cursor_;
  return currentType();
}

int defiPath::prev() const {
  --cursor_;
  return currentType();
}

int defiPath::currentType() const {
  if (cursor_ < 0 || cursor_ >= numElements_) return defiPathKindDone;
  return kindOfLetter(elements_[cursor_].kind);
}

const defiPath::Element* defiPath::current(int kind) const {
  if (cursor_ < 0 || cursor_ >= numElements_ || elements_[cursor_].kind != kind) return nullptr;
  return &elements_[cursor_];
}

const char* defiPath::text(int kind) const {
  const Element* e = current(kind);
  return e ? texts_ + e->data[0] : nullptr;
}

int defiPath::value(int kind) const {
  const Element* e = current(kind);
  return e ? e->data[0] : 0;
}

void defiPath::values(int kind, int* a, int* b, int* c, int* d) const {
  const Element* e = current(kind);
  if (!e) return;
  int* out[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i)
    if (out[i]) *out[i] = e->data[i];
}

const char* defiPath::getViaRotationStr() const {
  const Element* e = current('O');
  return e ? defiOrientStr(e->data[0]) : nullptr;
}

void defiPath::print(FILE* f) const {
  f = defiStream(f);
  std::fprintf(f, "Path:\n");
  for (int i = 0; i < numElements_; ++i) {
    const Element& e = elements_[i];
    const int* v = e.data;
    switch (e.kind) {
      case 'L':
        std::fprintf(f, " layer %s\n", texts_ + v[0]);
        break;
      case 'R':
        std::fprintf(f, " taperrule %s\n", texts_ + v[0]);
        break;
      case 'T':
        std::fprintf(f, " taper %s\n", "");
        break;
      case 'S':
        std::fprintf(f, " shape %s\n", texts_ + v[0]);
        break;
      case 'V':
        std::fprintf(f, " via %s\n", texts_ + v[0]);
        break;
      case 'O':
        std::fprintf(f, " via rotation %s\n", defiOrientStr(v[0]));
        break;
      case 'M':
        std::fprintf(f, " mask %d\n", v[0]);
        break;
      case 'E':
        std::fprintf(f, " rect %d,%d,%d,%d\n", v[0], v[1], v[2], v[3]);
        break;
      case 'W':
        std::fprintf(f, " width %d\n", v[0]);
        break;
      case 'P':
        std::fprintf(f, " point %d,%d\n", v[0], v[1]);
        break;
      case 'F':
        std::fprintf(f, " flushpoint %d,%d,%d\n", v[0], v[1], v[2]);
        break;
      case 'U':
        std::fprintf(f, " virtualpoint %d,%d\n", v[0], v[1]);
        break;
      case 'D':
        std::fprintf(f, " DO %d BY %d STEP %d %d\n", v[0], v[1], v[2], v[3]);
        break;
      // Style and via mask have no line of the classic dump; these two say what they are.
      case 'Y':
        std::fprintf(f, " style %d\n", v[0]);
        break;
      case 'C':
        std::fprintf(f, " via mask %d\n", v[0]);
        break;
      default:
        std::fprintf(f, " ERROR\n");
        break;
    }
  }
}

}  // namespace LefDefParser
