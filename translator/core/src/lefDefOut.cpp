/*
 * Carries the text of a LEF or DEF export to its file and settles what the export covers: the
 * library and technology it reads, the cell types and rules that count, and the property
 * definitions. output starts a line with the current indent and outNoIndent continues it; both
 * format into outBuffer, which flushOutput empties into outFile. Text still in the buffer needs a
 * flush while its file is open. initLib must come before initTechDB, which opens the technology
 * through lib, and properties must be collected with addProp before writePropDefs prints them.
 */
#include "qnLefDefCore/lefDefOut.h"

#include <charconv>
#include <cstdarg>
#include <cstring>

#include "qnMsgAdapter.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// Indexed by the numeric value of qnOrientEnum, so the order here must follow that enum.
constexpr const char* kOrientNames[] = {"N", "W", "S", "E", "FN", "FE", "FS", "FW"};

bool holds(const qnString& text, char c) { return text.index(c) != text.getLength(); }

const char* typeName(const LefDefProp* prop) { return prop->objectType.getName(); }

}  // namespace

LefDefOut::LefDefOut(qnUtil::MsgAdapter& adapter, qnLefNS& ns)
    : LefDefBase(adapter, ns), outBuffer(std::make_unique<char[]>(cOutBufferSize)) {
  // The buffer stays all spaces apart from one null at indentPos: changing the indent only moves
  // the null.
  std::memset(indentBuf, ' ', sizeof indentBuf);
  indentBuf[0] = '\0';
}

LefDefOut::~LefDefOut() = default;

// --- run frame -------------------------------------------------------------------------------

void LefDefOut::init() {
  LefDefBase::init();
  clearGenVias(0);
  // Must precede the reset of outFile: without a file, flushOutput drops the pending text.
  flushOutput();
  outFile = nullptr;
}

void LefDefOut::initLib(const qnScalarName& libName) {
  lib = qnLib::find(libName);
  if (!lib) {
    qnString name;
    libName.get(qnNativeNS(), name);
    qnString defsFile;
    qnLibDefList::getDefaultFileName(defsFile);
    throw LefDefError(cLibNotFound, name, defsFile);
  }
  lib->getAccess(qncReadLibAccess, 0);
}

void LefDefOut::initTechDB() {
  tech = qnTech::open(lib, 'r');
  if (!tech) {
    // Writing a library without a technology would read through null.
    qnString name;
    lib->getName(qnNativeNS(), name);
    throw LefDefError(cTechNotFound, name);
  }
  if (msgAdapter.techConflictSeen) throw LefDefError(cTechGraphConflicts);
  qnLib* techLib = tech->getLib();
  // The technology may belong to another library than the one exported, and that library needs
  // read access of its own.
  if (techLib != lib) techLib->getAccess(qncReadLibAccess, 0);
  forgetDefaultRules();
}

void LefDefOut::initFile(FILE* file) {
  // Pending text belongs to the previous file, so it goes out before the switch.
  flushOutput();
  outFile = file;
}

// --- output ----------------------------------------------------------------------------------

void LefDefOut::flushOutput() {
  if (outUsed && outFile) fwrite_unlocked(outBuffer.get(), 1, outUsed, outFile);
  outUsed = 0;
}

// Flushing first keeps the text in order. Text larger than the whole buffer then goes straight to
// the file; text of exactly the buffer's size still fits.
void LefDefOut::putLong(const char* text, std::size_t n) {
  flushOutput();
  if (n > cOutBufferSize) {
    fwrite_unlocked(text, 1, n, outFile);
    return;
  }
  std::memcpy(outBuffer.get() + outUsed, text, n);
  outUsed += n;
}

template <class T>
void LefDefOut::putNumber(T value, int base) {
  // Room for the widest number first.
  if (cOutBufferSize - outUsed < 24) flushOutput();
  char* at = outBuffer.get() + outUsed;
  char* end = std::to_chars(at, outBuffer.get() + cOutBufferSize, value, base).ptr;
  // to_chars writes hex digits in lower case, while "%X" asks for upper case: 255 comes out as
  // "ff" and is turned into "FF".
  if (base == 16)
    for (char* d = at; d < end; ++d)
      if (*d >= 'a') *d = static_cast<char>(*d - 'a' + 'A');
  outUsed = static_cast<std::size_t>(end - outBuffer.get());
}

// printf's text of the format in one pass. The writers' directives ("%s",
// "%d", "%i", "%u", "%X", "%c", "%%") are formatted here; from the first
// directive of another form (flags, width, precision, length, other
// conversions) on, printf formats the rest with the arguments still to
// come.
void LefDefOut::writeFormatted(const char* format, va_list args) {
  char* const buffer = outBuffer.get();
  for (const char* p = format;;) {
    // The text between directives is a few bytes: copied as it is scanned.
    char* at = buffer + outUsed;
    while (*p && *p != '%') {
      if (at == buffer + cOutBufferSize) {
        // flushOutput goes by outUsed, which lags behind the copy position during the scan; it is
        // brought up to date first, or the text just copied would be lost.
        outUsed = cOutBufferSize;
        flushOutput();
        at = buffer;
      }
      *at++ = *p++;
    }
    outUsed = static_cast<std::size_t>(at - buffer);
    const char* const percent = p;
    if (!*percent) return;
    switch (percent[1]) {
      case 's': {
        const char* text = va_arg(args, const char*);
        if (!text) text = "(null)";
        put(text, std::strlen(text));
        break;
      }
      case 'd':
      case 'i':
        putNumber(va_arg(args, int), 10);
        break;
      case 'u':
        putNumber(va_arg(args, unsigned), 10);
        break;
      case 'X':
        putNumber(va_arg(args, unsigned), 16);
        break;
      case 'c': {
        // A char passed through "..." arrives as an int, so va_arg must ask for int.
        const char c = static_cast<char>(va_arg(args, int));
        put(&c, 1);
        break;
      }
      case '%':
        put("%", 1);
        break;
      default:
        // vfprintf writes to the file past outBuffer, so buffered text must go first. For " %.11g"
        // the blank goes through the buffer, then printf takes over from the '%' with the
        // arguments not yet taken.
        flushOutput();
        std::vfprintf(outFile, percent, args);
        return;
    }
    p = percent + 2;
  }
}

void LefDefOut::output(const char* format, ...) {
  if (!format || !outFile) return;
  put(indentBuf, indentPos);
  va_list args;
  va_start(args, format);
  writeFormatted(format, args);
  va_end(args);
}

void LefDefOut::outNoIndent(const char* format, ...) {
  if (!format || !outFile) return;
  va_list args;
  va_start(args, format);
  writeFormatted(format, args);
  va_end(args);
}

void LefDefOut::incIndent() {
  if (indentPos + indentStep >= cIndentBufSize) return;
  // The old null turns back into a space before the new one is set: output copies indentPos bytes,
  // so a null left among them would end up in the file.
  indentBuf[indentPos] = ' ';
  indentPos += indentStep;
  indentBuf[indentPos] = '\0';
}

void LefDefOut::decIndent() {
  indentBuf[indentPos] = ' ';
  // Stops at 0, so a surplus call cannot carry the position below the buffer's start.
  indentPos = indentPos > indentStep ? indentPos - indentStep : 0;
  indentBuf[indentPos] = '\0';
}

void LefDefOut::resetIndent() {
  indentBuf[indentPos] = ' ';
  indentPos = 0;
  indentBuf[0] = '\0';
}

// --- names and tests -------------------------------------------------------------------------

void LefDefOut::getOrient(qnOrient orient, qnString& name) {
  const unsigned n = static_cast<unsigned>(static_cast<qnOrientEnum>(orient));
  name = n < 8 ? kOrientNames[n] : kOrientNames[0];
}

int LefDefOut::isLefDefCellType(qnCellType type) const {
  const auto* o = dynamic_cast<const LefDefOutOptions*>(options);
  if (!o || !o->lefDefCellsOnly) return 1;
  // Types 1 to 11 and 13 to 15.
  constexpr unsigned kLefDefCellTypes = 0xeffe;
  // The range test keeps the shift within the mask. Type 12 gives 0xeffe >> 12 = 0xe, whose lowest
  // bit is 0, so it is refused; type 13 gives 0x7 and passes.
  const int n = type.getValue();
  return n >= 0 && n < 16 && ((kLefDefCellTypes >> n) & 1) ? 1 : 0;
}

// A group counts as a rule when a hard constraint lists its routing layers, all of them present
// and routing, or, without such a layer list, when a hard constraint lists its vias. The default
// and foundry rules, and groups that hold other groups, are ruled out first.
int LefDefOut::isLefDefRule(const qnConstraintGroup* group) {
  if (group == getDefaultRules() || group == getFoundryRules()) return 0;
  if (const qnConstraintGroupDef* def = group->getDef())
    if (def->getName() == "LEFDefaultRouteSpec") return 0;
  // Groups made of groups are not written as rules.
  qnIter<qnConstraintGroupMem> members(group->getMembers());
  while (const qnConstraintGroupMem* m = members.getNext()) {
    const qnUInt4 type = m->getObject()->getType();
    if (type == qncConstraintGroupType || type == qncConstraintGroupHeaderType) return 0;
  }
  const qnSimpleConstraint* layers =
      qnSimpleConstraint::find(group, qnSimpleConstraintDef::get(qncValidRoutingLayers), 1);
  if (layers && layers->isHard() && layers->getValue() && layers->getValue()->getType() == qncLayerArrayValueType) {
    for (qnUInt4 n : static_cast<const qnLayerArrayValue*>(layers->getValue())->get()) {
      qnPhysicalLayer* layer = getLayer(n);
      if (!layer) return 0;
      if (!isRoutingLayer(layer)) {
        warn(LefDefError(cInvalidRuleLayer, group->getName(), layer->getName()));
        return 0;
      }
    }
    return 1;
  }
  const qnSimpleConstraint* vias = qnSimpleConstraint::find(group, qnSimpleConstraintDef::get(qncValidRoutingVias), 1);
  return vias && vias->isHard() && vias->getValue() && vias->getValue()->getType() == qncViaDefArrayValueType ? 1 : 0;
}

// --- property definitions --------------------------------------------------------------------

void LefDefOut::addProp(qnProp* prop, LefDefObjectType type) {
  const qnString& name = prop->getName();
  // A definition takes one line of the file: a newline in the name would break it, and a '#' would
  // start a comment.
  if (holds(name, '\n') || holds(name, '#')) return;
  // Most calls meet a name defined already: that look-up comes before the
  // costlier name check, which it makes needless (the outcome is the same).
  if (findProp(name, type)) return;
  try {
    // The object serves only as a test: its constructor throws for a name LEF cannot hold.
    qnName lefName(lefNS, name);
  } catch (const qnException&) {
    return;  // no LEF name: nothing to define
  }
  LefDefProp* def = nullptr;
  switch (prop->getType()) {
    case qncIntPropType:
      def = new LefDefIntProp(name, type, static_cast<const qnIntProp*>(prop)->getValue());
      break;
    case qncIntRangePropType: {
      const auto* r = static_cast<const qnIntRangeProp*>(prop);
      def = new LefDefIntRangeProp(name, type, r->getLowerBound(), r->getUpperBound(), r->getValue());
      break;
    }
    case qncFloatPropType:
      def = new LefDefRealProp(name, type, static_cast<const qnFloatProp*>(prop)->getValue());
      break;
    case qncFloatRangePropType: {
      const auto* r = static_cast<const qnFloatRangeProp*>(prop);
      def = new LefDefRealRangeProp(name, type, r->getLowerBound(), r->getUpperBound(), r->getValue());
      break;
    }
    case qncStringPropType:
      def = new LefDefStringProp(name, type, static_cast<const qnStringProp*>(prop)->getValue());
      break;
    case qncDoublePropType:
      def = new LefDefRealProp(name, type, static_cast<const qnDoubleProp*>(prop)->getValue());
      break;
    case qncDoubleRangePropType: {
      const auto* r = static_cast<const qnDoubleRangeProp*>(prop);
      def = new LefDefRealRangeProp(name, type, r->getLowerBound(), r->getUpperBound(), r->getValue());
      break;
    }
    default:
      return;  // LEF has no definition for this kind
  }
  // There is one definition per name and object type, so the first property met also supplies the
  // value writePropDefs may print; later ones stop at findProp above.
  LefDefPropDefs::addProp(def);
}

// A property of the library or the design has its value in the definition itself; for other object
// types the definition gives just the name, type and any range.
bool LefDefOut::writesValue(const LefDefProp* prop) {
  return prop->objectType == cLibraryObjectType || prop->objectType == cDesignObjectType;
}

void LefDefOut::writeProp(const LefDefIntProp* prop) {
  output("%s %s INTEGER", typeName(prop), static_cast<const char*>(prop->name));
  if (writesValue(prop)) outNoIndent(" %i", prop->value);
  outNoIndent(" ;\n");
}

void LefDefOut::writeProp(const LefDefIntRangeProp* prop) {
  output("%s %s INTEGER RANGE %i %i", typeName(prop), static_cast<const char*>(prop->name), prop->lower, prop->upper);
  if (writesValue(prop)) outNoIndent(" %i", prop->value);
  outNoIndent(" ;\n");
}

void LefDefOut::writeProp(const LefDefRealProp* prop) {
  output("%s %s REAL", typeName(prop), static_cast<const char*>(prop->name));
  if (writesValue(prop)) outNoIndent(" %.11g", prop->value);
  outNoIndent(" ;\n");
}

void LefDefOut::writeProp(const LefDefRealRangeProp* prop) {
  // printf formats everything from the first "%.11g" on, both bounds included; eleven significant
  // digits turn 1.0/3 into 0.33333333333.
  output("%s %s REAL RANGE %.11g %.11g", typeName(prop), static_cast<const char*>(prop->name), prop->lower,
         prop->upper);
  if (writesValue(prop)) outNoIndent(" %.11g", prop->value);
  outNoIndent(" ;\n");
}

void LefDefOut::writeProp(const LefDefStringProp* prop) {
  if (!writesValue(prop)) {
    output("%s %s STRING ;\n", typeName(prop), static_cast<const char*>(prop->name));
    return;
  }
  // A quote would end the string early: the file would not read back. A '#'
  // inside the quotes is text, not a comment.
  if (holds(prop->value, '"')) return;
  output("%s %s STRING \"%s\" ;\n", typeName(prop), static_cast<const char*>(prop->name),
         static_cast<const char*>(prop->value));
}

void LefDefOut::writePropDefs() {
  if (!getFirstProp()) return;
  output("PROPERTYDEFINITIONS\n");
  incIndent();
  for (const LefDefProp* p = getFirstProp(); p; p = p->next) {
    // The casts rely on kind matching the class of the definition. A kind without a case here is
    // left out of the file without a message.
    switch (p->kind) {
      case cIntPropKind:
        writeProp(static_cast<const LefDefIntProp*>(p));
        break;
      case cIntRangePropKind:
        writeProp(static_cast<const LefDefIntRangeProp*>(p));
        break;
      case cRealPropKind:
        writeProp(static_cast<const LefDefRealProp*>(p));
        break;
      case cRealRangePropKind:
        writeProp(static_cast<const LefDefRealRangeProp*>(p));
        break;
      case cStringPropKind:
        writeProp(static_cast<const LefDefStringProp*>(p));
        break;
      default:
        break;
    }
  }
  decIndent();
  output("END PROPERTYDEFINITIONS\n\n");
}

}  // namespace qnLefDef
