// The LEF header values the database has no place for, kept as typed
// properties under one hierarchical property "LEF Legacy" of a technology.
#include <sstream>

#include "lefDefPropClass.h"
#include "qnLefDefCore/lefDefIn.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

constexpr char kLegacyName[] = "LEF Legacy";

// A value as a standard output stream writes it: booleans as 1 or 0, reals
// with six significant digits.
template <class T>
qnString valueText(const T& value) {
  std::ostringstream out;
  if constexpr (std::is_same_v<T, qnString>)
    out << static_cast<const char*>(value);
  else
    out << value;
  return qnString(out.str().c_str());
}

}  // namespace

template <class P, class T>
qnProp* LefDefBase::getLegacyProp(const qnString& name, T& value) {
  if (!tech) return nullptr;
  // The value in one technology, or null; wrong classes warn and count as
  // absent there.
  auto lookIn = [&](const qnTech* t) -> qnProp* {
    const qnProp* legacy = qnProp::find(t, kLegacyName);
    if (!legacy) return nullptr;
    if (legacy->getType() != qncHierPropType) {
      warn(LefDefError(cInvalidPropType, kLegacyName, "qncHierPropType", legacy->getType().getName()));
      return nullptr;
    }
    qnProp* prop = qnProp::find(legacy, name);
    if (!prop) return nullptr;
    if (prop->getType() != PropClass<P>::type) {
      warn(LefDefError(cInvalidPropType, name, qnType(PropClass<P>::type).getName(), prop->getType().getName()));
      return nullptr;
    }
    value = static_cast<T>(static_cast<const P*>(prop)->getValue());
    return prop;
  };
  if (qnProp* own = lookIn(tech)) return own;
  qnIter<qnTechHeader> headers(tech->getTechHeaders());
  while (const qnTechHeader* h = headers.getNext())
    if (const qnTech* ref = h->getRefTech())
      if (qnProp* found = lookIn(ref)) return found;
  return nullptr;
}

template qnProp* LefDefBase::getLegacyProp<qnStringProp, qnString>(const qnString&, qnString&);
template qnProp* LefDefBase::getLegacyProp<qnBooleanProp, bool>(const qnString&, bool&);
template qnProp* LefDefBase::getLegacyProp<qnBooleanProp, int>(const qnString&, int&);
template qnProp* LefDefBase::getLegacyProp<qnIntProp, int>(const qnString&, int&);
template qnProp* LefDefBase::getLegacyProp<qnIntProp, unsigned>(const qnString&, unsigned&);
template qnProp* LefDefBase::getLegacyProp<qnDoubleProp, double>(const qnString&, double&);

template <class P, class T>
void LefDefIn::setLegacyProp(const qnString& name, const T& value, int force) {
  if (!tech) return;
  T stored{};
  if (getLegacyProp<P, T>(name, stored)) {
    if (stored == value) return;
    if (!force && !inOptions()->overwrite) {
      qnString libName;
      tech->getLibName(qnNativeNS(), libName);
      warn(LefDefError(cLegacyValueConflict, name, valueText(value), valueText(stored), libName));
      return;
    }
  }
  if (!legacyProp) {
    qnProp* existing = qnProp::find(tech, kLegacyName);
    if (existing && existing->getType() == qncHierPropType) {
      legacyProp = static_cast<qnHierProp*>(existing);
    } else {
      // A technology that may not change refuses through the change control
      // like the value itself would. A "LEF Legacy" of another class is left
      // alone: making the property fails on the taken name, and the caller
      // reports that.
      if (!checkValidDB(tech, getPropValuePrefix(tech, name), 0)) return;
      legacyProp = qnHierProp::create(tech, kLegacyName);
    }
  }
  setProp<P, T>(legacyProp, name, value, 0);
}

template void LefDefIn::setLegacyProp<qnStringProp, qnString>(const qnString&, const qnString&, int);
template void LefDefIn::setLegacyProp<qnBooleanProp, bool>(const qnString&, const bool&, int);
template void LefDefIn::setLegacyProp<qnIntProp, int>(const qnString&, const int&, int);
template void LefDefIn::setLegacyProp<qnDoubleProp, double>(const qnString&, const double&, int);

}  // namespace qnLefDef
