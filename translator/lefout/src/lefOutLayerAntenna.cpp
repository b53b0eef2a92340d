// The antenna statements of a layer per oxide model, from its own ratios and
// the technology's cumulative ones with their LEF 5.7 extensions, and the
// density and current-density statements.
#include "qnLefOut/lefOut.h"
#include "qnLefOut/lefOutLayer.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Writes the antenna, density and current-density statements of one layer, checking the class of a
// stored value before it is cast. writeAntenna walks the oxide models and prints for each the area
// factor, the layer's own ratios and the cumulative ones, as far as the version allows.
// LefOutLayer57 has its own forms of the four extension methods, which print native statements
// where the base prints LEF57_ properties. writeDensity prints its densities first and one check
// window after them. The current-density writers ask isCurDenWritable before they print a keyword,
// and writeCurDen then supplies the body.
bool holds(const qnConstraint* c, qnUInt4 valueType) {
  return c && c->getValue() && c->getValue()->getType() == valueType;
}
// The same test for a value on its own, such as the one a constraint parameter holds; null fails
// it.
bool holds(const qnValue* v, qnUInt4 valueType) { return v && v->getType() == valueType; }

// Null covers both a missing parameter and one whose value is absent or of another class, so
// callers can cast the value of a result without a further test. The constraint itself must not be
// null.
const qnConstraintParam* paramOfType(const qnConstraint* c, qnConstraintParamTypeEnum type, qnUInt4 valueType) {
  qnConstraintParamArray params;
  c->getParams(params);
  const qnConstraintParamDef* def = qnConstraintParamDef::get(type);
  for (unsigned i = 0; i < params.getNumElements(); ++i)
    if (params[i]->getDef() == def) return holds(params[i]->getValue(), valueType) ? params[i] : nullptr;
  return nullptr;
}

// The statement words of a layer's own ratios and of the cumulative ones.
struct RatioWords {
  const char* area;
  const char* sideArea;
  const char* diff;
  const char* sideDiff;
};
// writeRatios takes the two words it needs from one of these sets according to isSide, so the same
// code serves the layer's own ratios and the cumulative ones. The fields must stay in the order of
// RatioWords, since the sets are filled by position.
constexpr RatioWords kOwnRatios = {"ANTENNAAREARATIO", "ANTENNASIDEAREARATIO", "ANTENNADIFFAREARATIO",
                                   "ANTENNADIFFSIDEAREARATIO"};
constexpr RatioWords kCumulativeRatios = {"ANTENNACUMAREARATIO", "ANTENNACUMSIDEAREARATIO", "ANTENNACUMDIFFAREARATIO",
                                          "ANTENNACUMDIFFSIDEAREARATIO"};

// A one-item diode table is written as its single ratio, as the import
// stores "RATIO value": a PWL list needs two points to read.
void writeRatios(LefOut& out, const qnAntennaRatioValue* ratios, const RatioWords& words) {
  const bool side = ratios->isSide();
  // A gate ratio of 0 or less counts as not given. The diode ratios below do not depend on it and
  // may still be written.
  if (ratios->getGate() > 0)
    out.output("%s %s ;\n", side ? words.sideArea : words.area, LefDefNumber::real(ratios->getGate()).c_str());
  qnAntennaDiodeTbl diode;
  ratios->getDiode(diode);
  const char* diff = side ? words.sideDiff : words.diff;
  if (diode.getNumItems() == 1) {
    out.output("%s %s ;\n", diff, LefDefNumber::real(diode.getValue(0)).c_str());
    return;
  }
  if (diode.getNumItems() == 0) return;
  // The list stays on one line. Each item pairs a diode area, converted from square database
  // units, with a ratio that is written as stored, so two items give PWL ( ( area1 ratio1 ) (
  // area2 ratio2 ) ).
  out.output("%s PWL (", diff);
  for (unsigned i = 0; i < diode.getNumItems(); ++i)
    out.outNoIndent(" ( %s %s )", out.uuArea(diode.getHeader(i)).c_str(),
                    LefDefNumber::real(diode.getValue(i)).c_str());
  out.outNoIndent(" ) ;\n");
}

// The LEF 5.7 antenna extensions: the parameter, the value class it must
// hold and the statement's keyword.
struct AntennaExtension {
  qnConstraintParamTypeEnum param;
  qnUInt4 valueType;
  const char* keyword;
};
constexpr AntennaExtension kCumRoutingPlusCut = {qncAntennaCumRoutingPlusCut, qncBooleanValueType,
                                                 "ANTENNACUMROUTINGPLUSCUT"};
constexpr AntennaExtension kGatePlusDiff = {qncAntennaGatePlusDiff, qncFltValueType, "ANTENNAGATEPLUSDIFF"};
constexpr AntennaExtension kAreaMinusDiff = {qncAntennaAreaMinusDiff, qncFltValueType, "ANTENNAAREAMINUSDIFF"};
constexpr AntennaExtension kAreaDiffReducePWL = {qncAntennaAreaDiffReduce, qncFlt1DTblValueType,
                                                 "ANTENNAAREADIFFREDUCEPWL"};

// The statement of the constraint's extension, natively or in its LEF57_
// property; nothing without the parameter. The area-minus-diff statement
// has two blanks before its semicolon.
void writeExtension(LefOut& out, const qnConstraint* c, const AntennaExtension& ext, bool native) {
  const qnConstraintParam* p = paramOfType(c, ext.param, ext.valueType);
  if (!p) return;
  // Built without a semicolon, because the two forms end differently: the native statement adds
  // one, while the property needs one inside the quotes and another after them.
  std::string text = ext.keyword;
  if (ext.valueType == qncFltValueType) {
    text += ' ';
    text += LefDefNumber::real(static_cast<const qnFltValue*>(p->getValue())->get()).c_str();
    if (ext.param == qncAntennaAreaMinusDiff) text += ' ';
  } else if (ext.valueType == qncFlt1DTblValueType) {
    // Keys are areas kept as reals: whole database units, over dbu squared.
    const qnFlt1DTbl& table = static_cast<const qnFlt1DTblValue*>(p->getValue())->get();
    text += " (";
    for (unsigned i = 0; i < table.getNumItems(); ++i) {
      text += " ( ";
      text += out.uuArea(static_cast<long long>(table.getHeader(i))).c_str();
      text += ' ';
      text += LefDefNumber::real(table.getValue(i)).c_str();
      text += " )";
    }
    text += " )";
  }
  if (native)
    out.output("%s ;\n", text.c_str());
  else
    out.output("PROPERTY LEF57_%s \"%s ;\" ; # QN DATAMODEL 2\n", ext.keyword, text.c_str());
}

}  // namespace

// --- antenna ---------------------------------------------------------------------------------

qnConstraint* LefOutLayer::getCumAntennaConstraint() {
  // The rule is looked up without a layer number, so layers for which getCumAntennaType gives the
  // same type share one cumulative constraint. The type is chosen by layer, the value is not
  // stored by layer.
  const qnSimpleConstraintTypeEnum type = lefOut.getCumAntennaType(layer);
  return qnSimpleConstraint::find(foundry(), qnSimpleConstraintDef::get(type), 0);
}

// Below 5.4 only the area factor: the ratio statements are 5.4 syntax.
void LefOutLayer::writeAntenna() {
  const LefDefVersionEnum v = lefOut.getVersion();
  qnConstraint* own =
      qnLayerConstraint::find(foundry(), layer->getNumber(), qnLayerConstraintDef::get(qncAntennaRatio), 0);
  qnConstraint* cumulative = getCumAntennaConstraint();
  // A constraint with a value of another class is handled like a missing one, here and for the
  // cumulative ratios below. Either pointer may be null from here on, and each is tested before
  // use.
  const auto* ownRatios = holds(own, qncAntennaRatioArrayValueType)
                              ? static_cast<const qnAntennaRatioArrayValue*>(own->getValue())
                              : nullptr;
  const auto* cumRatios = holds(cumulative, qncAntennaRatioArrayValueType)
                              ? static_cast<const qnAntennaRatioArrayValue*>(cumulative->getValue())
                              : nullptr;
  // ANTENNAMODEL is 5.5 syntax, so older output has neither the model line nor the deeper
  // indentation that goes with it. The same flag guards incIndent and decIndent, which keeps them
  // paired.
  const bool models = v >= cLefDefVersion55;
  const bool extensions = v >= cLefDefVersion56;
  for (int m = qncOxide1AntennaModel; m <= qncOxide4AntennaModel; ++m) {
    const qnAntennaModel model(static_cast<qnAntennaModelEnum>(m));
    qnAntennaRatioValue* ownRatio = ownRatios ? ownRatios->get(model) : nullptr;
    qnAntennaRatioValue* cumRatio = cumRatios ? cumRatios->get(model) : nullptr;
    // Tested before the model line is printed, so a model without ratios leaves no empty
    // ANTENNAMODEL behind. A model with only cumulative ratios is still written.
    if (!ownRatio && !cumRatio) continue;
    if (models) {
      // The enum value is one less than the number in the LEF keyword, so the first model comes
      // out as OXIDE1.
      lefOut.output("ANTENNAMODEL OXIDE%d ;\n", m + 1);
      lefOut.incIndent();
    }
    // A model gets at most one area factor. The layer's own constraint is asked whenever it has
    // ratios for the model, and the cumulative one only when it has not. The side flag of the same
    // ratios chooses between the two factor keywords.
    if (ownRatio)
      writeAntennaAreaFactor(own, ownRatio->isSide());
    else
      writeAntennaAreaFactor(cumulative, cumRatio->isSide());
    if (v >= cLefDefVersion54) {
      // Called after each set of ratios with the constraint that holds them, so the extensions of
      // the layer's own rule stand next to its ratios and the cumulative ones next to theirs.
      // Below 5.6 it does nothing.
      const auto extend = [&](qnConstraint* c) {
        if (!extensions) return;
        writeAntennaCumRoutingPlusCut(c);
        writeAntennaGatePlusDiff(c);
        writeAntennaAreaMinusDiff(c);
        writeAntennaAreaDiffReducePWL(c);
      };
      if (ownRatio) {
        writeAntennaModel(ownRatio);
        extend(own);
      }
      if (cumRatio) {
        writeAntennaCumulative(cumRatio);
        extend(cumulative);
      }
    }
    if (models) lefOut.decIndent();
  }
}

// The constraint must not be null, because its parameters are read without a test. writeAntenna
// keeps to this by passing the constraint in which it has just found a ratio.
void LefOutLayer::writeAntennaAreaFactor(qnConstraint* c, int side) {
  const qnConstraintParam* p = paramOfType(c, qncAntennaAreaFactor, qncFltValueType);
  // ANTENNASIDEAREAFACTOR is 5.4 syntax.
  if (!p || (side && lefOut.getVersion() < cLefDefVersion54)) return;
  const float factor = static_cast<const qnFltValue*>(p->getValue())->get();
  lefOut.output(side ? "ANTENNASIDEAREAFACTOR %s ;\n" : "ANTENNAAREAFACTOR %s ;\n", LefDefNumber::real(factor).c_str());
}

void LefOutLayer::writeAntennaModel(qnAntennaRatioValue* ratios) { writeRatios(lefOut, ratios, kOwnRatios); }

void LefOutLayer::writeAntennaCumulative(qnAntennaRatioValue* ratios) {
  writeRatios(lefOut, ratios, kCumulativeRatios);
}

void LefOutLayer::writeAntennaCumRoutingPlusCut(qnConstraint* c) {
  writeExtension(lefOut, c, kCumRoutingPlusCut, false);
}
void LefOutLayer::writeAntennaGatePlusDiff(qnConstraint* c) { writeExtension(lefOut, c, kGatePlusDiff, false); }
void LefOutLayer::writeAntennaAreaMinusDiff(qnConstraint* c) { writeExtension(lefOut, c, kAreaMinusDiff, false); }
void LefOutLayer::writeAntennaAreaDiffReducePWL(qnConstraint* c) {
  writeExtension(lefOut, c, kAreaDiffReducePWL, false);
}

void LefOutLayer57::writeAntennaCumRoutingPlusCut(qnConstraint* c) {
  writeExtension(lefOut, c, kCumRoutingPlusCut, true);
}
void LefOutLayer57::writeAntennaGatePlusDiff(qnConstraint* c) { writeExtension(lefOut, c, kGatePlusDiff, true); }
void LefOutLayer57::writeAntennaAreaMinusDiff(qnConstraint* c) { writeExtension(lefOut, c, kAreaMinusDiff, true); }
void LefOutLayer57::writeAntennaAreaDiffReducePWL(qnConstraint* c) {
  writeExtension(lefOut, c, kAreaDiffReducePWL, true);
}

// --- density ---------------------------------------------------------------------------------

namespace {

// An empty table gives null as well, so the caller can read item 0 without checking the count.
const qnIntFltTbl* densityTable(const qnConstraint* c) {
  if (!holds(c, qncIntFltTblValueType)) return nullptr;
  const qnIntFltTbl& t = static_cast<const qnIntFltTblValue*>(c->getValue())->get();
  return t.getNumItems() ? &t : nullptr;
}

}  // namespace

// A table density carries the check step as its key: the window is twice
// the step unless the minimum density's window parameter says otherwise.
void LefOutLayer::writeDensity() {
  // The density statements are 5.4 syntax.
  if (lefOut.getVersion() < cLefDefVersion54) return;
  int step = 0;
  int window = 0;
  // Stays 0 unless a density comes from a table, in which case it holds the table's key. A density
  // stored as a plain number is printed without a check window or step.
  int marker = 0;
  const struct {
    qnLayerConstraintTypeEnum type;
    const char* keyword;
  } kinds[] = {{qncMinDensity, "MINIMUMDENSITY"}, {qncMaxDensity, "MAXIMUMDENSITY"}};
  // When both densities are tables, the maximum is handled last, so its key is the one that
  // remains in marker and serves as the step unless a window parameter replaces it.
  for (const auto& kind : kinds) {
    const qnLayerConstraint* c = hardRule(foundry(), kind.type);
    if (holds(c, qncFltValueType)) {
      lefOut.output("%s %s ;\n", kind.keyword,
                    LefDefNumber::real(static_cast<const qnFltValue*>(c->getValue())->get()).c_str());
    } else if (const qnIntFltTbl* t = densityTable(c)) {
      lefOut.output("%s %s ;\n", kind.keyword, LefDefNumber::real(t->getValue(0)).c_str());
      marker = step = t->getHeader(0);
      // A key of 50000 gives a step of 50000 and a window of 100000. The call below may replace
      // both with the values of the window parameter and leaves them alone if there is none.
      window = 2 * step;
      getDensityParams(step, window);
    }
  }
  if (marker < 1) return;
  // The window is square, so one length is written for both of its sides.
  const std::string side = uu(window);
  lefOut.output("DENSITYCHECKWINDOW %s %s ;\n", side.c_str(), side.c_str());
  lefOut.output("DENSITYCHECKSTEP %s ;\n", uu(step).c_str());
}

// The minimum density's window, else the maximum's: a layer with only a
// maximum density keeps its window there, and twice the step would lose it.
void LefOutLayer::getDensityParams(int& step, int& window) {
  const qnConstraintParam* p = nullptr;
  // The loop ends at the first density that has a window parameter, not at the first one that
  // exists: a minimum density without a window lets the maximum be asked. Unlike hardRule, this
  // lookup also accepts a soft rule.
  for (qnLayerConstraintTypeEnum type : {qncMinDensity, qncMaxDensity}) {
    const qnLayerConstraint* c =
        qnLayerConstraint::find(foundry(), layer->getNumber(), qnLayerConstraintDef::get(type), 0);
    if (c && (p = paramOfType(c, qncDensityWindow, qncInt1DTblValueType))) break;
  }
  if (!p) return;
  const qnInt1DTbl& t = static_cast<const qnInt1DTblValue*>(p->getValue())->get();
  // An empty table leaves the caller's step and window as they were. Otherwise only item 0 counts,
  // with the step as its key and the window as its value: an item of 25000 and 100000 gives a step
  // of 25000.
  if (t.getNumItems() == 0) return;
  step = t.getHeader(0);
  window = t.getValue(0);
}

// --- current density -------------------------------------------------------------------------

// The value classes a current-density statement is written from; empty
// tables count as absent.
bool LefOutLayer::isCurDenWritable(const qnValue* value, int isAC) {
  // A layer without this current density hands in null, which simply means there is no statement.
  if (!value) return false;
  switch (static_cast<qnUInt4>(value->getType())) {
    case qncFltValueType:
      return true;
    case qncFlt1DTblValueType:
      return static_cast<const qnFlt1DTblValue*>(value)->get().getNumItems() > 0;
    // Widths or cut areas without frequencies are DC syntax only.
    case qncIntFltTblValueType:
      return !isAC && static_cast<const qnIntFltTblValue*>(value)->get().getNumItems() > 0;
    case qncFltIntFltTblValueType: {
      // Rows are frequencies and columns are widths or cut areas. Both must be present, since a
      // table without one of them would have no entries to write.
      const qnFltIntFltTbl& t = static_cast<const qnFltIntFltTblValue*>(value)->get();
      return isAC && t.getNumRows() > 0 && t.getNumCols() > 0;
    }
    default:
      return false;
  }
}

// The statement is started only for a value its body can be written from:
// a keyword without body would not read.
void LefOutLayer::writeACCurDen() {
  // The three values are read from the layer up front and written in the order listed, each as a
  // statement of its own. One that is missing or cannot be written is passed over without stopping
  // the others.
  const struct {
    qnValue* value;
    const char* keyword;
  } kinds[] = {{layer->getPeakACCurrentDensity(), "ACCURRENTDENSITY PEAK"},
               {layer->getAvgACCurrentDensity(), "ACCURRENTDENSITY AVERAGE"},
               {layer->getRmsACCurrentDensity(), "ACCURRENTDENSITY RMS"}};
  for (const auto& kind : kinds) {
    if (!isCurDenWritable(kind.value, 1)) continue;
    // No line break here, because writeCurDen goes on with the same line: a single number and its
    // semicolon follow directly, while a table ends the line first. The indentation raised next
    // therefore shows only in the lines of a table.
    lefOut.output("%s", kind.keyword);
    lefOut.incIndent();
    writeCurDen(kind.value, 1);
    lefOut.decIndent();
  }
}

void LefOutLayer::writeDCCurDen() {
  // AVERAGE is the only kind LEF has for direct current, so there is a single value to ask for.
  qnValue* value = layer->getAvgDCCurrentDensity();
  if (!isCurDenWritable(value, 0)) return;
  lefOut.output("DCCURRENTDENSITY AVERAGE");
  lefOut.incIndent();
  writeCurDen(value, 0);
  lefOut.decIndent();
}

// Widths over dbu; cut areas over dbu squared only where the technology
// was imported with cut areas kept as areas (its legacy marker).
std::string LefOutLayer::curDenKey(int key) {
  if (layer->getMaterial() == qncCutMaterial) {
    // A negative marker means the legacy store has not been asked yet. The first cut-layer key
    // settles it as 0 or 1, and later keys of this writer use that answer without another lookup.
    if (cutAreaMarker < 0) {
      qnString marker;
      cutAreaMarker = lefOut.getLegacyProp<qnStringProp, qnString>("CURRENTDENSITYCUTAREA", marker) ? 1 : 0;
    }
    // The marker changes the result greatly: at 1000 units per micron a key of 40000 is 0.04 as an
    // area but 40 as a length.
    if (cutAreaMarker) return lefOut.uuArea(key).c_str();
  }
  return uu(key);
}

void LefOutLayer::writeCurDen(qnValue* value, int isAC) {
  // Repeats the callers' test because the default branch below casts without looking at the type.
  // After this check, the table with frequencies and widths is the only class left for that
  // branch.
  if (!isCurDenWritable(value, isAC)) return;
  const char* keyWord = layer->getMaterial() == qncCutMaterial ? "CUTAREA" : "WIDTH";
  switch (static_cast<qnUInt4>(value->getType())) {
    case qncFltValueType:
      lefOut.outNoIndent(" %s ;\n", LefDefNumber::real(static_cast<const qnFltValue*>(value)->get()).c_str());
      return;
    case qncFlt1DTblValueType: {
      const qnFlt1DTbl& t = static_cast<const qnFlt1DTblValue*>(value)->get();
      // Ends the keyword's line, so that FREQUENCY starts on an indented line of its own.
      lefOut.outNoIndent("\n");
      lefOut.output("FREQUENCY");
      for (unsigned i = 0; i < t.getNumItems(); ++i)
        lefOut.outNoIndent(" %s", LefDefNumber::real(t.getHeader(i)).c_str());
      lefOut.outNoIndent(" ;\n");
      // The entries run in the same order as the frequencies above: the third number here belongs
      // to the third frequency. Both loops must keep walking the table by the same index.
      lefOut.output("TABLEENTRIES");
      for (unsigned i = 0; i < t.getNumItems(); ++i)
        lefOut.outNoIndent(" %s", LefDefNumber::real(t.getValue(i)).c_str());
      lefOut.outNoIndent(" ;\n");
      return;
    }
    case qncIntFltTblValueType: {
      const qnIntFltTbl& t = static_cast<const qnIntFltTblValue*>(value)->get();
      lefOut.outNoIndent("\n");
      lefOut.output("%s", keyWord);
      // On a cut layer the keys follow CUTAREA and on other layers WIDTH. curDenKey makes the
      // matching choice of unit from the same material test.
      for (unsigned i = 0; i < t.getNumItems(); ++i) lefOut.outNoIndent(" %s", curDenKey(t.getHeader(i)).c_str());
      lefOut.outNoIndent(" ;\n");
      lefOut.output("TABLEENTRIES");
      for (unsigned i = 0; i < t.getNumItems(); ++i)
        lefOut.outNoIndent(" %s", LefDefNumber::real(t.getValue(i)).c_str());
      lefOut.outNoIndent(" ;\n");
      return;
    }
    default: {
      const qnFltIntFltTbl& t = static_cast<const qnFltIntFltTblValue*>(value)->get();
      lefOut.outNoIndent("\n");
      lefOut.output("FREQUENCY");
      for (unsigned r = 0; r < t.getNumRows(); ++r)
        lefOut.outNoIndent(" %s", LefDefNumber::real(t.getRowHeader(r)).c_str());
      lefOut.outNoIndent(" ;\n");
      lefOut.output("%s", keyWord);
      for (unsigned k = 0; k < t.getNumCols(); ++k) lefOut.outNoIndent(" %s", curDenKey(t.getColHeader(k)).c_str());
      lefOut.outNoIndent(" ;\n");
      lefOut.output("TABLEENTRIES\n");
      lefOut.incIndent();
      // Writes one line for each frequency, with one number for each width or cut area. Two
      // frequencies and three widths give two lines of three numbers, in the order of the
      // FREQUENCY line and the key line above.
      for (unsigned r = 0; r < t.getNumRows(); ++r) {
        lefOut.output("%s", "");  // the indentation only
        for (unsigned k = 0; k < t.getNumCols(); ++k)
          lefOut.outNoIndent(" %s", LefDefNumber::real(t.getValue(r, k)).c_str());
        // The last row gets no line break, so the semicolon that closes the statement lands on the
        // same line as its last number.
        if (r + 1 < t.getNumRows()) lefOut.outNoIndent("\n");
      }
      lefOut.outNoIndent(" ;\n");
      lefOut.decIndent();
    }
  }
}

}  // namespace qnLefDef
