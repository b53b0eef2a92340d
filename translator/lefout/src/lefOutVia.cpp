// VIA blocks: custom vias with the shapes of their master designs and
// standard vias in the generated form.
#include "qnLefOut/lefOutVia.h"

#include "qnDesign.h"
#include "qnLefOut/lefOut.h"
#include "qnLefOut/lefOutGeom.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

const char* const kTopOfStackOnly = "TOPOFSTACKONLY";
constexpr unsigned kViaTooManyLayers = 50039;
constexpr unsigned kViaTooFewLayers = 50040;
constexpr unsigned kViaMasterNotOpened = 50138;

// The hard valid-routing-vias constraint of the group, when its value is of
// the class.
const qnValue* validRoutingVias(const qnConstraintGroup* group, qnUInt4 valueType) {
  const qnSimpleConstraint* c = qnSimpleConstraint::find(group, qnSimpleConstraintDef::get(qncValidRoutingVias), 1);
  if (!c || !c->isHard()) return nullptr;
  const qnValue* v = c->getValue();
  // A value of another class counts as no constraint, which lets a caller try one class after the
  // other.
  return v && v->getType() == valueType ? v : nullptr;
}

bool holds(const qnViaTopologyArray& list, const qnViaTopology& topology) {
  for (const qnViaTopology& t : list)
    if (t == topology) return true;
  return false;
}

bool holds(const qnViaDefArray& list, const qnViaDef* def) {
  for (const qnViaDef* d : list)
    if (d == def) return true;
  return false;
}

// The master design of a via is the writer's only while it writes the via:
// the writer's table holds it open.
struct DesignRelease {
  qnDesign*& design;
  ~DesignRelease() { design = nullptr; }
};

}  // namespace

LefOutVia::~LefOutVia() { closeMasters(); }

// The table keeps one open handle per master, shared by the vias that name it, so the masters
// close here together and not after each via. Pointers from openMaster must not be used
// afterwards.
void LefOutVia::closeMasters() {
  for (auto& [key, master] : masters) master->close();
  masters.clear();
}

// Opens a master once and hands out the same design on later calls. The null characters keep the
// parts of the key apart: without them lib ab with cell c and lib a with cell bc would share an
// entry. A failed open is not remembered, so the next via with that master tries again.
qnDesign* LefOutVia::openMaster(const qnScalarName& lib, const qnScalarName& cell, const qnScalarName& view) {
  std::string key(static_cast<const char*>(nativeName(lib)));
  key.push_back('\0');
  key += static_cast<const char*>(nativeName(cell));
  key.push_back('\0');
  key += static_cast<const char*>(nativeName(view));
  if (auto it = masters.find(key); it != masters.end()) return it->second;
  qnDesign* opened = qnDesign::open(lib, cell, view, 'r');
  if (opened) masters.emplace(std::move(key), opened);
  return opened;
}

// Checks the via before the first output, so one that is turned down leaves no half block behind.
// A via without two valid layers is passed over silently, a wrong layer count gives a warning, and
// a master that cannot be opened throws.
void LefOutVia::write(qnCustomViaDef* def, int rule) {
  topology = qnViaTopology(def);
  ruleVia = rule;
  // writeLayers only adds to the count, so without the reset the cuts of the previous via would
  // lower this one's resistance.
  cutCount = 0;
  const qnPhysicalLayer* layer1 = def->getLayer1();
  const qnPhysicalLayer* layer2 = def->getLayer2();
  if (!layer1 || !layer2 || !LefDefBase::isValidLayer(layer1) || !LefDefBase::isValidLayer(layer2)) return;
  const char* name = def->getName();
  qnScalarName libName;
  qnScalarName cellName;
  qnScalarName viewName;
  def->getLibName(libName);
  def->getCellName(cellName);
  def->getViewName(viewName);
  try {
    design = openMaster(libName, cellName, viewName);
    // A cell view the library does not know opens as null: as missing a
    // master as one whose file is gone.
    if (!design)
      throw qnDesignError(qncDesignMissing, static_cast<const char*>(nativeName(libName)),
                          static_cast<const char*>(nativeName(cellName)), static_cast<const char*>(nativeName(viewName)));
  } catch (const qnException& e) {
    // A failed open and a null result both leave as one LefDefError that names the via. The
    // DesignRelease does not exist yet at this point, so the member is cleared by hand.
    design = nullptr;
    throw LefDefError(kViaMasterNotOpened, name, static_cast<const char*>(e.getMsg()));
  }
  DesignRelease release{design};
  const qnBlock* top = design->getTopBlock();
  if (top) {
    unsigned layersWithShapes = 0;
    qnIter<qnLayerHeader> layers(top->getLayerHeaders());
    while (const qnLayerHeader* lh = layers.getNext()) {
      qnIter<qnLPPHeader> lpps(lh->getLPPHeaders());
      while (const qnLPPHeader* lpp = lpps.getNext())
        if (!lpp->getShapes().isEmpty()) {
          // A layer counts once however many purposes hold its shapes: with shapes on two purposes
          // it adds 1, not 2, and the break goes on to the next layer.
          ++layersWithShapes;
          break;
        }
    }
    if (layersWithShapes > 3) {
      lefOut.warn(LefDefError(kViaTooManyLayers, name));
      return;
    }
  }
  // A master without a top block ends here too, so writeLayers can use the top block without a
  // test.
  if (!top || top->getLayerHeaders().getCount() <= 2) {
    lefOut.warn(LefDefError(kViaTooFewLayers, name));
    return;
  }
  lefOut.output("VIA %s", name);
  if (!ruleVia) writeDefault();
  if (lefOut.getVersion() <= cLefDefVersion55) writeTopOfStack();
  lefOut.outNoIndent("\n");
  lefOut.incIndent();
  // The shapes go first because writeRes divides by the cuts that writeLayers counts.
  writeLayers();
  writeRes();
  lefOut.writeProperties(def, cViaObjectType);
  lefOut.decIndent();
  lefOut.output("END %s\n\n", name);
}

// The constraint holds one value, either topologies or via definitions. With a topology array the
// answer is final, even if the via is not in it; the definition array is tried only when the value
// is not a topology array.
void LefOutVia::writeDefault() {
  const qnConstraintGroup* rules = lefOut.getDefaultRules();
  if (const qnValue* v = validRoutingVias(rules, qncViaTopologyArrayValueType)) {
    if (holds(static_cast<const qnViaTopologyArrayValue*>(v)->get(), topology)) lefOut.output(" DEFAULT");
    return;
  }
  if (topology.getType() != qncViaDefTopologyType) return;
  if (const qnValue* v = validRoutingVias(rules, qncViaDefArrayValueType)) {
    qnViaDefArray defs;
    static_cast<const qnViaDefArrayValue*>(v)->get(defs);
    if (holds(defs, topology.getViaDef())) lefOut.output(" DEFAULT");
  }
}

// The keyword needs a boolean property that is true. A property of another type gives a warning
// and no keyword, and the via itself is still written.
void LefOutVia::writeTopOfStack() {
  const qnViaDef* def = topology.getViaDef();
  if (!def) return;
  const qnProp* prop = qnProp::find(def, kTopOfStackOnly, 0);
  if (!prop) return;
  if (prop->getType() != qncBooleanPropType) {
    lefOut.warn(LefDefError(cInvalidPropType, kTopOfStackOnly, qnType(qncBooleanPropType).getName(),
                            prop->getType().getName()));
    return;
  }
  if (static_cast<const qnBooleanProp*>(prop)->getValue()) lefOut.output(" TOPOFSTACKONLY");
}

void LefOutVia::writeLayers() {
  LefOutGeom* geom = lefOut.getLefOutGeom();
  geom->reset();
  qnIter<qnShape> shapes(design->getTopBlock()->getShapes());
  while (qnShape* shape = shapes.getNext()) {
    const qnUInt4 type = shape->getType();
    if (type == qncDotType || type == qncLineType) continue;
    geom->writeFig(shape, 1);
    if (const qnPhysicalLayer* layer = lefOut.findLayer(shape->getLayerNum()))
      if (layer->getMaterial() == qncCutMaterial) ++cutCount;
  }
}

// The cuts conduct in parallel, so the via's resistance is that of one cut divided by their
// number: 6 ohms per cut and 4 cuts give 1.5. A master without cut shapes gets no line, which also
// rules out a division by zero.
void LefOutVia::writeRes() {
  const qnViaDef* def = topology.getViaDef();
  if (!def) return;
  const float r = def->getResistancePerCut();
  if (r > 0 && cutCount > 0) lefOut.output("RESISTANCE %g ;\n", double(r / float(cutCount)));
}

void LefOutVia::writeStdVia(qnViaDef* def, qnString name, qnViaParam params) {
  if (!def) return;
  qnPhysicalLayer* first = def->getLayer1();
  qnPhysicalLayer* second = def->getLayer2();
  if (!first || !second) return;
  // Looked up before the block starts: a LAYERS line without the cut's name
  // would not read back.
  const qnPhysicalLayer* cut = lefOut.getLayer(params.getCutLayer());
  if (!cut) return;
  // LEF wants the lower layer first, while the definition may name its layers in either order. The
  // enclosures and offsets swap along with the layers: if layer1 is the upper one, its enclosure
  // becomes the last pair of ENCLOSURE and its offset the last pair of OFFSET.
  const bool firstIsLower = LefDefBase::compareLayers(first, second) > 0;
  const qnPhysicalLayer* lower = firstIsLower ? first : second;
  const qnPhysicalLayer* upper = firstIsLower ? second : first;
  const qnVector& lowerEnc = firstIsLower ? params.getLayer1Enc() : params.getLayer2Enc();
  const qnVector& upperEnc = firstIsLower ? params.getLayer2Enc() : params.getLayer1Enc();
  const qnVector& lowerOffset = firstIsLower ? params.getLayer1Offset() : params.getLayer2Offset();
  const qnVector& upperOffset = firstIsLower ? params.getLayer2Offset() : params.getLayer1Offset();
  const auto uu = [this](long long v) { return lefOut.uu(v); };

  lefOut.output("VIA %s\n", static_cast<const char*>(name));
  lefOut.incIndent();
  lefOut.output("VIARULE %s ;\n", static_cast<const char*>(def->getName()));
  lefOut.output("CUTSIZE %s %s ;\n", uu(params.getCutWidth()).c_str(), uu(params.getCutHeight()).c_str());
  lefOut.output("LAYERS %s %s %s ;\n", static_cast<const char*>(lower->getName()),
                static_cast<const char*>(cut->getName()), static_cast<const char*>(upper->getName()));
  lefOut.output("CUTSPACING %s %s ;\n", uu(params.getCutSpacing().x()).c_str(),
                uu(params.getCutSpacing().y()).c_str());
  lefOut.output("ENCLOSURE %s %s %s %s ;\n", uu(lowerEnc.x()).c_str(), uu(lowerEnc.y()).c_str(),
                uu(upperEnc.x()).c_str(), uu(upperEnc.y()).c_str());
  lefOut.output("ROWCOL %d %d ;\n", int(params.getCutRows()), int(params.getCutColumns()));
  const qnVector& origin = params.getOriginOffset();
  // LEF assumes zero without the statement, so ORIGIN and OFFSET appear only when a component is
  // nonzero. OFFSET then carries all four numbers, zeros included.
  if (origin.x() || origin.y()) lefOut.output("ORIGIN %s %s ;\n", uu(origin.x()).c_str(), uu(origin.y()).c_str());
  if (lowerOffset.x() || lowerOffset.y() || upperOffset.x() || upperOffset.y())
    lefOut.output("OFFSET %s %s %s %s ;\n", uu(lowerOffset.x()).c_str(), uu(lowerOffset.y()).c_str(),
                  uu(upperOffset.x()).c_str(), uu(upperOffset.y()).c_str());
  if (params.hasCutPattern()) {
    lefOut.output("PATTERN ");
    lefOut.writeCutPattern(params);
    lefOut.outNoIndent(" ;\n");
  }
  lefOut.decIndent();
  lefOut.output("END %s\n\n", static_cast<const char*>(name));
}

// Any rule's list counts: up to 5.5 the rule writer writes the custom vias
// of every rule's list, so a via of a later rule must not be written in the
// VIA section as well.
void LefOutVia::buildIndex() {
  ruleViaDefs.clear();
  ruleViaVariants.clear();
  qnIter<qnConstraintGroup> groups(lefOut.tech->getConstraintGroups());
  while (const qnConstraintGroup* group = groups.getNext()) {
    if (!lefOut.isLefDefRule(group)) continue;
    if (const qnValue* v = validRoutingVias(group, qncViaTopologyArrayValueType)) {
      // Definitions and variants go in separate tables, so a variant is not taken for a definition
      // of the same name.
      for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(v)->get())
        (t.getType() == qncViaDefTopologyType ? ruleViaDefs : ruleViaVariants).insert(t.getName(), 1);
    } else if (const qnValue* d = validRoutingVias(group, qncViaDefArrayValueType)) {
      qnViaDefNameArray names;
      static_cast<const qnViaDefArrayValue*>(d)->getNames(names);
      for (const qnString& n : names)
        if (!n.isEmpty()) ruleViaDefs.insert(n, 1);
    }
  }
  indexed = true;
}

// Builds the index on the first call, so that a lookup per via does not walk the rules again. The
// match is by name; found only receives the stored 1, and the result says whether the name was
// there.
int LefOutVia::isNonDefaultRuleVia(const qnViaTopology& t) {
  if (!indexed) buildIndex();
  int found = 0;
  return (t.getType() == qncViaDefTopologyType ? ruleViaDefs : ruleViaVariants).find(t.getName(), found);
}

}  // namespace qnLefDef

// --- the frame's via steps -------------------------------------------------------------------

namespace qnLefDef {

using namespace Quillon_4;

void LefOut::writeVias() {
  qnIter<qnViaDef> defs(tech->getViaDefs());
  while (qnViaDef* def = defs.getNext())
    if (def->getType() == qncCustomViaDefType) writeVia(static_cast<qnCustomViaDef*>(def));
}

void LefOut::writeVia(qnCustomViaDef* def) {
  // Up to 5.5 the vias of non-default rules are written inside the rules.
  if (getVersion() <= cLefDefVersion55 && getLefOutVia()->isNonDefaultRuleVia(qnViaTopology(def))) return;
  getLefOutVia()->write(def, 0);
}

void LefOut::writeRuleVias() {
  // VIA ... VIARULE is 5.6 syntax: older readers refuse the block.
  if (getVersion() < cLefDefVersion56) return;
  qnIter<qnViaVariant> variants(tech->getViaVariants(0));
  while (qnViaVariant* variant = variants.getNext()) {
    if (variant->getType() != qncStdViaVariantType) continue;
    // Unlike in writeVia, this check has no version bound of its own: a variant listed by a rule
    // stays out of this section at 5.6 and later as well.
    if (getLefOutVia()->isNonDefaultRuleVia(qnViaTopology(variant))) continue;
    getLefOutVia()->writeStdVia(variant->getViaDef(), variant->getName(),
                                static_cast<const qnStdViaVariant*>(variant)->getParams());
  }
}

// Passes on each variant, standard or not, as a topology, with no version check here.
void LefOut::writeViaVariants() {
  qnIter<qnViaVariant> variants(tech->getViaVariants(0));
  while (qnViaVariant* variant = variants.getNext()) writeViaRule(qnViaTopology(variant));
}

}  // namespace qnLefDef
