// Dumps of properties of every class, properties that hold properties,
// time properties, and antenna area arrays and data.
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "qnDumpTestSupport.h"

using namespace qnDumpTest;

namespace {

// Checks the exact text the dump printer writes for properties and antenna data, so a changed
// blank or tab fails a test. The fixture supplies a design and a net; properties are created on
// that net or inside one another, and the printed text comes back as a string through dump().
// Properties passed as the base type take one printer overload, while time properties also have
// overloads of their own, chosen by the pointer's static type. UtcZone holds the process in UTC
// while time texts are compared.
class PropDump : public DumpFixture {
 protected:
  std::string prop(const qnProp* p, unsigned prefix = 0) {
    return dump([&](qnTestOutput& o) { o.print(p, 0); }, prefix);
  }
  // The length is passed in because the text may hold a zero byte: for "ab\0cd" and 5 the array
  // gets five bytes, where a search for the end of the string would stop after two.
  static qnByteArray bytes(const char* text, unsigned n) {
    qnByteArray a;
    for (unsigned i = 0; i < n; ++i) a.append(qnByte(text[i]));
    return a;
  }

  // Members are initialised in the order declared, so design has to stay above net, which is
  // created in its top block.
  qnDesign* design = newDesign("D", "top");
  qnScalarNet* net = qnScalarNet::create(design->getTopBlock(), nm("n1"));
};

// Times are written in local time: the tests read them in UTC.
class UtcZone {
 public:
  UtcZone() {
    const char* tz = std::getenv("TZ");
    had = tz != nullptr;
    // Copied into a string because the text getenv returns may be overwritten by setenv below. The
    // flag keeps an unset TZ apart from one set to empty text.
    if (had) saved = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~UtcZone() {
    if (had)
      setenv("TZ", saved.c_str(), 1);
    else
      unsetenv("TZ");
    // The C library has to reread TZ after the restore as well, or later conversions could still
    // use UTC.
    tzset();
  }

 private:
  bool had = false;
  std::string saved;
};

}  // namespace

TEST_F(PropDump, EveryClassWithoutPrefix) {
  qnStringArray choices;
  choices.append("a");
  choices.append("b");
  struct Case {
    const qnProp* prop;
    const char* values;
  };
  // The values text holds only what follows the name and owner lines. Precision differs by class:
  // a lone float 0.25 gives "0.2500", while a float range gives two decimals.
  const Case cases[] = {
      {qnIntProp::create(net, "i", 7), "\tValue:\t\t7\n"},
      {qnIntRangeProp::create(net, "ir", 1, 2, 3), "\tLower:     1\n\tValue:     2\n\tUpper:     3\n"},
      {qnFloatProp::create(net, "f", 0.25f), "\tValue:\t\t0.2500\n"},
      {qnFloatRangeProp::create(net, "fr", 0.5f, 1.0f, 1.5f), "\tLower:     0.50\n\tValue:     1.00\n\tUpper:     1.50\n"},
      {qnStringProp::create(net, "s", "abc"), "\tValue:\t\tabc\n"},
      // Bytes without a zero byte are taken up to their size.
      {qnAppProp::create(net, "app", "blob", bytes("xyz", 3)),
       "\tApp prop type:\tblob\n\tApp prop value:\txyz\n\tApp prop string value: 78797a\n"},
      {qnAppProp::create(net, "app0", "blob", bytes("ab\0cd", 5)),
       "\tApp prop type:\tblob\n\tApp prop value:\tab\n\tApp prop string value: 6162006364\n"},
      {qnAppProp::create(net, "none", "", qnByteArray()),
       "\tApp prop type:\t\n\tApp prop value:\t\n\tApp prop string value: \n"},
      {qnDoubleProp::create(net, "d", 2.5), "\tValue:\t\t2.5\n"},
      {qnDoubleRangeProp::create(net, "dr", 1, 2.5, 1e10), "\tLower:     1\n\tValue:     2.5\n\tUpper:     1e+10\n"},
      {qnBooleanProp::create(net, "b", true), "\tValue:\t\ttrue\n"},
      {qnTimeProp::create(net, "t", 0), ""},
      {qnTimeRangeProp::create(net, "tr", 0, 1, 2), ""},
      {qnEnumProp::create(net, "e", "b", choices), "\tValue:\t\tb\n"},
  };
  // The prefix of 4 leaves no trace in the expected text, as this overload does not indent. The
  // two time classes expect no value lines because the overload for the base type stops after the
  // owner.
  for (const Case& c : cases)
    EXPECT_EQ(prop(c.prop, 4),
              "\n\tName:\t\t" + std::string(c.prop->getName()) + "\n\tOwner type:\tqncScalarNetType\n" + c.values)
        << c.prop->getName();
}

// Members are expected in creation order, so "b" follows the whole block of "n". A nested holder
// appears twice: first as a member, indented by two tabs, then with its own one-tab header
// followed by its members. A float member shows two decimals, unlike the four of a float printed
// alone.
TEST_F(PropDump, PropertiesHoldingProperties) {
  qnHierProp* holder = qnHierProp::create(net, "h");
  qnIntProp::create(holder, "i", 3);
  qnStringProp::create(holder, "s", "str");
  qnHierProp* nested = qnHierProp::create(holder, "n");
  qnFloatProp::create(nested, "f", 0.5f);
  // Other classes write their name and owner lines only.
  qnBooleanProp::create(holder, "b", true);
  EXPECT_EQ(prop(holder, 2),
            "\n\tName:\t\th\n"
            "\tOwner type:\tqncScalarNetType\n"
            "\t\tName:      i\n"
            "\t\tOwner type:qncHierPropType\n"
            "\t\tValue:     3\n"
            "\t\tName:      s\n"
            "\t\tOwner type:qncHierPropType\n"
            "\t\tValue:     str\n"
            "\t\tName:      n\n"
            "\t\tOwner type:qncHierPropType\n"
            "\n\tName:\t\tn\n"
            "\tOwner type:\tqncHierPropType\n"
            "\t\tName:      f\n"
            "\t\tOwner type:qncHierPropType\n"
            "\t\tValue:     0.50\n"
            "\t\tName:      b\n"
            "\t\tOwner type:qncHierPropType\n");
}

TEST_F(PropDump, TimeProperties) {
  UtcZone utc;
  // 86400 seconds is 24 * 3600, one day after the epoch, hence January 2. The date text ends in a
  // newline of its own, so a blank line follows each value.
  const qnTimeProp* day = qnTimeProp::create(net, "t", 86400);
  const qnTimeRangeProp* range = qnTimeRangeProp::create(net, "tr", 0, 60, 3600);
  // This many seconds is about 292 billion years, more than the int year of struct tm can hold, so
  // the raw number is expected instead of a date.
  const qnTimeProp* far = qnTimeProp::create(net, "far", LLONG_MAX);
  EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(day, 0); }, 2),
            "  Time Prop\n"
            "  \tName:\t\tt\n"
            "  \tOwner type:\tqncScalarNetType\n"
            "  \tValue:\t\tFri Jan  2 00:00:00 1970\n\n");
  // Three different times: each line its own.
  EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(range, 0); }),
            "TimeRange Prop\n"
            "\tName:\t\ttr\n"
            "\tOwner type:\tqncScalarNetType\n"
            "\tLower:\t\tThu Jan  1 00:00:00 1970\n\n"
            "\tValue:\t\tThu Jan  1 00:01:00 1970\n\n"
            "\tUpper:\t\tThu Jan  1 01:00:00 1970\n\n");
  // A time that has no calendar date.
  EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(far, 0); }),
            "Time Prop\n\tName:\t\tfar\n\tOwner type:\tqncScalarNetType\n\tValue:\t\tinvalid time 9223372036854775807\n\n");
}

TEST_F(PropDump, AntennaAreasAndData) {
  qnAntennaAreaArray empty;
  // Room for two entries with one appended, so that numValues=1 and size=2 show the two counts
  // apart.
  qnAntennaAreaArray gate(2);
  gate.append(qnAntennaArea(5));
  qnAntennaAreaArray two;
  two.append(qnAntennaArea(~qnUInt8(0), 3));
  two.append(qnAntennaArea(7));
  struct Case {
    const char* what;
    const qnAntennaAreaArray* array;
    const char* label;
    unsigned prefix;
    const char* expected;
  };
  // The label sits at prefix + 4 blanks, the array header 4 deeper and the entries 4 deeper again:
  // prefix 2 gives 6, 10 and 14. Without a label, null or empty, the header moves up to prefix +
  // 4, so prefix 1 gives 5.
  const Case cases[] = {
      {"empty, empty label: the header four blanks deeper", &empty, "", 0,
       "    AreaArray (numValues=0 size=0)\n"},
      {"empty, no label", &empty, nullptr, 1, "     AreaArray (numValues=0 size=0)\n"},
      {"one all-layers entry", &gate, "GateArea", 0,
       "    GateArea:\n        AreaArray (numValues=1 size=2)\n            0:\tarea=5\tlayer=\"all\"\n"},
      {"a layer number, the largest area", &two, "MaxCAR", 2,
       "      MaxCAR:\n"
       "          AreaArray (numValues=2 size=2)\n"
       "              0:\tarea=18446744073709551615\tlayer=3\n"
       "              1:\tarea=7\tlayer=\"all\"\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(*c.array, c.label, 0); }, c.prefix), c.expected) << c.what;

  // Only two of the eight areas are set; the others must still be written, as empty arrays in a
  // fixed order.
  qnAntennaData data(qncOxide4AntennaModel);
  data.setGateArea(gate);
  data.setMaxCutAreaRatio(two);
  EXPECT_EQ(dump([&](qnTestOutput& o) { o.print(data, 0); }),
            "AntennaData for 'oxide4'\n"
            "    GateArea:\n"
            "        AreaArray (numValues=1 size=2)\n"
            "            0:\tarea=5\tlayer=\"all\"\n"
            "    DiffArea:\n"
            "        AreaArray (numValues=0 size=0)\n"
            "    PartialMetalArea:\n"
            "        AreaArray (numValues=0 size=0)\n"
            "    PartialMetalSideArea:\n"
            "        AreaArray (numValues=0 size=0)\n"
            "    PartialCutArea:\n"
            "        AreaArray (numValues=0 size=0)\n"
            "    MaxCAR:\n"
            "        AreaArray (numValues=0 size=0)\n"
            "    MaxSideCAR:\n"
            "        AreaArray (numValues=0 size=0)\n"
            "    MaxCutCAR:\n"
            "        AreaArray (numValues=2 size=2)\n"
            "            0:\tarea=18446744073709551615\tlayer=3\n"
            "            1:\tarea=7\tlayer=\"all\"\n");
}
