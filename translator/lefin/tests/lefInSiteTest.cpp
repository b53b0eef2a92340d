// SITE statements: scalar and array site definitions, and what an existing
// definition of the name keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lefInViaTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;

namespace {

// These tests run SITE statements through the import and compare what it prints and what the saved
// technology then holds. The large test is a table: a row first saves a technology with given
// sites, then imports a file with one SITE statement, and states the messages and site definitions
// expected afterwards. Technologies are compared as text, one line per site definition, written by
// the helpers below from a copy reopened from disk. Rows share one fixture, so options and
// libraries have to be put back after each of them. The second test imports the same text twice
// and expects the technology file to keep its bytes.
class LefInSiteTest : public LefInFixture {
 protected:
  void TearDown() override {
    options.overwrite = 0;
    options.techRefs = qnArray<qnScalarName>();
    options.techLibName = qnScalarName();
    LefInFixture::TearDown();
  }
};

// "<name> scalar|array <type> <width>x<height> [X][Y][R90][ <site>@x,y <orient>...]".
std::string site(const qnSiteDef* s) {
  if (!s) return "none";
  std::string out = qnTechTest::str(s->getName()) + (s->getType() == qncArraySiteDefType ? " array " : " scalar ") +
                    s->getSiteDefType().getName() + " " + std::to_string(s->getWidth()) + "x" +
                    std::to_string(s->getHeight()) + (s->isSymmetricInX() ? " X" : "") +
                    (s->isSymmetricInY() ? " Y" : "") + (s->isSymmetricInRot() ? " R90" : "");
  // The type is checked before the cast, because a scalar site has no pattern. References print in
  // pattern order, so a changed order of the sites shows up as a difference too.
  if (s->getType() == qncArraySiteDefType)
    for (const qnSiteRef& ref : static_cast<const qnArraySiteDef*>(s)->getSitePattern())
      out += " " + qnTechTest::str(ref.getSiteDefName()) + "@" + std::to_string(ref.getTransform().xOffset()) + "," +
             std::to_string(ref.getTransform().yOffset()) + " " + ref.getTransform().getOrient().getName();
  return out;
}

std::string sites(const qnTech* tech) {
  std::string out;
  // The expected texts rely on the order of this iteration: a and b come before ar, as they were
  // created, not sorted by name.
  qnIter<qnSiteDef> it(tech->getSiteDefs(1));
  while (const qnSiteDef* s = it.getNext()) out += site(s) + "\n";
  return out;
}

std::string message(const char* kind, unsigned id, const std::string& text) {
  return std::string(kind) + ": (QNLEFDEF-" + std::to_string(id) + "): t.lef(2-3) : " + text + "\n";
}

const std::string kDiffers =
    "An Quillon site definition with the same name already exists but contains different data. Old site definition "
    "will be preserved and the SITE statement will be ignored. Use the DEF In command-line option '-overwrite' to "
    "update existing site definitions.";

TEST_F(LefInSiteTest, ASiteBecomesAScalarOrArraySiteDefinitionUnlessOneOfTheNameDiffers) {
  // cOwn saves the earlier sites in mylib, the library the import writes to; cReferenced saves
  // them in REF, which the run gets through techRefs; cReadOnly saves them in T, which the run
  // gets as techLibName.
  enum Where { cOwn, cReferenced, cReadOnly };
  struct Row {
    const char* what;
    std::function<void(qnTech*)> before;  // the saved technology's sites
    Where where;
    bool overwrite;
    std::string text;  // line 3
    std::string printed;
    std::string sites;  // of the technology that holds them
  };
  // Even with no sites the row still gets a saved technology, so its import meets an existing,
  // empty one.
  auto none = [](qnTech*) {};
  // The sites a and b of widths 100 and 200, height 1000.
  auto twoSites = [](qnTech* t) {
    qnScalarSiteDef::create(t, "a", qncCoreSiteDefType, 100, 1000);
    qnScalarSiteDef::create(t, "b", qncCoreSiteDefType, 200, 1000);
  };
  // Sizes are in database units: 190 by 1710 is what SIZE 0.19 BY 1.71 gives at 1000 units per
  // micron. Of the three symmetry flags the second is set, which prints as Y.
  auto core = [](qnTech* t) { qnScalarSiteDef::create(t, "core", qncCoreSiteDefType, 190, 1710, false, true, false); };
  const std::string ab = "a scalar core 100x1000\nb scalar core 200x1000\n";
  // SIZE is scaled by 1000 and rounded: 0.0005 gives 0.5 and so 1, 0.0015 gives 1.5 and so 2. An
  // array's size comes from its pattern, not from SIZE. In "a N b FS b W", a covers x 0 to 100. MX
  // flips b below the axis, so its offset is 100,1000, and it ends at 300. R90 turns b into a box
  // 1000 wide that lies left of its origin, so the offset is 300 + 1000 = 1300. The whole is 1300
  // wide and 1000 high.
  const Row rows[] = {
      {"SIZE in database units; CLASS CORE: core", none, cOwn, false,
       "SITE core CLASS CORE ; SIZE 0.19 BY 1.71 ; END core\n", "", "core scalar core 190x1710\n"},
      {"CLASS PAD: pad; halves away from zero", none, cOwn, false, "SITE p CLASS PAD ; SIZE 0.0005 BY 0.0015 ; END p\n",
       "", "p scalar pad 1x2\n"},
      {"CLASS VIRTUAL: core; SYMMETRY", none, cOwn, false,
       "SITE v CLASS VIRTUAL ; SYMMETRY X R90 ; SIZE 1 BY 2 ; END v\n", "", "v scalar core 1000x2000 X R90\n"},
      {"equal: nothing", core, cOwn, false, "SITE core CLASS CORE ; SYMMETRY Y ; SIZE 0.19 BY 1.71 ; END core\n", "",
       "core scalar core 190x1710 Y\n"},
      {"R90 added: 50157", core, cOwn, false, "SITE core CLASS CORE ; SYMMETRY Y R90 ; SIZE 0.19 BY 1.71 ; END core\n",
       message("WARNING", 50157, "SITE core: " + kDiffers), "core scalar core 190x1710 Y\n"},
      {"R90 added with overwrite: replaced", core, cOwn, true,
       "SITE core CLASS CORE ; SYMMETRY Y R90 ; SIZE 0.19 BY 1.71 ; END core\n", "",
       "core scalar core 190x1710 Y R90\n"},
      {"another SIZE in a referenced technology: 50221", core, cReferenced, true,
       "SITE core CLASS CORE ; SYMMETRY Y ; SIZE 0.2 BY 1.71 ; END core\n",
       message("WARNING", 50221,
               "SITE core: An Quillon site definition with the same name but different data already exists in the "
               "referenced technology database. The data is read-only and cannot be updated. Therefore old site "
               "definition will be preserved and the SITE statement will be ignored."),
       "core scalar core 190x1710 Y\n"},
      {"equal in a referenced technology: nothing", core, cReferenced, false,
       "SITE core CLASS CORE ; SYMMETRY Y ; SIZE 0.19 BY 1.71 ; END core\n", "", "core scalar core 190x1710 Y\n"},
      {"a new site in a read-only technology: 50110", core, cReadOnly, false,
       "SITE n CLASS CORE ; SIZE 1 BY 1 ; END n\n",
       message("ERROR", 50110,
               "SITE n does not match the referenced technology database: 'T'. Cannot modify a read-only technology "
               "database. Technology information was ignored. Ensure the technology data in the LEF file matches the "
               "existing technology database."),
       "core scalar core 190x1710 Y\n"},
      // Each site's box, turned by its orientation, starts where the one
      // before it ends.
      {"ROWPATTERN: N, FS and W side by side", twoSites, cOwn, false,
       "SITE ar CLASS PAD ; SIZE 1 BY 1 ; ROWPATTERN a N b FS b W ; END ar\n", "",
       ab + "ar array pad 1300x1000 a@0,0 R0 b@100,1000 MX b@1300,0 R90\n"},
      {"an equal ROWPATTERN: nothing",
       [&](qnTech* t) {
         // The sites a and b come first, since the pattern refers to them by name. The second
         // offset is 100, the width of a, which is also where the import places b for "a N b N".
         // The statement's SIZE of 1 BY 1 does not make the two differ, although the array
         // measures 300 by 1000.
         twoSites(t);
         qnSitePattern p;
         p.append(qnSiteRef("a", qnTransform(0, 0, qncR0)));
         p.append(qnSiteRef("b", qnTransform(100, 0, qncR0)));
         qnArraySiteDef::create(t, "ar", qncCoreSiteDefType, p);
       },
       cOwn, false, "SITE ar CLASS CORE ; SIZE 1 BY 1 ; ROWPATTERN a N b N ; END ar\n", "",
       ab + "ar array core 300x1000 a@0,0 R0 b@100,0 R0\n"},
      {"a scalar and an array of one name differ", twoSites, cOwn, false,
       "SITE a CLASS CORE ; SIZE 1 BY 1 ; ROWPATTERN b N ; END a\n", message("WARNING", 50157, "SITE a: " + kDiffers),
       ab},
      {"a missing site: 50053", twoSites, cOwn, false,
       "SITE ar CLASS CORE ; SIZE 1 BY 1 ; ROWPATTERN a N x N ; END ar\n",
       message("ERROR", 50053,
               "SITE ar: The referenced site x was not found. This site was ignored. Ensure that the site is defined "
               "in the technology database."),
       ab},
      // The pattern is built before the old definition goes.
      {"a missing site with overwrite: the old definition stays", twoSites, cOwn, true,
       "SITE a CLASS CORE ; SIZE 1 BY 1 ; ROWPATTERN b N x N ; END a\n",
       message("ERROR", 50053,
               "SITE a: The referenced site x was not found. This site was ignored. Ensure that the site is defined "
               "in the technology database."),
       ab},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The library that gets the earlier sites is also the one inspected after the run, so a REF or
    // T row proves that the import left the foreign technology as it was.
    const char* holder = r.where == cReferenced ? "REF" : r.where == cReadOnly ? "T" : "mylib";
    savedLib(holder, r.before);
    if (r.where == cReferenced) options.techRefs.append(qnTechTest::nm("REF"));
    if (r.where == cReadOnly) options.techLibName = qnTechTest::nm("T");
    options.overwrite = r.overwrite;
    // The run returns 0 in the ERROR rows as well: a refused SITE is reported in the output and
    // does not end the import. The UNITS line sets the scale of 1000 on which the expected sizes
    // depend.
    EXPECT_EQ(runText("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n" + r.text + "END LIBRARY\n"), 0u)
        << thrownText;
    EXPECT_EQ(printed(), r.printed);
    EXPECT_EQ(sites(savedTech(holder)), r.sites);
    // The options belong to the fixture and outlive the row. Without this, REF would be appended
    // again for each referenced row, and overwrite or T would leak into the rows that follow.
    options.overwrite = 0;
    options.techRefs = qnArray<qnScalarName>();
    options.techLibName = qnScalarName();
    // All three names are passed whichever the row used; removing a folder that does not exist
    // does nothing.
    removeLibs({"mylib", "REF", "T"});
  }
}

TEST_F(LefInSiteTest, AnEqualSiteReadAgainWritesNothing) {
  const std::string text =
      "VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\n"
      "SITE a CLASS CORE ; SIZE 0.1 BY 1 ; END a\nSITE ar CLASS CORE ; SIZE 1 BY 1 ; ROWPATTERN a N a FS ; END ar\nEND "
      "LIBRARY\n";
  EXPECT_EQ(runText(text), 0u) << thrownText;
  // Closes what the first run left open, so that the second run has to load the technology from
  // disk instead of finding it in memory.
  purgeAll();
  const std::string before = qnTechTest::readFile("mylib/tech.db");
  EXPECT_EQ(runText(text), 0u) << thrownText;
  // Nothing has fetched the output before, so this covers both runs.
  EXPECT_EQ(printed(), "");
  purgeAll();
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole database files, which
  // EXPECT_EQ would do.
  EXPECT_TRUE(qnTechTest::readFile("mylib/tech.db") == before);
  // With a 100 wide, the second reference starts at x 100; FS becomes MX, whose flip is made up
  // for by the y offset of 1000. The array is 200 wide.
  EXPECT_EQ(sites(savedTech()), "a scalar core 100x1000\nar array core 200x1000 a@0,0 R0 a@100,1000 MX\n");
}

}  // namespace
