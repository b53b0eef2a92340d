// What the technology tests share: a fixture in a temporary directory that
// leaves no database open, and a text dump of a technology's whole content
// (every object in creation order) for round-trip comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "qnTech.h"
#include "techTextSupport.h"

namespace qnTechTest {

using namespace Quillon_4;

// Gives technology tests a private working directory, helper libraries and a text form in which
// two states of a technology can be compared as strings. TechFixture enters a fresh directory
// before a test, and afterwards purges what is open before deleting the files. dump first prints
// the settings and the collections, then walks the objects with forEachObject; object kinds its
// own switch does not list go to constraintLine. The small formatters come from techTextSupport.h,
// so a change of format there changes the dumps too. Diamond and newTech leave their databases
// open and rely on purgeAll to release them.
inline qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

inline const qnViewType* maskLayout() { return qnViewType::get(qncMaskLayout); }

// Copies the list into the array type that the member setRefs takes. An empty list passes an empty
// array.
inline void setRefs(qnTech* tech, std::initializer_list<qnTech*> refs) {
  qnTechArray list;
  for (qnTech* r : refs) list.append(r);
  tech->setRefs(list);
}

// The message id of what f throws as E; 0 when it throws nothing.
template <class E = qnException>
qnUInt4 thrown(const std::function<void()>& f) {
  // An exception that is not an E passes through to the caller, where GoogleTest reports it as a
  // failure of the test rather than as an id.
  try {
    f();
  } catch (const E& e) {
    return e.getMsgId();
  }
  return 0;
}

// Builds the result from the pointer alone, so the text ends at the first zero byte, unlike str,
// which copies by length.
inline std::string nativeText(const qnScalarName& name) {
  qnString text;
  name.get(qnNativeNS(), text);
  return std::string(static_cast<const char*>(text));
}

class TechFixture : public ::testing::Test {
 public:
  // Databases go first and the libraries that hold them last. Each loop asks for the next element
  // after the previous one has been purged or closed, so it depends on the iterators staying
  // usable while their elements disappear. Pointers a test kept to these objects must not be used
  // afterwards. Nothing is saved here, so a test that wants to read its work back has to save it
  // before calling this.
  static void purgeAll() {
    qnIter<qnTech> techs(qnTech::getOpenTechs());
    while (qnTech* t = techs.getNext()) t->purge();
    qnIter<qnDMData> data(qnDMData::getOpenDMData());
    while (qnDMData* d = data.getNext()) d->purge();
    qnIter<qnLib> libs(qnLib::getOpenLibs());
    while (qnLib* lib = libs.getNext()) lib->close();
  }
  // A library and a new technology in it.
  static qnTech* newTech(const char* libName) {
    // The one text serves as both arguments, so a test that needs several technologies must pass
    // different names, as Diamond does. Being static and public, newTech can be called from code
    // that is not a fixture.
    qnLib* lib = qnLib::create(nm(libName), libName);
    return qnTech::create(lib);
  }

 protected:
  void SetUp() override {
    char cwd[4096];
    // A fatal failure in SetUp skips the test body, but GoogleTest still calls TearDown. home is
    // then still empty, so the chdir there fails and returns before anything is deleted.
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    home = cwd;
    // mkdtemp writes the chosen name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal. Every test gets its own directory, which keeps tests running
    // in parallel apart.
    char tmpl[] = "/tmp/qnTechXXXXXX";
    dir = mkdtemp(tmpl);
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    // Must come before the removal below, so that no database is still open on files that are
    // being deleted.
    purgeAll();
    // Leaves the directory before it is removed; otherwise the next SetUp would call getcwd in a
    // directory that no longer exists.
    ASSERT_EQ(chdir(home.c_str()), 0);
    // A test may have made files or directories read-only, and rm cannot delete entries of a
    // directory without write permission, hence the chmod. The semicolon lets rm run even when
    // chmod reports an error.
    std::system(("chmod -R u+w '" + dir + "'; rm -rf '" + dir + "'").c_str());
  }
  // Both are absolute paths, so they stay valid whatever the current directory is.
  std::string home, dir;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, the same as an empty file.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces any earlier content. The temporary stream is closed at the end of the statement, so the
// bytes are flushed before the caller's next step reads them.
inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs this test program again with only the test `filter`, with `variable`
// set to `value`: the child's exit status (0 when it passed), -1 when it did
// not end normally.
inline int runChildTest(const char* variable, const std::string& value, const char* filter) {
  // The child replaces itself with a new run of the program, so it starts without the libraries,
  // databases or other in-memory state of the parent. It does inherit the current directory, and
  // with it the files of the test.
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // Set after the fork, so the parent's own environment stays as it was. The last argument
    // overwrites a value that is already there.
    setenv(variable, value.c_str(), 1);
    // By default GoogleTest also exits with 0 when the filter matches no test, so a misspelt
    // filter looks like a pass.
    const std::string arg = std::string("--gtest_filter=") + filter;
    execl("/proc/self/exe", "child", arg.c_str(), nullptr);
    // Reached only when execl failed. _exit skips the exit handlers and stream buffers copied from
    // the parent, which would otherwise run or be written twice. The caller sees 127.
    _exit(127);
  }
  int status = 0;
  // status is examined only after waitpid has filled it in. A child killed by a signal, for
  // example by a crash, gives -1, while one with failed tests gives its nonzero exit code.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// T references A and B, which both reference C; T's references are the
// caller's to set.
struct Diamond {
  // Members are initialised in the order of declaration, so the libraries are created as C, A, B,
  // T. The pointers are not owned and are dead after purgeAll.
  qnTech* c = TechFixture::newTech("C");
  qnTech* a = TechFixture::newTech("A");
  qnTech* b = TechFixture::newTech("B");
  qnTech* t = TechFixture::newTech("T");
  Diamond() {
    // After this, setRefs(d.t, {d.a, d.b}) on a Diamond d closes the figure, and T reaches C by
    // two paths.
    setRefs(a, {c});
    setRefs(b, {c});
  }
};

// --- dump -------------------------------------------------------------------------------------

inline std::string params(const qnConstraint* c) {
  // Parameters appear here by id alone; their definition and value are on their own lines, written
  // by constraintLine.
  qnConstraintParamArray list;
  c->getParams(list);
  std::string out = " params";
  for (qnConstraintParam* p : list) out += " " + ref(p);
  return out;
}

// The line of an object of the constraint system (or a property or value),
// which technologies and designs share; false for other objects.
inline bool constraintLine(qnObject* o, const qnObject* db, std::string& line) {
  // The exact type number selects the case, and that is what makes the static_casts below valid.
  // When the result is false, line is unchanged.
  const qnUInt4 type = o->getType();
  switch (type) {
    case qncLayerConstraintType:
    case qncLayerPairConstraintType:
    case qncSimpleConstraintType:
    case qncLayerArrayConstraintType: {
      auto* c = static_cast<qnConstraint*>(o);
      line += " " + str(c->getDef()->getName()) + (c->isHard() ? " hard" : " soft") + " '" + str(c->getName()) + "' '" +
              str(c->getDescription()) + "' value " + ref(c->getValue()) + params(c);
      // A constraint on layer 5 with purpose 2 ends in " on 5/2", one on the pair 5 and 6 in " on
      // 5,6".
      if (type == qncLayerConstraintType)
        line += " on " + num(static_cast<qnLayerConstraint*>(c)->getLayer()) + "/" +
                num(static_cast<qnLayerConstraint*>(c)->getPurpose());
      if (type == qncLayerPairConstraintType)
        line += " on " + num(static_cast<qnLayerPairConstraint*>(c)->getLayer1()) + "," +
                num(static_cast<qnLayerPairConstraint*>(c)->getLayer2());
      if (type == qncLayerArrayConstraintType)
        for (qnUInt4 n : static_cast<qnLayerArrayConstraint*>(c)->getLayers()) line += " " + num(n);
      return true;
    }
    case qncConstraintParamType: {
      auto* p = static_cast<qnConstraintParam*>(o);
      line += " " + str(p->getDef()->getName()) + " of " + ref(p->getConstraint()) + " value " + ref(p->getValue());
      return true;
    }
    case qncConstraintGroupType: {
      auto* g = static_cast<qnConstraintGroup*>(o);
      // An owner that is the database itself is written as "db"; any other owner is written by its
      // id.
      line += " '" + str(g->getName()) + "' def " + str(g->getDef()->getName()) + " op" + num(g->getOperator()) +
              " ovr" + num(g->override()) + " owner " + (g->getOwner() == db ? "db" : ref(g->getOwner())) + " members";
      // Members keep the order of the iterator, so a round trip that reorders them changes the
      // line.
      qnIter<qnConstraintGroupMem> it(g->getMembers());
      while (qnConstraintGroupMem* m = it.getNext()) line += " " + ref(m->getObject());
      return true;
    }
    case qncConstraintGroupMemType: {
      auto* m = static_cast<qnConstraintGroupMem*>(o);
      line += " " + ref(m->getConstraintGroup()) + " <- " + ref(m->getObject()) + " flags" + num(m->getFlags());
      return true;
    }
    case qncConstraintGroupHeaderType: {
      auto* h = static_cast<qnConstraintGroupHeader*>(o);
      qnScalarName lib;
      h->getLibName(lib);
      qnString text;
      lib.get(text);
      line += " " + str(text) + ":" + str(h->getName());
      return true;
    }
    default:
      // Properties and values are recognised by their base class, so their concrete types need no
      // case of their own.
      if (qnProp* p = dynamic_cast<qnProp*>(o)) {
        qnString text;
        p->getValue(text);
        line += " " + str(p->getName()) + "=" + str(text) + " on " +
                (p->getOwner() == db ? std::string("db") : ref(p->getOwner()));
        return true;
      }
      if (qnValue* v = dynamic_cast<qnValue*>(o)) {
        line += " " + value(v) + " held " + ref(v->getHolderObject()) + "/" + num(v->getHolderSlot());
        return true;
      }
      return false;
  }
}

// One line per object, in creation order; technology headers are rebuilt on
// load and listed by their library names instead.
inline std::string dump(const qnTech* tech) {
  std::string out;
  const qnViewType* vt = maskLayout();
  // " set" records whether the value was set explicitly, so two technologies that yield the same
  // number still differ here if only one has it set.
  out += "dbu " + num(tech->getDBUPerUU(vt, 1)) + (tech->isDBUPerUUSet(vt) ? " set" : "") + " units " +
         num(tech->getUserUnits(vt, 1)) + " clearance " + num(tech->getClearanceMeasure(1)) + " grid " +
         num(tech->getDefaultManufacturingGrid(1)) + " gate " + num(tech->isGateGrounded(1));
  qnString family;
  tech->getProcessFamily(family, 1);
  out += " family '" + str(family) + "'\n";
  // The collections in their order.
  out += "layers";
  // Object lines further down follow creation order, so a changed order within a collection is
  // visible in these lists.
  qnIter<qnLayer> layers(tech->getLayers());
  while (qnLayer* l = layers.getNext()) out += " " + str(l->getName());
  out += "\ngroups";
  qnIter<qnConstraintGroup> groups(tech->getConstraintGroups());
  while (qnConstraintGroup* g = groups.getNext()) out += " " + str(g->getName());
  out += "\nsites";
  qnIter<qnSiteDef> sites(tech->getSiteDefs());
  while (qnSiteDef* s = sites.getNext()) out += " " + str(s->getName());
  out += "\nviaDefs";
  qnIter<qnViaDef> defs(tech->getViaDefs());
  while (qnViaDef* d = defs.getNext()) out += " " + str(d->getName());
  out += "\nviaVariants";
  qnIter<qnViaVariant> variants(tech->getViaVariants(0));
  while (qnViaVariant* v = variants.getNext()) out += " " + str(v->getName());
  out += "\nviaSpecs";
  qnIter<qnViaSpec> specs(tech->getViaSpecs());
  while (qnViaSpec* v = specs.getNext()) out += " " + num(v->getLayer1Num()) + "," + num(v->getLayer2Num());
  out += "\n";
  qnIter<qnTechHeader> headers(tech->getTechHeaders());
  while (qnTechHeader* h = headers.getNext()) {
    qnScalarName lib;
    h->getRefLibName(lib);
    qnString text;
    lib.get(text);
    out += "ref " + str(text) + (h->isBound() ? " bound" : " unbound") + "\n";
  }
  // Every line begins with the id and the type name, so even an object without a case of its own
  // leaves a trace in the text.
  tech->forEachObject([&](qnObject* o) {
    const qnUInt4 type = o->getType();
    // Leaves the lambda for this object only; the walk goes on with the next one.
    if (type == qncTechHeaderType) return;
    std::string line = ref(o) + " " + str(o->getType().getName());
    switch (type) {
      case qncPhysicalLayerType: {
        auto* l = static_cast<qnPhysicalLayer*>(o);
        qnLayerNameArray ex;
        l->getExcludedLayers(ex);
        line += " " + str(l->getName()) + " " + num(l->getNumber()) + " m" + num(l->getMaterial()) + " mask" +
                num(l->getMaskNumber()) + " grid" + num(l->getManufacturingGrid()) + " dir" +
                num(l->getPrefRoutingDir()) + " excl";
        for (const qnString& s : ex) line += " " + str(s);
        // The four references are joined without separators. With peak #7, no average, RMS #8 and
        // no DC density the text is "dens #7null#8null".
        line += " dens " + ref(l->getPeakACCurrentDensity()) + ref(l->getAvgACCurrentDensity()) +
                ref(l->getRmsACCurrentDensity()) + ref(l->getAvgDCCurrentDensity());
        break;
      }
      case qncDerivedLayerType: {
        auto* l = static_cast<qnDerivedLayer*>(o);
        qnDerivedLayerParamArray ps;
        l->getParams(ps);
        // The definition may be null, which is printed as "none" instead of reading its name.
        line += " " + str(l->getName()) + " " + num(l->getNumber()) + " " + num(l->getLayer1Num()) + "," +
                num(l->getLayer2Num()) + " op" + num(l->getOperation()) + " def " +
                (l->getDef() ? str(l->getDef()->getName()) : "none") + " params";
        for (qnDerivedLayerParam* p : ps) line += " " + ref(p);
        break;
      }
      case qncSizedLayerType: {
        auto* l = static_cast<qnSizedLayer*>(o);
        line += " " + str(l->getName()) + " " + num(l->getNumber()) + " of " + num(l->getLayerNum()) + " op" +
                num(l->getOperation()) + " by " + num(l->getValue());
        break;
      }
      case qncDerivedLayerParamType: {
        auto* p = static_cast<qnDerivedLayerParam*>(o);
        line += " " + str(p->getDef()->getName()) + " of " + ref(p->getDerivedLayer()) + " value " + ref(p->getValue());
        break;
      }
      case qncPurposeType: {
        auto* p = static_cast<qnPurpose*>(o);
        line += " " + str(p->getName()) + " " + num(p->getNumber()) + " t" + num(p->getPurposeType());
        break;
      }
      case qncScalarSiteDefType:
      case qncArraySiteDefType: {
        auto* s = static_cast<qnSiteDef*>(o);
        // The three symmetry flags are single digits in the order X, Y, rotation: a site symmetric
        // in X and in rotation prints "sym101".
        line += " " + str(s->getName()) + " t" + num(s->getSiteDefType()) + " " + num(s->getWidth()) + "x" +
                num(s->getHeight()) + " sym" + num(s->isSymmetricInX()) + num(s->isSymmetricInY()) +
                num(s->isSymmetricInRot());
        // Only array sites have a pattern. Each entry reads name@x,y,orientation, so a changed
        // offset shows as well as a changed site.
        if (type == qncArraySiteDefType)
          for (const qnSiteRef& r : static_cast<qnArraySiteDef*>(s)->getSitePattern())
            line += " " + str(r.getSiteDefName()) + "@" + num(r.getTransform().xOffset()) + "," +
                    num(r.getTransform().yOffset()) + "," + num(r.getTransform().getOrient());
        break;
      }
      case qncAnalysisLibType: {
        auto* a = static_cast<qnAnalysisLib*>(o);
        qnString f, file, cell, view;
        a->getFormat(f);
        a->getFileName(file);
        a->getCellName(cell);
        a->getViewName(view);
        // Cell and view are quoted so that an empty name still shows as ''.
        line += " " + str(a->getName()) + " " + str(f) + " " + str(file) + " '" + str(cell) + "' '" + str(view) + "'";
        break;
      }
      case qncStdViaDefType:
      case qncCustomViaDefType: {
        auto* d = static_cast<qnViaDef*>(o);
        // The stored layer numbers are printed beside the layers they resolve to. When a layer
        // cannot be found, its number remains and its target reads "gone".
        line += " " + str(d->getName()) + " " + num(d->getLayer1Num()) + "," + num(d->getLayer2Num()) + " " +
                target(d->getLayer1()) + "," + target(d->getLayer2()) + " res " + element(d->getResistancePerCut());
        if (type == qncStdViaDefType) {
          auto* sd = static_cast<qnStdViaDef*>(d);
          line += " implants " + target(sd->getImplant1()) + "," + target(sd->getImplant2()) + " " +
                  viaParams(sd->getParams());
        } else {
          auto* cd = static_cast<qnCustomViaDef*>(d);
          qnScalarName lib, cell, view;
          cd->getLibName(lib);
          cd->getCellName(cell);
          cd->getViewName(view);
          line += " master " + nativeText(lib) + "/" + nativeText(cell) + "/" + nativeText(view);
        }
        break;
      }
      case qncStdViaVariantType:
      case qncCustomViaVariantType: {
        auto* v = static_cast<qnViaVariant*>(o);
        // The definition's name is printed as well as the definition found, so an unresolved
        // variant still tells what it refers to.
        line += " " + str(v->getName()) + " of " + str(v->getViaDefName()) + "@" + target(v->getViaDef());
        if (type == qncStdViaVariantType) {
          line += " " + viaParams(static_cast<qnStdViaVariant*>(v)->getParams());
        } else {
          for (const qnParam& p : static_cast<qnCustomViaVariant*>(v)->getParams()) line += " " + param(p);
        }
        break;
      }
      case qncViaSpecType: {
        auto* v = static_cast<qnViaSpec*>(o);
        line += " " + num(v->getLayer1Num()) + "," + num(v->getLayer2Num()) + " " + target(v->getLayer1()) + "," +
                target(v->getLayer2()) + " value " + ref(v->getValue()) + " default " + ref(v->getDefaultValue());
        break;
      }
      default:
        // The result is not needed: when constraintLine does not know the object, the line stays
        // at id and type name.
        constraintLine(o, tech, line);
        break;
    }
    out += line + "\n";
  });
  return out;
}

}  // namespace qnTechTest
