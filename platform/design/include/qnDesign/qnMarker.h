// Markers (tool messages on objects and points), Steiner points and CMaps.
// Nothing the system reads makes them; every getter answers its "none".
#pragma once

#include "qnDesign/qnFig.h"

namespace Quillon_4 {

class qnMarker : public qnFig {
 public:
  QN_DUMP_ONLY_CLASS(Marker)
  void getBBox(qnBox& box) const override { box = qnBox(); }
  void getTool(qnString& out) const { out = qnString(); }
  // An enumeration has no null, so this value and the one from getDeleteWhen are fixed answers,
  // not data read from a marker.
  qnMarkerSeverity getSeverity() const { return qncInfoMarkerSeverity; }
  void getMsg(qnString& out) const { out = qnString(); }
  void getShortMsg(qnString& out) const { out = qnString(); }
  qnDeleteWhen getDeleteWhen() const { return qncNeverDeleteWhen; }
  bool isVisible() const { return false; }
  bool isClosed() const { return false; }
  qnCollection<qnObject, qnMarker> getObjects() const { return qnCollection<qnObject, qnMarker>(); }
  void getPoints(qnPointArray& points) const { points.setNumElements(0); }

 protected:
  // There are no coordinates to move: getBBox gives the same default box before and after.
  void moveBy(const qnTransform&) override {}
};

class qnSteiner : public qnFig {
 public:
  QN_DUMP_ONLY_CLASS(Steiner)
  void getBBox(qnBox& box) const override { box = qnBox(); }
  // A fixed 0, not a layer that was looked up.
  qnUInt4 getLayerNum() const { return 0; }

 protected:
  void moveBy(const qnTransform&) override {}
};

// Derives from qnBlockObject, not qnFig, so it has no box or move to override.
class qnCMap : public qnBlockObject {
 public:
  QN_DUMP_ONLY_CLASS(CMap)
  void getName(qnString& out) const { out = qnString(); }
};

}  // namespace Quillon_4
