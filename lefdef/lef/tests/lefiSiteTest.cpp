// SITE objects and the site, track and gcell patterns of MACRO and ARRAY.
#include "lefiSite.hpp"

#include <gtest/gtest.h>

#include <string>

#include "lefTestSupport.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using SiteTest = LefReaderTest;

// One object is used for three sites in a row. setName is what starts a new site, so class, size,
// symmetry and row pattern of the former one must be gone after it, and it has to be called before
// the other setters.
TEST_F(SiteTest, EachSiteStatementStartsFromNothing) {
  lefiSite site;
  EXPECT_EQ(site.hasClass() + site.hasSize() + site.hasRowPattern(), 0);
  EXPECT_STREQ(site.siteClass(), "");
  site.setName("core1");
  site.setClass("CORE");
  site.setClass("PAD");  // the later CLASS wins
  site.setSize(0.2, 1.8);
  site.setXSymmetry();
  site.set90Symmetry();
  // Giving the same symmetry again changes nothing, and it does not clear R90.
  site.setXSymmetry();
  site.addRowPattern("a", 0);
  site.addRowPattern("b", 6);
  EXPECT_STREQ(site.name(), "core1");
  EXPECT_STREQ(site.siteClass(), "PAD");
  // The flags are weighted 1, 2 and 4, so 5 can only mean X and R90 without Y.
  EXPECT_EQ(site.hasXSymmetry() + site.hasYSymmetry() * 2 + site.has90Symmetry() * 4, 5);
  ASSERT_EQ(site.numSites(), 2);
  EXPECT_STREQ(site.siteName(1), "b");
  EXPECT_EQ(site.siteOrient(1), 6);
  // Orientation codes read back as their LEF names: 6 is FS here, 5 is FW further down.
  EXPECT_STREQ(site.siteOrientStr(1), "FS");
  EXPECT_EQ(printedText(site), "SITE core1 CLASS PAD SIZE 0.2 1.8 SYMMETRY X SYMMETRY R90\n");

  site.setName("plain");
  EXPECT_EQ(site.hasClass() + site.hasSize() + site.hasRowPattern() + site.numSites(), 0);
  EXPECT_EQ(site.hasXSymmetry() + site.has90Symmetry(), 0);
  EXPECT_STREQ(site.siteClass(), "");
  EXPECT_EQ(printedText(site), "SITE plain\n");

  site.setName("array");
  // Three entries outgrow a capacity of two, so the list must have been enlarged to four with its
  // order kept.
  for (const char* name : {"x", "y", "z"}) site.addRowPattern(name, 5);
  EXPECT_EQ(site.rowPatternCapacity(), 4);
  EXPECT_STREQ(site.siteName(2), "z");
  EXPECT_STREQ(site.siteOrientStr(0), "FW");
}

// The site's own name and the name in a site pattern are folded, but the sites listed in a
// ROWPATTERN keep the case in which they were given. Code that matches those entries with site
// names has to allow for this.
TEST_F(SiteTest, NamesFoldButRowPatternSitesStayAsWritten) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefrSetCaseSensitivity(0);
  lefrSetShiftCase();
  lefiSite site;
  site.setName("core1");
  site.addRowPattern("sub", 0);
  EXPECT_STREQ(site.name(), "CORE1");
  EXPECT_STREQ(site.siteName(0), "sub");
  lefiSitePattern pattern;
  pattern.set("core1", 0, 0, 0, -1, -1, -1, -1);
  EXPECT_STREQ(pattern.name(), "CORE1");
}

// A class is normally a short word. One hundred characters check that the text is not cut to a
// fixed length.
TEST_F(SiteTest, LongClassTextsAreKeptWhole) {
  lefiSite site;
  std::string word(100, 'C');
  site.setName("s");
  site.setClass(word.c_str());
  EXPECT_EQ(site.siteClass(), word);
}

// A value of -1 means that start or step was not given. One value other than -1 is enough to make
// the pattern repeat, and 0 counts as given: a start of 0 with the rest at -1 yields 1.
TEST_F(SiteTest, SitePatternTellsWhetherItRepeats) {
  struct Row {
    double xStart, yStart, xStep, yStep;
    int repeats;
  };
  const Row rows[] = {
      {-1, -1, -1, -1, 0},
      {-1, -1, 0.5, -1, 1},
      {0, -1, -1, -1, 1},
      {2, 1, 0.2, 0, 1},
  };
  for (const Row& row : rows) {
    lefiSitePattern* pattern = lefiMake<lefiSitePattern>();
    pattern->set("core1", 1, 2, 5, row.xStart, row.yStart, row.xStep, row.yStep);
    EXPECT_EQ(pattern->hasStepPattern(), row.repeats) << row.xStart << " " << row.xStep;
    EXPECT_STREQ(pattern->orientStr(), "FW");
    lefiUnmake(pattern);
  }
  lefiSitePattern pattern;
  pattern.set("core1", 0, 0, 0, 2, 1, 0.2, 0);
  // The first printed line has the place and orientation, and the second, with start and step,
  // belongs to the repeating form.
  EXPECT_EQ(printedText(pattern), "  SITE Pattern core1  0,0 N\n    2,1 step 0.2,0\n");
}

TEST_F(SiteTest, TrackPatternLayersAndTheirIndexCheck) {
  lefiTrackPattern track;
  // The arguments are the direction, the start, the number of tracks and the step, printed in this
  // order as X 0.5 DO 100 STEP 0.2. With no layers added the LAYER line is left out.
  track.set("X", 0.5, 100, 0.2);
  EXPECT_EQ(printedText(track), "  TRACK Pattern X  0.5 DO 100 STEP 0.2\n");
  for (const char* layer : {"M1", "M2", "M3"}) track.addLayer(layer);
  ASSERT_EQ(track.numLayers(), 3);
  EXPECT_STREQ(track.layerName(0), "M1");
  EXPECT_STREQ(track.layerName(2), "M3");
  EXPECT_EQ(printedText(track), "  TRACK Pattern X  0.5 DO 100 STEP 0.2\n    LAYER M1 M2 M3 \n");
  EXPECT_EQ(errors, "");
  // Three layers make 3 the first index past the end, and -1 covers the lower side.
  for (int bad : {3, -1}) {
    errors.clear();
    EXPECT_EQ(track.layerName(bad), nullptr);
    EXPECT_EQ(errors, "ERROR (LEFPARS-1377): The index number " + std::to_string(bad) +
                          " given for the TRACK PATTERN  is invalid.\nValid index is from 0 to 3");
  }
  // clear drops only the layers. The direction and numbers stay until the next set, so the count
  // of tracks is still 100.
  track.clear();
  EXPECT_EQ(track.numLayers(), 0);
  EXPECT_EQ(track.numTracks(), 100);
}

TEST_F(SiteTest, GcellPatternPrintsTheTrackLine) {
  lefiGcellPattern* gcell = lefiMake<lefiGcellPattern>();
  // Takes the same four values as a track pattern: direction, start, count and spacing. Here 10 is
  // read back through numCRs and 2.5 through space.
  gcell->set("Y", 1, 10, 2.5);
  EXPECT_STREQ(gcell->name(), "Y");
  EXPECT_EQ(gcell->numCRs(), 10);
  EXPECT_EQ(gcell->space(), 2.5);
  EXPECT_EQ(printedText(*gcell), "  TRACK Pattern Y  1 DO 10 STEP 2.5\n");
  lefiUnmake(gcell);
}

}  // namespace
}  // namespace LefDefParser
