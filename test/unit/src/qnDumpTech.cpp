// Dumps of technology objects: layers and their headers, purposes, sites,
// via definitions, parameters, specifications, variants and topologies,
// technology headers, constraints and their definitions and parameters,
// derived-layer parameters, constraint groups and application definitions.
#include <iterator>

#include "qnDumpText.h"

using namespace Quillon_4;
using namespace qnDumpText;

namespace {

// Used for missing operands of derived and sized layers. The via printers below spell the same
// words inside their own format strings, so a change of the text here has to be repeated there.
const char* const kUnbound = "N/A (unbound)";

// A layer's name, or the unbound text when it is missing.
const char* layerNameOr(const qnLayer* layer) { return layer ? static_cast<const char*>(layer->getName()) : kUnbound; }

// The current densities in the order they are written: label, getter.
struct Density {
  // Carries its own line end, so the value that follows starts on a new line.
  const char* label;
  // A pointer to a member function, called as (layer->*get)(); a null result means the layer has
  // no such density and its label is left out.
  qnValue* (qnLayer::*get)() const;
};
// Row order is output order. Both loops over the table take their length from std::size, so a new
// row needs no other change.
constexpr Density kDensities[] = {
    {"PeakACCurrentDensity:\n", &qnLayer::getPeakACCurrentDensity},
    {"AvgkACCurrentDensity:\n", &qnLayer::getAvgACCurrentDensity},
    {"RmsACCurrentDensity:\n", &qnLayer::getRmsACCurrentDensity},
    {"AvgDCCurrentDensity:\n", &qnLayer::getAvgDCCurrentDensity},
};

// The fields of via parameters in the order they are written: label, value.
struct ViaParamField {
  // Padded to 23 columns when printed. The longest label here has 20 characters, so the numbers
  // line up; a label of 23 or more would run into its value.
  const char* label;
  // A plain function pointer: the lambdas below capture nothing and so convert to it, which lets
  // the table be constexpr. Each one reduces its field to an int because all rows share one "%d"
  // format.
  int (*get)(const qnViaParam&);
};
constexpr ViaParamField kViaParamFields[] = {
    {"cut width:", [](const qnViaParam& p) { return int(p.getCutWidth()); }},
    {"cut height:", [](const qnViaParam& p) { return int(p.getCutHeight()); }},
    {"layer1Enc width:", [](const qnViaParam& p) { return p.getLayer1Enc().x(); }},
    {"layer1Enc height:", [](const qnViaParam& p) { return p.getLayer1Enc().y(); }},
    {"layer2Enc width:", [](const qnViaParam& p) { return p.getLayer2Enc().x(); }},
    {"layer2Enc height:", [](const qnViaParam& p) { return p.getLayer2Enc().y(); }},
    {"imp1Enc width:", [](const qnViaParam& p) { return p.getImplant1Enc().x(); }},
    {"imp1Enc height:", [](const qnViaParam& p) { return p.getImplant1Enc().y(); }},
    {"imp2Enc width:", [](const qnViaParam& p) { return p.getImplant2Enc().x(); }},
    {"imp2Enc height:", [](const qnViaParam& p) { return p.getImplant2Enc().y(); }},
    {"layer1Offset width:", [](const qnViaParam& p) { return p.getLayer1Offset().x(); }},
    {"layer1Offset height:", [](const qnViaParam& p) { return p.getLayer1Offset().y(); }},
    {"layer2Offset width:", [](const qnViaParam& p) { return p.getLayer2Offset().x(); }},
    {"layer2Offset height:", [](const qnViaParam& p) { return p.getLayer2Offset().y(); }},
    {"cutSpacing width:", [](const qnViaParam& p) { return p.getCutSpacing().x(); }},
    {"cutSpacing height:", [](const qnViaParam& p) { return p.getCutSpacing().y(); }},
    {"originOffset width:", [](const qnViaParam& p) { return p.getOriginOffset().x(); }},
    {"originOffset height:", [](const qnViaParam& p) { return p.getOriginOffset().y(); }},
    {"cutLayer:", [](const qnViaParam& p) { return int(p.getCutLayer()); }},
    {"cutColumns:", [](const qnViaParam& p) { return int(p.getCutColumns()); }},
    {"cutRows:", [](const qnViaParam& p) { return int(p.getCutRows()); }},
};

// The one-line forms of an integer range in derived-layer parameters, by
// kind: the format and which bounds fill it.
struct RangeForm {
  // Must hold one %d for each bound flagged below, lower bound first, because the bounds are
  // passed on as variable arguments that the compiler does not match against the row.
  const char* format;
  bool lower;
  bool upper;
};
// Indexed directly by the range's type number, so the rows must stay in the order of those
// numbers. Kind 6 with bounds 2 and 8, for example, gives "2<...<=8".
constexpr RangeForm kRangeForms[] = {
    {"<%d\n", false, true},          {"<=%d\n", false, true},         {">%d\n", true, false},
    {">=%d\n", true, false},         {"%d<=...<=%d\n", true, true},   {"%d<...<%d\n", true, true},
    {"%d<...<=%d\n", true, true},    {"%d<=...<%d\n", true, true},
};

// Writes the value part of an integer range parameter, line end included, by looking up its row in
// kRangeForms.
void printRangeForm(qnTestOutput& out, const qnIntRange& range) {
  const int kind = range.getType();
  // Guards the table index: a kind outside the table returns without writing.
  if (kind < 0 || kind >= int(std::size(kRangeForms))) return;
  const RangeForm& form = kRangeForms[kind];
  // Two-sided forms pass both bounds, one-sided forms just the flagged one. Kind 2 with a lower
  // bound of 5 gives ">5", and its upper bound is never read.
  if (form.lower && form.upper)
    out.printLine(form.format, range.getLowerBound(), range.getUpperBound());
  else
    out.printLine(form.format, form.lower ? range.getLowerBound() : range.getUpperBound());
}

// Accepts the same four types that the constraint printer's switch dispatches on. A new constraint
// type has to be added in both places, or group members of that type are written without their
// object.
bool isConstraintType(qnUInt4 type) {
  return type == qncSimpleConstraintType || type == qncLayerConstraintType || type == qncLayerPairConstraintType ||
         type == qncLayerArrayConstraintType;
}

}  // namespace

// Looks the layer up by number in the given technology. An unknown number sets name to the empty
// string, so text left from an earlier call does not survive.
void qnTestOutput::getLayerName(qnTech* tech, unsigned number, qnString& name) {
  const qnLayer* layer = qnLayer::find(tech, qnUInt4(number));
  name = layer ? layer->getName() : qnString();
}

// The purpose counterpart of getLayerName, with the same empty result for an unknown number.
void qnTestOutput::getPurposeName(qnTech* tech, unsigned number, qnString& name) {
  const qnPurpose* purpose = qnPurpose::find(tech, qnUInt4(number));
  name = purpose ? purpose->getName() : qnString();
}

// --- layers and headers ----------------------------------------------------------------------

void qnTestOutput::print(const qnLayer* layer, unsigned flags) {
  // The type number chooses the casts below. With flags 1 a physical layer stops at name, number
  // and type, while derived layers are still written in full and sized layers lose just their
  // value; no current densities follow in that form.
  const qnUInt4 type = layer->getType();
  printLine("layer name: \t\t\t%s\n", static_cast<const char*>(layer->getName()));
  printLine("layer number: \t\t\t%d\n", int(layer->getNumber()));
  printLine("layer type: \t\t\t%s\n", typeName(layer));
  if (type == qncDerivedLayerType) {
    const auto* derived = static_cast<const qnDerivedLayer*>(layer);
    printLine("\tderived layer layer1 name: \t%s\n", layerNameOr(derived->getLayer1()));
    printLine("\tderived layer layer2 name: \t%s\n", layerNameOr(derived->getLayer2()));
    // A layer built by definition is described by its definition's name and layer count; for the
    // other operations the operation's own name is enough.
    if (derived->getOperation() == qncByDefinitionLayerOp) {
      const qnDerivedLayerDef* def = derived->getDef();
      printLine("\tderived layer def name: \t%s\n", static_cast<const char*>(def->getName()));
      printLine("\t\tnumLayers: \t%d\n", int(def->getNumLayers()));
    } else {
      printLine("\tderived layer operation: \t%s\n", derived->getOperation().getName());
    }
    // Parameters are written for both kinds of operation, and the heading appears just when there
    // are some.
    if (derived->hasParams()) {
      qnDerivedLayerParamArray params;
      derived->getParams(params);
      printLine("\tderived layer params:\n");
      for (qnUInt4 i = 0; i < params.getNumElements(); ++i) {
        const qnDerivedLayerParamDef* def = params[i]->getDef();
        printLine("\t\tparam %d def name: \t%s\n", int(i), static_cast<const char*>(def->getName()));
        // This is the type the definition declares. The branch below goes by the type of the value
        // actually held.
        printLine("\t\t\ttype: \t%s\n", static_cast<const char*>(def->getValueType().getName()));
        printLine("\t\t\tvalue: \t");
        const qnValue* value = params[i]->getValue();
        // The 0 is a mere filler for a null value: the null test comes first in the chain, so it
        // is never compared with a type number.
        const qnUInt4 valueType = value ? qnUInt4(value->getType()) : 0;
        if (!value)
          printLine("NULL\n");
        else if (valueType == qncIntValueType)
          printLine("%d\n", static_cast<const qnIntValue*>(value)->get());
        else if (valueType == qncIntRangeValueType)
          printRangeForm(*this, static_cast<const qnIntRangeValue*>(value)->get());
        else if (valueType == qncBooleanValueType)
          printLine("%s\n", trueFalse(static_cast<const qnBooleanValue*>(value)->get()));
        else
          printLine("???\n");
      }
    }
  } else if (type == qncSizedLayerType) {
    const auto* sized = static_cast<const qnSizedLayer*>(layer);
    // The layer is kept by number and may be missing: written as a derived
    // layer's missing operand.
    printLine("\tsized layer layer name: \t%s\n", layerNameOr(sized->getLayer()));
    printLine("\tsized layer operation: \t%s\n", sized->getOperation().getName());
    // The sizing amount is left out of the short form, though the operation is still named there.
    if (flags != 1) printLine("\tsized layer value: \t%d\n", sized->getValue());
  } else if (type == qncPhysicalLayerType && flags != 1) {
    const auto* physical = static_cast<const qnPhysicalLayer*>(layer);
    printLine("layer material: \t\t%s\n", physical->getMaterial().getName());
    printLine("layer maskNumber: \t\t%d\n", int(physical->getMaskNumber()));
    printLine("layer manufacturingGrid: \t%d\n", physical->getManufacturingGrid());
    printLine("layer prefRoutingDir: \t\t%s\n", physical->getPrefRoutingDir().getName());
    // The names are fetched into a local array and written one per line under the heading,
    // indented by spaces and tabs to stand in the value column.
    if (physical->hasExcludedLayers()) {
      qnLayerNameArray names;
      physical->getExcludedLayers(names);
      printLine("layer excludedLayers:\n");
      for (const qnString& name : names) printLine("                     \t\t%s\n", static_cast<const char*>(name));
    }
  }
  // Ends the short form for all layer types before the densities.
  if (flags == 1) return;
  // All getters are called first and the results printed afterwards, in table order. A null entry
  // writes neither label nor value.
  const qnValue* densities[std::size(kDensities)];
  for (std::size_t i = 0; i < std::size(kDensities); ++i) densities[i] = (layer->*kDensities[i].get)();
  for (std::size_t i = 0; i < std::size(kDensities); ++i) {
    if (!densities[i]) continue;
    printLine("%s", kDensities[i].label);
    print(densities[i], 0);
  }
}

void qnTestOutput::print(const qnLPPHeader* header, unsigned flags) {
  printLine("LPPHeader:\n");
  // Layer and purpose are written as numbers taken from the header itself, so these lines need no
  // bound layer.
  printLine("\tLayer: %d\n", int(header->getLayerNum()));
  printLine("\tPurpose: %d\n", int(header->getPurposeNum()));
  printLine("\tBound: %s\n", upperYesNo(header->isBound()));
  printLine("\tNumber of shapes: %d\n", int(header->getShapes().getCount()));
  qnBox box;
  header->getShapeBBox(box);
  printPrefix();
  print(box);
  // The layer printer reads through its pointer at once, so the bound test must come first. The
  // layer is then written in its full form, whatever nonzero flags were given.
  if (flags != 0 && header->isBound()) print(header->getLayer(), 0);
}

void qnTestOutput::print(const qnTechLayerHeader* header, unsigned) {
  printLine("TechLayerHeader (%s):\n", typeName(header));
  printLine("\tLayer: %d\n", int(header->getLayerNum()));
  printLine("\tBound: %s\n", yesNo(header->isBound()));
  // Tests the pointer itself rather than isBound, and writes the layer in full. An unbound header
  // ends after its "Bound: No" line.
  if (const qnLayer* layer = header->getLayer()) print(layer, 0);
}

// Runs until getNext returns null, so an empty iterator writes nothing. The flags are handed on,
// but the single-header printer does not use them.
void qnTestOutput::print(qnIter<qnTechLayerHeader> iter, unsigned flags) {
  while (const qnTechLayerHeader* header = iter.getNext()) print(header, flags);
}

// --- purposes and sites ----------------------------------------------------------------------

void qnTestOutput::print(const qnPurpose* purpose, unsigned flags) {
  printLine("Purpose number: \t%u\n", purpose->getNumber());
  printLine("Purpose name: \t\t%s\n", static_cast<const char*>(purpose->getName()));
  // With flags 1 just number and name are written; other values add the type and the reserved
  // mark.
  if (flags == 1) return;
  printLine("Purpose type: \t\t%s\n", purpose->getPurposeType().getName());
  printLine("Purpose isReserved: \t%s\n", trueFalse(purpose->isReserved()));
}

void qnTestOutput::print(const qnSiteDef* site, unsigned flags) {
  printLine("SiteDef:\n");
  printLine("\tName: \t\t%s\n", static_cast<const char*>(site->getName()));
  // With flags 1 the dump ends at the name.
  if (flags == 1) return;
  printLine("\tType: \t\t%s\n", site->getSiteDefType().getName());
  printLine("\tWidth: \t\t%d\n", int(site->getWidth()));
  printLine("\tHeight: \t%d\n", int(site->getHeight()));
  // The symmetry marks are written as 1 or 0, not as the true and false used for purposes.
  printLine("\tSymmetricInX: \t%d\n", site->isSymmetricInX() ? 1 : 0);
  printLine("\tSymmetricInY: \t%d\n", site->isSymmetricInY() ? 1 : 0);
  printLine("\tSymmetricInRot:\t%d\n", site->isSymmetricInRot() ? 1 : 0);
}

void qnTestOutput::print(const qnArraySiteDef* site, unsigned) {
  // The cast selects the qnSiteDef overload. Without it the call would resolve to this same
  // function and recurse without end. The name and type are then written a second time below,
  // ahead of the pattern.
  print(static_cast<const qnSiteDef*>(site), 0);
  printLine("SiteDef:\n");
  printLine("\tName: \t\t%s\n", static_cast<const char*>(site->getName()));
  printLine("\tType: \t\t%s\n", site->getSiteDefType().getName());
  // Pattern entries refer to sites by name, so no site definition is looked up here. A blank line
  // closes each entry.
  for (const qnSiteRef& ref : site->getSitePattern()) {
    printLine("\tName: \t\t%s\n", static_cast<const char*>(ref.getSiteDefName()));
    printLine("\txOffset: \t\t%d\n", ref.getTransform().xOffset());
    printLine("\tyOffset: \t\t%d\n", ref.getTransform().yOffset());
    printLine("\n");
  }
}

// --- vias --------------------------------------------------------------------------------------

void qnTestOutput::print(const qnViaDef* via, unsigned flags) {
  print("\n");
  printLine("viaDef:\n");
  printLine("\tName: \t\t%s\n", static_cast<const char*>(via->getName()));
  // The short form, used when a topology names its definition: a blank line, the heading and the
  // name.
  if (flags == 1) return;
  printLine("\tType: \t\t%s\n", typeName(via));
  // Just the layer's number is written, and a missing layer gets the unbound text in its place.
  if (const qnLayer* layer = via->getLayer1())
    printLine("\tLayer1: \t\t%d\n", int(layer->getNumber()));
  else
    printLine("\tLayer1: \t\tN/A (unbound)\n");
  if (const qnLayer* layer = via->getLayer2())
    printLine("\tLayer2: \t\t%d\n", int(layer->getNumber()));
  else
    printLine("\tLayer2: \t\tN/A (unbound)\n");
  printLine("\tResistancePerCut: \t%f\n", double(via->getResistancePerCut()));
  // Any type other than custom is treated as a standard via and cast to qnStdViaDef, so a further
  // kind of via definition would need its own branch before the else.
  if (via->getType() == qncCustomViaDefType) {
    const auto* custom = static_cast<const qnCustomViaDef*>(via);
    // Library, cell and view name are each read twice: as a qnScalarName, printed in its plain
    // spelling, and through the dump's name space, printed in parentheses. Both variables are
    // reused, so each pair must be printed before the next is read.
    qnScalarName name;
    qnString native;
    custom->getLibName(name);
    custom->getLibName(nameSpace, native);
    printLine("CustomViaDef libName: \t%s (%s)\n", static_cast<const char*>(plainText(name)),
              static_cast<const char*>(native));
    custom->getCellName(name);
    custom->getCellName(nameSpace, native);
    printLine("CustomViaDef cellName:\t%s (%s)\n", static_cast<const char*>(plainText(name)),
              static_cast<const char*>(native));
    custom->getViewName(name);
    custom->getViewName(nameSpace, native);
    printLine("CustomViaDef viewName:\t%s (%s)\n", static_cast<const char*>(plainText(name)),
              static_cast<const char*>(native));
  } else {
    const auto* standard = static_cast<const qnStdViaDef*>(via);
    qnViaParam params;
    standard->getParams(params);
    // Implant layers are optional: a missing one leaves its line out instead of giving the unbound
    // text.
    if (const qnLayer* implant = standard->getImplant1()) printLine("\tImplant1: %d\n", int(implant->getNumber()));
    if (const qnLayer* implant = standard->getImplant2()) printLine("\tImplant2: %d\n", int(implant->getNumber()));
    print(params, "StdViaParams:", 4, 0);
  }
}

// Shared by standard via definitions and standard via variants, which differ in the title they
// pass. The indent given is taken back before returning, so the caller's level is unchanged.
void qnTestOutput::print(const qnViaParam& param, const char* title, unsigned indent, unsigned) {
  // The title is text, never a format.
  printLine("%s", title);
  print("\n");
  // Raised after the title, which therefore stays at the caller's level with the fields set in
  // below it.
  incIndent(indent);
  for (const ViaParamField& field : kViaParamFields) printLine("%-23s%d\n", field.label, field.get(param));
  // The pattern label is 22 characters long, so the 23-column padding still leaves one space
  // before true or false.
  if (!param.hasCutPattern()) {
    printLine("%-23s%s\n", "has custom cutPattern:", "false");
  } else {
    printLine("%-23s%s\n", "has custom cutPattern:", "true");
    printLine("%-23s", "cutPattern:");
    // Writes one text line per cut row, each value followed by a space. With 2 rows and 3 columns
    // the first three values follow the "cutPattern:" label and the next three stand below them,
    // because the 23 blank columns written after each row take the label's place. The padding
    // after the last row is ended by the line break that closes the block.
    for (qnUInt4 r = 0; r < param.getCutRows(); ++r) {
      for (qnUInt4 c = 0; c < param.getCutColumns(); ++c) print("%d ", param.getCutPatternVal(r, c));
      print("\n");
      printLine("%-23s", "");
    }
  }
  print("\n");
  decIndent(indent);
}

void qnTestOutput::print(const qnViaDefArray* array, unsigned) {
  // An empty array has a line of its own and no heading.
  if (array->getNumElements() == 0) {
    printLine("\tno viaDefs\n");
    return;
  }
  printLine("\tViaDefs (%d)\n", int(array->getNumElements()));
  for (qnUInt4 i = 0; i < array->getNumElements(); ++i) {
    const qnViaDef* def = (*array)[i];
    // Null slots are skipped but still counted. An array of three with a null in the middle gives
    // "ViaDefs (3)" and rows numbered 0 and 2, so the numbers remain array indexes.
    if (!def) continue;
    printLine("\t%3d Name:\t%s\n", int(i), static_cast<const char*>(def->getName()));
    // A layer that is missing is written as the via table cells write it.
    if (const qnLayer* layer = def->getLayer1())
      printLine("\t    Layer1:\t%d\n", int(layer->getNumber()));
    else
      printLine("\t    Layer1:\tN/A (unbound)\n");
    if (const qnLayer* layer = def->getLayer2())
      printLine("\t    Layer2:\t%d\n", int(layer->getNumber()));
    else
      printLine("\t    Layer2:\tN/A (unbound)\n");
    // Two decimals here, against the six that "%f" gives in the single via dump: 2.5 is written
    // 2.50 here and 2.500000 there.
    printLine("\t    Res/Cut:\t%.2f\n", double(def->getResistancePerCut()));
  }
}

void qnTestOutput::print(const qnViaSpec* spec, unsigned flags) {
  print("\n");
  if (const qnLayer* layer = spec->getLayer1())
    printLine("ViaSpec Layer1 Num:\t%d\n", int(layer->getNumber()));
  else
    printLine("ViaSpec Layer1 Num:\tN/A (unbound)\n");
  if (const qnLayer* layer = spec->getLayer2())
    printLine("ViaSpec Layer2 Num:\t%d\n", int(layer->getNumber()));
  else
    printLine("ViaSpec Layer2 Num:\tN/A (unbound)\n");
  // With flags 1 just the two layer numbers are written, without either value.
  if (flags == 1) return;
  printLine("Value: \n");
  // Sets the nested value, or the word NULL, in under its heading. Each raise has its matching
  // decIndent after the branch, so both outcomes restore the level.
  incIndent(5);
  if (const qnViaDef2DTblValue* value = spec->getValue())
    print(value, 0);
  else
    printLine("NULL\n");
  decIndent(5);
  printLine("Default Value: \n");
  incIndent(5);
  // The default is an array of via definitions, while the value above is a two-dimensional table,
  // so the two go through different print overloads.
  if (const qnViaDefArrayValue* value = spec->getDefaultValue())
    print(value);
  else
    printLine("NULL\n");
  decIndent(5);
}

void qnTestOutput::print(const qnViaVariant* variant, unsigned flags) {
  print("\n");
  printLine("viaVariant:\n");
  printLine("\tName: \t\t%s\n", static_cast<const char*>(variant->getName()));
  if (flags == 1) return;
  printLine("\tType: \t\t%s\n", typeName(variant));
  // Taken from the variant itself, so the name is written even when the definition it refers to
  // cannot be found below.
  printLine("\tviaDef Name: \t%s\n", static_cast<const char*>(variant->getViaDefName()));
  // A variant that is not a standard one is taken to be custom. Standard parameters go through the
  // via parameter printer, custom ones through the overload for their own container.
  if (variant->getType() == qncStdViaVariantType) {
    print(static_cast<const qnStdViaVariant*>(variant)->getParams(), "StdViaVariantParams:", 4, 0);
  } else {
    printLine("CustomViaVariantParams:\n");
    print(static_cast<const qnCustomViaVariant*>(variant)->getParams(), 0);
  }
  // The definition may be gone: written as a topology writes a missing one.
  if (const qnViaDef* def = variant->getViaDef())
    print(def, 0);
  else
    printLine("\tViaDef: \t\tNULL(unbound)\n");
}

void qnTestOutput::print(const qnViaTopology& topology, unsigned flags) {
  print("\n");
  printLine("viaTopology:\n");
  printLine("\tName: \t\t%s\n", static_cast<const char*>(topology.getName()));
  printLine("\tType: \t\t%s\n", topology.getType().getName());
  // Here flags is a set of bits, unlike the comparison with 1 in the via printers: 1 stops after
  // name and type, while 2 or 3 goes on to the owner and the via.
  if (!(flags & 0x2)) return;
  const qnObject* owner = topology.getOwner();
  // An owner that is null or no longer valid is passed over, and the dump goes on with the via.
  if (owner && owner->isValid()) {
    printLine("\tOwner: \t\t%s\n", typeName(owner));
    // libName is a template that calls getLibName on the concrete class, so the owner must be cast
    // first. An owner that is not a technology is taken to be a design.
    const qnString lib = owner->isTech() ? libName(static_cast<const qnTech*>(owner))
                                         : libName(static_cast<const qnDesign*>(owner));
    printLine("\t\tLib name: \t\t%s\n", static_cast<const char*>(lib));
  }
  // The topology type decides which getter applies. The definition or variant found is written
  // with flags 1, its name alone, which keeps the dump from descending further.
  if (topology.getType() == qncViaDefTopologyType) {
    if (const qnViaDef* def = topology.getViaDef())
      print(def, 1);
    else
      printLine("\tViaDef: \t\tNULL(unbound)\n");
  } else {
    if (const qnViaVariant* variant = topology.getViaVariant())
      print(variant, 1);
    else
      printLine("\tViaVariant: \t\tNULL(unbound)\n");
  }
}

void qnTestOutput::print(const qnViaTopologyArray& array, unsigned flags) {
  print("\n");
  printLine("viaTopologyArray:\n");
  printLine("\tNumElements:\t%d\n", int(array.getNumElements()));
  // The flags reach each element unchanged, so bit 0x2 decides for the whole array whether owners
  // and vias are shown.
  for (const qnViaTopology& topology : array) print(topology, flags);
}

// --- technology headers ----------------------------------------------------------------------

void qnTestOutput::print(const qnTechHeader* header, unsigned) {
  // The referenced library's name is stored in the header and converted through the dump's name
  // space, so it can be written whether or not the header is bound.
  qnScalarName refName;
  header->getRefLibName(refName);
  qnString refText;
  refName.get(nameSpace, refText);
  const bool bound = header->isBound();
  // The line is built in two steps and left open here; the branch below ends it. An unbound header
  // reads "is not bound", a bound one "is bound to" and a library name.
  print("Tech header for: %s to %s is %sbound", static_cast<const char*>(libName(header->getTech())),
        static_cast<const char*>(refText), bound ? "" : "not ");
  // getRefTech is asked for just when the header is bound, since its result is used at once to
  // read a library name.
  if (bound)
    print(" to %s\n", static_cast<const char*>(libName(header->getRefTech())));
  else
    print("\n");
}

void qnTestOutput::print(qnIter<qnTechHeader> iter, unsigned flags) {
  while (const qnTechHeader* header = iter.getNext()) print(header, flags);
}

void qnTestOutput::print(const qnTechHeaderArray& array, unsigned) {
  printLine("TechHeaderArray with %d elements:\n", int(array.getNumElements()));
  // The elements are written with flags 0, whatever the caller passed.
  for (const qnTechHeader* header : array) print(header, 0);
}

// --- constraints -------------------------------------------------------------------------------

void qnTestOutput::print(const qnConstraint* constraint, unsigned flags) {
  printLine("%s\n", typeName(constraint));
  // The levels are not a plain scale: 1 writes the type name alone, 0 adds id, description and
  // name line, and values above 1 add the detail block as well.
  if (flags == 1) return;
  const qnString id = constraint->getID();
  // An empty id or description leaves its line out.
  if (!id.isEmpty()) printLine("Id = %s\n", static_cast<const char*>(id));
  if (!constraint->getDescription().isEmpty())
    printLine("Description = %s\n", static_cast<const char*>(constraint->getDescription()));
  // Each cast selects the overload for the concrete class. Passing the base pointer on would call
  // this function again without end.
  switch (qnUInt4(constraint->getType())) {
    case qncSimpleConstraintType:
      print(static_cast<const qnSimpleConstraint*>(constraint), flags);
      break;
    case qncLayerConstraintType:
      print(static_cast<const qnLayerConstraint*>(constraint), flags);
      break;
    case qncLayerPairConstraintType:
      print(static_cast<const qnLayerPairConstraint*>(constraint), flags);
      break;
    case qncLayerArrayConstraintType:
      print(static_cast<const qnLayerArrayConstraint*>(constraint), flags);
      break;
    default:
      break;
  }
}

// The common tail of the four concrete constraint printers, called after each has written its own
// name line.
void qnTestOutput::printConstraintDetail(const qnConstraint* constraint, unsigned flags) {
  // Flags 0 and 1 write no detail, so the callers can call this without a test of their own.
  if (flags <= 1) return;
  incIndent(3);
  // Flags 1 keeps the definition to its name. The parameters below get 1 too, which gives their
  // count and the names of their definitions but not their values.
  print(constraint->getDef(), 1);
  print(constraint->getValue(), 0);
  if (constraint->hasParams()) {
    qnConstraintParamArray params;
    constraint->getParams(params);
    print(params, 1);
  }
  printLine("IsHard: %s\n", trueFalse(constraint->isHard()));
  // Restores the level before the closing blank line.
  decIndent(3);
  printLine("\n");
}

void qnTestOutput::print(const qnSimpleConstraint* constraint, unsigned flags) {
  printLine("%s \n", static_cast<const char*>(constraint->getName()));
  printConstraintDetail(constraint, flags);
}

void qnTestOutput::print(const qnLayerConstraint* constraint, unsigned flags) {
  // The layer is kept as a number and written as such, with no lookup of a name.
  printLine("%s  Layer:%d\n", static_cast<const char*>(constraint->getName()), int(constraint->getLayer()));
  printConstraintDetail(constraint, flags);
}

void qnTestOutput::print(const qnLayerPairConstraint* constraint, unsigned flags) {
  printLine("%s  Layer1:%d  Layer2:%d\n", static_cast<const char*>(constraint->getName()),
            int(constraint->getLayer1()), int(constraint->getLayer2()));
  printConstraintDetail(constraint, flags);
}

void qnTestOutput::print(const qnLayerArrayConstraint* constraint, unsigned flags) {
  printLine("%s  ", static_cast<const char*>(constraint->getName()));
  const qnLayerArray& layers = constraint->getLayers();
  // Labels count from 1 while the array counts from 0: layers 10 and 12 give "Layer1: 10; Layer2:
  // 12; ". An empty array leaves just the name on the line.
  for (qnUInt4 i = 0; i < layers.getNumElements(); ++i) printLine("Layer%u: %u; ", i + 1, layers[i]);
  printLine("\n");
  printConstraintDetail(constraint, flags);
}

void qnTestOutput::print(const qnConstraintDef* def, unsigned flags) {
  printLine("%s\n", static_cast<const char*>(def->getName()));
  // Both 0 and 1 mean the name alone here, which is what the constraint and parameter printers
  // rely on.
  if (flags <= 1) return;
  printLine("\tDef: %s\n", typeName(def));
  const qnTypeSubset& values = def->getValueTypes();
  // Each list is one line: the count, a colon, then the names. The line is left open, and the next
  // heading starts with the line break that ends it.
  printLine("\tValues:\t\t%d\t: ", int(values.getNumElements()));
  for (qnUInt4 i = 0; i < values.getNumElements(); ++i)
    printLine("%s ", static_cast<const char*>(values[i].getName()));
  const qnTypeSubset& objects = def->getObjectTypes();
  printLine("\n\tObjects:\t%d\t: ", int(objects.getNumElements()));
  for (qnUInt4 i = 0; i < objects.getNumElements(); ++i)
    printLine("%s ", static_cast<const char*>(objects[i].getName()));
  const qnDBTypeSubset& databases = def->getDatabaseTypes();
  printLine("\n\tDBs:\t\t%d\t: ", int(databases.getNumElements()));
  for (qnUInt4 i = 0; i < databases.getNumElements(); ++i) printLine("%s ", databases[i].getName());
  printLine("\n");
  // Layer pair and layer array definitions have one property more than the others; the type is
  // checked before the cast that reads it.
  if (def->getType() == qncLayerPairConstraintDefType)
    printLine("\tSymmetric:\t\t%s\n", trueFalse(static_cast<const qnLayerPairConstraintDef*>(def)->isSymmetric()));
  else if (def->getType() == qncLayerArrayConstraintDefType)
    printLine("\tNum Layers:\t%u\n", static_cast<const qnLayerArrayConstraintDef*>(def)->getNumLayers());
}

void qnTestOutput::print(const qnConstraintParamDef* def, unsigned flags) {
  printLine("%s\n", static_cast<const char*>(def->getName()));
  // The value type is added for flags above 1; below that the definition is just its name.
  if (flags > 1) printLine("%s\n", static_cast<const char*>(def->getValueType().getName()));
}

void qnTestOutput::print(const qnConstraintParam* param, unsigned flags) {
  print(param->getDef(), 1);
  // With flags 0 or 1 a parameter is shown by its definition's name alone, without ownership or
  // value.
  if (flags <= 1) return;
  printLine("IsOwned: %s\n", trueFalse(param->isOwned()));
  print(param->getValue(), 0);
  printLine("\n");
}

void qnTestOutput::print(const qnConstraintParamArray& params, unsigned flags) {
  printLine("NumElems: %d\n", int(params.getNumElements()));
  // The flags are passed to each parameter; an empty array writes just its count of 0.
  for (const qnConstraintParam* param : params) print(param, flags);
}

void qnTestOutput::print(const qnDerivedLayerDef* def, unsigned flags) {
  printLine("%s\n", static_cast<const char*>(def->getName()));
  // The layer count needs flags above 1, as the value type does for the parameter definitions.
  if (flags > 1) printLine("%d\n", int(def->getNumLayers()));
}

void qnTestOutput::print(const qnDerivedLayerParamDef* def, unsigned flags) {
  printLine("%s\n", static_cast<const char*>(def->getName()));
  if (flags > 1) printLine("%s\n", static_cast<const char*>(def->getValueType().getName()));
}

void qnTestOutput::print(const qnDerivedLayerParam* param, unsigned flags) {
  print(param->getDef(), 1);
  // Unlike a constraint parameter, ownership and value are written at every flags value; a nonzero
  // value adds the technology's library name.
  printLine("IsOwned: %s\n", trueFalse(param->isOwned()));
  print(param->getValue(), 0);
  if (flags != 0) printLine("Tech: %s\n", static_cast<const char*>(libName(param->getTech())));
  print("\n");
}

void qnTestOutput::print(const qnDerivedLayerParamArray& params, unsigned flags) {
  printLine("NumElems: %d\n", int(params.getNumElements()));
  for (const qnDerivedLayerParam* param : params) print(param, flags);
}

// --- constraint groups -------------------------------------------------------------------------

void qnTestOutput::print(const qnConstraintGroup* group, unsigned flags) {
  printLine("%s\n", static_cast<const char*>(group->getName()));
  // With flags 0 or 1 a group is its name alone. This is also what ends the descent when a group
  // is a member of another group.
  if (flags <= 1) return;
  incIndent(5);
  printLine("Override: %s\n", trueFalse(group->override()));
  // Held in a local so that the count and the iterator below work on the same collection.
  const qnCollection<qnConstraintGroupMem, qnConstraintGroup> members = group->getMembers();
  printLine("NumElems: %i\n", int(members.getCount()));
  printLine("Operator: %s\n", group->getOperator().getName());
  qnIter<qnConstraintGroupMem> it(members);
  while (const qnConstraintGroupMem* member = it.getNext()) print(member, flags);
  decIndent(5);
}

// The flags are not used. The first line names the group the member belongs to, and the object
// follows in the form for its type.
void qnTestOutput::print(const qnConstraintGroupMem* member, unsigned) {
  printLine("constraintGroupMem's group: %s\n", static_cast<const char*>(member->getConstraintGroup()->getName()));
  // Members are written with flags 0: one level deep, name lines only.
  const qnObject* object = member->getObject();
  const qnUInt4 type = object->getType();
  // With flags 0 a constraint still gives its type name, and its id and description if set, before
  // the name line. An object of a type not tested here adds nothing after the group line.
  if (isConstraintType(type))
    print(static_cast<const qnConstraint*>(object), 0);
  else if (type == qncConstraintGroupType)
    print(static_cast<const qnConstraintGroup*>(object), 0);
  else if (type == qncConstraintGroupHeaderType)
    print(static_cast<const qnConstraintGroupHeader*>(object), 0);
}

void qnTestOutput::print(const qnConstraintGroupHeader* header, unsigned flags) {
  // Whether the header is bound is judged by this pointer, so the text and the test below cannot
  // disagree.
  const qnConstraintGroup* group = header->getConstraintGroup();
  printLine("ConstraintGroupHeader %s, IsBound %s\n", static_cast<const char*>(header->getName()),
            trueFalse(group != nullptr));
  // The group is written with flags 0, its name alone. Headers reached through a group member come
  // with flags 0 and stop at the line above.
  if (flags > 1 && group) print(group, 0);
}

void qnTestOutput::print(const qnAppDef* def, unsigned) {
  printLine("AppDef: %s\n", static_cast<const char*>(def->getName()));
}
