// Via lists and via tables between their definition and topology forms, and
// the check of a via list for vias that are gone.
#include "qnLefDefCore/lefDefBase.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

bool alive(const qnObject* o) { return o && o->isValid(); }

// The via definitions a topology list names, in order.
qnViaDefArray definitionsOf(const qnViaTopologyArray& topologies) {
  qnViaDefArray defs;
  for (const qnViaTopology& t : topologies) {
    if (t.getType() != qncViaDefTopologyType) continue;  // variants have no place here
    qnViaDef* def = t.getViaDef();
    if (alive(def)) defs.append(def);
  }
  return defs;
}

// One topology per via definition that is still there.
qnViaTopologyArray topologiesOf(const qnViaDefArray& defs) {
  qnViaTopologyArray topologies;
  for (const qnViaDef* def : defs)
    if (alive(def)) topologies.append(qnViaTopology(def));
  return topologies;
}

// The list of definitions that replaces a topology list, which goes.
qnViaDefArrayValue* replaceByDefinitions(qnViaTopologyArrayValue* value) {
  qnObject* db = value->getDatabase();
  const qnViaDefArray defs = definitionsOf(value->get());
  value->destroy();
  return defs.isEmpty() ? nullptr : qnViaDefArrayValue::create(db, defs);
}

// The output table with the size and keys of the input, and each cell the
// conversion of the input's; an empty cell stays empty.
template <class In, class Out, class Convert>
void convertCells(const In& in, Out& out, Convert convert) {
  if (out.getNumRows() < in.getNumRows()) out.setNumRows(in.getNumRows());
  if (out.getNumCols() < in.getNumCols()) out.setNumCols(in.getNumCols());
  out.setNumRows(in.getNumRows());
  out.setNumCols(in.getNumCols());
  for (qnUInt4 i = 0; i < in.getNumRows(); ++i) out.setRowHeader(i, in.getRowHeader(i));
  for (qnUInt4 j = 0; j < in.getNumCols(); ++j) out.setColHeader(j, in.getColHeader(j));
  for (qnUInt4 i = 0; i < in.getNumRows(); ++i) {
    for (qnUInt4 j = 0; j < in.getNumCols(); ++j) {
      auto* cell = in.getValue(i, j);
      out.setValue(i, j, alive(cell) ? convert(cell) : nullptr);
    }
  }
}

}  // namespace

qnViaDefArrayValue* LefDefBase::convert2ViaDefArrayValue(qnViaTopologyArrayValue* value) {
  return value ? replaceByDefinitions(value) : nullptr;
}

qnViaTopologyArray LefDefBase::getViaTopologies(const qnViaDefArrayValue* value) {
  if (!value) return qnViaTopologyArray();
  qnViaDefArray defs;
  value->get(defs);
  validateValue(value);
  return topologiesOf(defs);
}

qnViaTopologyArrayValue* LefDefBase::convert2ViaTopologyArrayValue(qnViaDefArrayValue* value) {
  if (!value) return nullptr;
  const qnViaTopologyArray topologies = getViaTopologies(value);
  return topologies.isEmpty() ? nullptr : qnViaTopologyArrayValue::create(value->getDatabase(), topologies);
}

void LefDefBase::convert2ViaDefTbl(const qnViaTopology2DTbl& in, qnViaDef2DTbl& out) {
  convertCells(in, out, [&](qnViaTopologyArrayValue* cell) {
    validateValue(cell);
    return replaceByDefinitions(cell);
  });
}

void LefDefBase::convert2ViaTopologyTbl(const qnViaDef2DTbl& in, qnViaTopology2DTbl& out) {
  convertCells(in, out, [&](qnViaDefArrayValue* cell) -> qnViaTopologyArrayValue* {
    const qnViaTopologyArray topologies = getViaTopologies(cell);
    return topologies.isEmpty() ? nullptr : qnViaTopologyArrayValue::create(cell->getDatabase(), topologies);
  });
}

void LefDefBase::validateValue(const qnValue* value) {
  if (!value) return;
  const qnUInt4 type = value->getType();
  if (type != qncViaTopologyArrayValueType && type != qncViaDefArrayValueType) return;
  qnString libName;
  if (const auto* db = dynamic_cast<const qnDMDatabase*>(value->getDatabase()))
    db->getLib()->getName(qnNativeNS(), libName);
  if (type == qncViaTopologyArrayValueType) {
    for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(value)->get()) {
      if (alive(t.getViaDef()) || alive(t.getViaVariant())) continue;
      const char* kind = t.getType() == qncViaDefTopologyType ? "definition" : "variant";
      const qnString key = libName + " " + kind + " " + t.getName();
      errorOnce(LefDefError(cInvalidVia, kind, t.getName(), libName), key);
    }
    return;
  }
  const auto* list = static_cast<const qnViaDefArrayValue*>(value);
  qnViaDefArray defs;
  qnViaDefNameArray names;
  list->get(defs);
  list->getNames(names);
  for (qnUInt4 i = 0; i < defs.getNumElements(); ++i) {
    if (alive(defs[i])) continue;
    const qnString name = i < names.getNumElements() ? names[i] : qnString();
    if (!defs[i] && name.isEmpty()) continue;  // an empty slot, never a via
    // This key has no blanks between its parts.
    errorOnce(LefDefError(cInvalidVia, "definition", name, libName), libName + "definition" + name);
  }
}

}  // namespace qnLefDef
