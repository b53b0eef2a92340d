// What the module and parameterised-cell tests share: names, the hierarchy
// that DEF names build (as the DEF import does it), text dumps of the module
// and occurrence domains, and a parameterised-cell evaluator.
#pragma once

#include <string>

#include "designTestSupport.h"

namespace qnModuleTest {

using namespace Quillon_4;
using qnDesignTest::at;
using qnDesignTest::nm;
using qnTechTest::num;
using qnTechTest::readFile;
using qnTechTest::ref;
using qnTechTest::str;
using qnTechTest::writeFile;

inline qnVectorBitName bit(const char* text) { return qnVectorBitName(qnNativeNS(), text); }

inline qnName defName(const char* text) { return qnName(qnDefNS(), text); }

// The type code picks the cast, so an object of a type not tested here gets no name read and comes
// back as the untouched string.
inline std::string objectName(const qnBlockObject* o) {
  qnString name;
  const qnUInt4 t = o->getType();
  if (t == qncScalarNetType || t == qncBusNetBitType)
    static_cast<const qnNet*>(o)->getName(qnNativeNS(), name);
  else if (t == qncScalarTermType || t == qncBusTermBitType)
    static_cast<const qnTerm*>(o)->getName(qnNativeNS(), name);
  else if (t == qncScalarInstType || t == qncVectorInstBitType)
    static_cast<const qnInst*>(o)->getName(qnNativeNS(), name);
  else if (t == qncInstTermType) {
    // An instance terminal is written as its instance's text, a dot and the terminal name, so
    // terminal A of instance u1 becomes "u1.A".
    auto* it = static_cast<const qnInstTerm*>(o);
    it->getTermName(qnNativeNS(), name);
    return objectName(it->getInst()) + "." + str(name);
  }
  return str(name);
}

// A type not tested for is taken to be a module instance and cast unchecked, so occurrence and
// block objects must not be passed in. Null is not accepted either; occurrenceDump tests for it
// before calling.
inline std::string modName(const qnObject* m) {
  qnString name;
  const qnUInt4 t = m->getType();
  if (t == qncModScalarNetType || t == qncModBusNetBitType)
    static_cast<const qnModNet*>(m)->getName(qnNativeNS(), name);
  else if (t == qncModScalarTermType || t == qncModBusTermBitType)
    static_cast<const qnModTerm*>(m)->getName(qnNativeNS(), name);
  else if (t == qncModInstTermType) {
    auto* it = static_cast<const qnModInstTerm*>(m);
    it->getTermName(qnNativeNS(), name);
    // A connection made by position is shown with its number, so position 2 of instance u1 gives
    // "u1.@2", and the name read just before is dropped.
    const std::string term = it->usesTermPosition() ? "@" + num(it->getTermPosition()) : str(name);
    return modName(it->getInst()) + "." + term;
  } else if (t == qncModuleType)
    static_cast<const qnModule*>(m)->getName(qnNativeNS(), name);
  else
    static_cast<const qnModInst*>(m)->getName(qnNativeNS(), name);
  return str(name);
}

// Finds or makes what a hierarchical DEF name stands for, as the DEF import
// does: one module per level (named by the components joined with "_", bus
// characters escaped), one module instance per level, the leaf in the
// innermost module, and the block object of its first occurrence.
struct Hierarchy {
  explicit Hierarchy(qnDesign* design) : d(design) {}
  qnDesign* d;
  qnDefNS ns;

  // Returns the module one step down from parent. An instance already there decides the result by
  // its master, and moduleName is then not looked at. Otherwise the module is looked up by name
  // before it is made, so two paths whose joined names coincide, such as a/b_c and a_b/c, share
  // the module a_b_c.
  qnModule* level(qnModule* parent, const qnScalarName& moduleName, const qnSimpleName& instName) {
    if (qnModInst* i = qnModInst::find(parent, instName)) {
      qnIter<qnOccInst> occ(i->getOccInsts(d->getTopOccurrence()));
      // The result is dropped, so the call matters only for its effect on the occurrence tree that
      // inst() and net() then search.
      if (qnOccInst* o = occ.getNext()) o->getMasterOccurrence(1);
      return i->getMasterModule();
    }
    qnModule* m = qnModule::find(d, moduleName);
    if (!m) m = qnModule::create(d, moduleName);
    // A component such as u[3] must be split into base u and index 3, because the bit instance is
    // created from those two; a plain component goes in as a scalar name.
    if (instName.getType() == qncVectorBitNameType) {
      const qnVectorBitName b(instName);
      qnScalarName base;
      b.getBaseName(base);
      qnModModuleVectorInstBit::create(parent, m, base, b.getIndex());
    } else {
      qnModModuleScalarInst::create(parent, m, qnScalarName(instName));
    }
    return m;
  }
  // Walks all components but the last, making each level as needed. For a/b[1]/n it gets module a,
  // then the module named a_b\[1\] through instance b[1], and returns the latter; a path of one
  // component returns the top module.
  qnModule* parentOf(const qnName& name) {
    qnModule* parent = d->getTopModule();
    std::string text;
    for (qnUInt4 k = 0; k + 1 < name.getNumMembers(); ++k) {
      qnSimpleName member;
      name.getMember(k, member);
      qnString t;
      member.get(ns, t);
      for (qnUInt4 c = 0; c < t.getLength(); ++c) {
        const char ch = static_cast<const char*>(t)[c];
        // A bus character already preceded by a backslash is left as it is, so no second one is
        // added; testing c == 0 first keeps the look-back inside the string.
        if ((ch == ns.getOpenBusChar() || ch == ns.getCloseBusChar()) &&
            (c == 0 || static_cast<const char*>(t)[c - 1] != '\\'))
          text += '\\';
        text += ch;
      }
      parent = level(parent, qnScalarName(ns, text.c_str()), member);
      text += '_';
    }
    return parent;
  }
  qnSimpleName leafOf(const qnName& name) {
    qnSimpleName leaf;
    name.getMember(name.getNumMembers() - 1, leaf);
    return leaf;
  }
  // The parent levels come first, since the leaf is looked up and made inside the module that
  // parentOf returns. A second call with the same path finds the module instance made by the
  // first.
  qnInst* inst(const char* path) {
    const qnName name(ns, path);
    qnModule* parent = parentOf(name);
    const qnSimpleName leaf = leafOf(name);
    qnModInst* m = qnModInst::find(parent, leaf);
    if (!m) m = qnModScalarInst::create(parent, qnScalarName(leaf), nm("lib"), nm("cell"), nm("layout"));
    qnIter<qnOccInst> occ(m->getOccInsts(d->getTopOccurrence()));
    return occ.getNext()->getInst();
  }
  qnNet* net(const char* path) {
    const qnName name(ns, path);
    qnModule* parent = parentOf(name);
    const qnSimpleName leaf = leafOf(name);
    qnModNet* m = qnModNet::find(parent, leaf);
    if (!m) m = qnModNet::create(parent, leaf);
    qnIter<qnOccNet> occ(m->getOccNets(d->getTopOccurrence()));
    return occ.getNext()->getNet();
  }
};

inline std::string moduleNames(const qnDesign* d) {
  std::string out;
  qnIter<qnModule> it(d->getModules());
  while (qnModule* m = it.getNext()) out += (out.empty() ? "" : " ") + modName(m);
  return out;
}

// "insts x y(master) ...; nets n ...".
inline std::string members(const qnModule* m) {
  // Both words are written even for an empty module, which gives "insts; nets". A module instance
  // u of module m and a net n give "insts u(m); nets n".
  std::string out = "insts";
  qnIter<qnModInst> insts(m->getInsts());
  while (qnModInst* i = insts.getNext()) {
    out += " " + modName(i);
    if (i->isModModuleInst()) out += "(" + modName(i->getMasterModule()) + ")";
  }
  out += "; nets";
  qnIter<qnModNet> nets(m->getNets());
  while (qnModNet* n = nets.getNext()) out += " " + modName(n);
  return out;
}

inline std::string blockNames(const qnBlock* b) {
  std::string out;
  qnIter<qnInst> insts(b->getInsts());
  while (qnInst* i = insts.getNext()) out += (out.empty() ? "" : " ") + objectName(i);
  qnIter<qnNet> nets(b->getNets());
  while (qnNet* n = nets.getNext()) out += (out.empty() ? "" : " ") + objectName(n);
  return out;
}

// Occurrences nested as "name{insts nets}".
inline std::string occurrenceNames(const qnOccurrence* o) {
  std::string out;
  qnIter<qnOccInst> insts(o->getInsts());
  while (qnOccInst* i = insts.getNext()) {
    qnString name;
    i->getName(qnNativeNS(), name);
    out += (out.empty() ? "" : " ") + str(name);
    // An instance gets braces only if it has a master occurrence, so instance u holding net n
    // gives "u{n}" and an instance without one stays bare.
    if (qnOccurrence* c = i->getMasterOccurrence()) out += "{" + occurrenceNames(c) + "}";
  }
  qnIter<qnOccNet> nets(o->getNets());
  while (qnOccNet* n = nets.getNext()) {
    qnString name;
    n->getName(qnNativeNS(), name);
    out += (out.empty() ? "" : " ") + str(name);
  }
  return out;
}

inline std::string occurrenceNames(const qnDesign* d) {
  return modName(d->getTopModule()) + "{" + occurrenceNames(d->getTopOccurrence()) + "}";
}

inline std::string paramText(const qnParamArray& params) {
  std::string out;
  for (const qnParam& p : params) {
    out += (out.empty() ? "" : " ") + str(p.getName()) + "=";
    if (p.getType() == qncStringParamType)
      out += str(p.getStringVal());
    else
      out += num(p.getIntVal());
  }
  return out;
}

// The labels the DEF connectivity test writes: per instance its instance
// terminals and its master's terminals, then the nets.
inline std::string labels(const qnDesign* d) {
  auto label = [](bool logical) { return logical ? " Non Phys-Only" : " Phys-Only"; };
  std::string out;
  qnIter<qnInst> insts(d->getTopBlock()->getInsts(2));
  while (qnInst* i = insts.getNext()) {
    out += objectName(i) + ":";
    qnIter<qnInstTerm> its(i->getInstTerms(5));
    std::string sep = " ";
    while (qnInstTerm* it = its.getNext()) {
      qnString term;
      it->getTermName(qnNativeNS(), term);
      out += sep + str(term) + label(it->getOccInstTerm()->getModInstTerm() != nullptr);
      sep = ", ";
    }
    if (qnDesign* master = i->getMaster()) {
      out += "; refers";
      sep = " ";
      qnIter<qnTerm> terms(master->getTopBlock()->getTerms(2));
      while (qnTerm* t = terms.getNext()) {
        out += sep + objectName(t) + label(t->getOccTerm()->getModTerm() != nullptr);
        sep = ", ";
      }
    }
    out += "\n";
  }
  out += "nets:";
  std::string sep = " ";
  qnIter<qnNet> nets(d->getTopBlock()->getNets(33));
  while (qnNet* n = nets.getNext()) {
    // Only a scalar net without a module net is called Phys-Only; a bus bit is always labelled Non
    // Phys-Only, and because of the short circuit its occurrence is not asked for.
    out += sep + objectName(n) + label(!(n->getType() == qncScalarNetType && !n->getOccNet()->getModNet()));
    sep = ", ";
  }
  return out + "\n";
}

// The module and occurrence domains as text, without the ids of what is
// made again on load, then the block domain.
inline std::string occurrenceDump(const qnOccurrence* o, const std::string& indent) {
  std::string out;
  // A missing module object shows as "-". The last word tells whether the object's occurrence is
  // the one being dumped, by pointer comparison.
  auto line = [&](const std::string& what, const qnOccObject* occ, const qnObject* mod, const std::string& block) {
    out += indent + what + " occ of " + (mod ? modName(mod) : "-") + " block '" + block + "' in " +
           (occ->getOccurrence() == o ? "here" : "elsewhere") + "\n";
  };
  qnIter<qnOccInst> insts(o->getInsts());
  while (qnOccInst* i = insts.getNext()) {
    qnString path;
    i->getPathName(qnNativeNS(), path);
    line("inst " + str(path), i, i->getModInst(), i->getInst() ? objectName(i->getInst()) : "");
    qnIter<qnOccInstTerm> its(i->getInstTerms());
    while (qnOccInstTerm* it = its.getNext()) line("  conn", it, it->getModInstTerm(), objectName(it->getInstTerm()));
    if (qnOccurrence* c = i->getMasterOccurrence()) {
      out += indent + "occurrence " + modName(c->getModule()) + "\n";
      // The module's own objects without an occurrence here: holes.
      qnIter<qnModInst> mi(c->getModule()->getInsts());
      while (qnModInst* m = mi.getNext()) {
        qnIter<qnOccInst> occ(m->getOccInsts(c));
        // An occurrence counts only if it lies directly in c, hence the comparison. With module
        // instances x and y and an occurrence of x alone, the output is "hole y".
        bool here = false;
        while (qnOccInst* x = occ.getNext()) here = here || x->getOccurrence() == c;
        if (!here) out += indent + "  hole " + modName(m) + "\n";
      }
      out += occurrenceDump(c, indent + "  ");
    }
  }
  qnIter<qnOccNet> nets(o->getNets());
  while (qnOccNet* n = nets.getNext()) {
    qnString path;
    n->getPathName(qnNativeNS(), path);
    line("net " + str(path), n, n->getModNet(), objectName(n->getNet()));
  }
  qnIter<qnOccTerm> terms(o->getTerms());
  while (qnOccTerm* t = terms.getNext()) line("term", t, t->getModTerm(), objectName(t->getTerm()));
  return out;
}

inline std::string moduleDump(const qnDesign* d) {
  std::string out;
  qnIter<qnModule> it(d->getModules());
  while (qnModule* m = it.getNext()) {
    out += "module " + modName(m) + (m->isTop() ? " (top)" : "") + ": " + members(m) + "; terms";
    qnIter<qnModTerm> terms(m->getTerms());
    while (qnModTerm* t = terms.getNext()) out += " " + modName(t) + "/" + modName(t->getNet());
    out += "\n";
    qnIter<qnModInst> insts(m->getInsts());
    while (qnModInst* i = insts.getNext()) {
      // Library, cell and view are read through qnModDesignInst, and the cast below depends on
      // this test; module instances are already in the members() text with their master.
      if (!i->isModDesignInst()) continue;
      auto* di = static_cast<qnModDesignInst*>(i);
      qnString lib, cell, view;
      di->getLibName(qnNativeNS(), lib);
      di->getCellName(qnNativeNS(), cell);
      di->getViewName(qnNativeNS(), view);
      out += "  " + modName(i) + " " + str(lib) + "/" + str(cell) + "/" + str(view) + " conns";
      qnIter<qnModInstTerm> conns(i->getInstTerms());
      while (qnModInstTerm* c = conns.getNext()) out += " " + modName(c) + "/" + modName(c->getNet());
      out += "\n";
    }
    qnIter<qnModNet> nets(m->getNets());
    while (qnModNet* n = nets.getNext())
      out += "  net " + modName(n) + " sig" + num(n->getSigType()) + " gl" + num(n->isGlobal()) + " conns " +
             num(n->getInstTerms().getCount()) + "\n";
  }
  return out;
}

inline std::string fullDump(qnDesign* d) {
  return moduleDump(d) + "occurrences\n" + occurrenceDump(d->getTopOccurrence(), "  ") + qnDesignTest::dump(d);
}

// The parameterised-cell evaluator of the DEF modify test: one rectangle
// (0, 0)-(x, y) on layer 0, purpose 0. It counts what it is asked to do, and
// throws what it is told to.
class TestPCell : public qnCommon::PlugInBase<IPcell> {
 public:
  // Each count is raised before any other work in its callback and nothing here resets it, so an
  // evaluation that throws is counted too.
  int binds = 0, unbinds = 0, evals = 0;
  std::function<void()> failWith;

  // Each definition is allocated here with a pointer to this plug-in and deleted in onUnbind, so
  // the plug-in must outlive it.
  qnPcellDef* getPcellDef() override { return new qnPcellDef(this); }
  void getName(qnString& name) override { name = "testPcell"; }
  void onBind(qnDesign*, qnPcellDef*) override { ++binds; }
  void onUnbind(qnDesign*, qnPcellDef* def) override {
    ++unbinds;
    delete def;
  }
  // A missing parameter counts as 0, so x=3 alone gives the box (0, 0)-(3, 0). failWith runs last,
  // which means a failing evaluation has already made its block and rectangle.
  void onEval(qnDesign* design, qnPcellDef*) override {
    ++evals;
    qnBlock* block = design->getTopBlock();
    if (!block) block = qnBlock::create(design, true);
    qnParamArray params;
    design->getParams(params);
    const qnParam* x = params.findParam("x");
    const qnParam* y = params.findParam("y");
    qnRect::create(block, 0, 0, qnBox(0, 0, x ? x->getIntVal() : 0, y ? y->getIntVal() : 0));
    if (failWith) failWith();
  }
  // Nothing is stored for a definition, so reading and writing do nothing and the size below must
  // stay 0 to agree with them.
  void onRead(qnDesign*, qnMapFileWindow&, unsigned&, qnPcellDef*) override {}
  void onWrite(qnDesign*, qnMapFileWindow&, unsigned&, qnPcellDef*) override {}
  unsigned calcDiskSize(qnPcellDef*) const override { return 0; }
};

// A super master of a plug-in that lives for the process.
inline void superMasterWithDefaults(qnDesign* design, const qnParamArray& defaults) {
  // Made at the first call and shared by all later ones, so its counters add up over every design
  // that uses it.
  static TestPCell* plugIn = new TestPCell();  // kept for the process
  design->defineSuperMaster(plugIn->getPcellDef(), defaults);
}

inline qnParamArray xy(int x, int y) {
  qnParamArray p;
  p.append(qnParam("x", x));
  p.append(qnParam("y", y));
  return p;
}

}  // namespace qnModuleTest
