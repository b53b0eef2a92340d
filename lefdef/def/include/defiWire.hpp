// What hangs below a net while NETS or SPECIALNETS is read: wires and shields owning their
// paths, subnets with connections and wires, and virtual pins.
#pragma once

#include <cstdio>
#include <memory>

#include "defiBuffers.hpp"
#include "defiPath.hpp"

namespace LefDefParser {

class defrData;

// The paths of a wire, shield or subnet. Paths are moved in, never copied. Emptying the
// list keeps its path objects and their storage for the next paths, so a read allocates
// nothing here once the lists have grown; the capacity that sets the full flag still
// starts again from 0.
class defiPathList {
 public:
  // Appends path's contents (path is left empty or bare); sets *fullFlag when the list
  // has reached its capacity. reset first empties the list.
  void add(defiPath* path, int reset, int netKind, int* fullFlag);
  void clear();
  void release();
  int size() const { return paths_.size(); }
  defiPath* at(int i) const { return paths_.has(i) ? paths_[i].get() : nullptr; }
  long long capacity() const { return capacity_; }
  void print(FILE* f) const;

 private:
  void emptyPaths();
  defiPool<std::unique_ptr<defiPath>> paths_;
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
  const char* wireType() const { return hasType_ ? type_.get() : nullptr; }
  const char* wireShieldNetName() const { return hasShieldNet_ ? shieldNet_.get() : nullptr; }
  defiPath* path(int index) { return paths_.at(index); }
  const defiPath* path(int index) const { return paths_.at(index); }
  void print(FILE* f) const;

 private:
  defiText type_;
  defiText shieldNet_;
  bool hasType_ = false;
  bool hasShieldNet_ = false;
  defiPathList paths_;
  defrData* ownerData_;
};

// The wires of a net or subnet in text order. Emptied wires are kept and handed out again.
class defiWireList {
 public:
  defiWire* add(const char* type, const char* shieldNet, defrData* data);
  void clear();
  void release() { wires_.release(); }
  int size() const { return wires_.size(); }
  defiWire* at(int i) const { return wires_.has(i) ? wires_[i].get() : nullptr; }
  defiWire* last() const { return size() ? wires_[size() - 1].get() : nullptr; }

 private:
  defiPool<std::unique_ptr<defiWire>> wires_;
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
  void Destroy();

  int numPaths() const { return paths_.size(); }
  const char* shieldName() const { return name_.get(); }
  defiPath* path(int index) { return paths_.at(index); }
  const defiPath* path(int index) const { return paths_.at(index); }
  void print(FILE* f) const;

 private:
  defiText name_;
  defiPathList paths_;
  defrData* ownerData_;
};

// Connections of a net or subnet: the first name (a component, "*" or "PIN"), the pin and
// the MUSTJOIN and SYNTHESIZED flags. Names go through the name case.
class defiConnections {
 public:
  void add(const char* instance, const char* pin, int synthesized, defrData* data);
  void setMustJoin(int index) { entries_[index].mustJoin = 1; }
  void setInstance(int index, const char* name, defrData* data) { entries_[index].instance.assignName(name, data); }
  void setPin(int index, const char* name, defrData* data) { entries_[index].pin.assignName(name, data); }
  void reserve(long long size);
  void clear() { entries_.clear(); }
  void release() { entries_.release(); }

  int size() const { return entries_.size(); }
  const char* instance(int i) const { return entries_.has(i) ? entries_[i].instance.get() : nullptr; }
  const char* pin(int i) const { return entries_.has(i) ? entries_[i].pin.get() : nullptr; }
  int mustJoin(int i) const { return entries_.has(i) ? entries_[i].mustJoin : 0; }
  int synthesized(int i) const { return entries_.has(i) ? entries_[i].synthesized : 0; }
  void print(FILE* f, const char* lineStart) const;

 private:
  struct Entry {
    defiText instance;
    defiText pin;
    char mustJoin = 0;
    char synthesized = 0;
  };
  defiPool<Entry> entries_;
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
  void setName(const char* name) { name_.assignName(name, ownerData_); }
  void setNonDefault(const char* rule);
  void addPin(const char* instance, const char* pin, int synthesized);
  void addMustPin(const char* instance, const char* pin, int synthesized);
  void setType(const char* type);
  defiWire* addWire(const char* type);
  void addWirePath(defiPath* path, int reset, int netKind, int* fullFlag);
  void addPath(defiPath* path, int reset, int netKind, int* fullFlag);
  void bumpName(long long size);
  void bumpPins(long long size) { pins_.reserve(size); }

  const char* name() const { return name_.get(); }
  int hasNonDefaultRule() const { return hasNonDefaultRule_; }
  const char* nonDefaultRule() const { return hasNonDefaultRule_ ? nonDefaultRule_.get() : nullptr; }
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
  defiText name_;
  defiConnections pins_;
  char isFixed_ = 0;
  char isRouted_ = 0;
  char isCover_ = 0;
  defiPathList paths_;
  defiWireList wires_;
  defiText nonDefaultRule_;
  char hasNonDefaultRule_ = 0;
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
  const char* name() const { return name_.get(); }
  const char* layer() const { return hasLayer_ ? layer_.get() : nullptr; }
  void print(FILE* f) const;

 private:
  int xl_ = 0, yl_ = 0, xh_ = 0, yh_ = 0;
  int orient_ = -1;
  char status_ = ' ';
  int xLoc_ = 0, yLoc_ = 0;
  defiText name_;
  defiText layer_;
  bool hasLayer_ = false;
  defrData* ownerData_;
};

}  // namespace LefDefParser
