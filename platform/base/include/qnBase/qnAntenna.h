// Antenna data of a terminal for one antenna model: eight lists of
// (area, layer number) entries.
#pragma once

#include "qnBase/qnArray.h"
#include "qnBase/qnDefs.h"

namespace Quillon_4 {

enum qnAntennaModelEnum {
  qncOxide1AntennaModel = 0,
  qncOxide2AntennaModel,
  qncOxide3AntennaModel,
  qncOxide4AntennaModel
};

class qnAntennaModel {
 public:
  qnAntennaModel(qnAntennaModelEnum v = qncOxide1AntennaModel) : value(v) {}
  operator qnAntennaModelEnum() const { return value; }
  // "oxide1" to "oxide4".
  const char* getName() const;

 private:
  qnAntennaModelEnum value;
};

struct qnAntennaArea {
  static constexpr qnUInt4 allLayers = 0xFFFFFFFFu;
  qnAntennaArea() = default;
  qnAntennaArea(qnUInt8 area, qnUInt4 layer = allLayers) : area(area), layer(layer) {}
  qnUInt8 area = 0;
  qnUInt4 layer = allLayers;
  bool operator==(const qnAntennaArea& o) const { return area == o.area && layer == o.layer; }
};

class qnAntennaAreaArray : public qnArray<qnAntennaArea> {
 public:
  using qnArray<qnAntennaArea>::qnArray;
  qnAntennaAreaArray() = default;
  // Releases unused capacity only; entries are never merged or reordered.
  void compress() { setSize(getNumElements()); }
};

// The eight lists in their fixed order: accessor name.
#define QN_ANTENNA_AREAS(X) \
  X(GateArea)               \
  X(DiffArea)               \
  X(PartialMetalArea)       \
  X(PartialMetalSideArea)   \
  X(PartialCutArea)         \
  X(MaxAreaRatio)           \
  X(MaxSideAreaRatio)       \
  X(MaxCutAreaRatio)

class qnAntennaData {
 public:
  explicit qnAntennaData(qnAntennaModel model = qncOxide1AntennaModel) : model(model) {}
  qnAntennaModel getModel() const { return model; }
  void setModel(qnAntennaModel m) { model = m; }

#define QN_ANTENNA_ACCESSORS(Name)                                            \
  const qnAntennaAreaArray& get##Name() const { return areas[index##Name]; }  \
  void get##Name(qnAntennaAreaArray& out) const { out = areas[index##Name]; } \
  void set##Name(const qnAntennaAreaArray& in) { areas[index##Name] = in; }
  QN_ANTENNA_AREAS(QN_ANTENNA_ACCESSORS)
#undef QN_ANTENNA_ACCESSORS

  // List i in the fixed order (0 gate area ... 7 maximum cut area ratio).
  const qnAntennaAreaArray& getArray(unsigned i) const { return areas[i < numAreas ? i : 0]; }
  bool isEmpty() const;
  bool operator==(const qnAntennaData& o) const;

 private:
  enum {
#define QN_ANTENNA_INDEX(Name) index##Name,
    QN_ANTENNA_AREAS(QN_ANTENNA_INDEX)
#undef QN_ANTENNA_INDEX
        numAreas
  };
  qnAntennaModel model;
  qnAntennaAreaArray areas[numAreas];
};

}  // namespace Quillon_4
