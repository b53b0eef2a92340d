// The DEF statements that set up the design and the reading context: the
// name-space characters, DESIGN and END DESIGN, TECHNOLOGY, UNITS, DIEAREA
// and GCELLGRID, and the property definitions with PINPROPERTIES.
#include <cmath>
#include <cstring>

#include "defiPinProp.hpp"
#include "defiProp.hpp"
#include "defiRowTrack.hpp"
#include "defiSite.hpp"
#include "defiUtil.hpp"
#include "qnDefIn/defIn.h"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

// The version has no influence on how the file is read.
void DefIn::parseVersion(double) {}

void DefIn::parseCaseSensitive(int flag) {
  // Names are read case-sensitively whatever the file says.
  if (flag == 0) throw LefDefError(cDefCaseInsensitiveNames);
}

void DefIn::parseBusBitChars(const char* text) {
  // Exactly two characters are needed, the opening one first: "[]" makes [ open and ] close a bus
  // index. The length check also keeps the two reads below inside the string.
  if (!text || std::strlen(text) != 2) throw LefDefError(cDefInvalidBusBitChars, text ? text : "");
  nameSpace.setOpenBusChar(text[0]);
  nameSpace.setCloseBusChar(text[1]);
}

void DefIn::parseDividerChar(const char* text) {
  if (!text || std::strlen(text) != 1) throw LefDefError(cDefInvalidDividerChar, text ? text : "");
  // Names built from nameSpace after this point, including the cell name in parseDesign, are split
  // at this character.
  nameSpace.setDivider(text[0]);
}

void DefIn::parseDesign(const char* name) {
  qnScalarName cell(nameSpace, name ? name : "");
  DefInOptions* opts = defInOptions();
  // The cell name from the options replaces the one in the file only for a single input file. With
  // several files it would send them all to the same cell.
  if (opts->inputFiles.getNumElements() == 1 && !opts->cellName.isEmpty()) cell = opts->cellName;
  // A design that fails to open leaves none: the later steps then do nothing.
  design = nullptr;
  char mode = 'w';
  // A missing cell view or the overwrite option starts the design anew; otherwise the existing one
  // is opened for appending. isUpdate records the choice, and DefInComponent::createInst later
  // uses it to refuse new logical instances.
  if (!qnDesign::exists(lib, cell, opts->viewName) || opts->overwrite) {
    isUpdate = 0;
  } else {
    isUpdate = 1;
    mode = 'a';
  }
  qnDesign* opened = qnDesign::open(lib, cell, opts->viewName, qnViewType::get(qncMaskLayout), mode);
  if (isUpdate) opened->scalarize();
  // Assigned only after the open and the scalarizing have succeeded, so an exception in either
  // leaves design null.
  design = opened;
  // The readers add their objects to the top block, so a new design gets one at once.
  if (!design->getTopBlock()) qnBlock::create(design, true);
  design->setCellType(qncSoftMacroCellType);
}

void DefIn::parseTechnology(const char* name) {
  if (!design) return;
  // The name is only kept as a string property of the design; it does not select a technology.
  setProp<qnStringProp, qnString>(design, "DEF_TECHNOLOGY", qnString(name ? name : ""), 0);
}

void DefIn::parseUnits(double micronsUnits) {
  // The factor converts DEF units to database units: 2000 per user unit and UNITS 1000 give 2, so
  // a DEF value of 150 becomes 300.
  const double factor = static_cast<double>(dbuPerUU) / micronsUnits;
  // Written as a negated comparison so that NaN is refused too. scaleFactor changes only after the
  // check, so a refused statement leaves the old factor in force.
  if (!(micronsUnits > 0) || !std::isfinite(factor) || factor <= 0) {
    qnString text;
    text.format("UNITS DISTANCE MICRONS %g", micronsUnits);
    throw qnError(qncInvalidArgument, text);
  }
  scaleFactor = factor;
  // Below 1 several DEF values can fall on one database unit, so precision may be lost: 1000 per
  // user unit with UNITS 2000 gives 0.5.
  if (scaleFactor < 1.0) {
    // The factor is below 1, so the DEF value exceeds dbuPerUU and fits.
    warn(LefDefError(cDefUnitsScaled, static_cast<int>(std::trunc(micronsUnits)), dbuPerUU));
  }
}

void DefIn::parseDieArea(defiBox* box) {
  qnBlock* top = topBlock();
  // An existing boundary holds, whether it comes from an earlier DIEAREA or from the design being
  // updated.
  if (!top || qnPRBoundary::find(top)) return;
  const defiPointList given = box->getPoint();
  qnPointArray points;
  if (given.numPoints < 4) {
    // Two points are opposite corners, taken as written.
    points.append(toDBU(box->xl(), box->yl(), "DIEAREA"));
    points.append(toDBU(box->xl(), box->yh(), "DIEAREA"));
    points.append(toDBU(box->xh(), box->yh(), "DIEAREA"));
    points.append(toDBU(box->xh(), box->yl(), "DIEAREA"));
  } else {
    for (int i = 0; i < given.numPoints; ++i) points.append(toDBU(given.x[i], given.y[i], "DIEAREA"));
  }
  qnPRBoundary::create(top, points);
}

void DefIn::parseGCellGrid(defiGcellGrid* grid) {
  qnBlock* top = topBlock();
  if (!top) return;
  const char* direction = grid->macro();
  // Only the exact text "Y" gives false; a null direction counts as horizontal.
  const bool horizontal = !(direction && std::strcmp(direction, "Y") == 0);
  const int start = toDBU(grid->x(), "GCELLGRID");
  const int step = toDBU(grid->xStep(), "GCELLGRID STEP");
  // Both values are cast to unsigned below, where a negative one would turn into a huge step or
  // count.
  if (step < 0 || grid->xNum() < 0) {
    qnString text;
    text.format("GCELLGRID DO %d STEP %g", grid->xNum(), grid->xStep());
    throw qnError(qncInvalidArgument, text);
  }
  qnGCellPattern::create(top, horizontal, start, static_cast<qnUInt4>(step), static_cast<qnUInt4>(grid->xNum()));
}

void DefIn::parseDesignEnd(void*) {
  if (!design) return;
  // Done while the design is still open and before the save, so that what it changes is saved as
  // well.
  getDefInNet()->setOriginalNets();
  // With no master outstanding the design is finished and closed; otherwise it has to remain
  // available to DefInComponent::resolveDesigns.
  if (!hasUnresolvedMasters) {
    qnBox box;
    design->getTopBlock()->getBBox(box);
    design->save();
    design->close();
    design = nullptr;
    return;
  }
  // Kept open until the run's end, when the masters are resolved.
  qnScalarName cell;
  // Read before the close, because the name is needed to open the design again.
  design->getCellName(cell);
  design->save();
  design->close();
  // Cleared before the reopening, so that a failure there does not leave a pointer to the closed
  // design.
  design = nullptr;
  DefInOptions* opts = defInOptions();
  qnDesign* reopened = qnDesign::open(lib, cell, opts->viewName, qnViewType::get(qncMaskLayout), 'a');
  design = reopened;
  // resolveDesigns walks this list to correct origins and to remove instance terminals that the
  // master lacks.
  keptDesigns.append(reopened);
}

// --- property definitions --------------------------------------------------------------------

namespace {

// The comparison is exact and case-sensitive. A null or unlisted text falls back to the design
// kind.
LefDefObjectType kindOf(const char* text) {
  static const struct {
    const char* text;
    LefDefObjectTypeEnum kind;
  } kKinds[] = {
      {"design", cDesignObjectType},
      {"component", cComponentObjectType},
      {"componentpin", cComponentPinObjectType},
      {"region", cRegionObjectType},
      {"row", cRowObjectType},
      {"group", cGroupObjectType},
      {"net", cNetObjectType},
      {"specialnet", cSpecialNetObjectType},
      {"nondefaultrule", cNonDefaultRuleObjectType},
  };
  if (text)
    for (const auto& k : kKinds)
      if (std::strcmp(text, k.text) == 0) return k.kind;
  return cDesignObjectType;
}

int intBound(double value, const char* what) {
  // Truncates toward zero before the range check: 3.9 gives 3, -3.9 gives -3, and 2147483647.5
  // still fits. Infinity, NaN and values outside the int range throw, since converting them would
  // be undefined.
  const double t = std::trunc(value);
  if (!std::isfinite(t) || t < -2147483648.0 || t > 2147483647.0) {
    qnString text;
    text.format("%s %g", what, value);
    throw qnError(qncInvalidArgument, text);
  }
  return static_cast<int>(t);
}

}  // namespace

void DefIn::parsePropDef(defiProp* prop) {
  const qnString name(prop->propName() ? prop->propName() : "");
  const LefDefObjectType kind = kindOf(prop->propType());
  // The first definition of a name and kind holds.
  if (findProp(name, kind)) return;
  const char* given = prop->string() ? prop->string() : "";
  LefDefProp* def = nullptr;
  switch (prop->dataType()) {
    case 'I':
      if (prop->hasRange())
        def = new LefDefIntRangeProp(name, kind, intBound(prop->left(), "RANGE"), intBound(prop->right(), "RANGE"),
                                     intBound(prop->number(), "PROPERTY"));
      else
        def = new LefDefIntProp(name, kind, intBound(prop->number(), "PROPERTY"));
      break;
    case 'R':
      if (prop->hasRange())
        def = new LefDefRealRangeProp(name, kind, prop->left(), prop->right(), prop->number());
      else
        def = new LefDefRealProp(name, kind, prop->number());
      break;
    default:
      def = new LefDefStringProp(name, kind, qnString(given));
      break;
  }
  // Holds the definition until addProp takes it over, so it is freed if createProp throws.
  std::unique_ptr<LefDefProp> owned(def);
  if (kind == cDesignObjectType && design) {
    qnString text;
    if (prop->dataType() == 'I' || prop->dataType() == 'R')
      text.format("%.11g", prop->number());
    else
      text = given;
    createProp(def, design, text, 0);
  }
  addProp(owned.release());
}

// Attaches the properties to a terminal of the top block or to an instance terminal. Both cases
// use definitions of the component pin kind.
void DefIn::parsePinPropDef(defiPinProp* pinProp) {
  if (!topBlock()) return;
  qnName pinName;
  getName(qnString(pinProp->pinName() ? pinProp->pinName() : ""), pinName);
  qnObject* target = nullptr;
  if (pinProp->isPin()) {
    target = getTerm(pinName);
  } else {
    qnSimpleName instName;
    getSimpleName(qnString(pinProp->instName() ? pinProp->instName() : ""), instName);
    qnInst* inst = getInst(instName);
    target = getInstTerm(inst, pinName, nullptr, qncConnectivityRouteMethod, qncInheritFromTopBlock);
  }
  // Without a target the properties of this statement are skipped silently.
  if (!target) return;
  for (int i = 0; i < pinProp->numProps(); ++i) {
    const LefDefProp* def = getProp(qnString(pinProp->propName(i)), cComponentPinObjectType);
    createProp(def, target, qnString(pinProp->propValue(i) ? pinProp->propValue(i) : ""), 0);
  }
}

}  // namespace qnLefDef
