// Dumps of the placement and routing objects of a block (pins, blockages,
// boundaries, vias and their headers) and the binding report of a design's
// technology headers.
#include <algorithm>

#include "qnDumpText.h"

using namespace Quillon_4;
using namespace qnDumpText;

namespace {

// A range test over the type numbers with both ends included: it holds as long as the numbers from
// qncArrayInstType to qncVectorInstBitType belong to instances, since a type added between them
// would be cast to qnInst by the pin dump.
bool isInstType(qnUInt4 type) { return type >= qncArrayInstType && type <= qncVectorInstBitType; }
bool isViaType(qnUInt4 type) { return type == qncStdViaType || type == qncCustomViaType; }

// The plain name of the library whose technology or design holds an object.
qnString holderLibName(const qnObject* object) {
  qnScalarName name;
  // The chain from object to database to library is followed without a null test, so the object
  // must exist and be held by a library. The binding report asks for the name only after it has
  // found the header bound.
  qnConstraintDatabase::of(object)->getLib()->getName(name);
  return plainText(name);
}

// One section of the binding report: the lines of each header, then the two counts.
struct BindingCounts {
  // Both counts start at 0, so a section that is skipped for lack of a block still reports two
  // zeros.
  int bound = 0;
  int unbound = 0;
};

}  // namespace

void qnTestOutput::print(const qnPin* pin, unsigned) {
  qnString name;
  pin->getName(name);
  // An empty name is written as a marker, so that an unnamed pin does not show as a pair of bare
  // quotes.
  printLine("    Pin: '%s'\n", name.isEmpty() ? "<unnamed>" : static_cast<const char*>(name));
  printLine("\tTerm: '%s'\n", static_cast<const char*>(nativeName(pin->getTerm())));
  printLine("\tAccessDir: %d\n", int(pin->getAccessDir()));
  printLine("\tPlacement Status: %s\n", pin->getPlacementStatus().getName());
  printLine("\tPin Type: %s\n", pin->getPinType().getName());
  qnIter<qnPinFig> figs(pin->getFigs());
  while (qnPinFig* fig = figs.getNext()) {
    // This line is left open. Exactly one of the three branches below ends it: instances add their
    // name, vias the name of their via definition, and other figures just the line break.
    printLine("\tFig: %s", typeName(fig));
    // The type is read once and tested before the casts, which are unchecked; nativeName and
    // getViaDefName would otherwise work on an object of the wrong class.
    const qnUInt4 type = fig->getType();
    if (isInstType(type))
      print(" (inst '%s')\n", static_cast<const char*>(nativeName(static_cast<const qnInst*>(fig))));
    else if (isViaType(type))
      print(" (via '%s')\n", static_cast<const char*>(static_cast<const qnVia*>(fig)->getViaDefName()));
    else
      print("\n");
  }
}

void qnTestOutput::print(const qnBlockage* blockage, unsigned) {
  qnBox box;
  blockage->getBBox(box);
  print(box);
  const qnInst* owner = blockage->getOwner();
  // A blockage may have no owner; then this line says so and the owner type line is left out, as
  // there is no object to take a type from.
  printLine("\tOwner:\t%s\n", upperYesNo(owner != nullptr));
  if (owner) printLine("\tOwner type:\t%s\n", typeName(owner));
  // Two lines carry this label. This one gives the class of the object, the later one the value of
  // getBlockageType, and a reader comparing dumps has to keep them apart by position.
  printLine("\tBlockage Type:\t%s\n", typeName(blockage));
  // Halos and layer-range blockages come with the placement objects.
  if (blockage->getType() == qncAreaBlockageType) {
    printLine("\tSoft\t%d\n", static_cast<const qnAreaBlockage*>(blockage)->isSoft() ? 1 : 0);
  } else if (blockage->getType() == qncLayerBlockageType) {
    const auto* layer = static_cast<const qnLayerBlockage*>(blockage);
    printLine("\tLayer\t%d\n", int(layer->getLayerNum()));
    // Effective width and spacing are optional on a layer blockage, so each is read only after its
    // has-test; a blockage with neither writes just the layer and the power ground line.
    if (layer->hasEffectiveWidth()) printLine("\tEffective Width\t%d\n", int(layer->getEffectiveWidth()));
    printLine("\tPower Grounded Net:\t%d\n", layer->allowPGNet() ? 1 : 0);
    if (layer->hasSpacing()) printLine("\tSpacing:\t%d\n", int(layer->getSpacing()));
  }
  printLine("\tNumPoints\t%d\n", int(blockage->getNumPoints()));
  printLine("\tisPushedDown?\t%s\n", upperYesNo(blockage->isPushedDown()));
  const qnBlockageType type = blockage->getBlockageType();
  printLine("\tBlockage Type:\t%s\n", type.getName());
  // Density is written for fill and soft placement blockages alone, with one decimal; for the
  // other types the line is missing rather than 0.0.
  if (type == qncFillBlockageType || type == qncSoftPlacementBlockageType)
    printLine("\tDensity\t%.1f\n", double(blockage->getDensity()));
  qnPointArray points;
  blockage->getPoints(points);
  print(points, 0);
  printLine("\n\n");
}

void qnTestOutput::print(const qnBoundary* boundary, unsigned flags) {
  qnBox box;
  boundary->getBBox(box);
  print(box);
  printLine("\tBoundary Type:\t%s\n", typeName(boundary));
  // Cluster boundaries come with the placement objects.
  if (boundary->getType() == qncAreaBoundaryType) {
    qnString name;
    static_cast<const qnAreaBoundary*>(boundary)->getName(name);
    printLine("\tName:\t%s\n", static_cast<const char*>(name));
  }
  qnPointArray points;
  boundary->getPoints(points);
  print(points, 0);
  // The edge count is that of the points, and the names may be fewer: only
  // the names there are.
  qnStringArray edgeNames;
  boundary->getEdgeNames(edgeNames);
  // With six edges and four names this gives 4, so the loop stops before it would index past the
  // end of edgeNames; with no names it writes nothing.
  const qnUInt4 edges = std::min(boundary->getNumEdges(), edgeNames.getNumElements());
  for (qnUInt4 i = 0; i < edges; ++i) printLine("\tEdgeName:\t%s\n", static_cast<const char*>(edgeNames[i]));
  // Flags matter for a place-and-route boundary only; other boundaries give the same dump for any
  // value.
  if (boundary->getType() == qncPRBoundaryType && flags != 0) {
    // Core box specifications come with the rows; until then there is none.
    printLine("\tPRBoundary has no CoreBoxSpec.\n");
    qnBox ioBox;
    // The return value tells whether there is an IO box, so ioBox is printed only when the call
    // reports one.
    if (static_cast<const qnPRBoundary*>(boundary)->getIOBox(ioBox)) {
      printLine("\tIOBox on PRBoundary:\n");
      print(ioBox);
    } else {
      printLine("\tPRBoundary has no IOBox.\n");
    }
  }
  printLine("\n\n");
}

void qnTestOutput::print(const qnVia* via, unsigned flags) {
  const qnPoint origin = via->getOrigin();
  qnBox box;
  via->getBBox(box);
  // The line stays open so that the net name, if the via is in a net, can follow on it; the bare
  // line break below closes it in both cases.
  printLine("\n%s of %s @(%d,%d) [(%d,%d) (%d,%d)] %s", typeName(via), static_cast<const char*>(via->getViaDefName()),
            origin.x(), origin.y(), box.left(), box.bottom(), box.right(), box.top(), via->getOrient().getName());
  if (qnNet* net = via->getNet()) print(" in net '%s'", static_cast<const char*>(nativeName(net)));
  // Routes come with the routing objects; until then no via is in one.
  print("\n");
  printLine("\tDirection:\t\t%s\n", via->getDirection().getName());
  printLine("\tRouteStatus:\t\t%s\n", via->getRouteStatus().getName());
  printLine("\tRouteTopology:\t\t%s\n", via->getRouteTopology().getName());
  // Bit 0x2 asks for the long form: flags 0 and 1 stop here, 2 and 3 go on to the parameters and
  // the header.
  if (!(flags & 0x2)) return;
  // Standard vias carry a fixed qnViaParam, custom vias a free parameter array, so each class
  // needs its own getter and its own print overload.
  if (via->getType() == qncStdViaType) {
    qnViaParam params;
    static_cast<const qnStdVia*>(via)->getViaParams(params);
    print(params, "ViaParam:", 4, 0);
  } else if (via->getType() == qncCustomViaType) {
    qnParamArray params;
    static_cast<const qnCustomVia*>(via)->getParams(params);
    print(params, 0);
  }
  // No test is needed before this call, because the header overload writes a line of its own for a
  // null pointer.
  print(via->getHeader(), 0);
}

void qnTestOutput::print(const qnViaHeader* header, unsigned) {
  if (!header) {
    printLine("NULL viaHeader\n");
    return;
  }
  const qnDesign* master = header->getMaster();
  const qnViaDef* def = header->getViaDef();
  // The bound state and the master pointer are shown side by side, each from its own call, so a
  // dump reveals when the two disagree.
  printLine("Master:\t%s (%s)\n", header->isBound() ? "Bound" : "Not Bound", nonNull(master));
  printLine("isSuperHeader:\t%s\n", trueFalse(header->isSuperHeader()));
  printLine("isSubHeader:  \t%s\n", trueFalse(header->isSubHeader()));
  printLine("hasSubHeaders:\t%s\n", trueFalse(!header->getSubHeaders().isEmpty()));
  printLine("superHeader:  \t%s\n", nonNull(header->getSuperHeader()));
  // The definition can be null, and its name and technology are read through it, so the null case
  // writes NULL for both parts and keeps the line in the same shape.
  if (def)
    printLine("ViaDef:\t(%s:%s)\n", static_cast<const char*>(def->getName()),
              static_cast<const char*>(libName(def->getTech())));
  else
    printLine("ViaDef:\t(%s:%s)\n", "NULL", "NULL");
  qnBox box;
  header->getMasterBBox(box);
  // The label is left open and the box overload, which adds no prefix of its own, finishes the
  // line.
  printLine("Master bBox:     \t");
  print(box);
  printLine("ViaDefName:\t%s\n\n", static_cast<const char*>(header->getViaDefName()));
  if (header->getType() == qncStdViaHeaderType) {
    print(static_cast<const qnStdViaHeader*>(header)->getParams(), "StdViaParams:", 9, 0);
  } else if (header->getType() == qncCustomViaHeaderType) {
    const auto* custom = static_cast<const qnCustomViaHeader*>(header);
    qnScalarName name;
    // The same scalar name is filled three times, so each part is printed before the next getter
    // replaces it.
    custom->getLibName(name);
    printLine("Master libName: \t%s\n", static_cast<const char*>(plainText(name)));
    custom->getCellName(name);
    printLine("Master cellName:\t%s\n", static_cast<const char*>(plainText(name)));
    custom->getViewName(name);
    printLine("Master viewName:\t%s\n", static_cast<const char*>(plainText(name)));
    qnParamArray params;
    custom->getParams(params);
    // An empty array is skipped whole here, whereas the custom via dump above writes its array
    // even with 0 params.
    if (params.getNumElements() != 0) print(params, 0);
    print("\n");
  }
}

// Writes four sections in a fixed order: layer, LPP, via and constraint group headers. Each lists
// its headers first and its two totals after them, and the whole report is indented by 4 below the
// design's name.
void qnTestOutput::printDesignTechHeaders(const qnDesign* design) {
  qnScalarName lib, cell, view;
  design->getLibName(lib);
  design->getCellName(cell);
  design->getViewName(view);
  printLine("Design %s:%s:%s\n", static_cast<const char*>(plainText(lib)), static_cast<const char*>(plainText(cell)),
            static_cast<const char*>(plainText(view)));
  incIndent(4);
  // A design without a top block has no layer, layer-purpose or via headers.
  const qnBlock* block = design->getTopBlock();
  // The lambda runs after each loop, also for a design without a block, so the report has the same
  // four pairs of totals for each design.
  auto counts = [this](const BindingCounts& c, const char* what) {
    printLine("Number of bound %s headers = %d\n", what, c.bound);
    printLine("Number of unbound %s headers = %d\n", what, c.unbound);
    printLine("\n");
  };

  BindingCounts layers;
  if (block) {
    qnIter<qnLayerHeader> it(block->getLayerHeaders());
    while (qnLayerHeader* h = it.getNext()) {
      const int number = int(h->getLayerNum());
      // The bound test must come first, since getLayer is used to reach the library and
      // holderLibName follows the pointer untested.
      if (h->isBound()) {
        printLine("Layer header '%d' is bound to layer in '%s'.\n", number,
                  static_cast<const char*>(holderLibName(h->getLayer())));
        ++layers.bound;
      } else {
        printLine("Layer header '%d' is unbound.\n", number);
        ++layers.unbound;
      }
    }
  }
  counts(layers, "layer");

  BindingCounts lpps;
  if (block) {
    qnIter<qnLPPHeader> it(block->getLPPHeaders());
    while (qnLPPHeader* h = it.getNext()) {
      const int layer = int(h->getLayerNum()), purpose = int(h->getPurposeNum());
      // Layer and purpose are looked up separately, as they may be held by different libraries, so
      // a bound header writes two lines but counts once. Two bound headers and one unbound give
      // five lines and the totals 2 and 1.
      if (h->isBound()) {
        printLine("LPP header '%d, %d' is bound to layer in '%s'.\n", layer, purpose,
                  static_cast<const char*>(holderLibName(h->getLayer())));
        printLine("LPP header '%d, %d' is bound to purpose in '%s'.\n", layer, purpose,
                  static_cast<const char*>(holderLibName(h->getPurpose())));
        ++lpps.bound;
      } else {
        printLine("LPP header '%d, %d' is unbound.\n", layer, purpose);
        ++lpps.unbound;
      }
    }
  }
  counts(lpps, "LPP");

  BindingCounts vias;
  if (block) {
    qnIter<qnViaHeader> it(block->getViaHeaders());
    while (qnViaHeader* h = it.getNext()) {
      const char* kind = h->isSuperHeader() ? "super" : "sub";
      const char* name = h->getViaDefName();
      // Bound means here that the header yields a via definition; this is not the isBound call
      // that the header dump prints next to the master.
      if (const qnViaDef* def = h->getViaDef()) {
        printLine("ViaDef %sHeader '%s' is bound to viaDef in '%s'.\n", kind, name,
                  static_cast<const char*>(holderLibName(def)));
        ++vias.bound;
      } else {
        printLine("ViaDef %sHeader '%s' is unbound.\n", kind, name);
        ++vias.unbound;
      }
    }
  }
  counts(vias, "via");

  BindingCounts groups;
  // These headers come from the design, not from its top block, so this section is filled even
  // when the three before it are empty.
  qnIter<qnConstraintGroupHeader> it(design->getConstraintGroupHeaders());
  while (qnConstraintGroupHeader* h = it.getNext()) {
    const char* name = h->getName();
    if (const qnConstraintGroup* group = h->getConstraintGroup()) {
      printLine("Constraint group header '%s' is bound to group in '%s'.\n", name,
                static_cast<const char*>(holderLibName(group)));
      ++groups.bound;
    } else {
      printLine("Constraint group header '%s' is unbound.\n", name);
      ++groups.unbound;
    }
  }
  counts(groups, "constraint group");
  decIndent(4);
}
