/*
 * Turns events raised by the database library into messages. For a technology conflict, a list of
 * "lib/object" or "lib (value)" entries is built and printErrorMsg sends it as one warning and
 * marks the conflict on the adapter. Recursion gives a warning followed by the chain of designs,
 * and parameterized cell errors are printed as errors, after which the design's top block may be
 * destroyed. Library definition warnings go to the application object instead. The adapter or
 * application is passed in as a pointer and must outlive its observer.
 */
#include "qnObservers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qnUtil {

using Quillon_4::qnArray;
using Quillon_4::qnException;
using Quillon_4::qnLayer;
using Quillon_4::qnObject;
using Quillon_4::qnString;
using Quillon_4::qnTech;
using Quillon_4::qnTechArray;
using Quillon_4::qnTechConflictType;
using Quillon_4::qnViewType;

// LibDefObserver

LibDefObserver::LibDefObserver(AppBase* appIn) : qnVersionedObserver(1, true), app(appIn) {}

int LibDefObserver::onLoadWarnings(Quillon_4::qnLibDefList* list, const qnString& msg,
                                   Quillon_4::qnLibDefListWarningTypeEnum type) {
  // An exception from the application is not let out into the library that made the callback: it
  // is printed as an error and the process ends with status 1. Since exit does not return, no
  // value is needed after the catch.
  try {
    return app->onLoadWarnings(list, msg, type);
  } catch (const qnException& e) {
    app->error(e);
    std::exit(1);
  }
}

// TechConflictObserver

const char* const TechConflictObserver::warnStrFormat =
    "The %s conflict was detected in the technology hierarchy. It is caused by the following list of %s: %s";

namespace {

void appendNumber(qnString& s, unsigned long long n) {
  // Room for the longest 64-bit value, 20 digits, and the terminator.
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llu", n);
  s += digits;
}

// A layer named by number: its name when the graph has it, else "#" and the number.
void appendLayerRef(qnString& s, const qnLayer* layer, Quillon_4::qnUInt4 number) {
  if (layer) {
    s += layer->getName();
  } else {
    s += "#";
    appendNumber(s, number);
  }
}

// The entry text after "lib/" for one object of a conflict; false for an
// object of another class than its conflict type names, which is left out
// rather than misread.
using EntryFn = bool (*)(const qnObject* object, qnString& entry);

// Gives null both for a null object and for one of another class, so a single test in each entry
// function covers both cases.
template <class T>
const T* as(const qnObject* object) {
  return dynamic_cast<const T*>(object);
}

// Name and number: layers (types 0, 1) and purposes (3, 4).
template <class T>
bool numberedEntry(const qnObject* object, qnString& entry) {
  const T* o = as<T>(object);
  if (!o) return false;
  // A layer named metal1 with number 7 becomes "metal1 (#7); ". Every entry form ends in "; ",
  // which printErrorMsg relies on.
  entry += o->getName();
  entry += " (#";
  appendNumber(entry, o->getNumber());
  entry += "); ";
  return true;
}

// "(first, second); " of an object on two layers named by number.
template <class T>
void appendLayerPair(qnString& entry, const T* o) {
  entry += "(";
  appendLayerRef(entry, o->getLayer1(), o->getLayer1Num());
  entry += ", ";
  appendLayerRef(entry, o->getLayer2(), o->getLayer2Num());
  entry += "); ";
}

// Name first, then the pair, as in "gate (poly, diff); ". A layer missing from the graph shows as
// its number, as in "gate (poly, #5); ".
bool derivedLayerEntry(const qnObject* object, qnString& entry) {
  const auto* o = as<Quillon_4::qnDerivedLayer>(object);
  if (!o) return false;
  entry += o->getName();
  entry += " ";
  appendLayerPair(entry, o);
  return true;
}

template <class T>
bool namedEntry(const qnObject* object, qnString& entry) {
  const T* o = as<T>(object);
  if (!o) return false;
  entry += o->getName();
  entry += "; ";
  return true;
}

// A via spec by its ordered layer pair.
bool viaSpecEntry(const qnObject* object, qnString& entry) {
  const auto* o = as<Quillon_4::qnViaSpec>(object);
  if (!o) return false;
  appendLayerPair(entry, o);
  return true;
}

// By conflict type.
constexpr EntryFn kEntries[] = {
    numberedEntry<qnLayer>,
    numberedEntry<qnLayer>,
    derivedLayerEntry,
    numberedEntry<Quillon_4::qnPurpose>,
    numberedEntry<Quillon_4::qnPurpose>,
    namedEntry<Quillon_4::qnSiteDef>,
    namedEntry<Quillon_4::qnViaDef>,
    viaSpecEntry,
    namedEntry<Quillon_4::qnAnalysisLib>,
    namedEntry<Quillon_4::qnConstraint>,
    namedEntry<Quillon_4::qnConstraintGroup>,
    namedEntry<Quillon_4::qnViaVariant>,
    namedEntry<Quillon_4::qnViaVariant>,
    namedEntry<Quillon_4::qnViaVariant>,
};
// onConflict uses the numeric conflict type as index, so the order of the table must follow the
// type values. This check catches a missing or extra entry, but not two that are swapped.
static_assert(sizeof kEntries / sizeof kEntries[0] == qnTechConflictType::numValues, "one entry form per type");

// The technology's own value of an attribute, as the text inside "lib (...)".
using TechValueFn = void (*)(const qnTech* tech, const qnViewType* viewType, qnString& value);

// One "lib (value); " entry per technology.
qnString techList(const TechConflictObserver& observer, const qnTechArray& techs, const qnViewType* viewType,
                  TechValueFn value) {
  // Two technologies with the values 2000 and 1000 give "libA (2000); libB (1000); ".
  qnString list;
  for (const qnTech* tech : techs) {
    qnString lib;
    observer.getObjectLibName(tech, lib);
    list += lib;
    list += " (";
    // value receives the whole list built so far, so a callback must append to it and never
    // assign.
    value(tech, viewType, list);
    list += "); ";
  }
  return list;
}

// The platform reads a null view type as mask layout; so do the names here.
const qnViewType* orMaskLayout(const qnViewType* viewType) {
  return viewType ? viewType : qnViewType::get(Quillon_4::qncMaskLayout);
}

// Gives "User Units (schematic)" for a view type of that name.
qnString withViewType(const char* conflictName, const qnViewType* viewType) {
  return qnString(conflictName) + " (" + orMaskLayout(viewType)->getName() + ")";
}

// Names may be of any length: the warning gets room for all of them.
void warnSized(MsgAdapter* adapter, unsigned msgId, const char* first, const char* second = "") {
  // The format's length includes its conversion marks, so the sum is a little more than needed;
  // the 1 is for the terminator. This holds as long as the message text uses each argument once.
  const auto size =
      static_cast<unsigned>(std::strlen(utilMsgText(msgId)) + std::strlen(first) + std::strlen(second) + 1);
  adapter->warning(Exception(Exception::MsgSize{size}, msgId, first, second));
}

}  // namespace

TechConflictObserver::TechConflictObserver(MsgAdapter* adapterIn) : qnVersionedObserver(1), adapter(adapterIn) {}

void TechConflictObserver::getObjectLibName(const qnObject* object, qnString& name) const {
  // Cleared first, so a null object or one outside a qnDMDatabase gives an empty name, not what
  // the caller's string held before.
  name = qnString();
  const auto* database = object ? dynamic_cast<const Quillon_4::qnDMDatabase*>(object->getDatabase()) : nullptr;
  if (database) database->getLib()->getName(Quillon_4::qnNativeNS(), name);
}

// list is taken by value because its ending is changed here.
void TechConflictObserver::printErrorMsg(const char* conflictName, const char* objectKind, qnString list) const {
  const unsigned n = list.getLength();
  // Entries end in "; ", so the last semicolon sits two from the end: "a; b; " has length 6, and
  // index 4 turns it into "a; b. ". An empty list is left alone.
  if (n >= 2) list[n - 2] = '.';
  qnString text;
  text.format(warnStrFormat, conflictName, objectKind, static_cast<const char*>(list));
  warnSized(adapter, cTechConflict, static_cast<const char*>(text));
  // Set whether or not the warning was filtered, so the flag tells that a conflict occurred, not
  // that it was shown.
  adapter->techConflictSeen = 1;
}

void TechConflictObserver::onConflict(qnTech*, qnTechConflictType type, const qnArray<qnObject*>& objects) {
  qnString list;
  // Must come before getValue is used as an index, since an invalid type has no entry in kEntries.
  // The warning still goes out, with an empty list.
  if (!type.isValid()) {
    printErrorMsg("Unknown", "Unknown", list);
    return;
  }
  const EntryFn entry = kEntries[type.getValue()];
  for (const qnObject* object : objects) {
    qnString lib, text;
    // An object of an unexpected class adds nothing, not even its library name. If all are
    // skipped, the warning appears with an empty list.
    if (!entry(object, text)) continue;
    getObjectLibName(object, lib);
    list += lib;
    list += "/";
    list += text;
  }
  const qnString kind = qnString(type.getName()) + "s";
  printErrorMsg(type.getName(), kind, list);
}

void TechConflictObserver::onClearanceMeasureConflict(const qnTechArray& techs) {
  // The callback captures nothing, so it converts to the plain function pointer techList takes.
  // Its view type goes unused here but belongs to the common signature.
  printErrorMsg("Clearance Measure", "Libraries",
                techList(*this, techs, nullptr, [](const qnTech* t, const qnViewType*, qnString& v) {
                  v += t->getClearanceMeasure(1).getName();
                }));
}

void TechConflictObserver::onDefaultManufacturingGridConflict(const qnTechArray& techs) {
  printErrorMsg("Default Manufacturing Grid", "Libraries",
                techList(*this, techs, nullptr, [](const qnTech* t, const qnViewType*, qnString& v) {
                  appendNumber(v, t->getDefaultManufacturingGrid(1));
                }));
}

void TechConflictObserver::onGateGroundedConflict(const qnTechArray& techs) {
  printErrorMsg("Gate Grounded", "Libraries",
                techList(*this, techs, nullptr, [](const qnTech* t, const qnViewType*, qnString& v) {
                  v += t->isGateGrounded(1) ? "grounded" : "not grounded";
                }));
}

void TechConflictObserver::onDBUPerUUConflict(const qnTechArray& techs, const qnViewType* viewType) {
  // The view type serves twice: its name goes into the conflict name, and the pointer is passed on
  // to read each technology's value for that view type.
  printErrorMsg(withViewType("DBU per UU", viewType), "Libraries",
                techList(*this, techs, viewType, [](const qnTech* t, const qnViewType* vt, qnString& v) {
                  appendNumber(v, t->getDBUPerUU(vt, 1));
                }));
}

void TechConflictObserver::onUserUnitsConflict(const qnTechArray& techs, const qnViewType* viewType) {
  printErrorMsg(withViewType("User Units", viewType), "Libraries",
                techList(*this, techs, viewType, [](const qnTech* t, const qnViewType* vt, qnString& v) {
                  v += t->getUserUnits(vt, 1).getName();
                }));
}

void TechConflictObserver::onProcessFamilyConflict(const qnTechArray& techs) {
  printErrorMsg("Process Family", "Libraries",
                techList(*this, techs, nullptr, [](const qnTech* t, const qnViewType*, qnString& v) {
                  // getProcessFamily fills the string it is given, so a local one takes the
                  // result; passing v would put the list built so far at risk.
                  qnString family;
                  t->getProcessFamily(family, 1);
                  v += family;
                }));
}

void TechConflictObserver::onExcludedLayerConflict(qnTech*, const Quillon_4::qnPhysicalLayer* physicalLayer,
                                                   const qnLayer* layer) {
  // Builds one entry, "libA/x is mutually exclusive with libB/y; ". The closing "; " gives
  // printErrorMsg the ending it expects. Both layers are dereferenced, so neither may be null.
  qnString list, lib;
  getObjectLibName(physicalLayer, lib);
  list += lib;
  list += "/";
  list += physicalLayer->getName();
  list += " is mutually exclusive with ";
  getObjectLibName(layer, lib);
  list += lib;
  list += "/";
  list += layer->getName();
  list += "; ";
  printErrorMsg("Excluded Layer", "Layers", list);
}

// RecursionObserver

namespace {

// onBind chooses its casts by these two constants, so a change in their numbering stops the build
// here.
static_assert(Quillon_4::qncCustomViaHeaderType == 46u && Quillon_4::qncInstHeaderType == 72u,
              "the header types the recursion messages name");

// "lib/cell/view" in the native name space, of a design or of the master a
// header names.
template <class T>
qnString lcvOf(const T* o) {
  const Quillon_4::qnNativeNS ns;
  qnString lib, cell, view;
  o->getLibName(ns, lib);
  o->getCellName(ns, cell);
  o->getViewName(ns, view);
  return lib + "/" + cell + "/" + view;
}

void printChain(MsgAdapter* adapter, const char* title, const char* itemFormat,
                const Quillon_4::qnDesignArray& designs) {
  // The title is passed as an argument, so it is not read as a format. itemFormat, by contrast, is
  // one and must hold exactly one %s. These lines are plain prints and do not raise the warning
  // count.
  adapter->print("%s", title);
  for (const Quillon_4::qnDesign* d : designs) {
    adapter->print(itemFormat, static_cast<const char*>(lcvOf(d)));
  }
}

}  // namespace

RecursionObserver::RecursionObserver(MsgAdapter* adapterIn) : qnRecursionObserver(1, true), adapter(adapterIn) {}

void RecursionObserver::getLCV(const Quillon_4::qnDesign* design, qnString& text) { text = lcvOf(design); }

void RecursionObserver::onDetect(const Quillon_4::qnDesign* design, const Quillon_4::qnDesignArray& designs) {
  qnString lcv;
  getLCV(design, lcv);
  warnSized(adapter, cHierarchyLoop, static_cast<const char*>(lcv));
  // The designs are listed in the order the library passes them, which the title describes as
  // bottom-up.
  printChain(adapter, "       In bottom-up order, the hierarchy is:\n", "       - %s\n", designs);
}

void RecursionObserver::onBind(const Quillon_4::qnRefHeader* header, const Quillon_4::qnDesign* design,
                               const Quillon_4::qnDesignArray& designs) {
  qnString lcv;
  getLCV(design, lcv);
  const Quillon_4::qnUInt4 type = header->getType();
  // static_cast checks nothing at run time, so the header type has to be tested before each cast.
  if (type == Quillon_4::qncCustomViaHeaderType) {
    const auto* via = static_cast<const Quillon_4::qnViaHeader*>(header);
    warnSized(adapter, cViaHeaderRecursion, static_cast<const char*>(via->getViaDefName()),
              static_cast<const char*>(lcv));
  } else if (type == Quillon_4::qncInstHeaderType) {
    const qnString master = lcvOf(static_cast<const Quillon_4::qnInstHeader*>(header));
    // The master named by the header comes first, then the design given to the callback.
    warnSized(adapter, cInstHeaderRecursion, static_cast<const char*>(master), static_cast<const char*>(lcv));
  } else {
    // Other header types give neither a warning nor a chain.
    return;
  }
  printChain(adapter, "         In bottom-up order, the reference are:\n", "         - %s\n", designs);
}

// PcellObserver

PcellObserver::PcellObserver(unsigned priority, MsgAdapter* adapterIn)
    : qnPcellObserver(priority, true), adapter(adapterIn) {}

void PcellObserver::onError(Quillon_4::qnDesign* design, const qnString& msg, Quillon_4::qnUInt4 type) {
  // The message is the evaluator's and may be long: the error gets room.
  const auto size = static_cast<unsigned>(std::strlen(utilMsgText(cPcellError)) + msg.getLength() + 1);
  // Printed for every type, and also when design is null. It goes out as an error, so no filter
  // applies and the error count rises.
  adapter->printException(Exception(Exception::MsgSize{size}, cPcellError, static_cast<const char*>(msg)));
  // Just type 2 goes on to the block. The null test has to come before getTopBlock.
  if (type != 2 || !design) return;
  // A design without a top block has nothing to destroy.
  if (Quillon_4::qnBlock* block = design->getTopBlock()) block->destroy();
}

}  // namespace qnUtil
