// One routed path of a NETS or SPECIALNETS wire: its elements in the order of the text.
#pragma once

#include <cstdio>

namespace LefDefParser {

class defrData;

// What currentType, next and prev return for the element under the cursor.
enum defiPathElementKind {
  defiPathKindDone = 0,
  defiPathKindLayer = 1,
  defiPathKindVia = 2,
  defiPathKindViaRotation = 3,
  defiPathKindWidth = 4,
  defiPathKindPoint = 5,
  defiPathKindFlushPoint = 6,
  defiPathKindTaper = 7,
  defiPathKindShape = 8,
  defiPathKindStyle = 9,
  defiPathKindTaperRule = 10,
  defiPathKindViaData = 11,
  defiPathKindRect = 12,
  defiPathKindVirtualPoint = 13,
  defiPathKindMask = 14,
  defiPathKindViaMask = 15
};

// Elements are stored in place (a kind and up to four ints each; names in one
// text buffer of the path), so appending allocates only when a buffer grows.
class defiPath {
 public:
  explicit defiPath(defrData* data) : ownerData_(data) {}
  // Takes over everything of other and leaves it without storage and empty; it must go
  // through Init before it is filled again.
  explicit defiPath(defiPath* other);
  ~defiPath() { Destroy(); }
  defiPath(const defiPath&) = delete;
  defiPath& operator=(const defiPath&) = delete;

  // Empty with the cursor before the first element; keeps grown storage for reuse.
  void Init();
  void clear();
  void Destroy();
  // Exchanges the contents of two paths (used to hand a finished path to a wire without
  // copying or allocating).
  void swapContents(defiPath& other);

  void addLayer(const char* layer);
  void addVia(const char* via);
  void addViaRotation(int orient) { appendInts(defiPathKindViaRotation, orient); }
  void addViaRect(int dx1, int dy1, int dx2, int dy2) { appendInts(defiPathKindRect, dx1, dy1, dx2, dy2); }
  void addViaData(int numX, int numY, int stepX, int stepY) {
    appendInts(defiPathKindViaData, numX, numY, stepX, stepY);
  }
  void addWidth(int width) { appendInts(defiPathKindWidth, width); }
  void addPoint(int x, int y) { appendInts(defiPathKindPoint, x, y); }
  void addFlushPoint(int x, int y, int ext) { appendInts(defiPathKindFlushPoint, x, y, ext); }
  void addVirtualPoint(int x, int y) { appendInts(defiPathKindVirtualPoint, x, y); }
  void addMask(int mask) { appendInts(defiPathKindMask, mask); }
  void addViaMask(int mask) { appendInts(defiPathKindViaMask, mask); }
  void setTaper() { appendInts(defiPathKindTaper); }
  void addTaperRule(const char* rule);
  void addShape(const char* shape);
  void addStyle(int style) { appendInts(defiPathKindStyle, style); }
  void reverseOrder();

  void initTraverse() const { cursor_ = -1; }
  void initTraverseBackwards() const { cursor_ = numElements_; }
  int next() const;
  int prev() const;
  int currentType() const;

  const char* getLayer() const { return text(defiPathKindLayer); }
  const char* getVia() const { return text(defiPathKindVia); }
  const char* getShape() const { return text(defiPathKindShape); }
  const char* getTaperRule() const { return text(defiPathKindTaperRule); }
  int getTaper() const { return current(defiPathKindTaper) ? 1 : 0; }
  int getWidth() const { return value(defiPathKindWidth); }
  int getStyle() const { return value(defiPathKindStyle); }
  int getMask() const { return value(defiPathKindMask); }
  int getViaRotation() const { return value(defiPathKindViaRotation); }
  const char* getViaRotationStr() const;
  int getViaTopMask() const { return value(defiPathKindViaMask) / 100; }
  int getViaCutMask() const { return value(defiPathKindViaMask) / 10 % 10; }
  int getViaBottomMask() const { return value(defiPathKindViaMask) % 10; }
  void getPoint(int* x, int* y) const { values(defiPathKindPoint, x, y); }
  void getVirtualPoint(int* x, int* y) const { values(defiPathKindVirtualPoint, x, y); }
  void getFlushPoint(int* x, int* y, int* ext) const { values(defiPathKindFlushPoint, x, y, ext); }
  void getViaData(int* numX, int* numY, int* stepX, int* stepY) const {
    values(defiPathKindViaData, numX, numY, stepX, stepY);
  }
  void getViaRect(int* dx1, int* dy1, int* dx2, int* dy2) const { values(defiPathKindRect, dx1, dy1, dx2, dy2); }

  void print(FILE* f) const;

 private:
  struct Element {
    defiPathElementKind kind;
    int data[4];  // ints of the element, or the text's offset in texts_
  };
  // Appends in place; the arrays grow out of line.
  void appendInts(defiPathElementKind kind, int a = 0, int b = 0, int c = 0, int d = 0) {
    if (numElements_ == elementsAllocated_) grow();
    elements_[numElements_++] = Element{kind, {a, b, c, d}};
  }
  void appendText(defiPathElementKind kind, const char* text);
  [[gnu::noinline]] void grow();
  const Element* current(defiPathElementKind kind) const;
  const char* text(defiPathElementKind kind) const;
  int value(defiPathElementKind kind) const;
  void values(defiPathElementKind kind, int* a, int* b, int* c = nullptr, int* d = nullptr) const;
  void bumpSize(int size);

  Element* elements_ = nullptr;
  int numElements_ = 0;
  int elementsAllocated_ = 0;
  char* texts_ = nullptr;
  int textsUsed_ = 0;
  int textsAllocated_ = 0;
  mutable int cursor_ = -1;  // const traversal moves it
  defrData* ownerData_;
};

}  // namespace LefDefParser
