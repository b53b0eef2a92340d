// Hierarchical instance and net names as modules: one module and module
// instance per level, the leaf in the innermost module, answered as the
// block object the top occurrence derives for it.
#include <string>

#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// The first occurrence of a module object in the design's top occurrence.
template <class Occ, class Obj>
Occ* firstOcc(const qnCollection<Occ, Obj>& occs) {
  // Only the first item is taken, and an empty collection gives null, so callers test the result
  // before they use it.
  qnIter<Occ> it(occs);
  return it.getNext();
}

}  // namespace

DefInModHier::~DefInModHier() = default;

// The name goes to text, each bare divider gets a backslash, and the text is parsed again. With /
// as the divider, a/b becomes a\/b: one level that the top block can hold, still readable as the
// path it came from.
qnName DefInModHier::flatName(const qnName& name) const {
  qnString text;
  name.get(defIn.nameSpace, text);
  qnName flat;
  flat.init(defIn.nameSpace, defIn.escapeName(text));
  return flat;
}

// The claimed table belongs to one design and is emptied when defIn.design changes. A module that
// is in the design but not yet claimed is taken over rather than duplicated. Once a_b is claimed
// and present, the next path that joins to a_b gets a_b_1, then a_b_2.
qnModule* DefInModHier::claimModule(const qnString& moduleText) {
  if (claimedIn != defIn.design) {
    claimed.clear();
    claimedIn = defIn.design;
  }
  // Two paths whose joined texts are equal (a_b/c and a/b_c) must not share
  // one module.
  qnString candidate = moduleText;
  // Filled by the look-up but not read: the loop goes by whether the key was found.
  int taken = 0;
  // A claim counts only while its module is there (a design may take the
  // address of a closed one).
  for (unsigned n = 1;
       claimed.find(candidate, taken) && qnModule::find(defIn.design, qnScalarName(defIn.nameSpace, candidate)); ++n)
    candidate.format("%s_%u", static_cast<const char*>(moduleText), n);
  // The claim is recorded before the module is looked up or made, so the next call with the same
  // text moves on to a new suffix.
  claimed.insert(candidate, 1);
  const qnScalarName name(defIn.nameSpace, candidate);
  qnModule* module = qnModule::find(defIn.design, name);
  return module ? module : qnModule::create(defIn.design, name);
}

// Walks from the top module through every level but the last, finding or making one module per
// level. For a/b/c it asks for module a under instance a, then module a_b under instance b, and
// returns the latter. A one-level name gives the top module. Null means that some level cannot
// hold a module, and the four callers then use flatName.
qnModule* DefInModHier::getParentModule(const qnScalarName& name) {
  qnModule* parent = defIn.design->getTopModule();
  const qnUInt4 levels = name.getNumMembers();
  if (levels <= 1) return parent;
  const char open = defIn.nameSpace.getOpenBusChar();
  const char close = defIn.nameSpace.getCloseBusChar();
  std::string moduleText;
  for (qnUInt4 i = 0; i + 1 < levels; ++i) {
    qnSimpleName member;
    name.getMember(i, member);
    qnString memberText;
    member.get(defIn.nameSpace, memberText);
    const char* p = memberText;
    for (const char* c = p; *c; ++c) {
      // The joined module name must stay scalar, so bus characters are escaped: level a[2] adds
      // a\[2\]. A character that already follows a backslash is not escaped twice. The level's own
      // name keeps its unescaped text, so the instance can still become a bus bit.
      if ((*c == open || *c == close) && (c == p || c[-1] != '\\')) moduleText.push_back('\\');
      moduleText.push_back(*c);
    }
    // Parsed again: a level of a scalar name keeps a bus bit as text.
    const qnSimpleName level(defIn.nameSpace, memberText);
    parent = getModule(parent, qnScalarName(defIn.nameSpace, moduleText.c_str()), level);
    if (!parent) return nullptr;
    // Added after the call, so the separator stands between levels and does not end a module name:
    // a, then a_b.
    moduleText.push_back('_');
  }
  return parent;
}

// An existing instance decides the module, whatever moduleName says; that name counts only when a
// new instance has to be made. This is how a second name under the same path reaches the same
// module without a new claim.
qnModule* DefInModHier::getModule(qnModule* parent, const qnScalarName& moduleName, const qnSimpleName& instName) {
  qnOccurrence* top = defIn.design->getTopOccurrence();
  if (qnModInst* existing = qnModInst::find(parent, instName)) {
    // A level through an instance of a design has no module to hold the
    // rest: the caller takes the name flat.
    if (existing->isModDesignInst()) {
      return nullptr;
    }
    if (qnOccInst* occ = firstOcc(existing->getOccInsts(top))) occ->getMasterOccurrence(1);
    return existing->getMasterModule();
  }
  qnString moduleText;
  moduleName.get(defIn.nameSpace, moduleText);
  qnModule* module = claimModule(moduleText);
  qnModInst* made = nullptr;
  // A level such as a[2] is made as bit 2 of base a, any other level as a scalar instance. Both
  // instantiate the module that was just claimed.
  if (instName.getType() == qncVectorBitNameType) {
    const qnVectorBitName bit(instName);
    qnScalarName base;
    bit.getBaseName(base);
    made = qnModModuleVectorInstBit::create(parent, module, base, bit.getIndex());
  } else {
    made = qnModModuleScalarInst::create(parent, module, qnScalarName(instName));
  }
  if (qnOccInst* occ = firstOcc(made->getOccInsts(top))) occ->getMasterOccurrence(1);
  return module;
}

// An instance already in the module is reused, so lib, cell and view matter only when it is made.
// The answer is the block instance behind its first occurrence under the top occurrence, or null
// when there is none; DefIn::createInst turns null into an error.
qnInst* DefInModHier::getScalarInst(const qnScalarName& name, const qnScalarName& lib, const qnScalarName& cell,
                                    const qnScalarName& view) {
  qnModule* parent = getParentModule(name);
  if (!parent) {
    const qnScalarName flat(flatName(name));
    if (qnInst* inst = qnInst::find(defIn.topBlock(), flat)) return inst;
    // Made with a default transform, because this method is given none; DefIn::createInst sets the
    // real one on whatever instance it gets back.
    return qnScalarInst::create(defIn.topBlock(), lib, cell, view, flat, qnTransform());
  }
  qnSimpleName last;
  name.getMember(name.getNumMembers() - 1, last);
  const qnScalarName leaf(last);
  qnModScalarInst* modInst = qnModScalarInst::find(parent, leaf);
  if (!modInst) modInst = qnModScalarInst::create(parent, leaf, lib, cell, view);
  qnOccInst* occ = firstOcc(modInst->getOccInsts(defIn.design->getTopOccurrence()));
  return occ ? occ->getInst() : nullptr;
}

// The path is part of the base name and the index stands apart: a/b[3] has base a/b, so the parent
// is the module for a and the leaf is b with index 3.
qnInst* DefInModHier::getVectorInstBit(const qnVectorBitName& name, const qnScalarName& lib, const qnScalarName& cell,
                                       const qnScalarName& view) {
  qnScalarName base;
  name.getBaseName(base);
  qnModule* parent = getParentModule(base);
  if (!parent) {
    const qnVectorBitName flat(flatName(name));
    if (qnInst* inst = qnInst::find(defIn.topBlock(), flat)) return inst;
    // Base and index are taken from the flat name, not from the given one, so the base keeps its
    // escaped dividers.
    qnScalarName flatBase;
    flat.getBaseName(flatBase);
    return qnVectorInstBit::create(defIn.topBlock(), lib, cell, view, flatBase, flat.getIndex(), qnTransform());
  }
  qnSimpleName last;
  base.getMember(base.getNumMembers() - 1, last);
  const qnScalarName leaf(last);
  qnModVectorInstBit* modInst = qnModVectorInstBit::find(parent, leaf, name.getIndex());
  if (!modInst) modInst = qnModVectorInstBit::create(parent, leaf, name.getIndex(), lib, cell, view);
  qnOccInst* occ = firstOcc(modInst->getOccInsts(defIn.design->getTopOccurrence()));
  return occ ? occ->getInst() : nullptr;
}

// Works as getScalarInst does, for nets. The signal type is used only for a net made here; one
// that is found keeps its own.
qnNet* DefInModHier::getScalarNet(const qnScalarName& name, qnSigType sigType) {
  qnModule* parent = getParentModule(name);
  if (!parent) {
    const qnName flat = flatName(name);
    if (qnNet* net = qnNet::find(defIn.topBlock(), flat)) return net;
    return qnNet::create(defIn.topBlock(), flat, sigType);
  }
  qnSimpleName last;
  name.getMember(name.getNumMembers() - 1, last);
  const qnScalarName leaf(last);
  qnModScalarNet* modNet = qnModScalarNet::find(parent, leaf);
  if (!modNet) modNet = qnModScalarNet::create(parent, leaf, sigType, false);
  qnOccNet* occ = firstOcc(modNet->getOccNets(defIn.design->getTopOccurrence()));
  // The caller needs a net of the block, so the module net is followed through its occurrence.
  // Null reaches DefIn::getNet, which reports the name as illegal.
  return occ ? occ->getNet() : nullptr;
}

// As with instance bits, the levels come from the base name and the index is passed beside the
// leaf. The flat branch needs no such split, since the whole name goes to the look-up and the
// creation.
qnNet* DefInModHier::getBusNetBit(const qnVectorBitName& name, qnSigType sigType) {
  qnScalarName base;
  name.getBaseName(base);
  qnModule* parent = getParentModule(base);
  if (!parent) {
    const qnName flat = flatName(name);
    if (qnNet* net = qnNet::find(defIn.topBlock(), flat)) return net;
    return qnNet::create(defIn.topBlock(), flat, sigType);
  }
  qnSimpleName last;
  base.getMember(base.getNumMembers() - 1, last);
  const qnScalarName leaf(last);
  qnModBusNetBit* modNet = qnModBusNetBit::find(parent, leaf, name.getIndex());
  if (!modNet) modNet = qnModBusNetBit::create(parent, leaf, name.getIndex(), sigType, false);
  qnOccNet* occ = firstOcc(modNet->getOccNets(defIn.design->getTopOccurrence()));
  return occ ? occ->getNet() : nullptr;
}

}  // namespace qnLefDef
