/*
 * Writes technology objects to a stdio stream as text, one line per object, for dumps that are
 * compared between builds. The dumpData overloads are picked by the pointer's type, and each
 * writes a keyword, the fields in a fixed order and the line feed. Most optional parts are printed
 * only after their has-test, so a part the object lacks leaves no trace in the line. The
 * nondefault rule is the one object that spans several lines: it calls the via and spacing
 * overloads for the objects it holds. Numbers use %.17g, enough digits to tell any two different
 * doubles apart.
 */
#include "lefDumpTechnology.hpp"

namespace LefDefParser {

namespace {

const char* text(const char* s) { return s ? s : "(null)"; }

// The count comes from the caller because the classes name that getter differently (numProperties,
// numProps). The member pointer ties the number getter to a const method that takes an index and
// returns double, which is what %.17g needs.
template <class Object>
void dumpProperties(FILE* out, const Object* object, int count, double (Object::*number)(int) const) {
  for (int i = 0; i < count; ++i) {
    // The number is printed even for a property that is not numeric; the last field, propIsNumber,
    // tells the reader which case it is.
    std::fprintf(out, " prop<%s|%s|%.17g|%c|%d>", text(object->propName(i)), text(object->propValue(i)),
                 (object->*number)(i), object->propType(i), object->propIsNumber(i));
  }
}

}  // namespace

void dumpData(FILE* out, const lefiVia* v) {
  std::fprintf(out, "via<%s> def %d gen %d", text(v->name()), v->hasDefault(), v->hasGenerated());
  if (v->hasResistance()) std::fprintf(out, " res %.17g", v->resistance());
  if (v->hasForeign()) {
    // The point and orientation flags are printed beside their values instead of hiding them, so
    // the fields keep their positions when a flag is 0.
    std::fprintf(out, " foreign<%s> %d %.17g %.17g %d %d", text(v->foreign()), v->hasForeignPnt(), v->foreignX(),
                 v->foreignY(), v->hasForeignOrient(), v->foreignOrient());
  }
  if (v->hasTopOfStack()) std::fprintf(out, " topofstack");
  for (int i = 0; i < v->numLayers(); ++i) {
    std::fprintf(out, " layer<%s>", text(v->layerName(i)));
    // Shapes are addressed by layer index and then by their index within that layer, so j starts
    // again at 0 for each layer.
    for (int j = 0; j < v->numRects(i); ++j) {
      std::fprintf(out, " rect %d %.17g %.17g %.17g %.17g", v->rectColorMask(i, j), v->xl(i, j), v->yl(i, j),
                   v->xh(i, j), v->yh(i, j));
    }
    for (int j = 0; j < v->numPolygons(i); ++j) {
      // x and y are parallel arrays with numPoints entries each; a polygon of three points adds
      // three "x,y" pairs after its mask.
      lefiGeomPolygon polygon = v->getPolygon(i, j);
      std::fprintf(out, " polygon %d", v->polyColorMask(i, j));
      for (int k = 0; k < polygon.numPoints; ++k) std::fprintf(out, " %.17g,%.17g", polygon.x[k], polygon.y[k]);
    }
  }
  if (v->hasViaRule()) {
    // The order is cut size, the bottom, cut and top layer names, cut spacing, then bottom and top
    // enclosure, each pair x before y.
    std::fprintf(out, " rule<%s> %.17g %.17g <%s|%s|%s> %.17g %.17g %.17g %.17g %.17g %.17g", text(v->viaRuleName()),
                 v->xCutSize(), v->yCutSize(), text(v->botMetalLayer()), text(v->cutLayer()), text(v->topMetalLayer()),
                 v->xCutSpacing(), v->yCutSpacing(), v->xBotEnc(), v->yBotEnc(), v->xTopEnc(), v->yTopEnc());
  }
  if (v->hasRowCol()) std::fprintf(out, " rowcol %d %d", v->numCutRows(), v->numCutCols());
  if (v->hasOrigin()) std::fprintf(out, " origin %.17g %.17g", v->xOffset(), v->yOffset());
  if (v->hasOffset()) {
    std::fprintf(out, " offset %.17g %.17g %.17g %.17g", v->xBotOffset(), v->yBotOffset(), v->xTopOffset(),
                 v->yTopOffset());
  }
  if (v->hasCutPattern()) std::fprintf(out, " pattern<%s>", text(v->cutPattern()));
  // Properties go out before the line feed so that they stay on the line of their object.
  dumpProperties(out, v, v->numProperties(), &lefiVia::propNumber);
  std::fprintf(out, "\n");
}

void dumpData(FILE* out, const lefiViaRule* r) {
  std::fprintf(out, "viarule<%s> gen %d def %d", text(r->name()), r->hasGenerate(), r->hasDefault());
  for (int i = 0; i < r->numLayers(); ++i) {
    const lefiViaRuleLayer* l = r->layer(i);
    std::fprintf(out, " layer<%s> dir %d %d %d", text(l->name()), l->hasDirection(), l->isHorizontal(),
                 l->isVertical());
    if (l->hasEnclosure()) std::fprintf(out, " enc %.17g %.17g", l->enclosureOverhang1(), l->enclosureOverhang2());
    if (l->hasWidth()) std::fprintf(out, " width %.17g %.17g", l->widthMin(), l->widthMax());
    if (l->hasRect()) std::fprintf(out, " rect %.17g %.17g %.17g %.17g", l->xl(), l->yl(), l->xh(), l->yh());
    if (l->hasSpacing()) std::fprintf(out, " spacing %.17g %.17g", l->spacingStepX(), l->spacingStepY());
    if (l->hasResistance()) std::fprintf(out, " res %.17g", l->resistance());
    if (l->hasOverhang()) std::fprintf(out, " overhang %.17g", l->overhang());
    if (l->hasMetalOverhang()) std::fprintf(out, " metaloverhang %.17g", l->metalOverhang());
  }
  // Vias are given by name only here, unlike the nondefault rule below, which dumps its vias in
  // full.
  for (int i = 0; i < r->numVias(); ++i) std::fprintf(out, " via<%s>", text(r->viaName(i)));
  dumpProperties(out, r, r->numProps(), &lefiViaRule::propNumber);
  std::fprintf(out, "\n");
}

void dumpData(FILE* out, const lefiNonDefault* r) {
  std::fprintf(out, "nondefault<%s> hard %d", text(r->name()), r->hasHardspacing());
  for (int i = 0; i < r->numLayers(); ++i) {
    std::fprintf(out, " layer<%s>", text(r->layerName(i)));
    if (r->hasLayerWidth(i)) std::fprintf(out, " width %.17g", r->layerWidth(i));
    if (r->hasLayerDiagWidth(i)) std::fprintf(out, " diag %.17g", r->layerDiagWidth(i));
    if (r->hasLayerSpacing(i)) std::fprintf(out, " spacing %.17g", r->layerSpacing(i));
    if (r->hasLayerWireExtension(i)) std::fprintf(out, " wireext %.17g", r->layerWireExtension(i));
    if (r->hasLayerResistance(i)) std::fprintf(out, " rpersq %.17g", r->layerResistance(i));
    if (r->hasLayerCapacitance(i)) std::fprintf(out, " cpersqdist %.17g", r->layerCapacitance(i));
    if (r->hasLayerEdgeCap(i)) std::fprintf(out, " edgecap %.17g", r->layerEdgeCap(i));
  }
  for (int i = 0; i < r->numUseVia(); ++i) std::fprintf(out, " usevia<%s>", text(r->viaName(i)));
  for (int i = 0; i < r->numUseViaRule(); ++i) std::fprintf(out, " useviarule<%s>", text(r->viaRuleName(i)));
  for (int i = 0; i < r->numMinCuts(); ++i)
    std::fprintf(out, " mincuts<%s> %d", text(r->cutLayerName(i)), r->numCuts(i));
  dumpProperties(out, r, r->numProps(), &lefiNonDefault::propNumber);
  // The rule's own line must end here, since the nested dumps below write complete lines of their
  // own.
  std::fprintf(out, "\n");
  // The rule's own copies of its vias and SAMENET entries, one line each.
  for (int i = 0; i < r->numVias(); ++i) {
    // The two spaces set a nested line apart from a top-level object: "  via<A> def 0 ..." belongs
    // to the rule above it, "via<A> def 0 ..." stands alone.
    std::fprintf(out, "  ");
    dumpData(out, r->viaRule(i));
  }
  for (int i = 0; i < r->numSpacingRules(); ++i) {
    std::fprintf(out, "  ");
    dumpData(out, r->spacingRule(i));
  }
}

void dumpData(FILE* out, const lefiSpacing* s) {
  std::fprintf(out, "spacing<%s|%s> %.17g stack %d\n", text(s->name1()), text(s->name2()), s->distance(),
               s->hasStack());
}

void dumpData(FILE* out, const lefiIRDrop* t) {
  std::fprintf(out, "irdrop<%s>", text(t->name()));
  // A table without values still gives its line, with just the name.
  for (int i = 0; i < t->numValues(); ++i) std::fprintf(out, " %.17g,%.17g", t->value1(i), t->value2(i));
  std::fprintf(out, "\n");
}

void dumpData(FILE* out, const lefiMinFeature* f) { std::fprintf(out, "minfeature %.17g %.17g\n", f->one(), f->two()); }

void dumpData(FILE* out, const lefiMaxStackVia* s) {
  // Both layer names are printed whatever the range flag says, so text() has to cover a null name
  // here.
  std::fprintf(out, "maxviastack %d range %d <%s|%s>\n", s->maxStackVia(), s->hasMaxStackViaRange(),
               text(s->maxStackViaBottomLayer()), text(s->maxStackViaTopLayer()));
}

}  // namespace LefDefParser
