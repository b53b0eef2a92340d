// The layer's rule lists: entries appended with their defaults, optional parts
// set on the last entry, growth with order kept, and the checked getters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lefTestSupport.hpp"
#include "lefiGeometries.hpp"
#include "lefiLayer.hpp"

namespace LefDefParser {
namespace {

using LayerRulesTest = LefReaderTest;

TEST_F(LayerRulesTest, NewSpacingEntryHasOnlyItsValue) {
  lefiLayer layer;
  EXPECT_EQ(layer.hasSpacingNumber(), 0);
  // This call appends the entry. The option setters work on the entry appended last, so it has to
  // come before them.
  layer.setSpacingMin(0.1);
  EXPECT_EQ(layer.hasSpacingNumber(), 1);
  EXPECT_EQ(layer.spacing(0), 0.1);
  EXPECT_EQ(layer.spacingName(0), nullptr);
  // The unset values differ: a missing notch length reads -1, while the range influence of a new
  // entry reads 0 and becomes -1 only once a RANGE is set.
  EXPECT_EQ(layer.spacingNotchLength(0), -1);
  EXPECT_EQ(layer.spacingRangeInfluence(0), 0);
  // The getters share one signature, so the test can walk them through member pointers. A new
  // has-getter of the spacing entry should get a row here, so that its default is checked too.
  const std::vector<std::pair<const char*, int (lefiLayer::*)(int) const>> flags = {
      {"Name", &lefiLayer::hasSpacingName},
      {"LayerStack", &lefiLayer::hasSpacingLayerStack},
      {"Adjacent", &lefiLayer::hasSpacingAdjacent},
      {"AdjacentExcept", &lefiLayer::hasSpacingAdjacentExcept},
      {"CenterToCenter", &lefiLayer::hasSpacingCenterToCenter},
      {"ParallelOverlap", &lefiLayer::hasSpacingParallelOverlap},
      {"Area", &lefiLayer::hasSpacingArea},
      {"Range", &lefiLayer::hasSpacingRange},
      {"RangeUseLengthThreshold", &lefiLayer::hasSpacingRangeUseLengthThreshold},
      {"RangeInfluence", &lefiLayer::hasSpacingRangeInfluence},
      {"RangeInfluenceRange", &lefiLayer::hasSpacingRangeInfluenceRange},
      {"RangeRange", &lefiLayer::hasSpacingRangeRange},
      {"LengthThreshold", &lefiLayer::hasSpacingLengthThreshold},
      {"LengthThresholdRange", &lefiLayer::hasSpacingLengthThresholdRange},
      {"EndOfLine", &lefiLayer::hasSpacingEndOfLine},
      {"ParellelEdge", &lefiLayer::hasSpacingParellelEdge},
      {"TwoEdges", &lefiLayer::hasSpacingTwoEdges},
      {"Samenet", &lefiLayer::hasSpacingSamenet},
      {"SamenetPGonly", &lefiLayer::hasSpacingSamenetPGonly},
      {"NotchLength", &lefiLayer::hasSpacingNotchLength},
      {"EndOfNotchWidth", &lefiLayer::hasSpacingEndOfNotchWidth},
  };
  for (const auto& [name, has] : flags) EXPECT_EQ((layer.*has)(0), 0) << name;
}

TEST_F(LayerRulesTest, SpacingOptionsSetTheLastEntry) {
  // The statement text is only the label of a failure and is never parsed. The options function
  // makes the setter calls for it, and holds asks the getters about entry 0.
  struct Row {
    const char* statement;
    std::function<void(lefiLayer&)> options;
    std::function<bool(const lefiLayer&)> holds;
  };
  const std::vector<Row> rows = {
      {"RANGE 1 2", [](lefiLayer& l) { l.setSpacingRange(1, 2); },
       [](const lefiLayer& l) {
         // Setting a range also moves the influence value from 0 to -1 while its has-flag stays
         // off, so the flag and not the value tells whether INFLUENCE was given.
         return l.hasSpacingRange(0) && !l.hasSpacingRangeInfluence(0) && l.spacingRangeInfluence(0) == -1 &&
                l.spacingRangeMin(0) == 1 && l.spacingRangeMax(0) == 2;
       }},
      {"RANGE 1 2 INFLUENCE 3",
       [](lefiLayer& l) {
         l.setSpacingRange(1, 2);
         l.setSpacingRangeInfluence(3);
         // The pair -1, -1 stands for an INFLUENCE without a RANGE of its own. It must leave the
         // has-flag for the influence range off.
         l.setSpacingRangeInfluenceRange(-1, -1);
       },
       [](const lefiLayer& l) {
         return l.hasSpacingRangeInfluence(0) && l.spacingRangeInfluence(0) == 3 && !l.hasSpacingRangeInfluenceRange(0);
       }},
      {"RANGE 1 2 INFLUENCE 3 RANGE 4 5",
       [](lefiLayer& l) {
         l.setSpacingRange(1, 2);
         l.setSpacingRangeInfluence(3);
         // A real pair after INFLUENCE turns that flag on, and 4 and 5 come back as its minimum
         // and maximum.
         l.setSpacingRangeInfluenceRange(4, 5);
       },
       [](const lefiLayer& l) {
         return l.hasSpacingRangeInfluenceRange(0) && l.spacingRangeInfluenceMin(0) == 4 &&
                l.spacingRangeInfluenceMax(0) == 5;
       }},
      {"RANGE 1 2 RANGE 3 4",
       [](lefiLayer& l) {
         l.setSpacingRange(1, 2);
         // This second range counts only because the first one was set on the same entry. The next
         // row makes the same call alone and expects it to have no effect.
         l.setSpacingRangeRange(3, 4);
       },
       [](const lefiLayer& l) {
         return l.hasSpacingRangeRange(0) && l.spacingRangeRangeMin(0) == 3 && l.spacingRangeRangeMax(0) == 4;
       }},
      {"RANGE RANGE without the first RANGE", [](lefiLayer& l) { l.setSpacingRangeRange(3, 4); },
       [](const lefiLayer& l) { return !l.hasSpacingRangeRange(0); }},
      {"RANGE 1 2 USELENGTHTHRESHOLD",
       [](lefiLayer& l) {
         l.setSpacingRange(1, 2);
         // This only marks the range set just before and carries no value, so the check looks at
         // the flag alone.
         l.setSpacingRangeUseLength();
       },
       [](const lefiLayer& l) { return l.hasSpacingRangeUseLengthThreshold(0) == 1; }},
      {"LENGTHTHRESHOLD 1 RANGE 2 3",
       [](lefiLayer& l) {
         l.setSpacingLength(1);
         // The threshold and its range have separate flags and values, and 1, 2 and 3 differ so
         // that a mix-up between them would show.
         l.setSpacingLengthRange(2, 3);
       },
       [](const lefiLayer& l) {
         return l.hasSpacingLengthThreshold(0) && l.hasSpacingLengthThresholdRange(0) &&
                l.spacingLengthThreshold(0) == 1 && l.spacingLengthThresholdRangeMin(0) == 2 &&
                l.spacingLengthThresholdRangeMax(0) == 3;
       }},
      {"LAYER V2 STACK",
       [](lefiLayer& l) {
         l.setSpacingName("V2");
         // STACK is a flag next to the layer name. The null-name row that follows shows that a
         // missing name leaves both the flag and the name unset.
         l.setSpacingLayerStack();
       },
       [](const lefiLayer& l) {
         return l.hasSpacingName(0) && std::string(l.spacingName(0)) == "V2" && l.hasSpacingLayerStack(0);
       }},
      {"LAYER of a null name", [](lefiLayer& l) { l.setSpacingName(nullptr); },
       [](const lefiLayer& l) { return !l.hasSpacingName(0) && !l.spacingName(0); }},
      {"ADJACENTCUTS 3 WITHIN 0.2 EXCEPTSAMEPGNET",
       [](lefiLayer& l) {
         l.setSpacingAdjacent(3, 0.2);
         // The exception is a further flag on the entry that already holds the cut count 3 and the
         // distance 0.2.
         l.setSpacingAdjacentExcept();
       },
       [](const lefiLayer& l) {
         return l.hasSpacingAdjacent(0) && l.spacingAdjacentCuts(0) == 3 && l.spacingAdjacentWithin(0) == 0.2 &&
                l.hasSpacingAdjacentExcept(0);
       }},
      {"CENTERTOCENTER SAMENET PGONLY PARALLELOVERLAP AREA 0.4",
       [](lefiLayer& l) {
         l.setSpacingCenterToCenter();
         l.setSpacingSamenet();
         // SAMENET and PGONLY are two flags set by two calls, and the check below asks for each of
         // them.
         l.setSpacingSamenetPGonly();
         l.setSpacingParallelOverlap();
         l.setSpacingArea(0.4);
       },
       [](const lefiLayer& l) {
         return l.hasSpacingCenterToCenter(0) && l.hasSpacingSamenet(0) && l.hasSpacingSamenetPGonly(0) &&
                l.hasSpacingParallelOverlap(0) && l.hasSpacingArea(0) && l.spacingArea(0) == 0.4;
       }},
      {"ENDOFLINE 0.1 WITHIN 0.05 PARALLELEDGE 0.2 WITHIN 0.3 TWOEDGES",
       [](lefiLayer& l) {
         // Both calls take their distances in statement order: width and then within for the end
         // of line, space and then within for the parallel edge.
         l.setSpacingEol(0.1, 0.05);
         l.setSpacingParSW(0.2, 0.3);
         l.setSpacingParTwoEdges();
       },
       [](const lefiLayer& l) {
         return l.hasSpacingEndOfLine(0) && l.spacingEolWidth(0) == 0.1 && l.spacingEolWithin(0) == 0.05 &&
                l.hasSpacingParellelEdge(0) && l.spacingParSpace(0) == 0.2 && l.spacingParWithin(0) == 0.3 &&
                l.hasSpacingTwoEdges(0);
       }},
      {"NOTCHLENGTH 0", [](lefiLayer& l) { l.setSpacingNotchLength(0); },
       [](const lefiLayer& l) { return l.hasSpacingNotchLength(0) && l.spacingNotchLength(0) == 0; }},
      {"ENDOFNOTCHWIDTH 0.1 NOTCHSPACING 0.2 NOTCHLENGTH 0.3",
       [](lefiLayer& l) { l.setSpacingEndOfNotchWidth(0.1, 0.2, 0.3); },
       [](const lefiLayer& l) {
         // The three values come back in the order of the arguments: width 0.1, spacing 0.2,
         // length 0.3.
         return l.hasSpacingEndOfNotchWidth(0) && l.spacingEndOfNotchWidth(0) == 0.1 &&
                l.spacingEndOfNotchSpacing(0) == 0.2 && l.spacingEndOfNotchLength(0) == 0.3;
       }},
  };
  lefiLayer layer;
  for (const Row& row : rows) {
    // Setting the name starts the layer over with empty lists. Without it each row would append a
    // further entry, and the checks on entry 0 would keep reading the first row.
    layer.setName("M1");
    // The entry must exist before the options run, since they set the entry appended last.
    layer.setSpacingMin(0.5);
    row.options(layer);
    EXPECT_TRUE(row.holds(layer)) << "SPACING 0.5 " << row.statement;
  }
}

TEST_F(LayerRulesTest, ListsGrowWithEveryEntryKept) {
  lefiLayer layer;
  // The first round makes the lists grow, and the second checks that setName emptied them and that
  // nothing of the old entries shows through.
  for (int round = 0; round < 2; ++round) {  // the second round refills the grown lists
    layer.setName(round ? "M2" : "M1");
    for (int i = 0; i < 5; ++i) {
      layer.setSpacingMin(i);
      // The options can reach entry 1 only now, while it is the last one. The later growth then
      // has to carry the name and the adjacent cuts along with it.
      if (i == 1) {
        layer.setSpacingName("SECOND");
        layer.setSpacingAdjacent(2, 0.5);
      }
      layer.addMinimumcut(i, i * 0.1);
      layer.addMinstep(i + 1);
      layer.addMinenclosedarea(i + 2);
      // The rule alternates, with "ABOVE" on odd entries and "NULL" on even ones. The overhangs
      // are i and -i, so from entry 1 on a swap of the two would show.
      layer.addEnclosure(i % 2 ? "ABOVE" : "NULL", i, -i);
      // The preferred enclosure gets a null pointer for its rule, which must count as no rule just
      // as the word "NULL" does above.
      layer.addPreferEnclosure(nullptr, i, 2 * i);
      layer.addArraySpacingArray(i, i * 0.5);
    }
    ASSERT_EQ(layer.numSpacing(), 5);
    EXPECT_STREQ(layer.spacingName(1), "SECOND");
    EXPECT_EQ(layer.spacingAdjacentCuts(1), 2);
    EXPECT_EQ(layer.hasSpacingName(3), 0);  // a reused slot starts without the name it held
    EXPECT_EQ(layer.spacingName(4), nullptr);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(layer.spacing(i), i);
      EXPECT_EQ(layer.minimumcut(i), i);
      EXPECT_EQ(layer.minstep(i), i + 1);
      EXPECT_EQ(layer.minenclosedarea(i), i + 2);
      EXPECT_EQ(layer.hasMinenclosedareaWidth(i), 0);
      // i % 2 is 1 for the entries given "ABOVE" and 0 for those given "NULL".
      EXPECT_EQ(layer.hasEnclosureRule(i), i % 2);
      EXPECT_EQ(layer.enclosureOverhang2(i), -i);
      EXPECT_EQ(layer.preferEnclosureOverhang1(i), i);
      EXPECT_EQ(layer.preferEnclosureOverhang2(i), 2 * i);
      EXPECT_EQ(layer.hasPreferEnclosureRule(i), 0);
      EXPECT_EQ(layer.arrayCuts(i), i);
    }
    EXPECT_STREQ(layer.enclosureRule(1), "ABOVE");
    EXPECT_EQ(layer.enclosureRule(0), nullptr);  // "NULL" is no rule
  }
  EXPECT_EQ(errors, "");
}

TEST_F(LayerRulesTest, MinimumCutAndEnclosureParts) {
  lefiLayer layer;
  // The first entry stays bare, so that the options set on the second one can be seen not to leak
  // back into it.
  layer.addMinimumcut(2, 0.5);
  layer.addMinimumcutConnect("");  // what the grammar passes without FROMABOVE/FROMBELOW
  layer.addMinimumcut(4, 1.0);
  layer.addMinimumcutWithin(0.2);
  layer.addMinimumcutConnect("FROMBELOW");
  // This one call stores the length 3 and the distance 4 and also turns on the flag that
  // hasMinimumcutNumCuts reports.
  layer.addMinimumcutLengDis(3, 4);
  EXPECT_EQ(layer.numMinimumcut(), 2);
  // A sum of 0 stands for three flags that are all off. The empty connection string passed above
  // must count as no connection.
  EXPECT_EQ(layer.hasMinimumcutConnection(0) + layer.hasMinimumcutWithin(0) + layer.hasMinimumcutNumCuts(0), 0);
  EXPECT_EQ(layer.minimumcutConnection(0), nullptr);
  EXPECT_EQ(layer.minimumcutWidth(0), 0.5);
  EXPECT_EQ(layer.hasMinimumcutConnection(1), 1);
  EXPECT_STREQ(layer.minimumcutConnection(1), "FROMBELOW");
  EXPECT_EQ(layer.minimumcutWithin(1), 0.2);
  EXPECT_EQ(layer.hasMinimumcutNumCuts(1), 1);
  EXPECT_EQ(layer.minimumcutLength(1), 3);
  EXPECT_EQ(layer.minimumcutDistance(1), 4);

  layer.addEnclosure("BELOW", 0.1, 0.2);
  // The width, the extra-cut exception and the length are each added by a call of their own to the
  // enclosure appended last.
  layer.addEnclosureWidth(0.3);
  layer.addEnclosureExceptEC(0.4);
  layer.addEnclosureLength(0.5);
  layer.addPreferEnclosure("ABOVE", 0.6, 0.7);
  layer.addPreferEnclosureWidth(0.8);
  EXPECT_STREQ(layer.enclosureRule(0), "BELOW");
  // Three flags of 1 each give 3, so a single missing part makes the sum fall short.
  EXPECT_EQ(layer.hasEnclosureWidth(0) + layer.hasEnclosureExceptExtraCut(0) + layer.hasEnclosureMinLength(0), 3);
  // 0.3 + 0.4 + 0.5 is 1.2. The comparison allows for rounding because the sum is computed in
  // binary fractions.
  EXPECT_DOUBLE_EQ(layer.enclosureMinWidth(0) + layer.enclosureExceptExtraCut(0) + layer.enclosureMinLength(0), 1.2);
  EXPECT_STREQ(layer.preferEnclosureRule(0), "ABOVE");
  EXPECT_EQ(layer.hasPreferEnclosureWidth(0), 1);
  EXPECT_EQ(layer.preferEnclosureMinWidth(0), 0.8);
  // A second enclosure must start without the width, exception and length of the one before it.
  layer.addEnclosure("NULL", 0, 0);
  EXPECT_EQ(layer.hasEnclosureWidth(1) + layer.hasEnclosureExceptExtraCut(1) + layer.hasEnclosureMinLength(1), 0);

  layer.addMinenclosedarea(0.3);
  layer.addMinenclosedareaWidth(0.1);
  EXPECT_EQ(layer.hasMinenclosedareaWidth(0), 1);
  EXPECT_EQ(layer.minenclosedareaWidth(0), 0.1);
}

TEST_F(LayerRulesTest, MinstepEntriesAndTheirCheckedGetters) {
  lefiLayer layer;
  EXPECT_EQ(layer.hasMinstep(), 0);
  // The first step is left without options and the second gets all of them, so each row below can
  // compare an unset entry with a set one.
  layer.addMinstep(0.05);
  layer.addMinstep(0.1);
  layer.addMinstepType("OUTSIDECORNER");
  layer.addMinstepLengthsum(0.3);
  layer.addMinstepMaxedges(2);
  layer.addMinstepMinAdjLength(0.4);
  layer.addMinstepMinBetLength(0.5);
  layer.addMinstepXSameCorners();
  EXPECT_EQ(layer.hasMinstep(), 1);
  // The getters return int, double or a string. A function returning double takes the numeric ones
  // as they are, and the string getter is wrapped to give 1 or 0.
  struct Row {
    const char* getter;
    std::function<double(const lefiLayer&, int)> get;
    double first, second;
  };
  // The first column is what entry 0 answers for an option that was not set: 0 from the
  // has-getters and -1 from the numeric values. The second column is the value set on entry 1.
  const std::vector<Row> rows = {
      {"minstep", &lefiLayer::minstep, 0.05, 0.1},
      {"hasMinstepType", &lefiLayer::hasMinstepType, 0, 1},
      {"minstepType", [](const lefiLayer& l, int i) { return l.minstepType(i) ? 1.0 : 0.0; }, 0, 1},
      {"hasMinstepLengthsum", &lefiLayer::hasMinstepLengthsum, 0, 1},
      {"minstepLengthsum", &lefiLayer::minstepLengthsum, -1, 0.3},
      {"hasMinstepMaxedges", &lefiLayer::hasMinstepMaxedges, 0, 1},
      {"minstepMaxedges", &lefiLayer::minstepMaxedges, -1, 2},
      {"hasMinstepMinAdjLength", &lefiLayer::hasMinstepMinAdjLength, 0, 1},
      {"minstepMinAdjLength", &lefiLayer::minstepMinAdjLength, -1, 0.4},
      {"hasMinstepMinBetLength", &lefiLayer::hasMinstepMinBetLength, 0, 1},
      {"minstepMinBetLength", &lefiLayer::minstepMinBetLength, -1, 0.5},
      {"hasMinstepXSameCorners", &lefiLayer::hasMinstepXSameCorners, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.getter);
    EXPECT_EQ(row.get(layer, 0), row.first);
    EXPECT_EQ(row.get(layer, 1), row.second);
    EXPECT_EQ(errors, "");
    for (int index : {-1, 2}) {
      // With two entries, -1 and 2 are out of range. The answer is then 0, unlike the -1 that a
      // valid entry gives for a value not set.
      EXPECT_EQ(row.get(layer, index), 0);
      // All these getters share one message, so the text names MINSTEP and not the getter that was
      // asked.
      EXPECT_EQ(errors, "ERROR (LEFPARS-1302): The index number " + std::to_string(index) +
                            " given for the layer MINSTEP is invalid.\nValid index is from 0 to 2");
      errors.clear();
    }
  }
  // The table only saw that the type is not null; this compares the text itself.
  EXPECT_STREQ(layer.minstepType(1), "OUTSIDECORNER");
}

TEST_F(LayerRulesTest, ArraySpacingAndMinSizeCheckedGetters) {
  lefiLayer layer;
  EXPECT_EQ(layer.hasArraySpacing() + layer.hasLongArray() + layer.hasViaWidth(), 0);
  layer.setArraySpacingLongArray();
  layer.setArraySpacingWidth(0.2);
  layer.setArraySpacingCut(0.1);
  // Each call appends one pair of cut count and spacing, so the pairs (2, 0.3) and (4, 0.5) have
  // the indexes 0 and 1.
  layer.addArraySpacingArray(2, 0.3);
  layer.addArraySpacingArray(4, 0.5);
  // The three flags must be off before the calls and on after them, so their sum goes from 0 to 3.
  EXPECT_EQ(layer.hasArraySpacing() + layer.hasLongArray() + layer.hasViaWidth(), 3);
  EXPECT_EQ(layer.viaWidth(), 0.2);
  EXPECT_EQ(layer.cutSpacing(), 0.1);
  EXPECT_EQ(layer.arrayCuts(1), 4);
  EXPECT_EQ(layer.arraySpacing(1), 0.5);
  EXPECT_EQ(layer.arrayCuts(2), 0);
  EXPECT_EQ(layer.arraySpacing(-1), 0);
  // The two bad calls above give a message each, with different numbers, and errors holds both one
  // after the other. The first has no line end, so the second follows it directly.
  EXPECT_EQ(errors,
            "ERROR (LEFPARS-1303): The index number 2 given for the layer ARRAYCUTS is invalid.\nValid index is from 0 "
            "to 2"
            "ERROR (LEFPARS-1304): The index number -1 given for the layer SPACING is invalid.\nValid index is from 0 "
            "to 2");
  errors.clear();

  lefiGeometries pairs;  // the grammar collects MINSIZE pairs as one polygon
  // In each point x is the width and y the length of one pair, so the pair (0.1, 0.2) reads back
  // as width 0.1 and length 0.2.
  pairs.startList(0.1, 0.2);
  pairs.addToList(0.3, 0.4);
  pairs.addToList(0.5, 0.6);
  pairs.addPolygon(0);
  layer.setMinSize(&pairs);
  ASSERT_EQ(layer.numMinSize(), 3);
  EXPECT_EQ(layer.minSizeWidth(2), 0.5);
  EXPECT_EQ(layer.minSizeLength(0), 0.2);
  // There are three pairs, so index 3 is one past the end and answers 0 with a message.
  EXPECT_EQ(layer.minSizeLength(3), 0);
  EXPECT_EQ(
      errors,
      "ERROR (LEFPARS-1301): The index number 3 given for the layer MINSIZE is invalid.\nValid index is from 0 to "
      "3\n");
  errors.clear();
  lefiGeometries none;
  none.addPolygon(0);  // no points
  // A polygon without points must replace the three pairs set before and leave none of them.
  layer.setMinSize(&none);
  EXPECT_EQ(layer.numMinSize(), 0);
  lefiGeometries empty;
  // Here the list has no polygon at all. This too means no pairs and must not raise an index
  // message, which the empty errors text below confirms.
  layer.setMinSize(&empty);
  EXPECT_EQ(layer.numMinSize(), 0);
  EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace LefDefParser
