// SITE blocks, in every version.
#include "lefOutTestSupport.h"

using namespace lefOutTest;
using namespace qnLefDef;

// Checks how site definitions become SITE blocks. A null site is handed straight to the site
// writer, with a temporary file set by initFile in place of a run. The table goes through a whole
// run for each row and version: the row fills a fresh technology, exportText writes it, and the
// complete text is compared before the LEF reader reads it back, so a stray line outside the block
// fails too.
TEST(LefOutSite, NullWritesNothing) {
  lefDefTest::CapturedAdapter out;
  LefOut w(out.adapter);
  qnUtilTest::TmpStream file;
  w.initFile(file.get());
  w.getLefOutSite()->write(nullptr);
  EXPECT_EQ(file.text(), "");
}

TEST_F(LefOutFixture, SiteBlocks) {
  // Sizes are in database units at 100 per micron, so 20 by 200 prints as 0.2 BY 2.
  const struct {
    const char* name;
    std::function<void(qnTech*)> make;
    const char* block;
  } rows[] = {
      {"a core site without symmetry",
       [](qnTech* t) { qnScalarSiteDef::create(t, "core", qncCoreSiteDefType, 20, 200); },
       "SITE core\n"
       "  CLASS CORE ;\n"
       "  SIZE 0.2 BY 2 ;\n"
       "END core\n"
       "\n"},
      {"a pad site, symmetric in Y and rotation",
       [](qnTech* t) { qnScalarSiteDef::create(t, "io", qncPadSiteDefType, 100, 150, false, true, true); },
       "SITE io\n"
       "  CLASS PAD ;\n"
       "  SYMMETRY Y R90 ;\n"
       "  SIZE 1 BY 1.5 ;\n"
       "END io\n"
       "\n"},
      {"every symmetry",
       [](qnTech* t) { qnScalarSiteDef::create(t, "sym", qncCoreSiteDefType, 5, 7, true, true, true); },
       "SITE sym\n"
       "  CLASS CORE ;\n"
       "  SYMMETRY X Y R90 ;\n"
       "  SIZE 0.05 BY 0.07 ;\n"
       "END sym\n"
       "\n"},
      {"an array site of two sites",
       [](qnTech* t) {
         qnScalarSiteDef::create(t, "core", qncCoreSiteDefType, 20, 200);
         qnSitePattern pattern;
         pattern.append(qnSiteRef("core"));
         // Flipped south at (20, 200): the box (20, 0)-(40, 200).
         pattern.append(qnSiteRef("core", qnTransform(20, 200, qncMX)));
         // The printed size is the box round both placements: (0, 0)-(20, 200) and (20, 0)-(40,
         // 200) make 40 by 200 units, hence 0.4 BY 2.
         qnArraySiteDef::create(t, "pair", qncCoreSiteDefType, pattern, false, true, false);
       },
       "SITE core\n"
       "  CLASS CORE ;\n"
       "  SIZE 0.2 BY 2 ;\n"
       "END core\n"
       "\n"
       "SITE pair\n"
       "  CLASS CORE ;\n"
       "  ROWPATTERN core N core FS ;\n"
       "  SYMMETRY Y ;\n"
       "  SIZE 0.4 BY 2 ;\n"
       "END pair\n"
       "\n"},
  };
  for (const auto& r : rows) {
    for (LefDefVersionEnum v : kVersions) {
      // Rows reuse the name core, so each pass starts from an empty library.
      newTech();
      r.make(tech);
      options.version = v;
      EXPECT_EQ(exportText(), head(v) + r.block + "END LIBRARY\n") << r.name << " at " << LefDefVersion::names[v];
      EXPECT_EQ(printed(), "") << r.name;
      expectReadsBack(r.name);
    }
  }
}
