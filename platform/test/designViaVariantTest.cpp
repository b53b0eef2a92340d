// Via variants owned by a design: found in the design before its technology
// graph, named uniquely in the design, and named by topologies that find
// them again after the design is reopened.

#include "designTestSupport.h"

using namespace Quillon_4;
using namespace qnDesignTest;

namespace {

// Gives each test a technology in the design's library with two metal layers and one via
// definition between them, but no variants: those are made by the tests.
class DesignVariants : public BlockFixture {
 protected:
  // The order is fixed by what each call needs: the library from the base fixture, then the
  // technology, the layers in it, and last the definition that joins the layers.
  void SetUp() override {
    BlockFixture::SetUp();
    tech = qnTech::create(lib);
    qnPhysicalLayer* m1 = qnPhysicalLayer::create(tech, "M1", 1, qncMetalMaterial, 1);
    qnPhysicalLayer* m2 = qnPhysicalLayer::create(tech, "M2", 3, qncMetalMaterial, 3);
    def = qnStdViaDef::create(tech, "VIAGEN12", m1, m2, qnViaParam());
  }
  // Sets just the cut counts and leaves the rest at the defaults, so two calls with the same
  // numbers give equal parameters and a search by parameters can match.
  static qnViaParam cuts(qnUInt4 rows, qnUInt4 cols) {
    qnViaParam p;
    p.setCutRows(rows);
    p.setCutColumns(cols);
    return p;
  }
  qnTech* tech = nullptr;
  qnStdViaDef* def = nullptr;
};

}  // namespace

TEST_F(DesignVariants, TheDesignIsSearchedBeforeItsTechnology) {
  // "V" exists in both owners with the same definition and the same 2 by 2 cuts, so name and
  // parameters alike could find either one.
  qnStdViaVariant* inTech = qnStdViaVariant::create(tech, "V", def, cuts(2, 2));
  qnStdViaVariant* techOnly = qnStdViaVariant::create(tech, "T", def, cuts(3, 3));
  qnStdViaVariant* inDesign = qnStdViaVariant::create(design, "V", def, cuts(2, 2));
  qnStdViaVariant* designOnly = qnStdViaVariant::create(design, "D", def, cuts(4, 4));
  // With local 0 the technology is searched after the design, so "T" is found; with local 1 the
  // search stops at the design and "T" gives null.
  const struct {
    const char* name;
    int local;
    qnViaVariant* found;
  } byName[] = {
      {"V", 0, inDesign}, {"V", 1, inDesign}, {"T", 0, techOnly}, {"T", 1, nullptr}, {"D", 0, designOnly},
  };
  for (const auto& row : byName) {
    SCOPED_TRACE(std::string(row.name) + " local " + std::to_string(row.local));
    EXPECT_EQ(qnViaVariant::find(design, row.name, row.local), row.found);
  }
  const struct {
    qnViaParam params;
    int local;
    qnStdViaVariant* found;
  } byParams[] = {
      {cuts(2, 2), 0, inDesign},
      {cuts(3, 3), 0, techOnly},
      {cuts(3, 3), 1, nullptr},
      {cuts(4, 4), 1, designOnly},
  };
  for (const auto& row : byParams) {
    SCOPED_TRACE(std::to_string(row.params.getCutRows()) + " local " + std::to_string(row.local));
    EXPECT_EQ(qnStdViaVariant::find(design, def, row.params, row.local), row.found);
  }
  EXPECT_EQ(members(design->getViaVariants(1)), (std::vector<qnViaVariant*>{inDesign, designOnly}));
  // The design's variants come first and the technology's follow, each group in the order of
  // creation.
  EXPECT_EQ(members(design->getViaVariants(0)), (std::vector<qnViaVariant*>{inDesign, designOnly, inTech, techOnly}));
  EXPECT_EQ(qnViaTopology(inDesign).getOwner(), design);
  // The cuts 5 by 5 are not used elsewhere, so the name alone causes the refusal.
  EXPECT_EQ(thrown([&] { qnStdViaVariant::create(design, "D", def, cuts(5, 5)); }), qnUInt4(qncDesignNameTaken));
}

// A design group's valid vias name a variant of the design and one of the
// technology; both topologies find their variants after a reopen.
TEST_F(DesignVariants, TopologiesFindTheDesignsVariantAfterAReopen) {
  // Making this variant changes the technology, and reopen saves the technology when it is
  // modified.
  qnStdViaVariant::create(tech, "T", def, cuts(3, 3));
  qnViaTopologyArray topologies;
  topologies.append(qnViaTopology(qnStdViaVariant::create(design, "D", def, cuts(2, 2))));
  topologies.append(qnViaTopology(qnViaVariant::find(tech, "T")));
  qnConstraintGroupMem::create(qnConstraintGroup::create(design, "ndr"),
                               qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                                          qnViaTopologyArrayValue::create(design, topologies)));
  // The objects made above are gone after this, including tech and def, so the checks below go
  // through design->getTech().
  ASSERT_TRUE(reopen());
  qnConstraintGroup* group = qnConstraintGroup::find(design, "ndr");
  ASSERT_TRUE(group);
  qnConstraintInGroupIter it(group->getConstraints());
  qnConstraint* c = it.getNextInGroup();
  ASSERT_TRUE(c);
  const qnViaTopologyArray& back = static_cast<const qnViaTopologyArrayValue*>(c->getValue())->get();
  ASSERT_EQ(back.getNumElements(), 2u);
  // Local 1 makes sure that the expected variant is the design's own.
  EXPECT_EQ(back[0].getViaVariant(), qnViaVariant::find(design, "D", 1));
  EXPECT_EQ(back[0].getOwner(), design);
  EXPECT_EQ(back[1].getViaVariant(), qnViaVariant::find(design->getTech(), "T"));
  EXPECT_EQ(back[1].getOwner(), design->getTech());
  auto* variant = static_cast<qnStdViaVariant*>(back[0].getViaVariant());
  // Guards the calls below: a topology that did not find its variant would give null here.
  ASSERT_TRUE(variant);
  EXPECT_EQ(variant->getParams().getCutRows(), 2u);
  EXPECT_EQ(variant->getViaDef(), qnViaDef::find(design->getTech(), "VIAGEN12"));
}
