// The "LEF Legacy" values: read through referenced technologies, written
// once, conflicts kept with a warning unless forced or overwriting.
#include <gtest/gtest.h>

#include <string>

#include "lefDefTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using qnTechTest::str;

namespace {

class LefDefLegacyTest : public lefDefTest::InFixture {
 protected:
  // Links t to base as its only reference. Neither technology gets a "LEF Legacy" group here, so
  // each test decides which of the two holds one before it reads or writes through the importer.
  void SetUp() override {
    InFixture::SetUp();
    base = newTech("baseLib");
    t = ownTech();
    qnTechTest::setRefs(t, {base});
  }
  // Creates the group directly in the given technology, without the importer, so in.legacyProp is
  // not set by it.
  static qnHierProp* legacyOf(qnTech* tech) { return qnHierProp::create(tech, "LEF Legacy"); }
  // Both values arrive as the text the message should show, so the number format is checked as
  // well. The library name is fixed to mylib: a conflict reported against base would not match.
  static std::string conflict(const char* name, const char* given, const char* stored) {
    return std::string("WARNING: (QNLEFDEF-50121): (0) : Legacy Prop : The ") + name + " attribute has a value of " +
           given + ", which conflicts with the existing value of " + stored +
           " in the tech in library mylib. The new value was ignored.\n";
  }
  // "must" is the property type the reader asked for and "is" the type it found. The name can be a
  // value inside the group or the group itself.
  static std::string wrongType(const char* name, const char* must, const char* is) {
    return std::string("WARNING: (QNLEFDEF-50120): (0) : Invalid Type for : ") + name +
           ". The property type specified in tech is incorrect. The type must be : " + must + " instead of : " + is +
           ". Correct the property type in the database.\n";
  }

  qnTech* base = nullptr;
  qnTech* t = nullptr;
};

}  // namespace

TEST_F(LefDefLegacyTest, ReadingLooksInTheTechnologyThenInItsReferences) {
  // Only base gets a group at first, so each successful read below must have come through the
  // reference.
  qnHierProp* theirs = legacyOf(base);
  qnStringProp::create(theirs, "BUSCHAR", "[]");
  qnBooleanProp::create(theirs, "NOWIREEXTENSIONATPIN", true);
  qnIntProp::create(theirs, "TIME_UNIT", 100);
  qnDoubleProp::create(theirs, "ANTENNAINPUTGATEAREA", 0.5);

  qnString text("?");
  EXPECT_NE((in.getLegacyProp<qnStringProp, qnString>("BUSCHAR", text)), nullptr);
  EXPECT_EQ(str(text), "[]");
  // The property type and the type of the result are separate template arguments. The same boolean
  // is read once into an int, where true becomes 1, and once into a bool.
  int asInt = -1;
  EXPECT_NE((in.getLegacyProp<qnBooleanProp, int>("NOWIREEXTENSIONATPIN", asInt)), nullptr);
  EXPECT_EQ(asInt, 1);
  bool asBool = false;
  EXPECT_NE((in.getLegacyProp<qnBooleanProp, bool>("NOWIREEXTENSIONATPIN", asBool)), nullptr);
  EXPECT_TRUE(asBool);
  unsigned asUnsigned = 0;
  EXPECT_NE((in.getLegacyProp<qnIntProp, unsigned>("TIME_UNIT", asUnsigned)), nullptr);
  EXPECT_EQ(asUnsigned, 100u);
  double real = 0;
  EXPECT_NE((in.getLegacyProp<qnDoubleProp, double>("ANTENNAINPUTGATEAREA", real)), nullptr);
  EXPECT_EQ(real, 0.5);
  // Absent: null, value unchanged.
  int unchanged = 7;
  EXPECT_EQ((in.getLegacyProp<qnIntProp, int>("POWER_UNIT", unchanged)), nullptr);
  EXPECT_EQ(unchanged, 7);
  EXPECT_EQ(printed(), "");

  // Wrong types in the technology itself warn and the references still answer.
  qnHierProp* ours = legacyOf(t);
  // An integer now hides the string of the same name in base. The read must warn, pass over it and
  // go on to the reference, which still gives "[]".
  qnIntProp::create(ours, "BUSCHAR", 1);
  EXPECT_NE((in.getLegacyProp<qnStringProp, qnString>("BUSCHAR", text)), nullptr);
  EXPECT_EQ(str(text), "[]");
  EXPECT_EQ(printed(), wrongType("BUSCHAR", "qncStringPropType", "qncIntPropType"));
  // The group has to go before the next step, which puts a plain string on t under the group's own
  // name. The warning then names "LEF Legacy" and not TIME_UNIT, because the search in t already
  // ends at the group.
  ours->destroy();
  qnStringProp::create(t, "LEF Legacy", "not a group");
  EXPECT_NE((in.getLegacyProp<qnIntProp, int>("TIME_UNIT", asInt)), nullptr);
  EXPECT_EQ(asInt, 100);
  EXPECT_EQ(printed(), wrongType("LEF Legacy", "qncHierPropType", "qncStringPropType"));
}

TEST_F(LefDefLegacyTest, WritingKeepsAConflictingValueUnlessForcedOrOverwriting) {
  // Reading before the first write finds nothing; the write makes the group.
  bool flag = false;
  EXPECT_EQ((in.getLegacyProp<qnBooleanProp, bool>("USEMINSPACING OBS", flag)), nullptr);
  // This creates the group in t with the value true, which the first rows of the table below start
  // from.
  in.setLegacyProp<qnBooleanProp, bool>("USEMINSPACING OBS", true, 0);
  ASSERT_NE(qnProp::find(t, "LEF Legacy"), nullptr);
  EXPECT_EQ(qnProp::find(t, "LEF Legacy")->getType(), qnType(qncHierPropType));
  // The importer keeps the group it made, and it must be the very object found on the technology.
  EXPECT_EQ(in.legacyProp, qnProp::find(t, "LEF Legacy"));

  // One step of a sequence, not an independent case: the rows share one group, so the value a row
  // leaves behind is what the next row with that name meets. Inserting or moving a row changes the
  // results after it. The value is a double for all kinds and is converted where it is written.
  struct Row {
    const char* what;
    int kind;  // 0 boolean, 1 real, 2 string, 3 integer
    const char* name;
    double value;
    int force;
    int overwrite;
    std::string printed;
    // What a read must return after the write, whether the new value was taken or refused.
    double stored;
  };
  // For the real, 0.25 is stored first, 0.5 is refused with a warning, then 0.5 is taken because
  // overwrite is on, and the same 0.5 again is silent. One third is refused too, and its message
  // shows it with six digits as 0.333333.
  const Row rows[] = {
      {"equal: nothing", 0, "USEMINSPACING OBS", 1, 0, 0, "", 1},
      {"conflict", 0, "USEMINSPACING OBS", 0, 0, 0, conflict("USEMINSPACING OBS", "0", "1"), 1},
      {"forced", 0, "USEMINSPACING OBS", 0, 1, 0, "", 0},
      {"a new real", 1, "ANTENNAINPUTGATEAREA", 0.25, 0, 0, "", 0.25},
      {"real conflict", 1, "ANTENNAINPUTGATEAREA", 0.5, 0, 0, conflict("ANTENNAINPUTGATEAREA", "0.5", "0.25"), 0.25},
      {"overwriting", 1, "ANTENNAINPUTGATEAREA", 0.5, 0, 1, "", 0.5},
      {"equal real", 1, "ANTENNAINPUTGATEAREA", 0.5, 0, 0, "", 0.5},
      {"six digits", 1, "ANTENNAINPUTGATEAREA", 1.0 / 3, 0, 0, conflict("ANTENNAINPUTGATEAREA", "0.333333", "0.5"),
       0.5},
      {"a new integer", 3, "TIME_UNIT", 100, 0, 0, "", 100},
      {"integer conflict", 3, "TIME_UNIT", 1000, 0, 0, conflict("TIME_UNIT", "1000", "100"), 100},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    options.overwrite = r.overwrite;
    // No row expects -1, so a real that could not be read back shows up as a mismatch.
    double stored = -1;
    if (r.kind == 0) {
      in.setLegacyProp<qnBooleanProp, bool>(r.name, r.value != 0, r.force);
      bool b = false;
      in.getLegacyProp<qnBooleanProp, bool>(r.name, b);
      stored = b;
    } else if (r.kind == 1) {
      in.setLegacyProp<qnDoubleProp, double>(r.name, r.value, r.force);
      in.getLegacyProp<qnDoubleProp, double>(r.name, stored);
    } else {
      in.setLegacyProp<qnIntProp, int>(r.name, static_cast<int>(r.value), r.force);
      int i = 0;
      in.getLegacyProp<qnIntProp, int>(r.name, i);
      stored = i;
    }
    EXPECT_EQ(stored, r.stored);
    // Taking the text here also empties it, so each row is compared with its own messages alone.
    EXPECT_EQ(printed(), r.printed);
  }
  // Without this reset the string conflict below would depend on the last row of the table.
  options.overwrite = 0;

  // Strings, and the version text written with force after every layer.
  in.setLegacyProp<qnStringProp, qnString>("DIVIDER", "/", 0);
  in.setLegacyProp<qnStringProp, qnString>("DIVIDER", ":", 0);
  EXPECT_EQ(printed(), conflict("DIVIDER", ":", "/"));
  in.setLegacyProp<qnStringProp, qnString>("CURRENTDENSITYCUTAREA", "21.0", 1);
  // The second forced write differs from the first, yet it replaces it and prints nothing.
  in.setLegacyProp<qnStringProp, qnString>("CURRENTDENSITYCUTAREA", "22.50.095", 1);
  qnString version;
  in.getLegacyProp<qnStringProp, qnString>("CURRENTDENSITYCUTAREA", version);
  EXPECT_EQ(str(version), "22.50.095");
  EXPECT_EQ(printed(), "");
}

TEST_F(LefDefLegacyTest, AValueOnlyAReferenceHoldsIsWrittenIntoTheTechnology) {
  qnIntProp::create(legacyOf(base), "TIME_UNIT", 100);
  // The value equals the one seen through the reference, so there is nothing to write and t does
  // not even get a group.
  in.setLegacyProp<qnIntProp, int>("TIME_UNIT", 100, 0);
  EXPECT_EQ(qnProp::find(t, "LEF Legacy"), nullptr);
  // A forced 10 differs from the 100 in base. It goes into a new group in t, and base keeps its
  // 100, since other technologies may refer to it.
  in.setLegacyProp<qnIntProp, int>("TIME_UNIT", 10, 1);
  ASSERT_NE(in.legacyProp, nullptr);
  EXPECT_EQ(qnIntProp::find(in.legacyProp, "TIME_UNIT")->getValue(), 10);
  EXPECT_EQ(qnIntProp::find(qnProp::find(base, "LEF Legacy"), "TIME_UNIT")->getValue(), 100);
}

TEST_F(LefDefLegacyTest, ALegacyPropertyOfAnotherTypeIsNeverReplaced) {
  // A string takes the group's name, so the group cannot be created beside it.
  qnStringProp* other = qnStringProp::create(t, "LEF Legacy", "kept");
  // The write throws id 105 and leaves things as they were: the string is still valid and still
  // attached, and the importer holds no group pointer.
  EXPECT_EQ(qnTechTest::thrown([&] { in.setLegacyProp<qnIntProp, int>("TIME_UNIT", 1, 0); }), 105u);
  EXPECT_TRUE(other->isValid());
  EXPECT_EQ(qnProp::find(t, "LEF Legacy"), other);
  EXPECT_EQ(in.legacyProp, nullptr);
}

TEST_F(LefDefLegacyTest, AReadOnlyTechnologyRefusesTheFirstWrite) {
  t->save();
  // The importer is pointed at the read-only handle, so the write below has to create the group
  // where that is not allowed.
  in.tech = t->reopen('r');
  in.setLegacyProp<qnIntProp, int>("TIME_UNIT", 1, 0);
  EXPECT_EQ(qnProp::find(in.tech, "LEF Legacy"), nullptr);
  // The refusal is a printed error and not an exception. The first 64 characters end exactly at
  // "match", so the rest of the message is left open.
  EXPECT_EQ(printed().substr(0, 64), "ERROR: (QNLEFDEF-50110): (0) : Property TIME_UNIT does not match");
}
