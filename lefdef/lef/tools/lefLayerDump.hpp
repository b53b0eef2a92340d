// Every getter of a layer as text, one line per value or entry, only what the
// layer holds: the reader dump prints it for diffing two builds, and the
// grammar tests compare it with what a fixture must give. Numbers print with
// %.15g, which reads back exactly from decimal text of up to 15 digits.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "lefiLayer.hpp"

namespace LefDefParser {
namespace lefLayerDump {

// The attribute sits on a separate declaration because GCC does not accept it in this position on
// a definition. It makes the compiler check the arguments from the third on against the format,
// the second.
inline void add(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Appends the formatted text whole, however long a name or value is.
inline void add(std::string& out, const char* format, ...) {
  // Formatting takes two passes, one to measure and one to write. A va_list may not be used again
  // after vsnprintf has consumed it, so the measuring pass works on a copy and args stays fresh
  // for the second.
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // With a null buffer of size 0, vsnprintf writes nothing and returns the length the text would
  // have, without the terminator.
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // Zero means nothing to append and a negative result a formatting error; both leave out as it
  // was.
  if (n > 0) {
    size_t at = out.size();
    // The extra character is room for the terminator that vsnprintf writes. With 10 characters in
    // out and n = 5, the size becomes 16, the text fills 10 to 14, the terminator lands at 15, and
    // the last resize cuts back to 15. Because resizing may move the buffer, no argument may point
    // into out itself.
    out.resize(at + static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data() + at, static_cast<size_t>(n) + 1, format, args);
    out.resize(at + static_cast<size_t>(n));
  }
  va_end(args);
}

inline const char* text(const char* s) { return s ? s : "(null)"; }

// Returns without output for a null table, so callers need no test of their own. A table that
// exists but has no entries still prints its label, which keeps the two cases apart. The label
// follows one space; antennaModel passes labels that begin with another to reach its two-space
// indent.
inline void pwl(std::string& out, const char* label, const lefiAntennaPWL* table) {
  if (!table) return;
  add(out, " %s", label);
  for (int i = 0; i < table->numPWL(); ++i) add(out, " (%.15g %.15g)", table->PWLdiffusion(i), table->PWLratio(i));
  out += "\n";
}

// Prints parallel arrays as pairs: {1, 2} and {0.5, 0.7} give " (1 0.5) (2 0.7)". Both must hold
// at least count values; with a count of 0 they are not read and may be null.
inline void points(std::string& out, const char* label, int count, const double* first, const double* second) {
  if (count == 0) return;
  add(out, " %s", label);
  for (int i = 0; i < count; ++i) add(out, " (%.15g %.15g)", first[i], second[i]);
  out += "\n";
}

// Writes one spacing entry as a single line, whose value always comes first. Each qualifier has
// its own test and none excludes another, so an entry shows exactly the combination it holds. The
// index must be below numSpacing(), as in the loop of lefLayerText.
inline void spacing(std::string& out, const lefiLayer& l, int i) {
  add(out, " spacing[%d] %.15g", i, l.spacing(i));
  if (l.hasSpacingName(i)) add(out, " layer %s", text(l.spacingName(i)));
  if (l.hasSpacingLayerStack(i)) out += " stack";
  if (l.hasSpacingAdjacent(i))
    add(out, " adjacentcuts %d within %.15g", l.spacingAdjacentCuts(i), l.spacingAdjacentWithin(i));
  if (l.hasSpacingAdjacentExcept(i)) out += " exceptsamepgnet";
  if (l.hasSpacingCenterToCenter(i)) out += " centertocenter";
  if (l.hasSpacingParallelOverlap(i)) out += " paralleloverlap";
  if (l.hasSpacingSamenet(i)) out += " samenet";
  if (l.hasSpacingSamenetPGonly(i)) out += " pgonly";
  if (l.hasSpacingArea(i)) add(out, " area %.15g", l.spacingArea(i));
  if (l.hasSpacingRange(i)) add(out, " range %.15g %.15g", l.spacingRangeMin(i), l.spacingRangeMax(i));
  if (l.hasSpacingRangeUseLengthThreshold(i)) out += " uselengththreshold";
  // The influence parts are tested apart from the range itself, so they do not depend on the range
  // text having been printed.
  if (l.hasSpacingRangeInfluence(i)) add(out, " influence %.15g", l.spacingRangeInfluence(i));
  if (l.hasSpacingRangeInfluenceRange(i))
    add(out, " influencerange %.15g %.15g", l.spacingRangeInfluenceMin(i), l.spacingRangeInfluenceMax(i));
  if (l.hasSpacingRangeRange(i))
    add(out, " rangerange %.15g %.15g", l.spacingRangeRangeMin(i), l.spacingRangeRangeMax(i));
  if (l.hasSpacingLengthThreshold(i)) add(out, " lengththreshold %.15g", l.spacingLengthThreshold(i));
  if (l.hasSpacingLengthThresholdRange(i))
    add(out, " lengthrange %.15g %.15g", l.spacingLengthThresholdRangeMin(i), l.spacingLengthThresholdRangeMax(i));
  if (l.hasSpacingEndOfLine(i)) add(out, " endofline %.15g within %.15g", l.spacingEolWidth(i), l.spacingEolWithin(i));
  if (l.hasSpacingParellelEdge(i))
    add(out, " paralleledge %.15g within %.15g", l.spacingParSpace(i), l.spacingParWithin(i));
  if (l.hasSpacingTwoEdges(i)) out += " twoedges";
  if (l.hasSpacingNotchLength(i)) add(out, " notchlength %.15g", l.spacingNotchLength(i));
  if (l.hasSpacingEndOfNotchWidth(i))
    add(out, " endofnotchwidth %.15g %.15g %.15g", l.spacingEndOfNotchWidth(i), l.spacingEndOfNotchSpacing(i),
        l.spacingEndOfNotchLength(i));
  out += "\n";
}

// Prints a header line and then whichever of the three table forms is present; a null pointer from
// a getter means that form is absent. The index only labels the header.
inline void spacingTable(std::string& out, const lefiSpacingTable* t, int index) {
  add(out, " spacingtable[%d]%s\n", index, t->isInfluence() ? " influence" : "");
  if (const lefiParallel* p = t->parallel()) {
    out += "  parallelrunlength";
    for (int i = 0; i < p->numLength(); ++i) add(out, " %.15g", p->length(i));
    out += "\n";
    // Each row has one spacing per length of the header line, in the same order. Lengths 0 and 0.5
    // with widths 0.1 and 0.2 give two rows, each a width followed by two spacings.
    for (int r = 0; r < p->numWidth(); ++r) {
      add(out, "  width %.15g", p->width(r));
      for (int c = 0; c < p->numLength(); ++c) add(out, " %.15g", p->widthSpacing(r, c));
      out += "\n";
    }
  }
  if (const lefiTwoWidths* w = t->twoWidths()) {
    for (int r = 0; r < w->numWidth(); ++r) {
      add(out, "  twowidths %.15g", w->width(r));
      // The word prl says whether the row has that value; the number itself is printed either way.
      // The colon separates it from the spacings.
      if (w->hasWidthPRL(r)) add(out, " prl");
      add(out, " %.15g:", w->widthPRL(r));
      // The number of spacings is asked for each row, so rows may differ in length, unlike the
      // parallel table above.
      for (int c = 0; c < w->numWidthSpacing(r); ++c) add(out, " %.15g", w->widthSpacing(r, c));
      out += "\n";
    }
  }
  if (const lefiInfluence* f = t->influence()) {
    for (int r = 0; r < f->numInfluenceEntry(); ++r)
      add(out, "  influence %.15g %.15g %.15g\n", f->width(r), f->distance(r), f->spacing(r));
  }
}

// Prints a model as a header and one indented line per value it holds. A ratio may exist as a
// single number, as a table or as both, and each form gets its own line: the number after its
// has-test, the table through pwl, which skips null.
inline void antennaModel(std::string& out, const lefiAntennaModel* m, int index) {
  add(out, " antennamodel[%d] %s\n", index, text(m->antennaOxide()));
  if (m->hasAntennaAreaRatio()) add(out, "  arearatio %.15g\n", m->antennaAreaRatio());
  if (m->hasAntennaDiffAreaRatio()) add(out, "  diffarearatio %.15g\n", m->antennaDiffAreaRatio());
  pwl(out, " diffarearatio pwl", m->antennaDiffAreaRatioPWL());
  if (m->hasAntennaCumAreaRatio()) add(out, "  cumarearatio %.15g\n", m->antennaCumAreaRatio());
  if (m->hasAntennaCumDiffAreaRatio()) add(out, "  cumdiffarearatio %.15g\n", m->antennaCumDiffAreaRatio());
  pwl(out, " cumdiffarearatio pwl", m->antennaCumDiffAreaRatioPWL());
  if (m->hasAntennaAreaFactor()) add(out, "  areafactor %.15g\n", m->antennaAreaFactor());
  // The flag gets a line of its own after the factor, so a factor of 2 with the flag set gives
  // "areafactor 2" and then "areafactor diffuseonly".
  if (m->hasAntennaAreaFactorDUO()) out += "  areafactor diffuseonly\n";
  if (m->hasAntennaSideAreaRatio()) add(out, "  sidearearatio %.15g\n", m->antennaSideAreaRatio());
  if (m->hasAntennaDiffSideAreaRatio()) add(out, "  diffsidearearatio %.15g\n", m->antennaDiffSideAreaRatio());
  pwl(out, " diffsidearearatio pwl", m->antennaDiffSideAreaRatioPWL());
  if (m->hasAntennaCumSideAreaRatio()) add(out, "  cumsidearearatio %.15g\n", m->antennaCumSideAreaRatio());
  if (m->hasAntennaCumDiffSideAreaRatio()) add(out, "  cumdiffsidearearatio %.15g\n", m->antennaCumDiffSideAreaRatio());
  pwl(out, " cumdiffsidearearatio pwl", m->antennaCumDiffSideAreaRatioPWL());
  if (m->hasAntennaSideAreaFactor()) add(out, "  sideareafactor %.15g\n", m->antennaSideAreaFactor());
  if (m->hasAntennaSideAreaFactorDUO()) out += "  sideareafactor diffuseonly\n";
  if (m->hasAntennaCumRoutingPlusCut()) out += "  cumroutingpluscut\n";
  if (m->hasAntennaGatePlusDiff()) add(out, "  gateplusdiff %.15g\n", m->antennaGatePlusDiff());
  if (m->hasAntennaAreaMinusDiff()) add(out, "  areaminusdiff %.15g\n", m->antennaAreaMinusDiff());
  pwl(out, " areadiffreducepwl", m->antennaAreaDiffReducePWL());
}

// Serves the AC and DC entries alike; only the label differs. The single value shares the header
// line, and the lists follow on lines of their own.
inline void density(std::string& out, const char* label, const lefiLayerDensity* d, int index) {
  add(out, " %s[%d] %s", label, index, text(d->type()));
  if (d->hasOneEntry()) add(out, " %.15g", d->oneEntry());
  out += "\n";
  // The getter comes in as a callable because the four lists differ only in name, count and
  // accessor. An empty list prints no line.
  auto list = [&](const char* name, int count, auto at) {
    if (count == 0) return;
    add(out, "  %s", name);
    for (int i = 0; i < count; ++i) add(out, " %.15g", at(i));
    out += "\n";
  };
  list("frequency", d->numFrequency(), [&](int i) { return d->frequency(i); });
  list("width", d->numWidths(), [&](int i) { return d->width(i); });
  list("cutarea", d->numCutareas(), [&](int i) { return d->cutArea(i); });
  // Table entries form one flat row in index order; they are not split by frequency, width or cut
  // area.
  list("tableentries", d->numTableEntries(), [&](int i) { return d->tableEntry(i); });
}

}  // namespace lefLayerDump

// Builds the text of a whole layer: single values first, then the arrays, properties and indexed
// rules, and last the tables, antenna models and current densities. The order is fixed, so equal
// layers give equal text and a diff points at the value that changed. Every line ends with a line
// feed, so callers can write the result as it is.
inline std::string lefLayerText(const lefiLayer& l) {
  using namespace lefLayerDump;
  std::string out;
  add(out, "layer %s\n", text(l.name()));
  if (l.hasType()) add(out, " type %s\n", l.type());
  if (l.hasLayerType()) add(out, " lef58type %s\n", text(l.layerType()));
  if (l.hasMask()) add(out, " mask %d\n", l.mask());
  if (l.hasPitch()) add(out, " pitch %.15g\n", l.pitch());
  // The one-value and the x/y form share a label and are told apart by the count of numbers: "
  // pitch 0.2" against " pitch 0.2 0.4". Offset and diagonal pitch work the same way.
  if (l.hasXYPitch()) add(out, " pitch %.15g %.15g\n", l.pitchX(), l.pitchY());
  if (l.hasOffset()) add(out, " offset %.15g\n", l.offset());
  if (l.hasXYOffset()) add(out, " offset %.15g %.15g\n", l.offsetX(), l.offsetY());
  if (l.hasDiagPitch()) add(out, " diagpitch %.15g\n", l.diagPitch());
  if (l.hasXYDiagPitch()) add(out, " diagpitch %.15g %.15g\n", l.diagPitchX(), l.diagPitchY());
  if (l.hasDirection()) add(out, " direction %s\n", text(l.direction()));
// Expands to one guarded line per pair of the list. A pair (Foo, foo) becomes a test of l.hasFoo()
// and a line " foo " with the value of l.foo(), so the getter's name is also the label. The
// getters must return double to match %.15g.
#define LEF_LAYER_DUMP_VALUE(Name, getter) \
  if (l.has##Name()) add(out, " " #getter " %.15g\n", l.getter());
  LEFI_LAYER_FLAGGED_VALUES(LEF_LAYER_DUMP_VALUE)
#undef LEF_LAYER_DUMP_VALUE
  if (l.hasCurrentDensityPoint()) add(out, " currentden %.15g\n", l.currentDensityPoint());
  if (l.hasMaxwidth()) add(out, " maxwidth %.15g\n", l.maxwidth());
  if (l.hasMinwidth()) add(out, " minwidth %.15g\n", l.minwidth());
  if (l.hasProtrusion())
    add(out, " protrusion %.15g %.15g %.15g\n", l.protrusionWidth1(), l.protrusionLength(), l.protrusionWidth2());
  if (l.hasResistancePerCut()) add(out, " resistancepercut %.15g\n", l.resistancePerCut());
  if (l.hasDiagMinEdgeLength()) add(out, " diagminedgelength %.15g\n", l.diagMinEdgeLength());
  if (l.hasMaxFloatingArea()) add(out, " maxfloatingarea %.15g\n", l.maxFloatingArea());
  if (l.hasDensityCheckWindow())
    add(out, " densitycheckwindow %.15g %.15g\n", l.densityCheckWindowLength(), l.densityCheckWindowWidth());
  // The three array calls below share these variables, so each result has to be printed before the
  // next call overwrites it.
  int count = 0;
  double* first = nullptr;
  double* second = nullptr;
  l.currentDensityArray(&count, &first, &second);
  points(out, "currentden pwl", count, first, second);
  l.capacitanceArray(&count, &first, &second);
  points(out, "capacitance pwl", count, first, second);
  l.resistanceArray(&count, &first, &second);
  points(out, "resistance pwl", count, first, second);
  for (int i = 0; i < l.numProps(); ++i) {
    // A type of 0 is printed as the character '0'. Formatted with %c it would put a NUL into the
    // string, and a caller that writes the text through c_str() would lose everything after it.
    add(out, " prop %s %c %s", text(l.propName(i)), l.propType(i) ? l.propType(i) : '0', text(l.propValue(i)));
    if (l.propIsNumber(i)) add(out, " number %.15g", l.propNumber(i));
    out += "\n";
  }
  for (int i = 0; i < l.numSpacing(); ++i) spacing(out, l, i);
  for (int i = 0; i < l.numMinimumcut(); ++i) {
    add(out, " minimumcut[%d] %d width %.15g", i, l.minimumcut(i), l.minimumcutWidth(i));
    // This "within" belongs to the width. The one printed after "length" is a separate distance,
    // so a line can carry the word twice.
    if (l.hasMinimumcutWithin(i)) add(out, " within %.15g", l.minimumcutWithin(i));
    if (l.hasMinimumcutConnection(i)) add(out, " %s", text(l.minimumcutConnection(i)));
    // This one flag guards both the length and its distance.
    if (l.hasMinimumcutNumCuts(i))
      add(out, " length %.15g within %.15g", l.minimumcutLength(i), l.minimumcutDistance(i));
    out += "\n";
  }
  for (int i = 0; i < l.numMinstep(); ++i) {
    add(out, " minstep[%d] %.15g", i, l.minstep(i));
    if (l.hasMinstepType(i)) add(out, " %s", text(l.minstepType(i)));
    if (l.hasMinstepLengthsum(i)) add(out, " lengthsum %.15g", l.minstepLengthsum(i));
    if (l.hasMinstepMaxedges(i)) add(out, " maxedges %d", l.minstepMaxedges(i));
    if (l.hasMinstepMinAdjLength(i)) add(out, " minadjlength %.15g", l.minstepMinAdjLength(i));
    if (l.hasMinstepMinBetLength(i)) add(out, " minbetlength %.15g", l.minstepMinBetLength(i));
    if (l.hasMinstepXSameCorners(i)) out += " xsamecorners";
    out += "\n";
  }
  for (int i = 0; i < l.numMinenclosedarea(); ++i) {
    add(out, " minenclosedarea[%d] %.15g", i, l.minenclosedarea(i));
    if (l.hasMinenclosedareaWidth(i)) add(out, " width %.15g", l.minenclosedareaWidth(i));
    out += "\n";
  }
  for (int i = 0; i < l.numMinSize(); ++i)
    add(out, " minsize[%d] %.15g %.15g\n", i, l.minSizeWidth(i), l.minSizeLength(i));
  for (int i = 0; i < l.numEnclosure(); ++i) {
    // The dash holds the place of an absent rule, so the overhangs are always the third and fourth
    // fields: " enclosure[0] - 0.05 0.03".
    add(out, " enclosure[%d] %s %.15g %.15g", i, l.hasEnclosureRule(i) ? l.enclosureRule(i) : "-",
        l.enclosureOverhang1(i), l.enclosureOverhang2(i));
    if (l.hasEnclosureWidth(i)) add(out, " width %.15g", l.enclosureMinWidth(i));
    if (l.hasEnclosureExceptExtraCut(i)) add(out, " exceptextracut %.15g", l.enclosureExceptExtraCut(i));
    if (l.hasEnclosureMinLength(i)) add(out, " length %.15g", l.enclosureMinLength(i));
    out += "\n";
  }
  for (int i = 0; i < l.numPreferEnclosure(); ++i) {
    add(out, " preferenclosure[%d] %s %.15g %.15g", i, l.hasPreferEnclosureRule(i) ? l.preferEnclosureRule(i) : "-",
        l.preferEnclosureOverhang1(i), l.preferEnclosureOverhang2(i));
    if (l.hasPreferEnclosureWidth(i)) add(out, " width %.15g", l.preferEnclosureMinWidth(i));
    out += "\n";
  }
  // Any one of these parts is enough to print the line. The cut spacing has no test of its own and
  // appears whenever the line does, followed by one pair of cut count and spacing per entry.
  if (l.hasArraySpacing() || l.hasLongArray() || l.hasViaWidth() || l.numArrayCuts() != 0) {
    add(out, " arrayspacing%s", l.hasLongArray() ? " longarray" : "");
    if (l.hasViaWidth()) add(out, " width %.15g", l.viaWidth());
    add(out, " cutspacing %.15g", l.cutSpacing());
    for (int i = 0; i < l.numArrayCuts(); ++i) add(out, " (%d %.15g)", l.arrayCuts(i), l.arraySpacing(i));
    out += "\n";
  }
  for (int i = 0; i < l.numSpacingTable(); ++i) spacingTable(out, l.spacingTable(i), i);
  // A null pointer means the layer has no such table; one with no entries still prints its bare
  // label.
  if (const lefiOrthogonal* o = l.orthogonal()) {
    out += " orthogonal";
    for (int i = 0; i < o->numOrthogonal(); ++i) add(out, " (%.15g %.15g)", o->cutWithin(i), o->orthoSpacing(i));
    out += "\n";
  }
  for (int i = 0; i < l.numAntennaModel(); ++i) antennaModel(out, l.antennaModel(i), i);
  // AC and DC entries are numbered separately, each from 0, so the label is needed to tell them
  // apart.
  for (int i = 0; i < l.numAccurrentDensity(); ++i) density(out, "accurrentdensity", l.accurrent(i), i);
  for (int i = 0; i < l.numDccurrentDensity(); ++i) density(out, "dccurrentdensity", l.dccurrent(i), i);
  return out;
}

}  // namespace LefDefParser
