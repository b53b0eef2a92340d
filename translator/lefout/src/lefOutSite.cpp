// SITE blocks: class, the row pattern of an array site, symmetry and size.
#include "qnLefOut/lefOutSite.h"

#include <cstring>

#include "qnLefOut/lefOut.h"

namespace qnLefDef {

using namespace Quillon_4;

LefOutSite::~LefOutSite() = default;

// A null definition writes nothing. The helpers take the definition from siteDef, so it has to be
// set before the first of them runs.
void LefOutSite::write(qnSiteDef* def) {
  if (!def) return;
  siteDef = def;
  const char* name = def->getName();
  lefOut.output("SITE %s\n", name);
  lefOut.incIndent();
  writeClass();
  // The type check guards the cast in writePattern, which treats siteDef as an array site without
  // a test of its own.
  if (def->getType() == qncArraySiteDefType) writePattern();
  writeSymmetry();
  writeSize();
  lefOut.decIndent();
  lefOut.output("END %s\n\n", name);
}

void LefOutSite::writeClass() {
  // The type names are short words: upper-cased on the stack, not per site
  // in a string of their own.
  const char* type = siteDef->getSiteDefType().getName();
  char upper[32];
  const std::size_t n = std::strlen(type);
  // The buffer takes 31 characters and the terminator; a name of 32 or more goes through a string
  // instead.
  if (n >= sizeof upper) {
    qnString copy(type);
    lefOut.output("CLASS %s ;\n", static_cast<const char*>(copy.toUpper()));
    return;
  }
  // Running to n inclusive copies the terminator too. Only a to z change, so core becomes CORE.
  for (std::size_t i = 0; i <= n; ++i) upper[i] = type[i] >= 'a' && type[i] <= 'z' ? char(type[i] - 'a' + 'A') : type[i];
  lefOut.output("CLASS %s ;\n", upper);
}

void LefOutSite::writePattern() {
  const qnSitePattern& pattern = static_cast<const qnArraySiteDef*>(siteDef)->getSitePattern();
  lefOut.output("ROWPATTERN");
  qnString orient;
  for (const qnSiteRef& site : pattern) {
    LefDefOut::getOrient(site.getTransform().getOrient(), orient);
    lefOut.outNoIndent(" %s %s", static_cast<const char*>(site.getSiteDefName()), static_cast<const char*>(orient));
  }
  lefOut.outNoIndent(" ;\n");
}

void LefOutSite::writeSymmetry() {
  const char* x = siteDef->isSymmetricInX() ? " X" : "";
  const char* y = siteDef->isSymmetricInY() ? " Y" : "";
  const char* r90 = siteDef->isSymmetricInRot() ? " R90" : "";
  // A site with no symmetry gets no line; X and R90 without Y give SYMMETRY X R90.
  if (*x || *y || *r90) lefOut.output("SYMMETRY%s%s%s ;\n", x, y, r90);
}

void LefOutSite::writeSize() {
  lefOut.output("SIZE %s BY %s ;\n", lefOut.uu(siteDef->getWidth()).c_str(), lefOut.uu(siteDef->getHeight()).c_str());
}

}  // namespace qnLefDef
