// MACRO blocks: class, origin, FOREIGN, EEQ, size, symmetry, sites, pins,
// obstructions, density and the standard vias the macro places.
#include "qnLefOut/lefOutMacro.h"

#include "qnDesign.h"
#include "qnLefOut/lefOut.h"
#include "qnLefOut/lefOutGeom.h"
#include "qnLefOut/lefOutPin.h"
#include "qnLefOut/lefOutVia.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Writes one cell design as a LEF MACRO block. The entry method stores the design, its top block,
// its name and its box as shared state, then calls one step per statement in a fixed order; the
// steps read that state and take no arguments. From 5.6 on, the VIA statements of the standard
// vias are written ahead of the MACRO line. Pin order is worked out here once and also answers the
// pin writer's question of which pins came earlier, while pins and figures themselves go to the
// pin and geometry writers.
constexpr int kPinTerms = 0x102;
constexpr int kForeignInsts = 2;

// The CLASS words of a cell type in a version; null for no statement.
// Types 5, 7, 8 and 10 take text of the design (added by the caller).
const char* classWords(int type, LefDefVersionEnum v) {
  switch (type) {
    case qncBlockCellType: return "BLOCK";
    case qncBlockRingCellType: return "RING";
    case qncCoverCellType: return "COVER";
    case qncCoverBumpCellType: return v >= cLefDefVersion55 ? "COVER BUMP" : "COVER";
    case qncPadCellType: return "PAD";
    case qncPadSpacerCellType: return v >= cLefDefVersion54 ? "PAD SPACER" : "PAD";
    case qncCoreCellType: return "CORE";
    // Only a starting value: from 5.4 on writeClass replaces it with "CORE SPACER" or "ENDCAP", so
    // plain CORE stays for 5.3 alone.
    case qncCoreSpacerCellType: return "CORE";
    // ANTENNACELL is 5.4 syntax: in 5.3 the cell is a core cell, like a
    // spacer.
    case qncCoreAntennaCellType: return v >= cLefDefVersion54 ? "CORE ANTENNACELL" : "CORE";
    case qncCornerCellType: return "ENDCAP";
    case qncSoftMacroCellType: return v >= cLefDefVersion56 ? "BLOCK SOFT" : "BLOCK";
    case qncBlockBlackBoxCellType: return v >= cLefDefVersion55 ? "BLOCK BLACKBOX" : "BLOCK";
    case qncPadAreaIOCellType: return v >= cLefDefVersion55 ? "PAD AREAIO" : "PAD";
    // Before 5.6 this yields ENDCAP, so writeClass asks for the CORNER property for this type too,
    // as it does for a corner cell.
    case qncCoreWellTapCellType: return v >= cLefDefVersion56 ? "CORE WELLTAP" : "ENDCAP";
    default: return nullptr;
  }
}

bool hasModTerm(const qnTerm* term) {
  const qnOccTerm* occ = term->getOccTerm();
  return occ && occ->getModTerm();
}

// Closes the design it holds when the scope ends, also on a throw.
struct DesignCloser {
  // Null means there is nothing to close, which is the state when the open throws or returns no
  // design.
  qnDesign* design = nullptr;
  DesignCloser() = default;
  // Copying is off because two holders of one design would close it twice.
  DesignCloser(const DesignCloser&) = delete;
  DesignCloser& operator=(const DesignCloser&) = delete;
  ~DesignCloser() {
    if (design) design->close();
  }
};

}  // namespace

void LefOutMacro::write(qnDesign* d) {
  design = d;
  block = d ? d->getTopBlock() : nullptr;
  // Cleared ahead of the early return, so that a design that is not written leaves no pin order of
  // the previous macro behind; pinPosition then answers -1 until writePins fills the map.
  pinOrder.clear();
  pinPositions.clear();
  // A design without top block has nothing a MACRO could describe.
  if (!block || !lefOut.isLefDefCellType(d->getCellType())) return;
  // The first boundary found wins: snap boundary, then PR boundary, then the extent of the block.
  // ORIGIN, the default FOREIGN and SIZE all read this one box, and writeObs compares the PR
  // boundary with it, so it must be set before any step runs.
  if (const qnSnapBoundary* snap = qnSnapBoundary::find(block))
    snap->getBBox(bBox);
  else if (const qnPRBoundary* pr = qnPRBoundary::find(block))
    pr->getBBox(bBox);
  else
    block->getBBox(bBox);
  d->getCellName(lefOut.lefNS, cellName);

  // VIA is a statement of its own in LEF and cannot stand inside a MACRO, so these go out before
  // the block is opened.
  if (lefOut.getVersion() >= cLefDefVersion56) writeStdVias();
  lefOut.output("MACRO %s\n", static_cast<const char*>(cellName));
  lefOut.incIndent();
  writeClass();
  writeFixedMask();
  writeOrigin();
  writeForeign();
  writeEEQ();
  writeSize();
  writeSymmetry();
  writeSite();
  writePins();
  writeObs();
  writeDensity();
  lefOut.writeProperties(design, cMacroObjectType);
  lefOut.decIndent();
  lefOut.output("END %s\n\n", static_cast<const char*>(cellName));
}

bool LefOutMacro::getStringProp(const char* name, qnString& text) const {
  // Emptied first, so a caller that ignores the result, as writeClass does for CLASS, sees an
  // empty text when the property is missing or has another type. A property that holds an empty
  // string still returns true, so a caller that needs a word has to test for that as well.
  text = "";
  const qnProp* p = qnProp::find(design, name);
  if (!p) return false;
  if (p->getType() != qncStringPropType) {
    lefOut.warn(LefDefError(cInvalidPropType, name, qnType(qncStringPropType).getName(), p->getType().getName()));
    return false;
  }
  text = static_cast<const qnStringProp*>(p)->getValue();
  return true;
}

void LefOutMacro::writeClass() {
  qnString text;
  // Read before the type is looked at, so a CLASS property of the wrong type is warned about even
  // when the cell type ends up with no CLASS statement.
  getStringProp("CLASS", text);
  const LefDefVersionEnum v = lefOut.getVersion();
  const int type = design->getCellType();
  const char* words = classWords(type, v);
  if (!words) return;
  qnString corner;
  const qnString* extra = nullptr;
  // The property text follows the class word as it stands: a pad cell with the text INPUT gives
  // "CLASS PAD INPUT ;", and one without text gives "CLASS PAD ;".
  if (type == qncPadCellType || type == qncCoreCellType) {
    extra = &text;
  } else if (type == qncCoreSpacerCellType && v >= cLefDefVersion54) {
    // From 5.4 on a core spacer marked PRE or POST is written as an end cap: PRE gives "CLASS
    // ENDCAP PRE ;". With other text, or none, the result is "CLASS CORE SPACER ;" and the text is
    // dropped.
    const bool endcap = text == "PRE" || text == "POST";
    words = endcap ? "ENDCAP" : "CORE SPACER";
    if (endcap) extra = &text;
  } else if (type == qncCornerCellType || (type == qncCoreWellTapCellType && v < cLefDefVersion56)) {
    // ENDCAP needs its corner word: a bare "CLASS ENDCAP ;" does not read
    // back, so without one the macro has no CLASS.
    if (!getStringProp("CORNER", corner) || corner.isEmpty()) return;
    extra = &corner;
  }
  if (extra && !extra->isEmpty())
    lefOut.output("CLASS %s %s ;\n", words, static_cast<const char*>(*extra));
  else
    lefOut.output("CLASS %s ;\n", words);
}

void LefOutMacro::writeOrigin() {
  // The same hasArea test guards ORIGIN, the default FOREIGN and SIZE, so the three appear or stay
  // away together.
  if (!hasArea()) return;
  // Negated as integers: a macro at the origin writes "0", never "-0".
  lefOut.output("ORIGIN %s %s ;\n", lefOut.uu(-qnInt8(bBox.left())).c_str(), lefOut.uu(-qnInt8(bBox.bottom())).c_str());
}

void LefOutMacro::writeForeign() {
  // Only a boolean property that is true switches to the foreign view. A false value, or a
  // property of another type after its warning, falls through to the default FOREIGN below.
  const qnProp* p = qnProp::find(design, "FOREIGNVIEW");
  if (p && p->getType() != qncBooleanPropType) {
    lefOut.warn(LefDefError(cInvalidPropType, "FOREIGNVIEW", qnType(qncBooleanPropType).getName(),
                            p->getType().getName()));
  } else if (p && static_cast<const qnBooleanProp*>(p)->getValue()) {
    writeForeignView();
    // Returns whether or not the view could be read: a failure was already reported by
    // writeForeignView, and no default FOREIGN takes its place.
    return;
  }
  if (!hasArea()) return;
  // The corner keeps its sign here, while ORIGIN negates it: a box with its left edge at -200
  // passes 200 to ORIGIN and -200 to FOREIGN.
  lefOut.output("FOREIGN %s %s %s ;\n", static_cast<const char*>(cellName), lefOut.uu(bBox.left()).c_str(),
                lefOut.uu(bBox.bottom()).c_str());
}

bool LefOutMacro::writeForeignView() {
  // Declared outside the try block because the loop below still reads instances of the opened
  // design; it is closed on leaving the method, whichever return is taken.
  DesignCloser view;
  qnString reason;
  qnBlock* top = nullptr;
  try {
    qnScalarName cell;
    design->getCellName(cell);
    view.design = qnDesign::open(design->getLib(), cell, lefOut.lefOutOptions()->foreignViewName,
                                 qnViewType::get(qncMaskLayout), 'r');
    if (view.design) top = view.design->getTopBlock();
  } catch (const qnException& e) {
    // Kept as text so that a throwing open and a view without top block end in the same error
    // below; in the second case the reason stays empty.
    reason = e.getMsg();
  }
  if (!top) {
    lefOut.error(LefDefError(50105, cellName, reason));
    return false;
  }
  qnString master;
  qnString orient;
  qnIter<qnInst> insts(top->getInsts(kForeignInsts));
  while (qnInst* inst = insts.getNext()) {
    // The name comes from the instance's cell, so each selected instance in the view gives a
    // FOREIGN line with its own master.
    inst->getCellName(lefOut.lefNS, master);
    const qnTransform t = inst->getTransform();
    // The instance places the foreign cell in the view, and the statement takes the opposite
    // shift: an instance at (10, 20) passes -10 and -20. The line is left open here for the
    // orientation or the closing semicolon.
    lefOut.output("FOREIGN %s %s %s ", static_cast<const char*>(master), lefOut.uu(-qnInt8(t.xOffset())).c_str(),
                  lefOut.uu(-qnInt8(t.yOffset())).c_str());
    if (t.getOrient() != 0) {
      LefDefOut::getOrient(t.getOrient(), orient);
      lefOut.outNoIndent("%s ;\n", static_cast<const char*>(orient));
    } else {
      lefOut.outNoIndent(";\n");
    }
  }
  return true;
}

void LefOutMacro::writeEEQ() {
  qnString eeq;
  block->getEEQMaster(eeq);
  // A macro that names itself as its equivalent says nothing, so that case is left out like an
  // empty name.
  if (!eeq.isEmpty() && !(eeq == cellName)) lefOut.output("EEQ %s ;\n", static_cast<const char*>(eeq));
}

void LefOutMacro::writeSize() {
  if (!hasArea()) return;
  lefOut.output("SIZE %s BY %s ;\n", lefOut.uu(bBox.getWidth()).c_str(), lefOut.uu(bBox.getHeight()).c_str());
}

void LefOutMacro::writeSymmetry() {
  // The block's symmetry value is the index into this table, for example 3 gives "X Y". The range
  // test below keeps out 0, whose entry is null, and values past the end, so a change to the
  // enumeration must be matched here.
  static const char* const kSymmetry[] = {nullptr, "X", "Y", "X Y", "X Y R90"};
  const int s = block->getSymmetry();
  if (s > 0 && s < int(std::size(kSymmetry))) lefOut.output("SYMMETRY %s ;\n", kSymmetry[s]);
}

void LefOutMacro::writeSite() {
  qnSitePattern pattern;
  block->getSitePattern(pattern);
  qnString orient;
  for (const qnSiteRef& site : pattern) {
    lefOut.output("SITE %s", static_cast<const char*>(site.getSiteDefName()));
    const qnTransform& t = site.getTransform();
    // Offset and orientation are written together or not at all: a site that is only rotated still
    // gets its zero offsets, because the orientation can only follow the two coordinates.
    if (t.xOffset() || t.yOffset() || t.getOrient() != 0) {
      LefDefOut::getOrient(t.getOrient(), orient);
      lefOut.outNoIndent(" %s %s %s", lefOut.uu(t.xOffset()).c_str(), lefOut.uu(t.yOffset()).c_str(),
                         static_cast<const char*>(orient));
    }
    lefOut.outNoIndent(" ;\n");
  }
}

// --- pins ------------------------------------------------------------------------------------

void LefOutMacro::getPinOrder(const qnBlock* b, std::vector<qnTerm*>& order) {
  // Terms that have a module term come first, the others after them, each group in the order of
  // the iterator: a, b, c, d with module terms on b and d gives b, d, a, c.
  // LefOutPin::hasBeenOutput walks this same order when it has no positions to use, so both must
  // get it from here.
  order.clear();
  std::vector<qnTerm*> without;
  qnIter<qnTerm> terms(b->getTerms(kPinTerms));
  while (qnTerm* t = terms.getNext()) (hasModTerm(t) ? order : without).push_back(t);
  order.insert(order.end(), without.begin(), without.end());
}

long LefOutMacro::pinPosition(const qnTerm* term) const {
  // -1 stands for a term that is not among this macro's pins; real positions start at 0.
  const auto it = pinPositions.find(term);
  return it == pinPositions.end() ? -1 : it->second;
}

void LefOutMacro::writePins() {
  getPinOrder(block, pinOrder);
  pinPositions.reserve(pinOrder.size());
  // The map has to be complete before the first pin is written, since each pin may ask for the
  // position of a must-join partner that comes before or after it.
  for (std::size_t i = 0; i < pinOrder.size(); ++i) pinPositions.emplace(pinOrder[i], long(i));
  // The cast holds only as long as the kPinTerms selection yields bit terms.
  for (qnTerm* t : pinOrder) writePin(static_cast<qnBitTerm*>(t));
}

void LefOutMacro::writePin(qnBitTerm* term) { lefOut.getLefOutPin()->write(term); }

// --- obstructions and density ----------------------------------------------------------------

void LefOutMacro::writeObs() {
  // Looks ahead before anything is written, because OBS should only be opened when there is a
  // blockage or an overlap outline to put in it.
  bool anyBlockage = false;
  {
    qnIter<qnBlockage> blockages(block->getBlockages());
    while (qnBlockage* b = blockages.getNext())
      if (b->getBlockageType() == qncRoutingBlockageType) {
        anyBlockage = true;
        break;
      }
  }
  // The outline is needed when SIZE alone would not describe the PR boundary. An L-shape with 6
  // points qualifies by its count; with 4 points the corners are compared with the box one by one,
  // clockwise from the lower left. Since the box may come from the snap boundary, a rectangular PR
  // boundary of another size also counts as an overlap.
  qnPointArray outline;
  bool overlap = false;
  if (const qnPRBoundary* pr = qnPRBoundary::find(block)) {
    pr->getPoints(outline);
    const qnPoint box[] = {{bBox.left(), bBox.bottom()},
                           {bBox.left(), bBox.top()},
                           {bBox.right(), bBox.top()},
                           {bBox.right(), bBox.bottom()}};
    // Fewer than 3 points make no polygon the reader takes back.
    const unsigned n = outline.getNumElements();
    overlap = n >= 3 && n != 4;
    for (unsigned i = 0; n == 4 && !overlap && i < 4; ++i) overlap = !(outline[i] == box[i]);
  }
  if (!anyBlockage && !overlap) return;

  lefOut.output("OBS\n");
  lefOut.incIndent();
  LefOutGeom* geom = lefOut.getLefOutGeom();
  // This geometry writer is shared with the ports of the pins, so it is reset before the first
  // figure of the obstructions.
  geom->reset();
  qnIter<qnBlockage> blockages(block->getBlockages());
  while (qnBlockage* b = blockages.getNext())
    if (b->getType() == qncLayerBlockageType && b->getBlockageType() == qncRoutingBlockageType) geom->writeFig(b, 0);
  if (overlap) {
    lefOut.output("LAYER %s ;\n", static_cast<const char*>(lefOut.overlapLayerName));
    lefOut.incIndent();
    // Starts a line that the loop continues without indent: the points follow in boundary order,
    // and the semicolon comes after the last pair.
    lefOut.output("POLYGON");
    for (const qnPoint& p : outline) lefOut.outNoIndent("  %s %s", lefOut.uu(p.x()).c_str(), lefOut.uu(p.y()).c_str());
    lefOut.outNoIndent(" ;\n");
    lefOut.decIndent();
  }
  lefOut.decIndent();
  lefOut.output("END\n");
}

void LefOutMacro::writeDensity() {
  if (lefOut.getVersion() < cLefDefVersion56) return;
  const auto isDensity = [](const qnBlockage* b) {
    return b->getType() == qncLayerBlockageType && b->getBlockageType() == qncFillBlockageType;
  };
  // DENSITY needs a rectangle in the text: without one on an existing layer
  // only the missing layers are reported.
  bool any = false;
  {
    qnIter<qnBlockage> blockages(block->getBlockages());
    // Uses findLayer for the look-ahead and leaves the report of a missing layer to getLayer in
    // the second pass.
    while (const qnBlockage* b = blockages.getNext())
      if (isDensity(b) && lefOut.findLayer(static_cast<const qnLayerBlockage*>(b)->getLayerNum())) {
        any = true;
        break;
      }
  }
  if (any) {
    lefOut.output("DENSITY\n");
    lefOut.incIndent();
  }
  // Needed because previous starts at 0: without the flag, a first blockage on layer number 0
  // would look like a layer already opened.
  bool first = true;
  qnUInt4 previous = 0;
  const qnPhysicalLayer* layer = nullptr;
  qnIter<qnBlockage> blockages(block->getBlockages());
  while (qnBlockage* b = blockages.getNext()) {
    if (!isDensity(b)) continue;
    const qnUInt4 number = static_cast<const qnLayerBlockage*>(b)->getLayerNum();
    // A LAYER line is written when the number changes from one blockage to the next: 3, 3, 5 gives
    // two LAYER lines, while 3, 5, 3 gives three.
    if (first || number != previous) {
      // Called even when no DENSITY block was opened, since this lookup is what reports the
      // missing layers.
      layer = lefOut.getLayer(number);
      if (layer && any) lefOut.output("LAYER %s ;\n", static_cast<const char*>(layer->getName()));
      first = false;
      previous = number;
    }
    // Rectangles of a missing layer were warned once with it.
    if (!layer || !any) continue;
    qnBox box;
    b->getBBox(box);
    lefOut.incIndent();
    lefOut.output("RECT %s %s %s %s %s ;\n", lefOut.uu(box.left()).c_str(), lefOut.uu(box.bottom()).c_str(),
                  lefOut.uu(box.right()).c_str(), lefOut.uu(box.top()).c_str(),
                  LefDefNumber::f(b->getDensity(), 2).c_str());
    lefOut.decIndent();
  }
  // Without an opened block there is no indent to take back and no END to write.
  if (!any) return;
  lefOut.decIndent();
  lefOut.output("END\n");
}

// --- standard vias ---------------------------------------------------------------------------

void LefOutMacro::writeStdVias() {
  // Cleared before the walk, because writeStdVia below records this macro's headers anew.
  lefOut.clearGenVias(1);
  qnIter<qnViaHeader> headers(block->getViaHeaders());
  while (qnViaHeader* h = headers.getNext())
    if (h->getType() == qncStdViaHeaderType) writeStdVia(static_cast<qnStdViaHeader*>(h));
}

void LefOutMacro::writeStdVia(qnStdViaHeader* header) {
  const qnViaParam& params = header->getParams();
  qnViaDef* def = header->getViaDef();
  // A header whose via definition cannot be found stops the export of this macro instead of being
  // skipped. It happens before the MACRO line is out, so no half-written block is left by it.
  if (!def) throw LefDefError(50049, header->getViaDefName());
  // Only a standard via definition is looked up for a variant; the type test also protects the
  // cast.
  const qnStdViaVariant* variant =
      def->getType() == qncStdViaDefType
          ? qnStdViaVariant::find(lefOut.tech, static_cast<const qnStdViaDef*>(def), params, 0)
          : nullptr;
  if (variant) {
    // The technology's VIA of these parameters is in the file: the macro's
    // VIA lines name it, not a name no VIA statement defines.
    lefOut.recordGenVia(header, variant->getName());
    return;
  }
  // Starts empty and is filled by addGenVia, so the header has to be registered before its VIA
  // statement can be written under that name.
  qnString name;
  lefOut.addGenVia(header, name);
  lefOut.getLefOutVia()->writeStdVia(def, name, params);
}

}  // namespace qnLefDef
