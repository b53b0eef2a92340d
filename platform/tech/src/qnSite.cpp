// Site definitions and analysis libraries.

#include "qnTechImpl.h"

namespace Quillon_4 {

// Keeps the site definitions and analysis libraries of a technology, each in a list and a map by
// name. The create functions check the name against the map, hand the object to the technology,
// set it up, index it and mark the technology modified; onDestroy() removes it from the index. A
// scalar site stores its size, while an array site works its size out from the sites its pattern
// names, looked up by name at each request.
void qnTechIndex::addSite(qnSiteDef* site) {
  qnTech::Impl& i = of(site->getTech());
  i.sites.append(site);
  i.sitesByName.emplace(std::string(qnNameView(site->name)), site);
}

void qnTechIndex::removeSite(qnSiteDef* site) {
  qnTech::Impl& i = of(site->getTech());
  i.sites.remove(site);
  auto it = i.sitesByName.find(qnNameView(site->name));
  // Erases the entry only if it is this site's own, not one another site holds under that name.
  if (it != i.sitesByName.end() && it->second == site) i.sitesByName.erase(it);
}

void qnTechIndex::addAnalysisLib(qnAnalysisLib* lib) {
  qnTech::Impl& i = of(lib->getTech());
  i.analysisLibs.append(lib);
  i.analysisLibsByName.emplace(std::string(qnNameView(lib->name)), lib);
}

void qnTechIndex::removeAnalysisLib(qnAnalysisLib* lib) {
  qnTech::Impl& i = of(lib->getTech());
  i.analysisLibs.remove(lib);
  auto it = i.analysisLibsByName.find(qnNameView(lib->name));
  if (it != i.analysisLibsByName.end() && it->second == lib) i.analysisLibsByName.erase(it);
}

// --- site definitions -----------------------------------------------------------------------

template <class T>
T* qnSiteDef::add(qnTech* tech, T* raw, const qnString& name, qnSiteDefType type, bool sx, bool sy, bool sr) {
  // Owns the site from here on, so a refused name frees it.
  std::unique_ptr<T> site(raw);
  if (name.isEmpty()) throw qnError(qncInvalidArgument, "a site definition needs a name");
  if (qnTechIndex::of(tech).sitesByName.count(qnNameView(name))) qnTechIndex::nameTaken(tech, "site definition", name);
  site->name = name;
  site->type = type;
  site->symX = sx;
  site->symY = sy;
  site->symRot = sr;
  T* made = tech->adopt(std::move(site));
  // Indexed under the name set above, so it cannot come earlier.
  qnTechIndex::addSite(made);
  tech->setModified();
  return made;
}

qnSiteDef* qnSiteDef::find(const qnTech* tech, const qnString& name, int local) {
  return qnTechIndex::findInGraph<qnSiteDef>(
      tech, local, qnNameView(name), [](const qnTech::Impl& i) -> auto& { return i.sitesByName; });
}

// The index is keyed by name alone, so changing a symmetry flag leaves it as it is.
void qnSiteDef::setSymmetricInX(bool v) {
  checkWritable();
  symX = v;
  setModified();
}

void qnSiteDef::setSymmetricInY(bool v) {
  checkWritable();
  symY = v;
  setModified();
}

void qnSiteDef::setSymmetricInRot(bool v) {
  checkWritable();
  symRot = v;
  setModified();
}

void qnSiteDef::onDestroy() {
  qnTechIndex::removeSite(this);
  qnTechObject::onDestroy();
}

qnScalarSiteDef* qnScalarSiteDef::create(qnTech* tech, const qnString& name, qnSiteDefType type, qnUInt4 width,
                                         qnUInt4 height, bool symX, bool symY, bool symRot) {
  if (!tech) throw qnError(qncInvalidArgument, "no technology");
  qnTechIndex::checkWritable(tech);
  auto* site = new qnScalarSiteDef(tech);
  site->width = width;
  site->height = height;
  return add(tech, site, name, type, symX, symY, symRot);
}

// The pattern is stored without looking up its names, so it may name sites that do not exist yet.
qnArraySiteDef* qnArraySiteDef::create(qnTech* tech, const qnString& name, qnSiteDefType type,
                                       const qnSitePattern& pattern, bool symX, bool symY, bool symRot) {
  if (!tech) throw qnError(qncInvalidArgument, "no technology");
  qnTechIndex::checkWritable(tech);
  auto* site = new qnArraySiteDef(tech);
  site->pattern = pattern;
  return add(tech, site, name, type, symX, symY, symRot);
}

// Merges the placed boxes of the sites in the pattern. For a nested array site, getWidth() and
// getHeight() come back here, which is how the recursion arises.
qnBox qnArraySiteDef::getPatternBox() const {
  qnBox box(0, 0, 0, 0);
  // Patterns may name array sites; a pattern that names itself again,
  // directly or not, stops here.
  static int depth = 0;
  // The outermost call sees depth 0, so 17 nested calls do their work and the next one returns the
  // empty box.
  if (depth > 16) return box;
  // Lowers the depth on every way out, also when an exception passes; otherwise later calls would
  // start too deep.
  struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
  } guard;
  bool first = true;
  for (const qnSiteRef& ref : pattern) {
    const qnSiteDef* site = qnSiteDef::find(getTech(), ref.getSiteDefName());
    // Names that are not found, and direct references to this site, add nothing to the box.
    if (!site || site == this) continue;
    qnBox b(0, 0, qnInt4(site->getWidth()), qnInt4(site->getHeight()));
    b.transform(ref.getTransform());
    // The first box replaces the empty one instead of merging, or the origin would always count.
    // Boxes spanning 10 to 20 and 20 to 30 in x give a width of 20; merged with the starting box
    // they would give 30.
    if (first)
      box = b;
    else
      box.merge(b);
    first = false;
  }
  return box;
}

// Nothing is cached, so a change to a named site shows at the next call.
qnUInt4 qnArraySiteDef::getWidth() const { return getPatternBox().getWidth(); }

qnUInt4 qnArraySiteDef::getHeight() const { return getPatternBox().getHeight(); }

// --- analysis libraries ---------------------------------------------------------------------

qnAnalysisLib* qnAnalysisLib::create(qnTech* tech, const qnString& name, const qnString& format,
                                     const qnString& fileName, const qnString& cellName, const qnString& viewName) {
  if (!tech) throw qnError(qncInvalidArgument, "no technology");
  qnTechIndex::checkWritable(tech);
  // Checked before the object is made, so a taken name leaves the technology as it was.
  if (qnTechIndex::of(tech).analysisLibsByName.count(qnNameView(name)))
    qnTechIndex::nameTaken(tech, "analysis library", name);
  auto* lib = tech->adopt(std::unique_ptr<qnAnalysisLib>(new qnAnalysisLib(tech)));
  lib->name = name;
  lib->format = format;
  lib->fileName = fileName;
  lib->cellName = cellName;
  lib->viewName = viewName;
  qnTechIndex::addAnalysisLib(lib);
  tech->setModified();
  return lib;
}

qnAnalysisLib* qnAnalysisLib::find(const qnTech* tech, const qnString& name, int local) {
  return qnTechIndex::findInGraph<qnAnalysisLib>(
      tech, local, qnNameView(name), [](const qnTech::Impl& i) -> auto& { return i.analysisLibsByName; });
}

// Leaves the index first, while the name that finds its entry can still be read.
void qnAnalysisLib::onDestroy() {
  qnTechIndex::removeAnalysisLib(this);
  qnTechObject::onDestroy();
}

}  // namespace Quillon_4
