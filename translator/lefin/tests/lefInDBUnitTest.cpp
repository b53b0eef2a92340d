// Database units: which value is in force, what the technology keeps for
// both view types and what is reported, by the state the run starts in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lefInTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefInTest::TestLefIn;

namespace {

class LefInDBUnitTest : public lefInTest::LefInFixture {
 protected:
  // "<mask> <hier>" as set on the technology itself; "-" where not set.
  static std::string units(const qnTech* tech) {
    std::string out;
    for (qnReservedViewType type : {qncMaskLayout, qncHierDesign}) {
      const qnViewType* vt = qnViewType::get(type);
      if (!out.empty()) out += " ";
      out += tech->isDBUPerUUSet(vt, 1) ? std::to_string(tech->getDBUPerUU(vt)) : "-";
    }
    return out;
  }
};

std::string lef(const char* units) {
  std::string text = "VERSION 5.8 ;\n";
  if (units) text += std::string("UNITS\n  DATABASE MICRONS ") + units + " ;\nEND UNITS\n";
  return text + "END LIBRARY\n";
}

enum Start {
  cNew,           // a new library: state 0
  cExisting1000,  // the library's technology has 1000: state 1
  cRefsWithout,   // a new technology referencing "R" without units: state 2
  cRefs2000,      // a new technology referencing "R" with 2000 for both view types: state 3
  cReadOnlyNew,   // the closed technology library "T" without units, attached: state 0, read-only
};

TEST_F(LefInDBUnitTest, TheUnitsInForceAndWhatTheTechnologyKeeps) {
  struct Row {
    const char* what;
    Start start;
    std::vector<const char*> files;  // the UNITS DATABASE MICRONS of each file; null: none
    const char* kept;                // "<mask> <hier>" of the technology
    unsigned dbUnits;
    std::string printed;
  };
  const char* const kDiffers =
      "WARNING: (QNLEFDEF-50016): t%u.lef(1-4) : UNITS DATABASE %u: The value is different from the technology "
      "value of %u. The technology value was used.\n";
  auto differs = [&](unsigned file, unsigned lefValue, unsigned techValue) {
    char text[512];
    std::snprintf(text, sizeof text, kDiffers, file, lefValue, techValue);
    return std::string(text);
  };
  const std::string twoFiles = "Processing file: t1.lef\nProcessing file: t2.lef\n";
  const Row rows[] = {
      {"new library, 2000", cNew, {"2000"}, "2000 2000", 2000, ""},
      {"2000.7 counts as 2000", cNew, {"2000.7"}, "2000 2000", 2000, ""},
      {"existing 1000, file 2000", cExisting1000, {"2000"}, "1000 -", 1000, differs(1, 2000, 1000)},
      {"existing 1000, file 1000", cExisting1000, {"1000"}, "1000 -", 1000, ""},
      {"new library without UNITS", cNew, {nullptr}, "100 100", 100,
       "WARNING: (QNLEFDEF-50153): t1.lef(1-3) : Input LEF file has no DATABASE UNITS specified.  The system default "
       "of 100 database units per user units (DBUPerUU) is being assumed.\n"},
      {"existing without UNITS", cExisting1000, {nullptr}, "1000 -", 1000,
       "INFO: (QNLEFDEF-50142): t1.lef(1-3) : QN Layout View DBUPerUU remains 1000.\n"},
      {"2000 then 1000 over two files", cNew, {"2000", "1000"}, "2000 2000", 2000, twoFiles + differs(2, 1000, 2000)},
      // The technology's value (the platform's default while none is set)
      // replaces the file's without a message.
      {"state 2", cRefsWithout, {"2000"}, "1000 1000", 1000, ""},
      {"state 3: the graph's value, written here", cRefs2000, {"1000"}, "2000 2000", 2000, differs(1, 1000, 2000)},
      {"state 3 without UNITS", cRefs2000, {nullptr}, "2000 -", 2000,
       "INFO: (QNLEFDEF-50142): t1.lef(1-3) : QN Layout View DBUPerUU remains 2000.\n"},
      {"read-only new technology: in force, not written", cReadOnlyNew, {"2000"}, "- -", 2000, ""},
      // The units the first file decided hold for the second, though the
      // technology could not take them.
      {"read-only new technology, 2000 over two files", cReadOnlyNew, {"2000", "2000"}, "- -", 2000, twoFiles},
      {"read-only new technology, 2000 then 1000", cReadOnlyNew, {"2000", "1000"}, "- -", 2000,
       twoFiles + differs(2, 1000, 2000)},
      {"read-only new technology without UNITS", cReadOnlyNew, {nullptr}, "- -", 100,
       "WARNING: (QNLEFDEF-50153): t1.lef(1-3) : Input LEF file has no DATABASE UNITS specified.  The system default "
       "of 100 database units per user units (DBUPerUU) is being assumed.\n"},
      {"zero is refused by the reader", cExisting1000, {"0"}, "1000 -", 1000, "*"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    options.techLibName = qnScalarName();
    options.techRefs = qnArray<qnScalarName>();
    const char* techLib = "mylib";
    switch (r.start) {
      case cNew:
        break;
      case cExisting1000:
        savedLib("mylib", [](qnTech* t) { t->setDBUPerUU(qnTechTest::maskLayout(), 1000); });
        break;
      case cRefsWithout:
      case cRefs2000:
        savedLib("R", [&](qnTech* t) {
          if (r.start == cRefsWithout) return;
          t->setDBUPerUU(qnTechTest::maskLayout(), 2000);
          t->setDBUPerUU(qnViewType::get(qncHierDesign), 2000);
        });
        options.techRefs.append(qnTechTest::nm("R"));
        break;
      case cReadOnlyNew:
        savedLib("T", [](qnTech*) {});
        purgeAll();
        options.techLibName = qnTechTest::nm("T");
        techLib = "T";
        break;
    }
    std::vector<std::string> names;
    for (const char* units : r.files) {
      names.push_back("t" + std::to_string(names.size() + 1) + ".lef");
      write(names.back(), lef(units));
    }
    options.inputFiles = qnStringArray();
    for (const std::string& n : names) options.inputFiles.append(n.c_str());
    unsigned thrown = 0;
    try {
      in.run(&options);
    } catch (const qnException& e) {
      thrown = e.getMsgId();
    }
    const std::string text = printed();
    if (r.printed == "*") {
      // The reader's own error; the file is not finished.
      EXPECT_EQ(thrown, 50001u);
      EXPECT_EQ(text.rfind("ERROR (LEFPARS-1502)", 0), 0u) << text;
    } else {
      EXPECT_EQ(thrown, 0u);
      EXPECT_EQ(text, r.printed);
    }
    EXPECT_EQ(in.dbUnits, r.dbUnits);
    EXPECT_EQ(units(savedTech(techLib)), r.kept);
    removeLibs({"mylib", "R", "T"});
  }
}

// The stream form derives its state like the file form, so an existing
// technology keeps its units whatever the stream says.
TEST_F(LefInDBUnitTest, TheStreamFormKeepsAnExistingTechnologysUnits) {
  struct Row {
    const char* units;
    const char* printed;
  };
  const Row rows[] = {
      {"2000",
       "WARNING: (QNLEFDEF-50016): <stdin>(1-4) : UNITS DATABASE 2000: The value is different from the technology "
       "value of 1000. The technology value was used.\n"},
      {nullptr, "INFO: (QNLEFDEF-50142): <stdin>(1-3) : QN Layout View DBUPerUU remains 1000.\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.units ? r.units : "none");
    savedLib("mylib", [](qnTech* t) { t->setDBUPerUU(qnTechTest::maskLayout(), 1000); });
    TestLefIn fresh(out.adapter);
    FILE* stream = std::tmpfile();
    std::fputs(lef(r.units).c_str(), stream);
    std::rewind(stream);
    fresh.run(stream, &options);
    std::fclose(stream);
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(fresh.dbUnits, 1000u);
    EXPECT_EQ(units(savedTech()), "1000 -");
    removeLibs({"mylib"});
  }
}

// Units the file lacks over references that lack them too: only a state-0
// set-up over a referencing technology reaches it (a run derives state 2).
TEST_F(LefInDBUnitTest, NoUnitsOverReferencesNamesThem) {
  qnTech* a = newTech("A");
  qnTech* b = newTech("B");
  qnTech* t = newTech("T");
  qnTechTest::setRefs(t, {a, b});
  in.options = &options;
  in.tech = t;
  in.fileName = "t.lef";
  in.scriptLine = 7;
  in.getLefInDBUnit()->onInitTechLib(t);
  ASSERT_EQ(in.getLefInDBUnit()->getState(), qnUtil::dbUnitLibNew);
  in.finalize();
  EXPECT_EQ(printed(),
            "WARNING: (QNLEFDEF-50152): t.lef(0-7) : Input LEF file has no DATABASE UNITS specified and the reference "
            "libraries <A B > are missing expected values for dbuPerUU.  The system default of dbuPerUU of 100 is "
            "being assumed.\n");
  EXPECT_EQ(units(t), "100 100");
}

}  // namespace
