// One SCANCHAINS entry with its FLOATING list and ORDERED lists.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "defiBuffers.hpp"

namespace LefDefParser {

class defrData;

// Instances with their IN and OUT pins (null when not given) and bits (-1 when not given),
// as parallel arrays a client can take whole. Names go through the name case.
class defiScanList {
 public:
  void add(const char* instance, defrData* data);
  // The pin and bits setters act on the last entry; without one there is nothing to set.
  void setIn(const char* pin, defrData* data);
  void setOut(const char* pin, defrData* data);
  void setBits(int bits);
  void reserve(int size);
  void clear();  // keeps the arrays and the texts' room
  void release();
  int size() const { return static_cast<int>(instances_.size()); }
  // The arrays are handed to clients as the interface has them: mutable pointers.
  char** instances() const { return const_cast<char**>(instances_.data()); }
  char** inPins() const { return const_cast<char**>(inPins_.data()); }
  char** outPins() const { return const_cast<char**>(outPins_.data()); }
  int* bits() const { return const_cast<int*>(bits_.data()); }
  void print(FILE* f, const char* lineStart, const char* outSeparator) const;

 private:
  struct Texts {
    defiText instance, in, out;
  };
  defiPool<Texts> texts_;  // the arrays point into these
  std::vector<char*> instances_, inPins_, outPins_;
  std::vector<int> bits_;
};

class defiOrdered {
 public:
  explicit defiOrdered(defrData* data) : ownerData_(data) {}
  ~defiOrdered() { Destroy(); }
  defiOrdered(const defiOrdered&) = delete;
  defiOrdered& operator=(const defiOrdered&) = delete;

  void Init();
  void clear() { list_.clear(); }
  void Destroy() { list_.release(); }
  void addOrdered(const char* instance);
  void addIn(const char* pin);
  void addOut(const char* pin);
  void setOrderedBits(int bits) { list_.setBits(bits); }

  int num() const { return list_.size(); }
  char** inst() const { return list_.instances(); }
  char** in() const { return list_.inPins(); }
  char** out() const { return list_.outPins(); }
  int* bits() const { return list_.bits(); }
  void print(FILE* f) const;

 private:
  defiScanList list_;
  defrData* ownerData_;
};

class defiScanchain {
 public:
  explicit defiScanchain(defrData* data);
  ~defiScanchain() { Destroy(); }
  defiScanchain(const defiScanchain&) = delete;
  defiScanchain& operator=(const defiScanchain&) = delete;

  void Init();
  void clear();
  void Destroy();

  void setName(const char* name);
  void setStart(const char* instance, const char* pin);
  void setStop(const char* instance, const char* pin);
  void setCommonIn(const char* pin);
  void setCommonOut(const char* pin);
  void setPartition(const char* name, int maxBits);
  void addFloatingInst(const char* instance);
  void addFloatingIn(const char* pin);
  void addFloatingOut(const char* pin);
  void setFloatingBits(int bits) { floating_.setBits(bits); }
  void addOrderedList();
  void addOrderedInst(const char* instance);
  void addOrderedIn(const char* pin);
  void addOrderedOut(const char* pin);
  void setOrderedBits(int bits);

  const char* name() const { return name_.get(); }
  int hasStart() const { return hasStart_; }
  int hasStop() const { return hasStop_; }
  void start(char** instance, char** pin) const;
  void stop(char** instance, char** pin) const;
  int hasFloating() const { return floating_.size() ? 1 : 0; }
  void floating(int* size, char*** instances, char*** inPins, char*** outPins, int** bits) const;
  int hasOrdered() const { return ordered_.size() ? 1 : 0; }
  int numOrderedLists() const { return ordered_.size(); }
  // A bad index answers size 0 and null arrays.
  void ordered(int index, int* size, char*** instances, char*** inPins, char*** outPins, int** bits) const;
  int hasCommonInPin() const { return hasCommonIn_; }
  int hasCommonOutPin() const { return hasCommonOut_; }
  const char* commonInPin() const { return hasCommonIn_ ? commonIn_.get() : nullptr; }
  const char* commonOutPin() const { return hasCommonOut_ ? commonOut_.get() : nullptr; }
  int hasPartition() const { return hasPartition_; }
  const char* partitionName() const { return hasPartition_ ? partitionName_.get() : nullptr; }
  int hasPartitionMaxBits() const { return maxBits_ != -1; }
  int partitionMaxBits() const { return maxBits_; }
  void print(FILE* f) const;

 private:
  defiOrdered* lastOrdered() const { return ordered_.size() ? ordered_[ordered_.size() - 1].get() : nullptr; }

  defiText name_;
  char hasStart_ = 0;
  char hasStop_ = 0;
  defiPool<std::unique_ptr<defiOrdered>> ordered_;
  defiScanList floating_;
  defiText stopInstance_;
  defiText stopPin_;
  defiText startInstance_;
  defiText startPin_;
  defiText commonIn_;
  defiText commonOut_;
  char hasCommonIn_ = 0;
  char hasCommonOut_ = 0;
  char hasPartition_ = 0;
  defiText partitionName_;
  int maxBits_ = -1;
  defrData* ownerData_;
};

}  // namespace LefDefParser
