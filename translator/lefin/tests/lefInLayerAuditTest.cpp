// Faults of the layer reader frame found on review, each shown on a small
// file: what the frame stores in the technology on its own.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "lefInTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefInTest::TestLefIn;

namespace {

class LefInLayerAuditTest : public lefInTest::LefInFixture {};

// "value(hard)" of each constraint of the kind on the layer, in the group.
std::string constraintsOn(const qnConstraintGroup* group, unsigned layerNum, qnLayerConstraintTypeEnum type) {
  std::string out;
  if (!group) return "no group";
  qnIter<qnConstraint> it(qnLayerConstraint::getConstraints(group, layerNum, qnLayerConstraintDef::get(type)));
  while (qnConstraint* c = it.getNext()) {
    const qnValue* v = c->getValue();
    out += out.empty() ? "" : " ";
    out += v->getType() == qncIntValueType ? std::to_string(static_cast<const qnIntValue*>(v)->get()) : "?";
    out += c->isHard() ? "(hard)" : "(soft)";
  }
  return out;
}

// From data model 4 a referenced layer keeps its direction and the one read
// is kept as a constraint of the default rules; reading the file again
// leaves that constraint as it is.
TEST_F(LefInLayerAuditTest, AReferencedLayersDirectionIsKeptInTheDefaultRulesFromDataModel4) {
  savedLib("R", [](qnTech* t) {
    qnPhysicalLayer* m1 = qnPhysicalLayer::create(t, "m1", 3, qncMetalMaterial, 0);
    m1->setPrefRoutingDir(qncVerticalPrefRoutingDir);
  });
  options.techRefs.append(qnTechTest::nm("R"));
  options.dataModel = 4;
  const std::string lef = std::string(lefInTest::kHeader) +
                          "UNITS DATABASE MICRONS 1000 ; END UNITS\n"
                          "LAYER m1 TYPE ROUTING ; DIRECTION HORIZONTAL ; END m1\nEND LIBRARY\n";
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    std::string kept;
    in.script = [&](TestLefIn& i) { kept = constraintsOn(i.getDefaultRules(), 3, qncPreferredRoutingDirection); };
    EXPECT_EQ(runText(lef), 0u) << thrownText;
    const std::string text = printed();
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    EXPECT_NE(text.find("INFO: (QNLEFDEF-50164)"), std::string::npos) << text;
    EXPECT_EQ(kept, "2(hard)");
  }
  qnTech* ref = savedTech("R");
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(int(qnPhysicalLayer::find(ref, "m1")->getPrefRoutingDir()), qncVerticalPrefRoutingDir);
}

// The start of the next interval after an inclusive bound: INT_MAX has
// none and is refused like any value that is not an int.
TEST_F(LefInLayerAuditTest, TheNextIntervalStartsOneAboveANonZeroBound) {
  struct Row {
    int bound;
    int next;  // 0 with refused
    bool refused;
  };
  const Row rows[] = {{0, 0, false}, {1, 2, false}, {-2, -1, false}, {INT_MAX - 1, INT_MAX, false}, {INT_MAX, 0, true}};
  LefInLayer reader(in);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bound);
    unsigned thrown = 0;
    int next = 0;
    try {
      next = reader.incNonzeroVal(r.bound);
    } catch (const qnException& e) {
      thrown = e.getMsgId();
    }
    EXPECT_EQ(thrown, r.refused ? 101u : 0u);
    EXPECT_EQ(next, r.next);
  }
}

}  // namespace
