// Terminals of a block (scalar terminals and bits of bus terminals), their
// must-join groups, sensitivities, antenna data per antenna model and connect
// definitions.
#pragma once

#include <memory>
#include <vector>

#include "qnDesign/qnNet.h"

namespace Quillon_4 {

class qnBitTerm;
class qnOccTerm;
class qnTermConnectDef;

class qnTerm : public qnBlockObject {
 public:
  // A scalar terminal or a bus-terminal bit on the net, by the kind of the
  // name (101 for any other kind); a taken name throws 1003.
  static qnTerm* create(qnNet* net, const qnName& name, qnTermType type = qncInputTermType,
                        qnBlockDomainVisibility visibility = qncInheritFromTopBlock);
  static qnTerm* find(const qnBlock* block, const qnName& name);

  void getName(qnName& name) const;
  void getName(const qnNameSpace& ns, qnString& name) const;
  qnTermType getTermType() const { return qnTermType(attr1); }
  void setTermType(qnTermType type);
  // The argument is accepted and ignored.
  qnNet* getNet(int unused = 0) const;
  qnUInt4 getNumBits() const { return 1; }
  bool isImplicit() const { return false; }
  qnCollection<qnPin, qnTerm> getPins() const;
  // The index among the block's terminals in creation order.
  qnUInt4 getPosition() const;
  // Never null while the design has a top block.
  qnOccTerm* getOccTerm() const;

 protected:
  qnTerm(qnUInt4 type, qnDatabase* design, int visibility) : qnBlockObject(type, design, visibility) {}
  // Its pins and connect definition go with it.
  void onDestroy() override;

  qnUInt4 nameId = 0;
  qnUInt4 netId = 0;
  qnIdLink netLink;
  qnIdList pins;
  qnUInt1 routeMethod = 0;
  qnUInt1 pinConnectMethod = 0;
  mutable qnUInt4 position = 0;  // cached by the design
  qnUInt4 mustJoinNext = 0;      // ring of the must-join group; 0 = alone
  qnUInt4 supplySensitivity = 0;
  qnUInt4 groundSensitivity = 0;
  qnUInt4 connectDef = 0;
  qnUInt4 occId = 0;  // made on first request
  std::unique_ptr<std::vector<qnAntennaData>> antenna;  // one per model that is set

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignRings;
  friend struct qnDesignTerms;
  friend struct qnDesignInstTerms;
  friend struct qnDesignMirror;
  friend class qnTermConnectDef;
};

class qnBitTerm : public qnTerm {
 public:
  qnRouteMethod getRouteMethod() const { return qnRouteMethod(routeMethod); }
  void setRouteMethod(qnRouteMethod method);
  qnPinConnectMethod getPinConnectMethod() const { return qnPinConnectMethod(pinConnectMethod); }
  void setPinConnectMethod(qnPinConnectMethod method);

  // Joins the must-join groups of the two terminals (a terminal of another
  // block throws 106).
  void setMustJoin(qnBitTerm* term);
  // The other members of the terminal's must-join group.
  qnCollection<qnBitTerm, qnBitTerm> getMustJoinTerms() const;

  qnBitTerm* getSupplySensitivity() const;
  void setSupplySensitivity(qnBitTerm* term);
  qnBitTerm* getGroundSensitivity() const;
  void setGroundSensitivity(qnBitTerm* term);

  bool isAntennaDataSet(qnAntennaModel model) const;
  // False, and the data of the model left empty, when none is set.
  bool getAntennaData(qnAntennaData& data, qnAntennaModel model) const;
  // Replaces the data of the data's model.
  void setAntennaData(const qnAntennaData& data);

  qnTermConnectDef* getConnectDef() const;

 protected:
  using qnTerm::qnTerm;
};

class qnScalarTerm : public qnBitTerm {
 public:
  QN_TYPE_NUMBER(ScalarTerm);
  static qnScalarTerm* create(qnNet* net, const qnScalarName& name, qnTermType type = qncInputTermType,
                              qnBlockDomainVisibility visibility = qncInheritFromTopBlock);
  static qnScalarTerm* find(const qnBlock* block, const qnScalarName& name);
  using qnTerm::getName;
  void getName(qnScalarName& name) const;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  qnScalarTerm(qnDatabase* design, int visibility) : qnBitTerm(qncScalarTermType, design, visibility) {}
};

class qnBusTermBit : public qnBitTerm {
 public:
  QN_TYPE_NUMBER(BusTermBit);
  static qnBusTermBit* create(qnNet* net, const qnVectorBitName& name, qnTermType type = qncInputTermType,
                              qnBlockDomainVisibility visibility = qncInheritFromTopBlock);
  static qnBusTermBit* find(const qnBlock* block, const qnVectorBitName& name);
  using qnTerm::getName;
  void getName(qnVectorBitName& name) const;
  qnUInt4 getBitIndex() const;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  qnBusTermBit(qnDatabase* design, int visibility) : qnBitTerm(qncBusTermBitType, design, visibility) {}
};

// What a connect definition looks up: an assignment name and the name of the
// net to use when nothing assigns one.
class qnAssignmentDef {
 public:
  qnAssignmentDef() = default;
  qnAssignmentDef(const qnString& name, const qnSimpleName& defaultName) : name(name), defaultName(defaultName) {}
  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  const qnSimpleName& getDefaultName() const { return defaultName; }
  void getDefaultName(qnSimpleName& out) const { out = defaultName; }
  bool operator==(const qnAssignmentDef& o) const { return name == o.name && defaultName == o.defaultName; }

 private:
  qnString name;
  qnSimpleName defaultName;
};

class qnConnectDef : public qnBlockObject {
 public:
  const qnAssignmentDef& getAssignmentDef() const { return assignment; }
  void getAssignmentDef(qnAssignmentDef& out) const { out = assignment; }

 protected:
  qnConnectDef(qnUInt4 type, qnDatabase* design) : qnBlockObject(type, design) {}
  qnAssignmentDef assignment;

 private:
  friend struct qnDesignArchive;
};

class qnTermConnectDef : public qnConnectDef {
 public:
  QN_TYPE_NUMBER(TermConnectDef);
  // One per terminal: a second one throws 1003.
  static qnTermConnectDef* create(qnTerm* term, const qnAssignmentDef& assignment);
  qnTerm* getTerm() const;

 protected:
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  explicit qnTermConnectDef(qnDatabase* design) : qnConnectDef(qncTermConnectDefType, design) {}
  qnUInt4 termId = 0;
};

}  // namespace Quillon_4
