// Nets: scalar nets and bits of bus nets, named or unnamed. A net's
// terminals, instance terminals and figures are in the order they joined it.
#pragma once

#include "qnDesign/qnBlock.h"

namespace Quillon_4 {

class qnBitNet;
class qnFig;
class qnOccNet;
class qnRoute;

class qnNet : public qnBlockObject {
 public:
  // A scalar net or a bus-net bit, by the kind of the name (101 for any
  // other kind); a taken name throws 1003.
  static qnNet* create(qnBlock* block, const qnName& name, qnSigType sigType = qncSignalSigType, bool isGlobal = false,
                       qnBlockDomainVisibility visibility = qncInheritFromTopBlock);
  // Named nets come first: an unnamed net is found by its "anonNet" name only
  // when no net has that name.
  static qnNet* find(const qnBlock* block, const qnName& name);

  void getName(qnName& name) const;
  void getName(const qnNameSpace& ns, qnString& name) const;
  // Unnamed nets are named "anonNet" and their id.
  bool isUnnamed() const { return nameId == 0; }

  qnSigType getSigType() const { return qnSigType(attr1); }
  void setSigType(qnSigType type);
  bool isGlobal() const { return (attr2 & globalBit) != 0; }
  // The same object keeps its name.
  void setGlobal(bool global);
  int getPriority() const { return priority; }
  void setPriority(int priority);
  qnSource getSource() const { return qnSource(source); }
  void setSource(qnSource source);
  qnUInt4 getNumBits() const { return 1; }
  qnBitNet* getBit(qnUInt4 index) const;
  bool isImplicit() const { return false; }

  // In the order they joined; the filters are accepted and ignored.
  qnCollection<qnTerm, qnNet> getTerms(int filter = 0) const;
  qnCollection<qnInstTerm, qnNet> getInstTerms(int filter = 0) const;
  qnCollection<qnShape, qnNet> getShapes(int filter = 0) const;
  qnCollection<qnVia, qnNet> getVias(int filter = 0) const;
  // Shapes and vias together, in the order they joined.
  qnCollection<qnFig, qnNet> getFigs() const;
  // The routes of the net, in the order they joined it.
  qnCollection<qnRoute, qnNet> getRoutes() const;

  // The net's default group ("qnDefaultRules"): made on first request when
  // the design may change, else null.
  qnConstraintGroup* getDefaultConstraintGroup() const;
  // Never makes the group: true only when it exists with members.
  bool hasDefaultConstraintGroup() const;

  // Never null while the design has a top block.
  qnOccNet* getOccNet() const;

 protected:
  qnNet(qnUInt4 type, qnDatabase* design, int visibility) : qnBlockObject(type, design, visibility) {}
  // Terminals go with the net; instance terminals and figures are only
  // disconnected.
  void onDestroy() override;

  enum : qnUInt2 { globalBit = 1, originalBit = 2 };

  qnUInt1 source = 0;
  qnUInt1 connStatus = 0;
  qnUInt1 routePattern = 0;
  qnUInt4 nameId = 0;  // in the design's name pool; 0 = unnamed
  int priority = 0;
  float voltage = 0;
  qnUInt4 shieldNet1 = 0;
  qnUInt4 shieldNet2 = 0;
  qnUInt4 original = 0;
  qnUInt4 equivNext = 0;  // ring of equivalent nets; 0 = alone
  qnIdList terms;
  qnIdList instTerms;
  qnIdList figs;
  qnUInt4 occId = 0;  // made on first request

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignRings;
  friend struct qnDesignTerms;
  friend struct qnDesignMirror;
};

class qnBitNet : public qnNet {
 public:
  qnConnStatus getConnStatus() const { return qnConnStatus(connStatus); }
  void setConnStatus(qnConnStatus status);
  qnRoutePattern getRoutePattern() const { return qnRoutePattern(routePattern); }
  void setRoutePattern(qnRoutePattern pattern);
  float getVoltage() const { return voltage; }
  void setVoltage(float volts);
  qnBitNet* getShieldNet1() const;
  void setShieldNet1(qnBitNet* net);
  qnBitNet* getShieldNet2() const;
  void setShieldNet2(qnBitNet* net);
  // The net this one was derived from; that net then is an original.
  qnBitNet* getOriginal() const;
  void setOriginal(qnBitNet* net);
  bool isOriginal() const { return (attr2 & originalBit) != 0; }
  void getParasiticConfidence(int& min, int& max) const {
    min = 0;
    max = 0;
  }

  // The nets made equivalent with this one (symmetric and transitive) and
  // the nets of the terminals that must join a terminal of this net.
  qnCollection<qnBitNet, qnBitNet> getEquivalentNets() const;
  void makeEquivalent(qnBitNet* net);

 protected:
  using qnNet::qnNet;
  void onDestroy() override;
};

class qnScalarNet : public qnBitNet {
 public:
  QN_TYPE_NUMBER(ScalarNet);
  static qnScalarNet* create(qnBlock* block, const qnScalarName& name, qnSigType sigType = qncSignalSigType,
                             bool isGlobal = false, qnBlockDomainVisibility visibility = qncInheritFromTopBlock);
  // An unnamed net, named "anonNet" and its id.
  static qnScalarNet* create(qnBlock* block, qnSigType sigType, bool isGlobal,
                             qnBlockDomainVisibility visibility = qncInheritFromTopBlock);
  static qnScalarNet* find(const qnBlock* block, const qnScalarName& name);

  using qnNet::getName;
  void getName(qnScalarName& name) const;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  qnScalarNet(qnDatabase* design, int visibility) : qnBitNet(qncScalarNetType, design, visibility) {}
};

class qnBusNetBit : public qnBitNet {
 public:
  QN_TYPE_NUMBER(BusNetBit);
  static qnBusNetBit* create(qnBlock* block, const qnVectorBitName& name, qnSigType sigType = qncSignalSigType,
                             bool isGlobal = false, qnBlockDomainVisibility visibility = qncInheritFromTopBlock);
  static qnBusNetBit* find(const qnBlock* block, const qnVectorBitName& name);

  using qnNet::getName;
  void getName(qnVectorBitName& name) const;
  qnUInt4 getBitIndex() const;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  qnBusNetBit(qnDatabase* design, int visibility) : qnBitNet(qncBusNetBitType, design, visibility) {}
};

}  // namespace Quillon_4
