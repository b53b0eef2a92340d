/*
 * Turns the data of parser callbacks into compact text and can record that text while a file is
 * being read. Overloads of lefDataText, chosen by data type, do the formatting; larger objects
 * reuse the smaller ones, as pins and obstructions do with geometries. For recording, lefRecordTo
 * first sets the target string, then lefRecordCallback or lefRecordAllCallbacks install record,
 * which appends a line per callback. The target, the answer function and the call count are shared
 * by the whole process, so only one recording can run at a time. Names and registrations both come
 * from lefrCallbackKinds.inc, which keeps them in step.
 */
#include "lefCallbackText.hpp"

#include <cstdio>

#include "lefLayerDump.hpp"

namespace LefDefParser {

namespace {

using lefLayerDump::add;

// Passing a null pointer to %s is undefined, so strings that may be missing go through here first.
const char* text(const char* s) { return s ? s : "(null)"; }

// Fifteen significant digits give back a decimal input without binary noise: 0.1 prints as 0.1,
// where seventeen digits would print 0.10000000000000001.
void addPoints(std::string& out, int count, const double* x, const double* y) {
  for (int i = 0; i < count; ++i) add(out, " %.15g,%.15g", x[i], y[i]);
}

// The counts are doubles so that the same helper serves geometry iterations and site patterns; a
// whole count still prints without a decimal point, as in " DO 3 BY 2 STEP 0.5 1".
void addSteps(std::string& out, double xCount, double yCount, double xStep, double yStep) {
  add(out, " DO %.15g BY %.15g STEP %.15g %.15g", xCount, yCount, xStep, yStep);
}

// Mask 0 counts as no mask and leaves no trace in the text.
void addMask(std::string& out, int mask) {
  if (mask) add(out, " MASK %d", mask);
}

// The step part is optional. The pattern's xStart and yStart are printed in the DO and BY places,
// that is, as the repeat counts.
void addSitePattern(std::string& out, const lefiSitePattern* p) {
  add(out, "%s %.15g,%.15g %s", p->name(), p->x(), p->y(), p->orientStr());
  if (p->hasStepPattern()) addSteps(out, p->xStart(), p->yStart(), p->xStep(), p->yStep());
}

// Works for any object with the prop methods; macros and pins share it without a common base
// class. A property prints as name=value:type, and a numeric one adds # and its number, so both
// the stored text and the parsed number can be compared.
template <class Object>
void addProperties(std::string& out, const Object* o, int count) {
  if (count == 0) return;
  out += " props=[";
  for (int i = 0; i < count; ++i) {
    if (i) out += "; ";
    add(out, "%s=%s:%c", o->propName(i), text(o->propValue(i)), o->propType(i));
    if (o->propIsNumber(i)) add(out, "#%.15g", o->propNum(i));
  }
  out += "]";
}

// Writes entries with an optional layer, such as " gatearea=[0.5 M1; 0.8]". An empty list prints
// nothing at all, not even its label.
template <class Get>
void addValueList(std::string& out, const char* label, int count, Get get) {
  if (count == 0) return;
  add(out, " %s=[", label);
  for (int i = 0; i < count; ++i) {
    // Both variables start uninitialized, so get must set both for each index, with a null layer
    // where none was given.
    double value;
    const char* layer;
    get(i, &value, &layer);
    add(out, "%s%.15g", i ? "; " : "", value);
    if (layer) add(out, " %s", layer);
  }
  out += "]";
}

}  // namespace

// The case labels and the returned names are made from the same list entry, so a kind added to the
// list gets its name here without further work. A value outside the list gives "Unspecified".
const char* lefCallbackKindName(lefrCallbackType_e kind) {
  switch (kind) {
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) \
  case lefr##Kind##CbkType:                                  \
    return #Kind;
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
    default:
      return "Unspecified";
  }
}

// The quotes keep an empty string visible. A null pointer prints as "(null)" inside them.
std::string lefDataText(const char* s) { return std::string("\"") + text(s) + "\""; }

std::string lefDataText(double value) {
  std::string out;
  add(out, "%.15g", value);
  return out;
}

std::string lefDataText(int value) { return std::to_string(value); }

// Only the presence of data can be told from an untyped pointer. A lefiUnits* still picks its own
// overload, because adding const ranks above converting to void*. A non-const pointer to a type
// without an overload would land here silently and print just "data".
std::string lefDataText(void* data) { return data ? "data" : "null"; }

std::string lefDataText(lefiPoints point) {
  std::string out;
  add(out, "%.15g,%.15g", point.x, point.y);
  return out;
}

// Each unit appears only if it was set, so a block without any of them gives the bare word
// "units".
std::string lefDataText(const lefiUnits* u) {
  std::string out = "units";
  if (u->hasDatabase()) add(out, " database %s %.15g", u->databaseName(), u->databaseNumber());
  if (u->hasTime()) add(out, " time %.15g", u->time());
  if (u->hasCapacitance()) add(out, " capacitance %.15g", u->capacitance());
  if (u->hasResistance()) add(out, " resistance %.15g", u->resistance());
  if (u->hasPower()) add(out, " power %.15g", u->power());
  if (u->hasCurrent()) add(out, " current %.15g", u->current());
  if (u->hasVoltage()) add(out, " voltage %.15g", u->voltage());
  if (u->hasFrequency()) add(out, " frequency %.15g", u->frequency());
  return out;
}

std::string lefDataText(const lefiUseMinSpacing* s) {
  std::string out;
  add(out, "%s %d", text(s->name()), s->value());
  return out;
}

// The range, number and string parts are independent of each other, and each is asked for before
// it is read.
std::string lefDataText(const lefiProp* p) {
  std::string out;
  add(out, "%s %s %c", text(p->propType()), text(p->propName()), p->dataType());
  if (p->hasRange()) add(out, " range %.15g %.15g", p->left(), p->right());
  if (p->hasNumber()) add(out, " number %.15g", p->number());
  if (p->hasString()) add(out, " string \"%s\"", p->string());
  return out;
}

std::string lefDataText(const lefiSite* s) {
  std::string out = s->name();
  if (s->hasClass()) add(out, " class=%s", s->siteClass());
  if (s->hasSize()) add(out, " size=%.15g,%.15g", s->sizeX(), s->sizeY());
  // The symmetries are joined without separators in a fixed order, so X with R90 gives "XR90".
  if (s->hasXSymmetry() || s->hasYSymmetry() || s->has90Symmetry())
    add(out, " symmetry=%s%s%s", s->hasXSymmetry() ? "X" : "", s->hasYSymmetry() ? "Y" : "",
        s->has90Symmetry() ? "R90" : "");
  if (s->hasRowPattern()) {
    out += " rows=[";
    for (int i = 0; i < s->numSites(); ++i) add(out, "%s%s %s", i ? "; " : "", s->siteName(i), s->siteOrientStr(i));
    out += "]";
  }
  return out;
}

// Optional parts come in a fixed order of code, not in the order of the input, so two macros with
// equal content give equal text. A part that was not set is left out instead of printed with a
// default, which keeps "not given" apart from zero.
std::string lefDataText(const lefiMacro* m) {
  std::string out = m->name();
  if (m->hasClass()) add(out, " class=%s", m->macroClass());
  if (m->hasSource()) add(out, " source=%s", m->source());
  if (m->hasGenerator()) add(out, " generator=%s", m->generator());
  // Both names come back through pointers, and either may print as "(null)".
  if (m->hasGenerate()) {
    const char* first;
    const char* second;
    m->generate(&first, &second);
    add(out, " generate=%s,%s", text(first), text(second));
  }
  if (m->hasPower()) add(out, " power=%.15g", m->power());
  if (m->hasOrigin()) add(out, " origin=%.15g,%.15g", m->originX(), m->originY());
  if (m->hasSize()) add(out, " size=%.15g,%.15g", m->sizeX(), m->sizeY());
  if (m->hasEEQ()) add(out, " eeq=%s", m->EEQ());
  if (m->hasLEQ()) add(out, " leq=%s", m->LEQ());
  if (m->hasXSymmetry() || m->hasYSymmetry() || m->has90Symmetry())
    add(out, " symmetry=%s%s%s", m->hasXSymmetry() ? "X" : "", m->hasYSymmetry() ? "Y" : "",
        m->has90Symmetry() ? "R90" : "");
  if (m->hasSiteName()) add(out, " site=%s", m->siteName());
  for (int i = 0; i < m->numSitePattern(); ++i) {
    out += " sitepattern=";
    addSitePattern(out, m->sitePattern(i));
  }
  // A macro can have several foreign entries. Point and orientation are tested per entry, since
  // one may have them and the next may not.
  for (int i = 0; i < m->numForeigns(); ++i) {
    add(out, " foreign=%s", m->foreignName(i));
    if (m->hasForeignPoint(i)) add(out, " %.15g,%.15g", m->foreignX(i), m->foreignY(i));
    if (m->hasForeignOrient(i)) add(out, " %s", m->foreignOrientStr(i));
  }
  if (m->hasClockType()) add(out, " clocktype=%s", m->clockType());
  if (m->isBuffer()) out += " buffer";
  if (m->isInverter()) out += " inverter";
  if (m->isFixedMask()) out += " fixedmask";
  addProperties(out, m, m->numProperties());
  return out;
}

// A name wins over a pattern. With neither, only the word "pattern" and a blank remain.
std::string lefDataText(const lefiMacroSite* s) {
  if (s->siteName()) return s->siteName();
  std::string out = "pattern ";
  if (s->sitePattern()) addSitePattern(out, s->sitePattern());
  return out;
}

// The orientation is held as a number here, so it is turned into its name before printing.
std::string lefDataText(const lefiMacroForeign* f) {
  std::string out = text(f->cellName());
  if (f->cellHasPts()) add(out, " %.15g,%.15g", f->px(), f->py());
  if (f->cellHasOrient()) add(out, " %s", lefiOrientStr(f->cellOrient()));
  return out;
}

// A layer as the layer dump writes it: its lines joined by "; ".
std::string lefDataText(const lefiLayer* layer) {
  // This local variable hides the text helper inside the function.
  std::string text = lefLayerText(*layer);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // The trailing newlines had to go first, or the result would end in a semicolon: "A\nB\n"
  // becomes "A;B". Replacing the rest keeps a layer on a single line of the recording.
  for (char& c : text)
    if (c == '\n') c = ';';
  return text;
}

// Items are written in stored order, for example "{LAYER M1; WIDTH 0.2; RECT 0,0 1,2}". Layer and
// width are items of their own beside the shapes, so the order carries meaning and must not be
// sorted. The item type decides which getter may be called for an index.
std::string lefDataText(const lefiGeometries* g) {
  std::string out = "{";
  for (int i = 0; i < g->numItems(); ++i) {
    // The separator is written before the switch, so each case only has to append its own item.
    out += i ? "; " : "";
    switch (g->itemType(i)) {
      case lefiGeomLayerE:
        add(out, "LAYER %s", g->getLayer(i));
        break;
      case lefiGeomLayerExceptPgNetE:
        out += "EXCEPTPGNET";
        break;
      case lefiGeomLayerMinSpacingE:
        add(out, "SPACING %.15g", g->getLayerMinSpacing(i));
        break;
      case lefiGeomLayerRuleWidthE:
        add(out, "DESIGNRULEWIDTH %.15g", g->getLayerRuleWidth(i));
        break;
      case lefiGeomWidthE:
        add(out, "WIDTH %.15g", g->getWidth(i));
        break;
      case lefiGeomPathE: {
        const lefiGeomPath* p = g->getPath(i);
        out += "PATH";
        addMask(out, p->mask);
        addPoints(out, p->numPoints, p->x, p->y);
        break;
      }
      case lefiGeomPathIterE: {
        const lefiGeomPathIter* p = g->getPathIter(i);
        out += "PATH ITERATE";
        addMask(out, p->mask);
        addPoints(out, p->numPoints, p->x, p->y);
        addSteps(out, p->xCount, p->yCount, p->xStep, p->yStep);
        break;
      }
      case lefiGeomRectE: {
        const lefiGeomRect* r = g->getRect(i);
        out += "RECT";
        addMask(out, r->mask);
        add(out, " %.15g,%.15g %.15g,%.15g", r->xl, r->yl, r->xh, r->yh);
        break;
      }
      case lefiGeomRectIterE: {
        const lefiGeomRectIter* r = g->getRectIter(i);
        out += "RECT ITERATE";
        addMask(out, r->mask);
        add(out, " %.15g,%.15g %.15g,%.15g", r->xl, r->yl, r->xh, r->yh);
        addSteps(out, r->xCount, r->yCount, r->xStep, r->yStep);
        break;
      }
      case lefiGeomPolygonE: {
        const lefiGeomPolygon* p = g->getPolygon(i);
        out += "POLYGON";
        addMask(out, p->mask);
        addPoints(out, p->numPoints, p->x, p->y);
        break;
      }
      case lefiGeomPolygonIterE: {
        const lefiGeomPolygonIter* p = g->getPolygonIter(i);
        out += "POLYGON ITERATE";
        addMask(out, p->mask);
        addPoints(out, p->numPoints, p->x, p->y);
        addSteps(out, p->xCount, p->yCount, p->xStep, p->yStep);
        break;
      }
      case lefiGeomViaE: {
        const lefiGeomVia* v = g->getVia(i);
        add(out, "VIA %s %.15g,%.15g", v->name, v->x, v->y);
        // One nonzero mask is enough to print all three digits in the order top, cut, bottom. Top
        // 1 and bottom 3 without a cut mask give "MASK 103", so the position of each digit stays
        // clear.
        if (v->topMask || v->cutMask || v->bottomMask) add(out, " MASK %d%d%d", v->topMask, v->cutMask, v->bottomMask);
        break;
      }
      case lefiGeomViaIterE: {
        const lefiGeomViaIter* v = g->getViaIter(i);
        add(out, "VIA ITERATE %s %.15g,%.15g", v->name, v->x, v->y);
        if (v->topMask || v->cutMask || v->bottomMask) add(out, " MASK %d%d%d", v->topMask, v->cutMask, v->bottomMask);
        addSteps(out, v->xCount, v->yCount, v->xStep, v->yStep);
        break;
      }
      case lefiGeomClassE:
        add(out, "CLASS %s", g->getClass(i));
        break;
      // An item type without a case still takes its place in the list, so it shows up in the text
      // instead of vanishing.
      default:
        out += "?";
        break;
    }
  }
  return out + "}";
}

// Writes the single values first, then the antenna lists, the antenna models, the properties and
// finally the ports. Shape and net expression are quoted, so an empty value or one with blanks
// stays readable.
std::string lefDataText(lefiPin* p) {
  std::string out = p->name();
  if (p->hasDirection()) add(out, " direction=%s", p->direction());
  if (p->hasUse()) add(out, " use=%s", p->use());
  if (p->hasShape()) add(out, " shape=\"%s\"", p->shape());
  if (p->hasLEQ()) add(out, " leq=%s", p->LEQ());
  if (p->hasMustjoin()) add(out, " mustjoin=%s", p->mustjoin());
  for (int i = 0; i < p->numForeigns(); ++i) {
    add(out, " foreign=%s", p->foreignName(i));
    if (p->hasForeignPoint(i)) add(out, " %.15g,%.15g", p->foreignX(i), p->foreignY(i));
    if (p->hasForeignOrient(i)) add(out, " %s", p->foreignOrientStr(i));
  }
  // Each row joins a label with the method that tests for a value and the one that reads it. The
  // row order is the output order, so moving a row changes the text, and a further value of this
  // form needs only a new row.
  struct Value {
    const char* label;
    int (lefiPin::*has)() const;
    double (lefiPin::*get)() const;
  };
  static const Value kValues[] = {
      {"power", &lefiPin::hasPower, &lefiPin::power},
      {"leakage", &lefiPin::hasLeakage, &lefiPin::leakage},
      {"maxload", &lefiPin::hasMaxload, &lefiPin::maxload},
      {"maxdelay", &lefiPin::hasMaxdelay, &lefiPin::maxdelay},
      {"capacitance", &lefiPin::hasCapacitance, &lefiPin::capacitance},
      {"resistance", &lefiPin::hasResistance, &lefiPin::resistance},
      {"pulldownres", &lefiPin::hasPulldownres, &lefiPin::pulldownres},
      {"tieoffr", &lefiPin::hasTieoffr, &lefiPin::tieoffr},
      {"vhi", &lefiPin::hasVHI, &lefiPin::VHI},
      {"vlo", &lefiPin::hasVLO, &lefiPin::VLO},
      {"risevoltage", &lefiPin::hasRiseVoltage, &lefiPin::riseVoltage},
      {"fallvoltage", &lefiPin::hasFallVoltage, &lefiPin::fallVoltage},
      {"risethresh", &lefiPin::hasRiseThresh, &lefiPin::riseThresh},
      {"fallthresh", &lefiPin::hasFallThresh, &lefiPin::fallThresh},
      {"risesatcur", &lefiPin::hasRiseSatcur, &lefiPin::riseSatcur},
      {"fallsatcur", &lefiPin::hasFallSatcur, &lefiPin::fallSatcur},
      {"riseslewlimit", &lefiPin::hasRiseSlewLimit, &lefiPin::riseSlewLimit},
      {"fallslewlimit", &lefiPin::hasFallSlewLimit, &lefiPin::fallSlewLimit},
  };
  for (const Value& v : kValues) {
    // The getter runs only after its test has succeeded, so an unset value is never read or
    // printed.
    if ((p->*v.has)()) add(out, " %s=%.15g", v.label, (p->*v.get)());
  }
  if (p->hasOutMargin()) add(out, " outmargin=%.15g,%.15g", p->outMarginHigh(), p->outMarginLow());
  if (p->hasOutResistance()) add(out, " outresistance=%.15g,%.15g", p->outResistanceHigh(), p->outResistanceLow());
  if (p->hasInMargin()) add(out, " inmargin=%.15g,%.15g", p->inMarginHigh(), p->inMarginLow());
  if (p->hasCurrentSource()) add(out, " currentsource=%s", p->currentSource());
  if (p->hasTables()) add(out, " tables=%s,%s", p->tableHighName(), p->tableLowName());
  if (p->hasTaperRule()) add(out, " taperrule=%s", p->taperRule());
  if (p->hasNetExpr()) add(out, " netexpr=\"%s\"", p->netExpr());
  if (p->hasSupplySensitivity()) add(out, " supply=%s", p->supplySensitivity());
  if (p->hasGroundSensitivity()) add(out, " ground=%s", p->groundSensitivity());
// The methods of a list differ only in their names, so the macro builds them by pasting. For
// antennasize it makes numAntennaSize, antennaSize(i) and antennaSizeLayer(i). Both spellings,
// with a capital and a small first letter, must be passed because the preprocessor cannot change
// case.
#define LEF_PIN_LIST(label, Name, name)                                               \
  addValueList(out, label, p->num##Name(), [&](int i, double* v, const char** l) { \
    *v = p->name(i);                                                               \
    *l = p->name##Layer(i);                                                        \
  })
  LEF_PIN_LIST("antennasize", AntennaSize, antennaSize);
  LEF_PIN_LIST("metalarea", AntennaMetalArea, antennaMetalArea);
  LEF_PIN_LIST("metallength", AntennaMetalLength, antennaMetalLength);
  LEF_PIN_LIST("partialmetalarea", AntennaPartialMetalArea, antennaPartialMetalArea);
  LEF_PIN_LIST("partialmetalsidearea", AntennaPartialMetalSideArea, antennaPartialMetalSideArea);
  LEF_PIN_LIST("partialcutarea", AntennaPartialCutArea, antennaPartialCutArea);
  LEF_PIN_LIST("diffarea", AntennaDiffArea, antennaDiffArea);
#undef LEF_PIN_LIST
  for (int i = 0; i < p->numAntennaModel(); ++i) {
    lefiPinAntennaModel* m = p->antennaModel(i);
    // The first null model ends the loop, and any models after it are not printed.
    if (!m) break;
    add(out, " model=%s", text(m->antennaOxide()));
// Same pasting as for the pin lists, but the calls go to the current model. The lists that follow
// a " model=" label therefore belong to that model until the next label.
#define LEF_MODEL_LIST(label, Name, name)                                             \
  addValueList(out, label, m->num##Name(), [&](int j, double* v, const char** l) { \
    *v = m->name(j);                                                               \
    *l = m->name##Layer(j);                                                        \
  })
    LEF_MODEL_LIST("gatearea", AntennaGateArea, antennaGateArea);
    LEF_MODEL_LIST("maxareacar", AntennaMaxAreaCar, antennaMaxAreaCar);
    LEF_MODEL_LIST("maxsideareacar", AntennaMaxSideAreaCar, antennaMaxSideAreaCar);
    LEF_MODEL_LIST("maxcutcar", AntennaMaxCutCar, antennaMaxCutCar);
#undef LEF_MODEL_LIST
  }
  addProperties(out, p, p->numProperties());
  // Each port is formatted by the geometry overload, so it appears as " port={...}" with its own
  // items inside the braces.
  for (int i = 0; i < p->numPorts(); ++i) out += " port=" + lefDataText(p->port(i));
  return out;
}

// Missing geometries and an empty geometry list both give "{}".
std::string lefDataText(const lefiObstruction* o) {
  return o->geometries() ? lefDataText(o->geometries()) : std::string("{}");
}

// The separator stands between layers only. Each rectangle has its density value as a fifth
// number, as in "LAYER M1 RECT 0,0 10,10 45.5".
std::string lefDataText(const lefiDensity* d) {
  std::string out;
  for (int i = 0; i < d->numLayer(); ++i) {
    add(out, "%sLAYER %s", i ? "; " : "", d->layerName(i));
    for (int r = 0; r < d->numRects(i); ++r) {
      lefiGeomRect rect = d->getRect(i, r);
      add(out, " RECT %.15g,%.15g %.15g,%.15g %.15g", rect.xl, rect.yl, rect.xh, rect.yh, d->densityValue(i, r));
    }
  }
  return out;
}

// The from and to lists are printed even when empty, so the text starts the same way for each
// timing. What follows is printed only if present.
std::string lefDataText(const lefiTiming* t) {
  std::string out = "from=[";
  for (int i = 0; i < t->numFromPins(); ++i) add(out, "%s%s", i ? " " : "", t->fromPin(i));
  out += "] to=[";
  for (int i = 0; i < t->numToPins(); ++i) add(out, "%s%s", i ? " " : "", t->toPin(i));
  out += "]";
  if (t->hasRiseIntrinsic())
    add(out, " riseintrinsic=%.15g,%.15g variable=%.15g,%.15g", t->riseIntrinsicOne(), t->riseIntrinsicTwo(),
        t->riseIntrinsicThree(), t->riseIntrinsicFour());
  if (t->hasFallIntrinsic())
    add(out, " fallintrinsic=%.15g,%.15g variable=%.15g,%.15g", t->fallIntrinsicOne(), t->fallIntrinsicTwo(),
        t->fallIntrinsicThree(), t->fallIntrinsicFour());
  if (t->hasRiseSlew())
    add(out, " riseslew=%.15g,%.15g,%.15g,%.15g", t->riseSlewOne(), t->riseSlewTwo(), t->riseSlewThree(),
        t->riseSlewFour());
  // The leading comma continues the riseslew list, so this line must stay directly after it. With
  // both parts present the list has seven numbers. The fall slew below works the same way.
  if (t->hasRiseSlew2()) add(out, ",%.15g,%.15g,%.15g", t->riseSlewFive(), t->riseSlewSix(), t->riseSlewSeven());
  if (t->hasFallSlew())
    add(out, " fallslew=%.15g,%.15g,%.15g,%.15g", t->fallSlewOne(), t->fallSlewTwo(), t->fallSlewThree(),
        t->fallSlewFour());
  if (t->hasFallSlew2()) add(out, ",%.15g,%.15g,%.15g", t->fallSlewFive(), t->fallSlewSix(), t->fallSlewSeven());
  if (t->hasDelay())
    add(out, " delay=%s,%s,%.15g,%.15g,%.15g", t->delayRiseOrFall(), t->delayUnateness(), t->delayTableOne(),
        t->delayTableTwo(), t->delayTableThree());
  if (t->hasTransition())
    add(out, " transition=%s,%s,%.15g,%.15g,%.15g", t->transitionRiseOrFall(), t->transitionUnateness(),
        t->transitionTableOne(), t->transitionTableTwo(), t->transitionTableThree());
  if (t->numOfAxisNumbers()) {
    out += " axis=";
    for (int i = 0; i < t->numOfAxisNumbers(); ++i) add(out, "%s%.15g", i ? "," : "", t->axisNumbers()[i]);
  }
  for (int i = 0; i < t->numOfTableEntries(); ++i) {
    // The three variables are filled by tableEntry through their addresses before they are
    // printed.
    double a, b, c;
    t->tableEntry(i, &a, &b, &c);
    add(out, " entry=%.15g,%.15g,%.15g", a, b, c);
  }
  // Same scheme as the value table for pins, but with two getters per row because these values
  // come in pairs.
  struct Pair {
    const char* label;
    int (lefiTiming::*has)() const;
    double (lefiTiming::*one)() const;
    double (lefiTiming::*two)() const;
  };
  static const Pair kPairs[] = {
      {"risers", &lefiTiming::hasRiseRS, &lefiTiming::riseRSOne, &lefiTiming::riseRSTwo},
      {"fallrs", &lefiTiming::hasFallRS, &lefiTiming::fallRSOne, &lefiTiming::fallRSTwo},
      {"risecs", &lefiTiming::hasRiseCS, &lefiTiming::riseCSOne, &lefiTiming::riseCSTwo},
      {"fallcs", &lefiTiming::hasFallCS, &lefiTiming::fallCSOne, &lefiTiming::fallCSTwo},
      {"riseatt1", &lefiTiming::hasRiseAtt1, &lefiTiming::riseAtt1One, &lefiTiming::riseAtt1Two},
      {"fallatt1", &lefiTiming::hasFallAtt1, &lefiTiming::fallAtt1One, &lefiTiming::fallAtt1Two},
      {"riseto", &lefiTiming::hasRiseTo, &lefiTiming::riseToOne, &lefiTiming::riseToTwo},
      {"fallto", &lefiTiming::hasFallTo, &lefiTiming::fallToOne, &lefiTiming::fallToTwo},
  };
  for (const Pair& p : kPairs) {
    if ((t->*p.has)()) add(out, " %s=%.15g,%.15g", p.label, (t->*p.one)(), (t->*p.two)());
  }
  if (t->hasUnateness()) add(out, " unateness=%s", t->unateness());
  if (t->hasStableTiming())
    add(out, " stable=%.15g,%.15g,%s", t->stableSetup(), t->stableHold(), t->stableRiseFall());
  // The one-pin and two-pin forms read the same three trigger numbers; only the label and the
  // names before the numbers tell them apart.
  if (t->hasSDFonePinTrigger())
    add(out, " onepin=%s,%.15g,%.15g,%.15g", t->SDFonePinTriggerType(), t->SDFtriggerOne(), t->SDFtriggerTwo(),
        t->SDFtriggerThree());
  if (t->hasSDFtwoPinTrigger())
    add(out, " twopin=%s,%s,%s,%.15g,%.15g,%.15g", t->SDFtwoPinTriggerType(), t->SDFfromTrigger(), t->SDFtoTrigger(),
        t->SDFtriggerOne(), t->SDFtriggerTwo(), t->SDFtriggerThree());
  if (t->hasSDFcondStart()) add(out, " condstart=\"%s\"", t->SDFcondStart());
  if (t->hasSDFcondEnd()) add(out, " condend=\"%s\"", t->SDFcondEnd());
  if (t->hasSDFcond()) add(out, " cond=\"%s\"", t->SDFcond());
  return out;
}

// The three kinds of site pattern have the same format, so the label in front of each is what
// distinguishes them.
std::string lefDataText(const lefiArray* a) {
  std::string out = a->name();
  for (int i = 0; i < a->numSitePattern(); ++i) {
    out += " site=";
    addSitePattern(out, a->sitePattern(i));
  }
  for (int i = 0; i < a->numCanPlace(); ++i) {
    out += " canplace=";
    addSitePattern(out, a->canPlace(i));
  }
  for (int i = 0; i < a->numCannotOccupy(); ++i) {
    out += " cannotoccupy=";
    addSitePattern(out, a->cannotOccupy(i));
  }
  for (int i = 0; i < a->numTrack(); ++i) {
    const lefiTrackPattern* t = a->track(i);
    add(out, " tracks=%s %.15g %d %.15g", t->name(), t->start(), t->numTracks(), t->space());
    // The layer names follow the four track values directly, with no brackets, up to the next
    // labelled part.
    for (int l = 0; l < t->numLayers(); ++l) add(out, " %s", t->layerName(l));
  }
  for (int i = 0; i < a->numGcell(); ++i) {
    const lefiGcellPattern* g = a->gcell(i);
    add(out, " gcellgrid=%s %.15g %d %.15g", g->name(), g->start(), g->numCRs(), g->space());
  }
  for (int i = 0; i < a->numFloorPlans(); ++i) {
    add(out, " floorplan=%s[", a->floorPlanName(i));
    for (int j = 0; j < a->numSites(i); ++j) {
      // The site type is followed by a blank and then the pattern, so a floor plan entry has one
      // word more than the patterns above.
      add(out, "%s%s ", j ? "; " : "", a->siteType(i, j));
      addSitePattern(out, a->site(i, j));
    }
    out += "]";
  }
  if (a->hasDefaultCap()) {
    // The declared table size is printed beside the entries actually held, so a difference between
    // the two can be seen in the text.
    add(out, " defaultcap=%d[", a->tableSize());
    for (int i = 0; i < a->numDefaultCaps(); ++i)
      add(out, "%s%d %.15g", i ? "; " : "", a->defaultCapMinPins(i), a->defaultCap(i));
    out += "]";
  }
  return out;
}

std::string lefDataText(const lefiNoiseMargin* m) {
  std::string out;
  add(out, "high=%.15g low=%.15g", m->high, m->low);
  return out;
}

namespace {

// values(victim, index) gives a victim's value; index -1 asks for the count.
template <class Table, class Values>
std::string tableText(const Table* t, Values values) {
  // Noise and correction tables have the same nesting of edges, resistances and victims, but
  // unrelated classes. The pointers are auto for that reason, and only the access to a victim's
  // values is passed in.
  std::string out;
  add(out, "%d", t->num());
  for (int e = 0; e < t->numEdges(); ++e) {
    auto* edge = t->edge(e);
    add(out, " EDGERATE %.15g", edge->edge());
    for (int r = 0; r < edge->numResistances(); ++r) {
      auto* resistance = edge->resistance(r);
      out += " OUTPUTRESISTANCE";
      for (int n = 0; n < resistance->numNums(); ++n) add(out, " %.15g", resistance->num(n));
      for (int v = 0; v < resistance->numVictims(); ++v) {
        auto* victim = resistance->victim(v);
        add(out, " VICTIMLENGTH %.15g [", victim->length());
        // The function passed in mixes an int count and a double value in one conditional
        // expression, so its result is a double and the count has to be converted back.
        int count = static_cast<int>(values(victim, -1));
        for (int n = 0; n < count; ++n) add(out, "%s%.15g", n ? " " : "", values(victim, n));
        out += "]";
      }
    }
  }
  return out;
}

}  // namespace

std::string lefDataText(const lefiNoiseTable* t) {
  // The index -1 is never passed on to noise; the test on i turns it into the count request.
  return tableText(t, [](const lefiNoiseVictim* v, int i) { return i < 0 ? v->numNoises() : v->noise(i); });
}

std::string lefDataText(const lefiCorrectionTable* t) {
  return tableText(t, [](const lefiCorrectionVictim* v, int i) {
    return i < 0 ? v->numCorrections() : v->correction(i);
  });
}

namespace {

// The string belongs to the caller and must stay alive for as long as recorded callbacks can still
// run.
std::string* recordText = nullptr;
// May be null, in which case the recording callbacks return 0.
int (*recordAnswer)(lefrCallbackType_e, int) = nullptr;
int recordCalls = 0;

// Each data type gets its own instance, whose signature fits the matching setter. The call is
// counted before the answer is asked for, so the first callback sees 1. An answer function that
// returns calls == 3 gives nonzero on the third callback only, after that callback's line has been
// written.
template <class T>
int record(lefrCallbackType_e kind, T data, void*) {
  *recordText += lefCallbackText(kind, data);
  *recordText += "\n";
  ++recordCalls;
  return recordAnswer ? recordAnswer(kind, recordCalls) : 0;
}

}  // namespace

// Must run before the first recorded callback, since record writes through the pointer without
// testing it. The count starts again at zero, but the string is not cleared, so new lines follow
// whatever it already holds. Registered callbacks stay as they are.
void lefRecordTo(std::string* text, int (*answer)(lefrCallbackType_e kind, int calls)) {
  recordText = text;
  recordAnswer = answer;
  recordCalls = 0;
}

// Each case picks the setter and the record instance for its kind, because the data type must be
// known when compiling while the kind is known only at run time. A kind outside the list registers
// nothing.
void lefRecordCallback(lefrCallbackType_e kind) {
  switch (kind) {
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) \
  case lefr##Kind##CbkType:                                  \
    lefrSet##Kind##Cbk(record<DataType>);                    \
    break;
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
    default:
      break;
  }
}

// Here the list expands to plain calls instead of cases, one per kind. A list entry whose data
// type does not fit its setter fails to compile.
void lefRecordAllCallbacks() {
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) lefrSet##Kind##Cbk(record<DataType>);
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
}

}  // namespace LefDefParser
