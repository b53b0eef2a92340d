/*
 * Checks how DBUnit chooses a starting state and which database units it then reports. Each test
 * creates small libraries and technologies, drives a DBUnit through initState or setState and
 * onInitTechLib, and reads back state, units and technology. RecordingDBUnit stands in for a
 * subclass and logs the virtual calls that reach it. The units are read for the mask layout view
 * type, and 100 is the default passed to the constructors, so a result of 100, 1000 or 2000 tells
 * which source won.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qnDBUnit.h"
#include "qnUtilTestSupport.h"

using namespace Quillon_4;
using qnUtil::DBUnit;

namespace {

// Records the calls the base makes of its virtuals and overrides the two
// that the LEF import overrides.
class RecordingDBUnit : public DBUnit {
 public:
  RecordingDBUnit() : DBUnit(100) {}
  // Returns 0 where the base returns 1, so the return value alone shows which version ran.
  int onParseDBUnit(unsigned unit) override {
    calls.push_back("parse " + std::to_string(unit));
    return 0;
  }
  // The 7 matches no return value of the base, so a call through a base reference proves the
  // override was reached.
  int onTechLibClose() override {
    calls.push_back("close");
    return 7;
  }
  // Only logs and does not forward to the base, so the text in calls is the sole trace of the
  // argument.
  void setDBUnitSpecified(int specified) override { calls.push_back("specified " + std::to_string(specified)); }
  unsigned userUnit() const { return userDBUnit; }
  std::vector<std::string> calls;
};

const qnViewType* mask() { return qnViewType::get(qncMaskLayout); }

class DBUnitTest : public qnUtilTest::InTmpDir {
 protected:
  // The name serves both as library name and as directory, so each name may be used once per test.
  static qnTech* newTech(const char* name) { return qnTech::create(qnLib::create(nm(name), name)); }
  static void refer(qnTech* tech, qnTech* ref) {
    qnTechArray refs;
    refs.append(ref);
    tech->setRefs(refs);
  }
};

}  // namespace

// Walks a table of cases through initState, with force set or not. A named technology library
// without a technology gives dbUnitLibNew when there are no references, even if the design library
// has a technology of its own.
TEST_F(DBUnitTest, InitialStateFromTheTechnologiesThatExist) {
  const struct {
    unsigned refs;
    bool techLibNamed, techInTechLib, techInLib;
    int force;
    qnUtil::dbUnitLibState state;
  } rows[] = {
      // Without references the technology library, when named, decides.
      {0, false, false, false, 0, qnUtil::dbUnitLibNew},
      {0, false, false, true, 0, qnUtil::dbUnitLibExisting},
      {0, false, false, true, 1, qnUtil::dbUnitLibNew},
      {0, true, true, false, 0, qnUtil::dbUnitLibExisting},
      {0, true, true, false, 1, qnUtil::dbUnitLibNew},
      {0, true, false, true, 0, qnUtil::dbUnitLibNew},
      // With references.
      {2, true, true, false, 0, qnUtil::dbUnitLibExisting},
      {2, true, true, false, 1, qnUtil::dbUnitLibDerived},
      {2, true, false, true, 0, qnUtil::dbUnitLibExisting},
      {2, true, false, false, 0, qnUtil::dbUnitLibDerived},
      {1, false, false, false, 0, qnUtil::dbUnitLibDerived},
      {1, false, false, true, 0, qnUtil::dbUnitLibExisting},
      {1, false, false, true, 1, qnUtil::dbUnitLibDerived},
  };
  int i = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(i);
    // Row 3, for example, uses lib3 and techLib3. Separate names keep a technology made for one
    // row from being found by the next.
    const std::string lib = "lib" + std::to_string(i), techLib = "techLib" + std::to_string(i);
    ++i;
    qnLib::create(nm(lib.c_str()), lib.c_str());
    qnLib* tl = qnLib::create(nm(techLib.c_str()), techLib.c_str());
    if (r.techInLib) qnTech::create(nm(lib.c_str()));
    if (r.techInTechLib) qnTech::create(tl);
    DBUnit unit(100);
    // An empty qnScalarName means that no technology library was named, although techLib exists on
    // disk in such rows too.
    unit.initState(nm(lib.c_str()), r.techLibNamed ? nm(techLib.c_str()) : qnScalarName(), r.refs, r.force);
    EXPECT_EQ(unit.getState(), r.state);
  }
}

TEST_F(DBUnitTest, LibrariesNotOpenYetHaveNoTechnology) {
  // The import decides the state before it opens or creates its libraries.
  qnTech::create(qnLib::create(nm("closed"), "closed"))->save();
  // Saving and then closing leaves the technology on disk only, so the "closed" row shows that a
  // library must be open to count.
  qnLib::find(nm("closed"))->close();
  const struct {
    const char* lib;
    const char* techLib;
    unsigned refs;
    int force;
    qnUtil::dbUnitLibState state;
  } rows[] = {
      {"fresh", "", 0, 0, qnUtil::dbUnitLibNew},
      {"fresh", "freshTech", 0, 0, qnUtil::dbUnitLibNew},
      {"closed", "", 0, 0, qnUtil::dbUnitLibNew},
      {"fresh", "", 2, 0, qnUtil::dbUnitLibDerived},
      {"fresh", "freshTech", 1, 0, qnUtil::dbUnitLibDerived},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.lib) + " " + r.techLib + " " + std::to_string(r.refs));
    DBUnit unit(100);
    // Names that were never created must give an answer as well, not an exception.
    EXPECT_NO_THROW(unit.initState(nm(r.lib), *r.techLib ? nm(r.techLib) : qnScalarName(), r.refs, r.force));
    EXPECT_EQ(unit.getState(), r.state);
  }
  EXPECT_FALSE(qnLib::find(nm("closed")));  // asking opens nothing
}

TEST_F(DBUnitTest, UnitsInForceWhenTheTechnologyIsTaken) {
  qnTech* tech = newTech("lib");
  // 2000 differs from the default of 100, so the table can tell the two sources apart.
  tech->setDBUPerUU(mask(), 2000);
  const struct {
    qnUtil::dbUnitLibState state;
    unsigned units;
  } rows[] = {
      {qnUtil::dbUnitLibNew, 100},  // the default, whatever the technology has
      {qnUtil::dbUnitLibExisting, 2000},
      {qnUtil::dbUnitLibDerivedSet, 2000},
  };
  for (const auto& r : rows) {
    RecordingDBUnit unit;
    unit.setState(r.state);
    EXPECT_EQ(unit.onInitTechLib(tech), r.units);
    EXPECT_EQ(unit.getDBUnit(), r.units);
    EXPECT_EQ(unit.getTech(), tech);
    EXPECT_EQ(unit.getState(), r.state);
    // Exactly one call with 0 is expected in each of the three states, and the state itself stays
    // as it was set.
    EXPECT_EQ(unit.calls, std::vector<std::string>{"specified 0"});
  }
}

TEST_F(DBUnitTest, DerivedStateFindsUnitsAroundTheTechnology) {
  // top references mid, mid references base; user references mid too.
  qnTech* base = newTech("base");
  qnTech* mid = newTech("mid");
  qnTech* top = newTech("top");
  refer(mid, base);
  refer(top, mid);
  const struct {
    const char* setOn;
    qnUtil::dbUnitLibState state;
    unsigned units;
  } rows[] = {
      {"", qnUtil::dbUnitLibDerived, 1000},         // nowhere: the platform's default
      {"mid", qnUtil::dbUnitLibDerivedSet, 2000},   // itself
      {"base", qnUtil::dbUnitLibDerivedSet, 2000},  // a technology it references
      {"top", qnUtil::dbUnitLibDerivedSet, 1000},   // one that references it
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.setOn);
    // The three technologies are shared by the rows, so units left from the previous row have to
    // go first.
    for (qnTech* t : {base, mid, top}) t->unsetDBUPerUU(mask());
    if (*r.setOn) qnTech::find(nm(r.setOn))->setDBUPerUU(mask(), 2000);
    DBUnit unit(100);
    unit.setState(qnUtil::dbUnitLibDerived);
    // In the "top" row the state becomes dbUnitLibDerivedSet because a neighbour has units, yet
    // mid itself still reports 1000. Only units on mid or on a technology it references change the
    // number to 2000.
    EXPECT_EQ(unit.onInitTechLib(mid), r.units);
    EXPECT_EQ(unit.getState(), r.state);
    EXPECT_EQ(unit.isDBUPerUUSet(mask()), r.state == qnUtil::dbUnitLibDerivedSet ? 1 : 0);
  }
  // Units of another view type do not count.
  top->unsetDBUPerUU(mask());
  // The last row left units on top. They are cleared just before this, otherwise the state would
  // become dbUnitLibDerivedSet whatever the schematic units do.
  mid->setDBUPerUU(qnViewType::get(qncSchematic), 5);
  DBUnit unit(100);
  unit.setState(qnUtil::dbUnitLibDerived);
  unit.onInitTechLib(mid);
  EXPECT_EQ(unit.getState(), qnUtil::dbUnitLibDerived);
  EXPECT_EQ(DBUnit(100).isDBUPerUUSet(mask()), 0);  // no technology yet
}

TEST_F(DBUnitTest, NeutralBaseAndVirtualsThroughTheBase) {
  DBUnit plain(100);
  EXPECT_EQ(plain.getState(), qnUtil::dbUnitLibNew);
  EXPECT_EQ(plain.getDBUnit(), 100u);
  EXPECT_EQ(plain.getTech(), nullptr);
  // The base answers 1 and ignores the 2000, so the units stay at 100.
  EXPECT_EQ(plain.onParseDBUnit(2000), 1);
  EXPECT_EQ(plain.getDBUnit(), 100u);
  EXPECT_EQ(plain.doSetUnit(), 1);
  EXPECT_EQ(plain.onTechLibClose(), 1);
  plain.setDBUnit(300);
  plain.setState(qnUtil::dbUnitLibExisting);
  EXPECT_EQ(plain.getDBUnit(), 300u);
  EXPECT_EQ(plain.getState(), qnUtil::dbUnitLibExisting);

  RecordingDBUnit recording;
  DBUnit& base = recording;
  EXPECT_EQ(base.initUserDBUnit(7), 1);
  EXPECT_EQ(recording.userUnit(), 7u);
  EXPECT_EQ(base.getDBUnit(), 100u);  // the user value leaves the units alone
  EXPECT_EQ(base.onParseDBUnit(2000), 0);
  EXPECT_EQ(base.onTechLibClose(), 7);
  EXPECT_EQ(base.doSetUnit(), 1);
  // initUserDBUnit and doSetUnit leave no entry, so neither goes through the three recorded
  // overrides.
  EXPECT_EQ(recording.calls, (std::vector<std::string>{"parse 2000", "close"}));
}
