// Public header of libqnWafer. Wafer databases are not supported: open()
// refuses before it touches the disk, so no wafer or wafer object ever
// exists, the registry of open wafers is always empty, and every getter
// answers its "none". The classes are here so that code written for wafers
// compiles and its reachable branches run.
#pragma once

#include "qnBase/qnCollection.h"
#include "qnBase/qnEnumWrapper.h"
#include "qnBase/qnGeometry.h"
#include "qnDesign.h"

namespace Quillon_4 {

// The explicit values double as positions in the name table below: value 1,
// qncMillimeterWaferUnits, lines up with "millimeter" at index 1. A new unit needs its name added
// at the same position.
enum qnWaferUnitsEnum : int { qncMicronWaferUnits = 0, qncMillimeterWaferUnits = 1 };
inline constexpr const char* qnWaferUnitsNames[] = {"micron", "millimeter"};
using qnWaferUnits = qnEnumWrapper<qnWaferUnitsEnum, qnWaferUnitsNames>;

// Value and position in the name table agree here too, so 0 is "notch" and 1 is "flat".
enum qnWaferFeatureTypeEnum : int { qncNotchWaferFeatureType = 0, qncFlatWaferFeatureType = 1 };
inline constexpr const char* qnWaferFeatureTypeNames[] = {"notch", "flat"};
using qnWaferFeatureType = qnEnumWrapper<qnWaferFeatureTypeEnum, qnWaferFeatureTypeNames>;

enum qnReticleUsageEnum : int { qncNormalReticleUsage = 0, qncTestReticleUsage = 1 };
inline constexpr const char* qnReticleUsageNames[] = {"normal", "test"};
using qnReticleUsage = qnEnumWrapper<qnReticleUsageEnum, qnReticleUsageNames>;

// Declared ahead because qnWafer, qnWaferDesc and qnStepperMap name some of these classes in
// pointers and collections before their definitions appear.
class qnDesignInst;
class qnImage;
class qnStepperMap;
class qnWaferDesc;
class qnWaferFeature;

class qnWafer : public qnDMDatabase {
 public:
  QN_TYPE_NUMBER(Wafer);
  // Always throws qnWaferError 4001 ("Wafer databases are not supported."),
  // before any file or directory is looked at or made.
  [[noreturn]] static qnWafer* open(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view,
                                    char mode);
  // The library pointer is never read, so a null lib ends in the same exception as a valid one.
  // Being [[noreturn]], both overloads must leave by throwing; a return from either would be
  // undefined behaviour.
  [[noreturn]] static qnWafer* open(qnLib* lib, const qnScalarName& cell, const qnScalarName& view, char mode);
  // Unlike open(), this does not throw: whatever the names, the answer is null, which callers have
  // to test for.
  static qnWafer* find(const qnScalarName&, const qnScalarName&, const qnScalarName&) { return nullptr; }
  static qnCollection<qnWafer> getOpenWafers() { return qnCollection<qnWafer>(); }

  // The out-parameter is overwritten with a default-built name, so a value left from an earlier
  // call does not survive.
  void getLibName(qnScalarName& out) const { out = qnScalarName(); }
  void getCellName(qnScalarName& out) const { out = qnScalarName(); }
  void getViewName(qnScalarName& out) const { out = qnScalarName(); }
  // An enumeration has no "none", so this gives the enumerator of value 0. It says nothing about a
  // real unit.
  qnWaferUnits getWaferUnits() const { return qncMicronWaferUnits; }
  // Zero is no usable scale; code that divides by it must test it first.
  qnUInt4 getDBUPerWU() const { return 0; }

  qnCollection<qnWaferDesc, qnWafer> getWaferDescs() const { return qnCollection<qnWaferDesc, qnWafer>(); }
  qnCollection<qnDesignInst, qnWafer> getDesignInsts() const { return qnCollection<qnDesignInst, qnWafer>(); }

 private:
  // Deleted rather than merely private, so not even a member of qnWafer can construct one. The
  // object classes below have private constructors with bodies instead.
  qnWafer() = delete;
};

// The objects of a wafer database; none is ever made.
class qnWaferObject : public qnObject {
 public:
  qnWafer* getWafer() const { return nullptr; }
  void getName(qnString& out) const { out = qnString(); }

 protected:
  // Each concrete class passes its own type constant up through here, and qnObject receives null
  // as its second argument in every case.
  explicit qnWaferObject(qnUInt4 type) : qnObject(type, nullptr) {}
};

class qnWaferDesc : public qnWaferObject {
 public:
  QN_TYPE_NUMBER(WaferDesc);
  qnUInt4 getTotalDiameter() const { return 0; }
  qnUInt4 getUsableDiameter() const { return 0; }
  qnCollection<qnWaferFeature, qnWaferDesc> getFeatures() const {
    return qnCollection<qnWaferFeature, qnWaferDesc>();
  }

 private:
  qnWaferDesc() : qnWaferObject(qncWaferDescType) {}
};

class qnWaferFeature : public qnWaferObject {
 public:
  QN_TYPE_NUMBER(WaferFeature);
  qnWaferFeatureType getFeatureType() const { return qncNotchWaferFeatureType; }
  // Sets the caller's array to length 0, so points from an earlier call are no longer counted.
  void getBoundary(qnPointArray& points) const { points.setNumElements(0); }

 private:
  // qncWaferFeatureType is the object's type number, not one of the notch or flat values that
  // getFeatureType() returns.
  qnWaferFeature() : qnWaferObject(qncWaferFeatureType) {}
};

class qnFrame : public qnWaferObject {
 public:
  QN_TYPE_NUMBER(Frame);
  void getBoundaryBox(qnBox& box) const { box = qnBox(); }

 private:
  qnFrame() : qnWaferObject(qncFrameType) {}
};

class qnReticle : public qnWaferObject {
 public:
  QN_TYPE_NUMBER(Reticle);
  // Zero, not 1: multiplying coordinates by it would collapse them all to 0.
  float getScale() const { return 0; }
  void getBoundary(qnPointArray& points) const { points.setNumElements(0); }

 private:
  qnReticle() : qnWaferObject(qncReticleType) {}
};

class qnReticleRef : public qnWaferObject {
 public:
  QN_TYPE_NUMBER(ReticleRef);
  void getReticleName(qnString& out) const { out = qnString(); }
  void getLibName(qnScalarName& out) const { out = qnScalarName(); }
  void getCellName(qnScalarName& out) const { out = qnScalarName(); }
  void getViewName(qnScalarName& out) const { out = qnScalarName(); }

 private:
  qnReticleRef() : qnWaferObject(qncReticleRefType) {}
};

class qnStepperMap : public qnWaferObject {
 public:
  QN_TYPE_NUMBER(StepperMap);
  void getStepperName(qnString& out) const { out = qnString(); }
  // Agrees with getPoints(), which yields an empty array; the two answers have to change together.
  bool hasPoints() const { return false; }
  void getPoints(qnPointArray& points) const { points.setNumElements(0); }
  qnImage* getImage() const { return nullptr; }

 private:
  qnStepperMap() : qnWaferObject(qncStepperMapType) {}
};

class qnImage : public qnWaferObject {
 public:
  QN_TYPE_NUMBER(Image);
  // A reticle or a reticle reference.
  qnWaferObject* getOwner() const { return nullptr; }
  void getBoundary(qnPointArray& points) const { points.setNumElements(0); }
  void getMfgLayers(qnArray<qnUInt4>& layers) const { layers.setNumElements(0); }
  // Stepper map and image point at each other, and both links are null, so a walk from either side
  // stops at its first step.
  qnStepperMap* getStepperMap() const { return nullptr; }

 private:
  qnImage() : qnWaferObject(qncImageType) {}
};

// Placements of frames and designs on a wafer.
class qnWaferInst : public qnWaferObject {
 public:
  // Zero as for a reticle's scale, whereas getOrient() gives qncR0, which could pass for a real
  // orientation.
  float getMag() const { return 0; }
  void getTransform(qnTransform& xform) const { xform = qnTransform(); }
  qnOrient getOrient() const { return qncR0; }
  void getOrigin(qnPoint& origin) const { origin = qnPoint(); }

 protected:
  using qnWaferObject::qnWaferObject;
};

class qnFrameInst : public qnWaferInst {
 public:
  QN_TYPE_NUMBER(FrameInst);
  qnFrame* getFrame() const { return nullptr; }

 private:
  // Uses the constructor qnWaferInst inherits from qnWaferObject, which stays protected there.
  qnFrameInst() : qnWaferInst(qncFrameInstType) {}
};

// One entry of a design instance's layer mapping.
struct qnWaferLayerMap {
  // The initialisers make a default-built entry map layer 0 to layer 0, which looks like a real
  // pair; only the array's length tells that there is no mapping.
  qnUInt4 waferLayer = 0;
  qnUInt4 designLayer = 0;
};

class qnDesignInst : public qnWaferInst {
 public:
  QN_TYPE_NUMBER(DesignInst);
  void getLibName(qnScalarName& out) const { out = qnScalarName(); }
  void getCellName(qnScalarName& out) const { out = qnScalarName(); }
  void getViewName(qnScalarName& out) const { out = qnScalarName(); }
  qnReticleUsage getReticleUsage() const { return qncNormalReticleUsage; }
  bool isPrintable() const { return false; }
  // False goes with the empty array from getLayerMapping(), so callers may test either one.
  bool hasLayerMapping() const { return false; }
  void getLayerMapping(qnArray<qnWaferLayerMap>& map) const { map.setNumElements(0); }

 private:
  qnDesignInst() : qnWaferInst(qncDesignInstType) {}
};

}  // namespace Quillon_4
