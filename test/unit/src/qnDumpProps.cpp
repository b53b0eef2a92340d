// Dumps of properties (every property class, time properties, properties
// that hold properties) and of antenna data.
#include <algorithm>
#include <iterator>

#include "qnDumpText.h"

using namespace Quillon_4;
using namespace qnDumpText;

namespace {

// The value lines of one property class, without prefix.
struct PropKind {
  qnUInt4 type;
  // A plain function pointer is enough because the lambdas in the table capture nothing; this also
  // lets the table be a constant.
  void (*print)(qnTestOutput& out, const qnProp* prop);
};

template <class P>
const P& as(const qnProp* prop) {
  // The cast is unchecked, so the caller must already know the type of the property, either from
  // the table row it was found by or from a case label.
  return *static_cast<const P*>(prop);
}

// Text up to the first zero byte of an application value, which need not hold one.
qnString appText(const qnAppProp& prop) {
  qnByteArray bytes;
  prop.getValue(bytes);
  // The smaller of the stated size and the bytes delivered is taken, so the search stays inside
  // the array even if the two differ.
  const qnUInt4 size = std::min(prop.getSize(), bytes.getNumElements());
  const qnByte* begin = bytes.getElements();
  // The search stops at the first zero byte or at the end. The bytes 'A', 'B', 0, 'C' give AB, and
  // three bytes without a zero are all kept. With size 0 there is nothing to search and the text
  // is empty.
  const qnByte* zero = size ? std::find(begin, begin + size, qnByte(0)) : begin;
  // The length is passed on, since the bytes need not end in a zero that would mark the end.
  return qnString(reinterpret_cast<const char*>(begin), qnUInt4(zero - begin));
}

void textValue(qnTestOutput& out, const qnProp* prop) {
  qnString text;
  // The text form comes from the base class, which is why string and enum properties can share
  // this function without a cast.
  prop->getValue(text);
  out.print("\tValue:\t\t%s\n", static_cast<const char*>(text));
}

// By type number, ascending; the time classes and the holder of properties
// have no value lines here.
constexpr PropKind kPropKinds[] = {
    {qncIntPropType, [](qnTestOutput& o, const qnProp* p) { o.print("\tValue:\t\t%d\n", as<qnIntProp>(p).getValue()); }},
    {qncIntRangePropType,
     [](qnTestOutput& o, const qnProp* p) {
       const auto& r = as<qnIntRangeProp>(p);
       o.print("\tLower:     %d\n", r.getLowerBound());
       o.print("\tValue:     %d\n", r.getValue());
       o.print("\tUpper:     %d\n", r.getUpperBound());
     }},
    {qncFloatPropType,
     [](qnTestOutput& o, const qnProp* p) { o.print("\tValue:\t\t%.4f\n", double(as<qnFloatProp>(p).getValue())); }},
    {qncFloatRangePropType,
     [](qnTestOutput& o, const qnProp* p) {
       // Ranges are written with two decimals, single floats with four: 1.23456 shows as 1.23 here
       // and as 1.2346 there.
       const auto& r = as<qnFloatRangeProp>(p);
       o.print("\tLower:     %.2f\n", double(r.getLowerBound()));
       o.print("\tValue:     %.2f\n", double(r.getValue()));
       o.print("\tUpper:     %.2f\n", double(r.getUpperBound()));
     }},
    {qncStringPropType, textValue},
    {qncAppPropType,
     [](qnTestOutput& o, const qnProp* p) {
       const auto& app = as<qnAppProp>(p);
       qnString text;
       app.getAppType(text);
       o.print("\tApp prop type:\t%s\n", static_cast<const char*>(text));
       // The value is shown twice: first the raw bytes up to a zero, then the string that the
       // property itself returns.
       o.print("\tApp prop value:\t%s\n", static_cast<const char*>(appText(app)));
       app.getValue(text);
       o.print("\tApp prop string value: %s\n", static_cast<const char*>(text));
     }},
    {qncDoublePropType,
     [](qnTestOutput& o, const qnProp* p) { o.print("\tValue:\t\t%g\n", as<qnDoubleProp>(p).getValue()); }},
    {qncDoubleRangePropType,
     [](qnTestOutput& o, const qnProp* p) {
       const auto& r = as<qnDoubleRangeProp>(p);
       o.print("\tLower:     %g\n", r.getLowerBound());
       o.print("\tValue:     %g\n", r.getValue());
       o.print("\tUpper:     %g\n", r.getUpperBound());
     }},
    {qncBooleanPropType,
     [](qnTestOutput& o, const qnProp* p) { o.print("\tValue:\t\t%s\n", trueFalse(as<qnBooleanProp>(p).getValue())); }},
    {qncEnumPropType, textValue},
};

// A new row must go in at the place of its type number. Out of order, the binary search could miss
// rows that are there, so the build stops instead.
static_assert(ascendingTypes(kPropKinds), "the property kinds are looked up by binary search");

// The labels of the eight area arrays, in the data's order.
constexpr const char* kAreaLabels[] = {"GateArea",       "DiffArea", "PartialMetalArea", "PartialMetalSideArea",
                                       "PartialCutArea", "MaxCAR",   "MaxSideCAR",       "MaxCutCAR"};

}  // namespace

void qnTestOutput::print(const qnProp* prop, unsigned) {
  print("\n\tName:\t\t%s\n", static_cast<const char*>(prop->getName()));
  print("\tOwner type:\t%s\n", typeName(prop->getOwner()));
  const qnUInt4 type = prop->getType();
  // A type without a row is no error: the dump then holds just the name and the owner type.
  if (const PropKind* k = findType(kPropKinds, type)) k->print(*this, prop);
  if (type != qncHierPropType) return;
  // Only a property that holds others gets this far; its members are written one tab deeper and in
  // a shorter form than the table gives.
  qnIter<qnProp> members(prop->getProps());
  while (const qnProp* member = members.getNext()) {
    print("\t\tName:      %s\n", static_cast<const char*>(member->getName()));
    print("\t\tOwner type:%s\n", typeName(member->getOwner()));
    // Integer, float and string members show a value. The others, such as doubles and ranges, end
    // after their name and owner type.
    switch (qnUInt4(member->getType())) {
      case qncIntPropType:
        print("\t\tValue:     %d\n", as<qnIntProp>(member).getValue());
        break;
      case qncFloatPropType:
        print("\t\tValue:     %.2f\n", double(as<qnFloatProp>(member).getValue()));
        break;
      case qncStringPropType:
        print("\t\tValue:     %s\n", static_cast<const char*>(as<qnStringProp>(member).getValue()));
        break;
      case qncHierPropType:
        // A member that holds properties is dumped again in full by this same method, so its name
        // appears twice, first as a member and then as a heading. The recursion ends at a holder
        // without such members.
        print(member, 0);
        break;
      default:
        break;
    }
  }
}

void qnTestOutput::print(const qnTimeProp* prop, unsigned) {
  printLine("Time Prop\n");
  printLine("\tName:\t\t%s\n", static_cast<const char*>(prop->getName()));
  printLine("\tOwner type:\t%s\n", typeName(prop->getOwner()));
  // The text from ctime already ends in a line break, so the one in the format leaves an empty
  // line after the value.
  printLine("\tValue:\t\t%s\n", static_cast<const char*>(timeText(prop->getValue())));
}

void qnTestOutput::print(const qnTimeRangeProp* prop, unsigned) {
  printLine("TimeRange Prop\n");
  printLine("\tName:\t\t%s\n", static_cast<const char*>(prop->getName()));
  printLine("\tOwner type:\t%s\n", typeName(prop->getOwner()));
  // Each text is its own copy: the system's buffer holds only the last one.
  const qnString lower = timeText(prop->getLowerBound());
  const qnString value = timeText(prop->getValue());
  const qnString upper = timeText(prop->getUpperBound());
  printLine("\tLower:\t\t%s\n", static_cast<const char*>(lower));
  printLine("\tValue:\t\t%s\n", static_cast<const char*>(value));
  printLine("\tUpper:\t\t%s\n", static_cast<const char*>(upper));
}

void qnTestOutput::print(const qnAntennaAreaArray& array, const char* name, unsigned) {
  incIndent(4);
  // The pointer is tested before its first character is read, so a null name and an empty one both
  // mean no heading and no extra indent.
  const bool named = name && *name;
  if (named) {
    printLine("%s:\n", name);
    incIndent(4);
  }
  printLine("AreaArray (numValues=%u size=%u)\n", array.getNumElements(), array.getSize());
  if (array.getNumElements() != 0) {
    incIndent(4);
    for (qnUInt4 i = 0; i < array.getNumElements(); ++i) {
      // The line is left open for the layer. The cast makes the area match %llu whatever integer
      // type it is stored in.
      printLine("%u:\tarea=%llu\tlayer=", i, static_cast<unsigned long long>(array[i].area));
      // allLayers is a marker and not a layer number, so it is written as a word.
      if (array[i].layer == qnAntennaArea::allLayers)
        print("\"all\"\n");
      else
        print("%u\n", array[i].layer);
    }
    decIndent(4);
  }
  // This undoes the heading's indent under the same condition that added it. A named array indents
  // its rows by 4 + 4 + 4 = 12, and the three steps back return to 0.
  if (named) decIndent(4);
  decIndent(4);
}

void qnTestOutput::print(const qnAntennaData& data, unsigned) {
  printLine("AntennaData for '%s'\n", data.getModel().getName());
  // The index ties label and array together: i = 0 prints getArray(0) under GateArea. A change in
  // the order or number of the arrays must be made in kAreaLabels too.
  for (unsigned i = 0; i < std::size(kAreaLabels); ++i) print(data.getArray(i), kAreaLabels[i], 0);
}
