// SITE statements: scalar and array site definitions, compared with the
// definition of the same name before anything is changed.
#include "qnLefIn/lefInSite.h"

#include <cstring>

#include "lefInNumber.h"
#include "lefiSite.hpp"
#include "qnLefIn/lefIn.h"

using namespace Quillon_4;
using LefDefParser::lefiSite;

namespace qnLefDef {

namespace {

enum LefInSiteMsgId : unsigned { cSiteReferenceMissing = 50053, cSiteDiffers = 50157, cSiteDiffersInRefTech = 50221 };

qnString sitePrefix(const char* name) {
  qnString prefix("SITE ");
  prefix += name;
  return prefix;
}

}  // namespace

LefInSite::LefInSite(LefIn& lefInIn) : lefIn(lefInIn) {}
LefInSite::~LefInSite() = default;

// An existing definition that matches is left alone, and one that differs is kept with a warning
// if it lives in a reference technology or overwrite is off. Otherwise a definition is made.
// parseClass and the assignment to siteDef come first because the compare methods read siteType
// and siteDef.
void LefInSite::parse(lefiSite* lefSite) {
  site = lefSite;
  replaced = nullptr;
  parseClass();
  qnTech* tech = lefIn.tech;
  qnSiteDef* found = qnSiteDef::find(tech, qnString(site->name()));
  if (found) {
    siteDef = found;
    // The stored kind is tested before the compare call, which compareArraySite's cast to
    // qnArraySiteDef depends on; a scalar definition against a row pattern counts as different.
    const bool same = (site->hasRowPattern() ? found->getType() == qncArraySiteDefType && compareArraySite(site)
                                             : found->getType() == qncScalarSiteDefType && compareSite(site)) &&
                      compareSymmetry(site);
    if (same) return;
    if (found->getDatabase() != tech) {
      lefIn.warn(LefDefError(cSiteDiffersInRefTech, site->name()));
      return;
    }
    if (!lefIn.lefInOptions()->overwrite) {
      lefIn.warn(LefDefError(cSiteDiffers, site->name()));
      return;
    }
    // Only marked here; destroyReplaced removes it once the new definition's data is ready.
    replaced = found;
  }
  if (!lefIn.checkValidDB(found ? static_cast<qnObject*>(found) : tech, sitePrefix(site->name()), 0)) return;
  if (site->hasRowPattern())
    createArraySite();
  else
    createSite();
  parseSymmetry();
}

// Any class but PAD, and no class at all, gives 1. The value is cast to qnSiteDefTypeEnum when a
// definition is made.
void LefInSite::parseClass() { siteType = site->hasClass() && std::strcmp(site->siteClass(), "PAD") == 0 ? 0 : 1; }

void LefInSite::parseSymmetry() {
  siteDef->setSymmetricInX(site->hasXSymmetry() != 0);
  siteDef->setSymmetricInY(site->hasYSymmetry() != 0);
  siteDef->setSymmetricInRot(site->has90Symmetry() != 0);
}

// During an overwrite siteDef points at the same object, so it is cleared rather than left
// dangling until create sets it again.
void LefInSite::destroyReplaced() {
  if (!replaced) return;
  if (siteDef == replaced) siteDef = nullptr;
  replaced->destroy();
  replaced = nullptr;
}

void LefInSite::createSite() {
  // Converted before destroyReplaced: if a size is refused with a throw, the old definition is
  // still there.
  const unsigned width = toSize(lefIn.uuToDBU(site->sizeX()), "SIZE", site->sizeX());
  const unsigned height = toSize(lefIn.uuToDBU(site->sizeY()), "SIZE", site->sizeY());
  destroyReplaced();
  siteDef = qnScalarSiteDef::create(lefIn.tech, qnString(site->name()), qnSiteDefTypeEnum(siteType), width, height,
                                    false, false, false);
}

void LefInSite::createArraySite() {
  // The pattern first: a missing site leaves a replaced definition in place.
  qnSitePattern pattern;
  buildPattern(site, pattern, true);
  destroyReplaced();
  siteDef = qnArraySiteDef::create(lefIn.tech, qnString(site->name()), qnSiteDefTypeEnum(siteType), pattern, false,
                                   false, false);
}

// Lays the sites side by side from x = 0, each by its turned box. A 100 by 200 site turned 90
// degrees counterclockwise covers (-200, 0) to (0, 100); placed at x = 100 its offset is (300, 0),
// and the next site starts at 300. With required unset, a missing site returns false instead of
// throwing.
bool LefInSite::buildPattern(const lefiSite* lefSite, qnSitePattern& pattern, bool required) const {
  int x = 0;
  for (int k = 0; k < lefSite->numSites(); ++k) {
    const qnString name(lefSite->siteName(k));
    const qnSiteDef* ref = qnSiteDef::find(lefIn.tech, name);
    if (!ref) {
      if (required) throw LefDefError(cSiteReferenceMissing, lefSite->name(), name);
      return false;
    }
    const qnOrient orient(qnOrientEnum(LefDefIn::getOrient(lefSite->siteOrient(k))));
    qnBox box(0, 0, int(ref->getWidth()), int(ref->getHeight()));
    box.transform(qnTransform(0, 0, orient));
    // The turned site's lower left corner lands at (x, 0).
    pattern.append(qnSiteRef(name, qnTransform(x - box.left(), -box.bottom(), orient)));
    x += box.right() - box.left();
  }
  return true;
}

int LefInSite::compareSite(lefiSite* lefSite) const {
  return siteDef->getName() == lefSite->name() && int(siteDef->getSiteDefType()) == siteType &&
                 siteDef->getWidth() == toSize(lefIn.uuToDBU(lefSite->sizeX()), "SIZE", lefSite->sizeX()) &&
                 siteDef->getHeight() == toSize(lefIn.uuToDBU(lefSite->sizeY()), "SIZE", lefSite->sizeY())
             ? 1
             : 0;
}

// A pattern naming an unknown site counts as different, so parse goes on to warn or, when
// overwriting, to createArraySite, where the missing site throws.
int LefInSite::compareArraySite(lefiSite* lefSite) const {
  if (!(siteDef->getName() == lefSite->name()) || int(siteDef->getSiteDefType()) != siteType) return 0;
  qnSitePattern pattern;
  if (!buildPattern(lefSite, pattern, false)) return 0;
  return static_cast<const qnArraySiteDef*>(siteDef)->getSitePattern() == pattern ? 1 : 0;
}

int LefInSite::compareSymmetry(lefiSite* lefSite) const {
  return siteDef->isSymmetricInX() == (lefSite->hasXSymmetry() != 0) &&
                 siteDef->isSymmetricInY() == (lefSite->hasYSymmetry() != 0) &&
                 siteDef->isSymmetricInRot() == (lefSite->has90Symmetry() != 0)
             ? 1
             : 0;
}

}  // namespace qnLefDef
