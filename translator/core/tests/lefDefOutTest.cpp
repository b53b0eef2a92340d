// The export base: library and technology, indented output, orientation
// names, the non-default rule test, property definitions.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "lefDefTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using qnTechTest::nm;
using qnTechTest::str;

namespace {

// Two channels are watched: printed() gives the messages that reached the adapter, written() the
// text in the output file. Both are used as "what is new since the last call", so a test can check
// one step at a time, and an unread message would turn up in the next check.
class LefDefOutTest : public qnTechTest::TechFixture {
 protected:
  void SetUp() override {
    TechFixture::SetUp();
    // The writer keeps a pointer, so a test may change a field of options between two calls and
    // the next call sees it.
    w.options = &options;
    w.initFile(file.get());
  }
  std::string printed() { return out.news(); }
  std::string written() {
    // Text may still sit in a buffer, so it is flushed before the file is read back. The whole
    // file is read each time and the part before writtenSeen cut off: after the 19 characters of
    // the first check in IndentedOutput, the next call returns what starts at offset 19.
    w.flushOutput();
    const std::string all = file.text();
    const std::string news = all.substr(writtenSeen);
    writtenSeen = all.size();
    return news;
  }

  // Must stay above w, whose initializer uses out.adapter; members are constructed in the order of
  // their declaration.
  lefDefTest::CapturedAdapter out;
  lefDefTest::TestOut w{out.adapter};
  LefOutOptions options;
  qnUtilTest::TmpStream file;
  std::size_t writtenSeen = 0;
};

}  // namespace

TEST_F(LefDefOutTest, LibraryAndTechnology) {
  // No such library.
  unsigned id = 0;
  std::string text;
  try {
    // The message is checked along with the number because the library's name has to be filled
    // into it.
    w.initLib(nm("nolib"));
  } catch (const LefDefError& e) {
    id = e.getMsgId();
    text = str(e.getMsg());
  }
  EXPECT_EQ(id, 50007u);
  EXPECT_EQ(text,
            "The library nolib in lib.defs was not found. Translation was terminated. Check whether the "
            "specified library exists.");

  // A library without technology.
  qnLib* bare = qnLib::create(nm("bare"), "bare");
  w.initLib(nm("bare"));
  EXPECT_EQ(bare->getAccessLevel(), qncReadLibAccessLevel);
  // The read access taken by initLib outlives the failed initTechDB, and close() still has to give
  // it back.
  EXPECT_EQ(qnTechTest::thrown([&] { w.initTechDB(); }), 50008u);
  w.close();
  EXPECT_EQ(bare->getAccessLevel(), qncNoLibAccessLevel);

  // A library attached to a technology library: read-only, access on both.
  qnTech* techOfTechLib = newTech("techLib");
  // Saved and closed here, so the mode 'r' expected below comes from a later open and not from
  // this editing session.
  techOfTechLib->save();
  techOfTechLib->close();
  qnLib* attached = qnLib::create(nm("attached"), "attached");
  qnTech::attach(attached, nm("techLib"));
  // Starts a new run on the same writer. It also lets go of the output file set in SetUp, which
  // the next line checks.
  w.init();
  EXPECT_EQ(w.outFile, nullptr);
  w.initLib(nm("attached"));
  w.initTechDB();
  ASSERT_NE(w.tech, nullptr);
  EXPECT_EQ(w.tech->getMode(), 'r');
  EXPECT_EQ(w.tech->getLib(), qnLib::find(nm("techLib")));
  EXPECT_EQ(qnLib::find(nm("techLib"))->getAccessLevel(), qncReadLibAccessLevel);
  w.close();
  // Two libraries were accessed, the attached one and the one holding its technology, and a single
  // close() must release both.
  EXPECT_EQ(qnLib::find(nm("techLib"))->getAccessLevel(), qncNoLibAccessLevel);
  EXPECT_EQ(attached->getAccessLevel(), qncNoLibAccessLevel);

  // Conflicts seen in the technology graph end the run.
  out.adapter.techConflictSeen = 1;
  // The conflict flag was set before init() and the error is still expected, so init() must leave
  // the adapter's flag alone. The same library passed above, which makes the flag the sole cause
  // of 50123.
  w.init();
  w.initLib(nm("attached"));
  EXPECT_EQ(qnTechTest::thrown([&] { w.initTechDB(); }), 50123u);
  w.close();
}

TEST_F(LefDefOutTest, IndentedOutput) {
  // A level is two blanks and indentPos counts characters, not levels. Three levels put six blanks
  // before X, and two steps back leave two before Y1.
  w.incIndent();
  w.incIndent();
  w.incIndent();
  w.output("%s\n", "X");
  w.decIndent();
  w.decIndent();
  w.output("Y%d\n", 1);
  w.outNoIndent("Z\n");
  // A null format is accepted by both functions and adds nothing, not even the indentation.
  w.output(nullptr);
  w.outNoIndent(nullptr);
  w.decIndent();
  w.decIndent();  // at level 0 it stays there
  EXPECT_EQ(w.indentPos, 0u);
  w.output("top\n");
  EXPECT_EQ(written(), "      X\n  Y1\nZ\ntop\n");
  // The buffer holds 63 levels; deeper requests keep that depth.
  for (int i = 0; i < 70; ++i) w.incIndent();
  EXPECT_EQ(w.indentPos, 126u);
  w.output(".\n");
  EXPECT_EQ(written(), std::string(126, ' ') + ".\n");
  // 63 steps back reach 0 although 70 steps forward were asked for: the seven beyond the limit
  // were not counted, so they need no matching decIndent.
  for (int i = 0; i < 63; ++i) w.decIndent();
  EXPECT_EQ(w.indentPos, 0u);
  // Without an output file nothing is written.
  w.init();
  // The fixture still owns the stream, so written() can go on reading it after the writer has let
  // go of it.
  w.output("lost\n");
  EXPECT_EQ(written(), "");
}

TEST_F(LefDefOutTest, OutputGivesPrintfsText) {
  // The writer's own formatting of plain directives, and printf's for the
  // others, against printf.
  const auto expected = [](const char* format, auto... args) {
    // Text beyond 255 characters would be cut off here but not in the file, so the cases have to
    // stay shorter.
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return std::string(buf);
  };
  const auto check = [&](const char* format, auto... args) {
    // Written without indentation, so the text can be compared with printf's character by
    // character. Since written() consumes it, a failing case does not spoil the next one.
    w.outNoIndent(format, args...);
    EXPECT_EQ(written(), expected(format, args...)) << format;
  };
  check("SAMENET %s %s %s ;\n", "M1", "M1", "0.1");
  // INT_MIN has no positive counterpart in an int, so formatting that simply negates the number
  // would overflow.
  check("%d %i %d %i", 0, -7, INT_MIN, INT_MAX);
  check("%u %u %X %X %X", 0u, UINT_MAX, 0u, 255u, 0xABCDEFu);
  check("%c%c 100%% %s", 'a', ' ', "");
  // Width, alignment, precision and length modifiers are the directives left to printf.
  check("%5d|%-3s|%.11g|%ld", 42, "x", 0.1, 7L);
  // The last argument contains a directive itself. It must come out as the plain text "b%d",
  // because arguments are not scanned for directives.
  check("%s%d%s", "a", 1, "b%d");
}

TEST_F(LefDefOutTest, OrientationNames) {
  // Indexed by the enum's number. The mirrored names are not in the order of the first four: FE is
  // 5 and FS 6, while W comes second among the plain ones.
  const char* names[] = {"N", "W", "S", "E", "FN", "FE", "FS", "FW"};
  for (int i = 0; i < 8; ++i) {
    qnString name;
    LefDefOut::getOrient(static_cast<qnOrientEnum>(i), name);
    EXPECT_EQ(str(name), names[i]);
  }
}

TEST_F(LefDefOutTest, CellTypesWritten) {
  // With LEF/DEF cell types only: none (0), via (12) and 16 are left out.
  const int onlyLefDef[17] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0};
  for (int t = 0; t <= 16; ++t) {
    options.lefDefCellsOnly = 0;
    EXPECT_EQ(w.isLefDefCellType(qnCellType(t)), 1) << t;
    // Off, every number from 0 to 16 gives 1; on, the table above decides.
    options.lefDefCellsOnly = 1;
    EXPECT_EQ(w.isLefDefCellType(qnCellType(t)), onlyLefDef[t]) << t;
  }
}

TEST_F(LefDefOutTest, NonDefaultRules) {
  qnTech* t = newTech("mylib");
  w.tech = t;
  qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial);
  qnPhysicalLayer::create(t, "V1", 2, qncCutMaterial);
  qnPhysicalLayer::create(t, "M2", 3, qncMetalMaterial);
  qnConstraintGroup* defaults = qnConstraintGroup::create(lefDefTest::defaultRouteSpecDef(), t);
  // Has a name of its own but shares the definition of the default rules, so a test by name alone
  // would let it through.
  qnConstraintGroup* sameDef = qnConstraintGroup::create(t, lefDefTest::defaultRouteSpecDef(), "alsoDefault", false);
  // Builds a group with a single valid-routing-layers constraint on the given layer numbers. With
  // hard false the same constraint is made soft, which is enough to turn the result from 1 to 0.
  auto group = [&](const char* name, std::initializer_list<unsigned> layers, bool hard = true) {
    qnConstraintGroup* g = qnConstraintGroup::create(t, name);
    qnLayerArray list;
    for (unsigned n : layers) list.append(n);
    qnConstraintGroupMem::create(g, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers),
                                                               qnLayerArrayValue::create(t, list), hard));
    return g;
  };
  qnConstraintGroup* holder = group("holder", {1});
  // The layer list {1} would pass by itself; it is the group held as a member that makes holder
  // fail.
  qnConstraintGroupMem::create(holder, qnConstraintGroup::create(t, "inner"));
  qnConstraintGroup* empty = qnConstraintGroup::create(t, "empty");
  qnConstraintGroup* softVias = qnConstraintGroup::create(t, "softVias");
  qnConstraintGroupMem::create(softVias, qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                                                    qnIntValue::create(t, 0), false));
  struct Row {
    const qnConstraintGroup* group;
    int rule;
    const char* printed;
  };
  // Layer numbers refer to the technology above: 1 and 3 are metal, 2 is the cut layer V1, and 9
  // does not exist. An empty layer list still counts as a rule, while a group without the
  // constraint does not. Just the two rows with an unsuitable layer print a warning; the others
  // are refused silently.
  const Row rows[] = {
      {defaults, 0, ""},
      {t->getFoundryRules(), 0, ""},
      {sameDef, 0, ""},
      {holder, 0, ""},
      {group("metal", {1, 3}), 1, ""},
      {group("noLayers", {}), 1, ""},
      {group("withCut", {1, 2}), 0,
       "WARNING: (QNLEFDEF-50144): NONDEFAULTRULE withCut: LAYER V1: invalid definition. This rule will be ignored. "
       "Ensure all layers in the valid routing layers constraint have a minWidth constraint defined and are metal "
       "or poly-routing material.\n"},
      {group("missing", {9}), 0,
       "WARNING: (QNLEFDEF-50024): The layer 9 was not found. The geometry was ignored. Verify that the technology "
       "data contains the correct layer definitions.\n"},
      {group("soft", {1}, false), 0, ""},
      {empty, 0, ""},
      {softVias, 0, ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(w.isLefDefRule(r.group), r.rule) << str(r.group->getName());
    // Read for every row, so a warning is matched with the group that caused it.
    EXPECT_EQ(printed(), r.printed) << str(r.group->getName());
  }
}

TEST_F(LefDefOutTest, PropertyDefinitionsFromProperties) {
  qnTech* t = newTech("mylib");
  w.tech = t;
  qnIntProp* version = qnIntProp::create(t, "version", 3);
  // The arguments are lower bound, value, upper bound, but the definition is written as lower,
  // upper, value: 1, 2, 9 becomes "RANGE 1 9 2".
  qnIntRangeProp::create(t, "level", 1, 2, 9);
  qnFloatProp::create(t, "f", 0.5f);
  qnFloatRangeProp::create(t, "fr", 0.25f, 0.5f, 0.75f);
  qnStringProp::create(t, "owner", "me");
  qnDoubleProp::create(t, "weight", 1.0 / 3);
  qnDoubleRangeProp::create(t, "ratio", 0, 0.5, 1);
  // This one and the three after it yield no definition: a boolean has no counterpart in the list,
  // and names with '#', a line feed or ']' are left out. None of them causes a message.
  qnBooleanProp::create(t, "flag", true);
  qnStringProp::create(t, "a#b", "x");
  qnStringProp::create(t, "line\nfeed", "x");
  qnStringProp::create(t, "bad]", "x");
  qnIter<qnProp> props(t->getProps());
  while (qnProp* p = props.getNext()) w.addProp(p, cLibraryObjectType);
  // A second property of a name and kind known already, and the same name
  // for another kind.
  qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial);
  // Name, kind and object type are known already, so the value 4 is dropped and the LIBRARY line
  // keeps 3.
  w.addProp(qnIntProp::create(m1, "version", 4), cLibraryObjectType);
  w.addProp(version, cMacroObjectType);

  std::string names;
  for (const LefDefProp* p = w.getFirstProp(); p; p = p->next)
    names += str(p->name) + "/" + p->objectType.getName() + " ";
  EXPECT_EQ(names,
            "version/LIBRARY level/LIBRARY f/LIBRARY fr/LIBRARY owner/LIBRARY weight/LIBRARY ratio/LIBRARY "
            "version/MACRO ");
  // The default value follows for LIBRARY but not for MACRO, although both version entries come
  // from the same property. The weight of 1/3 shows the eleven significant digits kept for reals.
  w.writePropDefs();
  EXPECT_EQ(written(),
            "PROPERTYDEFINITIONS\n"
            "  LIBRARY version INTEGER 3 ;\n"
            "  LIBRARY level INTEGER RANGE 1 9 2 ;\n"
            "  LIBRARY f REAL 0.5 ;\n"
            "  LIBRARY fr REAL RANGE 0.25 0.75 0.5 ;\n"
            "  LIBRARY owner STRING \"me\" ;\n"
            "  LIBRARY weight REAL 0.33333333333 ;\n"
            "  LIBRARY ratio REAL RANGE 0 1 0.5 ;\n"
            "  MACRO version INTEGER ;\n"
            "END PROPERTYDEFINITIONS\n\n");
  EXPECT_EQ(printed(), "");
}

TEST_F(LefDefOutTest, DefinitionLinesPerKindAndOwner) {
  struct Row {
    LefDefProp* def;
    const char* line;
  };
  // The constructors take the bounds first and the value last, so 1, 5, 3 is the range 1 to 5 with
  // value 3. Values appear here for DESIGN alone. A '#' is fine inside the quoted value, but a
  // quote in it suppresses the whole definition.
  const Row rows[] = {
      {new LefDefIntProp("n", cDesignObjectType, -2), "DESIGN n INTEGER -2 ;\n"},
      {new LefDefIntProp("n", cPinObjectType, -2), "PIN n INTEGER ;\n"},
      {new LefDefIntRangeProp("r", cMacroObjectType, 1, 5, 3), "MACRO r INTEGER RANGE 1 5 ;\n"},
      {new LefDefRealProp("d", cViaObjectType, 2.5), "VIA d REAL ;\n"},
      {new LefDefRealProp("d", cDesignObjectType, 1e20), "DESIGN d REAL 1e+20 ;\n"},
      {new LefDefRealRangeProp("w", cMacroObjectType, 0, 1, 0.5), "MACRO w REAL RANGE 0 1 ;\n"},
      {new LefDefRealRangeProp("w", cDesignObjectType, 0, 1, 0.5), "DESIGN w REAL RANGE 0 1 0.5 ;\n"},
      {new LefDefStringProp("s", cMacroObjectType, "a#b"), "MACRO s STRING ;\n"},
      {new LefDefStringProp("s", cLayerObjectType, "x"), "LAYER s STRING ;\n"},
      {new LefDefStringProp("s", cDesignObjectType, "a#b"), "DESIGN s STRING \"a#b\" ;\n"},
      {new LefDefStringProp("q", cLibraryObjectType, "say \"hi\""), ""},
      {new LefDefStringProp("s", cDesignObjectType, "a b"), "DESIGN s STRING \"a b\" ;\n"},
  };
  std::string all;
  for (const Row& r : rows) {
    w.addProp(r.def);
    // Adds the indentation for each row; for a row without a line the two blanks are taken off
    // again, so nothing of it remains in the expected text.
    all += std::string("  ") + (*r.line ? r.line : "");
    if (!*r.line) all.resize(all.size() - 2);
  }
  w.writePropDefs();
  EXPECT_EQ(written(), "PROPERTYDEFINITIONS\n" + all + "END PROPERTYDEFINITIONS\n\n");
  // Without definitions nothing is written.
  w.clearProps();
  w.writePropDefs();
  EXPECT_EQ(written(), "");
}
