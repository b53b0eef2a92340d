// What hangs below a net while NETS or SPECIALNETS is read: wires and shields owning their
// paths, subnets with connections and wires, and virtual pins.
#pragma once

#include <cstdio>
#include <vector>

#include "defiArena.hpp"
#include "defiPath.hpp"

namespace LefDefParser {

class defrData;

// The paths of a wire, shield or subnet. Paths are moved in, never copied. Emptying the
// list keeps its path objects and their storage for the next paths, so a read allocates
// nothing here once the lists have grown; the capacity that sets the full flag still
// starts again from 0.
class defiPathList {
 public:
  defiPathList() = default;
  ~defiPathList() { release(); }
  defiPathList(const defiPathList&) = delete;
  defiPathList& operator=(const defiPathList&) = delete;

  // Appends path's contents (path is left empty or bare); sets *fullFlag when the list
  // has reached its capacity. reset first empties the list.
  void add(defiPath* path, int reset, int netKind, int* fullFlag);
  void clear();
  void release();
  int size() const { return count_; }
  defiPath* at(int i) const { return i >= 0 && i < count_ ? paths_[i] : nullptr; }
  long long capacity() const { return capacity_; }
  void print(FILE* f) const;

 private:
  std::vector<defiPath*> paths_;  // every object made so far; the first count_ are in use
  int count_ = 0;
  long long capacity_ = 0;  // 8 or 1000 first, doubling up to 65536, then 65536 more each time
};

class defiWire {
 public:
  explicit defiWire(defrData* data) : ownerData_(data) {}
  ~defiWire() { Destroy(); }
  defiWire(const defiWire&) = delete;
  defiWire& operator=(const defiWire&) = delete;

  // The type word follows the name case; the shield net is kept as written.
  void Init(const char* type, const char* shieldNet);
  void addPath(defiPath* path, int reset, int netKind, int* fullFlag) { paths_.add(path, reset, netKind, fullFlag); }
  void clear();
  void Destroy();

  int numPaths() const { return paths_.size(); }
  const char* wireType() const { return hasType_ ? type_ : nullptr; }
  const char* wireShieldNetName() const { return hasShieldNet_ ? shieldNet_ : nullptr; }
  defiPath* path(int index) { return paths_.at(index); }
  const defiPath* path(int index) const { return paths_.at(index); }
  void print(FILE* f) const;

 private:
  char* type_ = nullptr;
  int typeCapacity_ = 0;
  char* shieldNet_ = nullptr;
  int shieldNetCapacity_ = 0;
  bool hasType_ = false;
  bool hasShieldNet_ = false;
  defiPathList paths_;
  defrData* ownerData_;
};

// The wires of a net or subnet in text order. Emptied wires are kept and handed out again.
class defiWireList {
 public:
  defiWireList() = default;
  ~defiWireList() { release(); }
  defiWireList(const defiWireList&) = delete;
  defiWireList& operator=(const defiWireList&) = delete;

  defiWire* add(const char* type, const char* shieldNet, defrData* data);
  void clear();
  void release();
  int size() const { return count_; }
  defiWire* at(int i) const { return i >= 0 && i < count_ ? wires_[i] : nullptr; }
  defiWire* last() const { return count_ ? wires_[count_ - 1] : nullptr; }

 private:
  std::vector<defiWire*> wires_;  // every wire made so far; the first count_ are in use
  int count_ = 0;
};

class defiShield {
 public:
  explicit defiShield(defrData* data) : ownerData_(data) {}
  ~defiShield() { Destroy(); }
  defiShield(const defiShield&) = delete;
  defiShield& operator=(const defiShield&) = delete;

  void Init(const char* name);
  void addPath(defiPath* path, int reset, int netKind, int* fullFlag) { paths_.add(path, reset, netKind, fullFlag); }
  void clear();
  void Destroy() { clear(); }

  int numPaths() const { return paths_.size(); }
  const char* shieldName() const { return name_; }
  defiPath* path(int index) { return paths_.at(index); }
  const defiPath* path(int index) const { return paths_.at(index); }
  void print(FILE* f) const;

 private:
  char* name_ = nullptr;
  defiPathList paths_;
  defrData* ownerData_;
};

// Connections of a net or subnet: the first name (a component, "*" or "PIN"), the pin and
// the MUSTJOIN and SYNTHESIZED flags. Names go through the name case into one arena.
class defiConnections {
 public:
  void add(const char* instance, const char* pin, int synthesized, defrData* data);
  void setMustJoin(int index) { entries_[index].mustJoin = 1; }
  void setInstance(int index, const char* name, defrData* data);
  void setPin(int index, const char* name, defrData* data);
  void reserve(long long size);
  void clear();
  void release();

  int size() const { return static_cast<int>(entries_.size()); }
  const char* instance(int i) const { return valid(i) ? entries_[i].instance : nullptr; }
  const char* pin(int i) const { return valid(i) ? entries_[i].pin : nullptr; }
  int mustJoin(int i) const { return valid(i) ? entries_[i].mustJoin : 0; }
  int synthesized(int i) const { return valid(i) ? entries_[i].synthesized : 0; }
  void print(FILE* f, const char* lineStart) const;

 private:
  bool valid(int i) const { return i >= 0 && i < size(); }
  struct Entry {
    char* instance;
    char* pin;
    char mustJoin;
    char synthesized;
  };
  std::vector<Entry> entries_;
  defiArena names_;
};

class defiSubnet {
 public:
  explicit defiSubnet(defrData* data);
  ~defiSubnet() { Destroy(); }
  defiSubnet(const defiSubnet&) = delete;
  defiSubnet& operator=(const defiSubnet&) = delete;

  void Init();
  void clear();
  void Destroy();
  void setName(const char* name);
  void setNonDefault(const char* rule);
  void addPin(const char* instance, const char* pin, int synthesized);
  void addMustPin(const char* instance, const char* pin, int synthesized);
  void setType(const char* type);
  defiWire* addWire(const char* type);
  void addWirePath(defiPath* path, int reset, int netKind, int* fullFlag);
  void addPath(defiPath* path, int reset, int netKind, int* fullFlag);
  void bumpName(long long size);
  void bumpPins(long long size) { pins_.reserve(size); }

  const char* name() const { return name_; }
  int hasNonDefaultRule() const { return nonDefaultRule_ ? 1 : 0; }
  const char* nonDefaultRule() const { return nonDefaultRule_; }
  int numConnections() const { return pins_.size(); }
  const char* instance(int index) const { return pins_.instance(index); }
  const char* pin(int index) const { return pins_.pin(index); }
  int pinIsMustJoin(int index) const { return pins_.mustJoin(index); }
  int pinIsSynthesized(int index) const { return pins_.synthesized(index); }
  int isFixed() const { return isFixed_; }
  int isRouted() const { return isRouted_; }
  int isCover() const { return isCover_; }
  int numWires() const { return wires_.size(); }
  defiWire* wire(int index) { return wires_.at(index); }
  const defiWire* wire(int index) const { return wires_.at(index); }
  int numPaths() const { return paths_.size(); }
  defiPath* path(int index) { return paths_.at(index); }
  const defiPath* path(int index) const { return paths_.at(index); }
  void print(FILE* f) const;

 private:
  char* name_ = nullptr;
  int nameSize_ = 0;
  defiConnections pins_;
  char isFixed_ = 0;
  char isRouted_ = 0;
  char isCover_ = 0;
  defiPathList paths_;
  defiWireList wires_;
  char* nonDefaultRule_ = nullptr;
  defrData* ownerData_;
};

class defiVpin {
 public:
  explicit defiVpin(defrData* data) : ownerData_(data) {}
  ~defiVpin() { Destroy(); }
  defiVpin(const defiVpin&) = delete;
  defiVpin& operator=(const defiVpin&) = delete;

  void Init(const char* name);
  void Destroy();
  void setLayer(const char* layer);
  void setBounds(int xl, int yl, int xh, int yh);
  void setOrient(int orient) { orient_ = orient; }
  void setLoc(int x, int y);
  void setStatus(char status) { status_ = status; }

  int xl() const { return xl_; }
  int yl() const { return yl_; }
  int xh() const { return xh_; }
  int yh() const { return yh_; }
  int xLoc() const { return xLoc_; }
  int yLoc() const { return yLoc_; }
  int orient() const { return orient_; }
  const char* orientStr() const;
  char status() const { return status_; }
  const char* name() const { return name_; }
  const char* layer() const { return layer_; }
  void print(FILE* f) const;

 private:
  int xl_ = 0, yl_ = 0, xh_ = 0, yh_ = 0;
  int orient_ = -1;
  char status_ = ' ';
  int xLoc_ = 0, yLoc_ = 0;
  char* name_ = nullptr;
  char* layer_ = nullptr;
  defrData* ownerData_;
};

}  // namespace LefDefParser
