// Scan chains of a block: a start and a stop point, and sets of the chain's
// instances (floating, or ordered as listed), each member with its scan-in
// and scan-out instance terminals.
#pragma once

#include "qnDesign/qnInst.h"

namespace Quillon_4 {

// The enumeration texts are printed into reference logs: they change only
// together with the design's table of printed names.
enum qnScanChainSetTypeEnum : int { qncOrderedScanChainSetType = 0, qncFloatingScanChainSetType = 1 };
inline constexpr const char* qnScanChainSetTypeNames[] = {"ordered", "floating"};
using qnScanChainSetType = qnEnumWrapper<qnScanChainSetTypeEnum, qnScanChainSetTypeNames>;

class qnScanChainSet;
class qnScanChainInst;

class qnScanChain : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(ScanChain);
  // Names are unique in the block (1003); a chain needs one (101). Start and
  // stop are terminals or instance terminals of the block, or null: another
  // kind is 101, an object of another design 106.
  static qnScanChain* create(qnBlock* block, const qnString& name, qnBlockObject* start, qnBlockObject* stop,
                             const qnString& partitionName, int maxBits);
  static qnScanChain* find(const qnBlock* block, const qnString& name);

  void getName(qnString& name) const;
  void getPartitionName(qnString& name) const { name = partitionName; }
  void setPartitionName(const qnString& name);
  int getMaxBits() const { return maxBits; }
  void setMaxBits(int maxBits);
  qnBlockObject* getStartObject() const;
  void setStartObject(qnBlockObject* start);
  qnBlockObject* getStopObject() const;
  void setStopObject(qnBlockObject* stop);
  // The sets of that type, in creation order.
  qnCollection<qnScanChainSet, qnScanChain> getScanChainSets(qnScanChainSetType type) const;

 protected:
  // Its sets go with it.
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignScanChains;
  friend struct qnPlacementArchive;
  explicit qnScanChain(qnDatabase* design) : qnBlockObject(qncScanChainType, design) {}
  qnUInt4 nameId = 0;
  qnUInt4 startId = 0;
  qnUInt4 stopId = 0;
  int maxBits = 0;
  qnString partitionName;
  qnIdList sets;
};

class qnScanChainSet : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(ScanChainSet);
  // A type outside the enumeration is 101.
  static qnScanChainSet* create(qnScanChain* chain, qnScanChainSetType type);

  qnScanChain* getScanChain() const;
  qnScanChainSetType getScanChainSetType() const { return qnScanChainSetType(attr1); }
  // In creation order.
  qnCollection<qnScanChainInst, qnScanChainSet> getInstances() const;

 protected:
  // Its members go with it.
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignScanChains;
  friend struct qnPlacementArchive;
  explicit qnScanChainSet(qnDatabase* design) : qnBlockObject(qncScanChainSetType, design) {}
  qnUInt4 chainId = 0;
  qnIdLink chainLink;
  qnIdList members;
};

class qnScanChainInst : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(ScanChainInst);
  // Either terminal may be null.
  static qnScanChainInst* create(qnScanChainSet* set, qnInstTerm* inInstTerm, qnInstTerm* outInstTerm);

  qnScanChainSet* getScanChainSet() const;
  // The instance of the in terminal, else of the out terminal; null when
  // neither is there.
  qnInst* getInstance() const;
  qnInstTerm* getInInstTerm() const;
  qnInstTerm* getOutInstTerm() const;
  qnUInt4 getSeqBitLength() const { return seqBitLength; }
  void setSeqBitLength(qnUInt4 length);

 protected:
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignScanChains;
  friend struct qnPlacementArchive;
  explicit qnScanChainInst(qnDatabase* design) : qnBlockObject(qncScanChainInstType, design) {}
  qnUInt4 setId = 0;
  qnUInt4 inId = 0;
  qnUInt4 outId = 0;
  qnUInt4 seqBitLength = 1;
  qnIdLink setLink;
};

}  // namespace Quillon_4
