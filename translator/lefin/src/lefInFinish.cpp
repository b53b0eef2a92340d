// The work that brackets each file and the services the layer import calls
// while one is read: the LEF default routing rules, the overlap layer, the
// end-of-file report on database units and the default of USEMINSPACING OBS.
#include "qnLefIn/lefIn.h"
#include "qnLefIn/lefInDBUnit.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

constexpr char kDefaultRouteSpec[] = "LEFDefaultRouteSpec";

qnString nativeName(const qnScalarName& name) {
  qnString text;
  name.get(qnNativeNS(), text);
  return text;
}

// "<A B >" for references to the libraries A and B.
qnString refLibList(const qnTech* tech) {
  qnString list("<");
  qnIter<qnTechHeader> headers(tech->getTechHeaders());
  while (const qnTechHeader* h = headers.getNext()) {
    qnScalarName name;
    // An unbound reference still records the library it names.
    if (const qnTech* ref = h->getRefTech())
      ref->getLibName(name);
    else
      h->getRefLibName(name);
    list += nativeName(name);
    list += " ";
  }
  list += ">";
  return list;
}

}  // namespace

// --- default routing rules -------------------------------------------------------------------

qnConstraintGroup* LefIn::getDefaultRules() {
  if (defaultRules) return defaultRules;
  // Before a run has set them up there is nothing to look in.
  if (!tech || !options) return nullptr;
  const bool namedGroups = lefInOptions()->dataModel >= 4;
  qnString name = options->defaultRuleName;
  if (name.isEmpty()) {
    name = kDefaultRouteSpec;
    if (qnConstraintGroup::find(tech, kDefaultRouteSpec)) {
      name += "_";
      name += nativeName(options->libName);
    }
  }
  const qnConstraintGroupDef* def = qnConstraintGroupDef::find(kDefaultRouteSpec);
  if (!def && namedGroups)
    def = qnConstraintGroupDef::create(kDefaultRouteSpec, qnTypeSubset(), qnDBTypeSubset{qncTechDBType, qncDesignDBType},
                                       1);
  qnConstraintGroup* found = nullptr;
  if (def) {
    qnIter<qnConstraintGroup> groups(tech->getConstraintGroups(def, 0));
    found = groups.getNext();
  }
  if (!found) found = qnConstraintGroup::find(tech, name);
  if (!found) found = qnConstraintGroup::find(tech, kDefaultRouteSpec);

  // A group is made only where the technology may change.
  if (!found) {
    if (!isValidDB(tech)) return nullptr;
    defaultRules = namedGroups ? qnConstraintGroup::create(tech, def, name, false, qncAndGroupOperator)
                               : qnConstraintGroup::create(tech, kDefaultRouteSpec, false);
  } else if (found->getDatabase() == tech) {
    defaultRules = found;
  } else if (!namedGroups) {
    warn(LefDefError(cDefaultRulesInRefTech));
    defaultRules = found;
  } else {
    if (!isValidDB(tech)) return nullptr;
    defaultRules = qnConstraintGroup::create(tech, def, name, false, qncAndGroupOperator);
    qnString techLibName;
    tech->getLibName(qnNativeNS(), techLibName);
    info(LefDefError(cDefaultRulesMadeHere, name, techLibName));
  }
  defaultRuleGroup = defaultRules;
  return defaultRules;
}

// --- overlap layer ---------------------------------------------------------------------------

void LefIn::setOverlapLayer(const qnString& name) {
  if (!overlapLayerName.isEmpty()) {
    overlapLayerAliases.append(name);
    return;
  }
  overlapLayerName = name;
  setLegacyProp<qnStringProp, qnString>("OVERLAPLAYER", name, 0);
}

// --- per file --------------------------------------------------------------------------------

void LefIn::initConstraints() {}

void LefIn::finalize() {
  LefInDBUnit* units = getLefInDBUnit();
  const qnUtil::dbUnitLibState state = units->getState();
  if (!units->onTechLibClose()) {
    if (state != qnUtil::dbUnitLibNew)
      info(LefDefError(cDBUnitsRemain, static_cast<int>(dbUnits)));
    else if (tech->getTechHeaders().getCount() != 0)
      warn(LefDefError(cNoDBUnitsInRefs, refLibList(tech)));
    else
      warn(LefDefError(cNoDBUnits));
  }
  // USEMINSPACING OBS is ON unless a file said otherwise. A store that
  // refuses the value (a "LEF Legacy" of another type) is reported like a
  // statement's error: the file read is still saved.
  bool stored = false;
  try {
    if (!useMinSpacingObsSeen && tech->getMode() != 'r' &&
        !getLegacyProp<qnBooleanProp, bool>("USEMINSPACING OBS", stored))
      setLegacyProp<qnBooleanProp, bool>("USEMINSPACING OBS", true, 0);
  } catch (const qnException& e) {
    error(e);
  }
  createConstraints();
  postProcessLayers();
  postLibProcess();
}

void LefIn::createConstraints() {}

void LefIn::postProcessLayers() {
  removeMinCutConstraints();
  updateMinCutConstraints();
}

void LefIn::removeMinCutConstraints() {}

void LefIn::updateMinCutConstraints() {}

int LefIn::findSmallestMinNumCutValue(qnConstraintParamArray&, qnPhysicalLayer*) { return 0; }

}  // namespace qnLefDef
