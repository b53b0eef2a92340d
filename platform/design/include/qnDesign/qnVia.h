// Vias of a block and their headers: a standard via places a standard via
// definition with parameters, a custom via a custom via definition (whose
// master design it binds). The vias of one definition and parameter set
// share a header, which names the definition by a weak reference: a
// destroyed definition leaves its vias, which keep its name and answer null.
#pragma once

#include "qnDesign/qnInst.h"

namespace Quillon_4 {

class qnViaHeader;

class qnVia : public qnRef {
 public:
  // The definition; null when it is gone (never a destroyed one).
  qnViaDef* getViaDef() const;
  // Kept when the definition is gone.
  const qnString& getViaDefName() const;
  void getViaDefName(qnString& name) const { name = getViaDefName(); }
  qnViaHeader* getHeader() const;

  qnUInt4 getPurposeNum() const { return purpose; }
  void setPurposeNum(qnUInt4 purpose);
  qnRouteStatus getRouteStatus() const { return qnRouteStatus(attr1); }
  void setRouteStatus(qnRouteStatus status);
  qnViaDirection getDirection() const { return qnViaDirection(attr2 & directionBit ? 1 : 0); }
  void setDirection(qnViaDirection direction);
  qnRouteTopology getRouteTopology() const { return qnRouteTopology(attr2 >> topologyShift); }
  void setRouteTopology(qnRouteTopology topology);
  bool isUnShielded() const { return (attr2 & unShieldedBit) != 0; }
  void setUnShielded(bool unShielded);
  qnNet* getShieldedNet1() const;
  void setShieldedNet1(qnNet* net);
  // The route that holds the via, or null.
  qnRoute* getRoute() const;

 protected:
  qnVia(qnUInt4 type, qnDatabase* design) : qnRef(type, design, 0) {}
  qnRefHeader* getRefHeader() const override;
  void onDestroy() override;

  enum : qnUInt2 { directionBit = 1, unShieldedBit = 2 };
  static constexpr unsigned topologyShift = 8;

  qnUInt4 headerId = 0;
  qnIdLink headerLink;
  qnUInt4 purpose = 0xFFFFFFFFu;
  qnRouteLink route;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignVias;
  friend struct qnDesignRoutes;
};

class qnStdVia : public qnVia {
 public:
  QN_TYPE_NUMBER(StdVia);
  // Without parameters the definition's.
  static qnStdVia* create(qnBlock* block, const qnStdViaDef* def, const qnTransform& transform);
  static qnStdVia* create(qnBlock* block, const qnStdViaDef* def, const qnTransform& transform,
                          const qnViaParam& params);
  void getViaParams(qnViaParam& params) const;
  // The box of the cut array with the larger of the two layers' enclosures.
  void getBBox(qnBox& box) const override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignVias;
  explicit qnStdVia(qnDatabase* design) : qnVia(qncStdViaType, design) {}
};

class qnCustomVia : public qnVia {
 public:
  QN_TYPE_NUMBER(CustomVia);
  static qnCustomVia* create(qnBlock* block, const qnCustomViaDef* def, const qnTransform& transform);
  static qnCustomVia* create(qnBlock* block, const qnCustomViaDef* def, const qnTransform& transform,
                             const qnParamArray& params);
  void getParams(qnParamArray& params) const;
  // The master top block's box transformed; the origin when unbound.
  void getBBox(qnBox& box) const override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignVias;
  explicit qnCustomVia(qnDatabase* design) : qnVia(qncCustomViaType, design) {}
};

class qnViaHeader : public qnRefHeader {
 public:
  // Null when the definition is gone. The design's technology (and with it
  // its references) is opened first: the definition lives there.
  qnViaDef* getViaDef() const;
  const qnString& getViaDefName() const { return def.getName(); }
  void getViaDefName(qnString& name) const { name = def.getName(); }
  // In the order they joined; the filter is accepted and ignored.
  qnCollection<qnVia, qnViaHeader> getVias(int filter = 0) const;
  void getBBox(qnBox& box) const override;

 protected:
  qnViaHeader(qnUInt4 type, qnDatabase* design) : qnRefHeader(type, design) {}

  qnWeakRef<qnViaDef> def;
  qnIdList vias;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignVias;
};

// The vias of a standard definition with one parameter set; they place no
// master.
class qnStdViaHeader : public qnViaHeader {
 public:
  QN_TYPE_NUMBER(StdViaHeader);
  void getParams(qnViaParam& out) const { out = params; }
  const qnViaParam& getParams() const { return params; }

 protected:
  bool getMasterNames(qnScalarName&, qnScalarName&, qnScalarName&) const override { return false; }

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignVias;
  explicit qnStdViaHeader(qnDatabase* design) : qnViaHeader(qncStdViaHeaderType, design) {}
  qnViaParam params;
};

// The vias of a custom definition; its master is the definition's design,
// whose names the header keeps.
class qnCustomViaHeader : public qnViaHeader {
 public:
  QN_TYPE_NUMBER(CustomViaHeader);
  void getLibName(qnScalarName& name) const { name = lib; }
  void getLibName(const qnNameSpace& ns, qnString& name) const { lib.get(ns, name); }
  void getCellName(qnScalarName& name) const { name = cell; }
  void getCellName(const qnNameSpace& ns, qnString& name) const { cell.get(ns, name); }
  void getViewName(qnScalarName& name) const { name = view; }
  void getViewName(const qnNameSpace& ns, qnString& name) const { view.get(ns, name); }
  // A sub-header's parameter set; empty for any other.
  void getParams(qnParamArray& params) const;

 protected:
  bool getMasterNames(qnScalarName& libOut, qnScalarName& cellOut, qnScalarName& viewOut) const override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignArchive;
  friend struct qnDesignVias;
  explicit qnCustomViaHeader(qnDatabase* design) : qnViaHeader(qncCustomViaHeaderType, design) {}
  qnScalarName lib;
  qnScalarName cell;
  qnScalarName view;
};

// The design's header of a via variant of its technology graph; weak
// references stand in for it, so none is made.
class qnDesignViaVariantHeader : public qnViaVariantHeader {
 public:
  QN_DUMP_ONLY_CLASS(DesignViaVariantHeader)
};

}  // namespace Quillon_4
