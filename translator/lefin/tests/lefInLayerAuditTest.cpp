// Faults of the layer reader frame's shared operations found on review: the
// start of the next interval and what the hard integer update gives back.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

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
    int next = 0;
    const unsigned thrown = qnTechTest::thrown([&] { next = reader.incNonzeroVal(r.bound); });
    EXPECT_EQ(thrown, r.refused ? 101u : 0u);
    EXPECT_EQ(next, r.next);
  }
}

// A reader set on a layer, putting one integer on it as a rule step does.
class UpdatingReader : public LefInLayer {
 public:
  using LefInLayer::LefInLayer;
  qnLayerConstraint* update(qnPhysicalLayer* l, qnConstraintGroup* group, int value) {
    layer = l;
    return updateHardIntConstraint(group, qncMinWidth, value);
  }
};

// The later steps add parameters to what the update gives: the constraint
// found or made, none where the change check refused.
TEST_F(LefInLayerAuditTest, TheHardIntegerUpdateGivesTheConstraintItFoundOrMade) {
  enum Start { cNone, cHardInt, cHardFloat, cSoftInt, cReferenced };
  struct Row {
    const char* what;
    Start start;
    const char* result;  // "found", "new" or "none"
    const char* after;   // the layer's constraints of the kind afterwards
  };
  const Row rows[] = {
      {"none: made", cNone, "new", "5(hard)"},
      {"a hard integer: set in place", cHardInt, "found", "5(hard)"},
      {"a hard value of another class: replaced", cHardFloat, "new", "5(hard)"},
      {"a soft one: left, a hard one beside it", cSoftInt, "new", "3(soft) 5(hard)"},
      {"a referenced technology's group: refused", cReferenced, "none", ""},
  };
  savedLib("R", [](qnTech* t) { qnPhysicalLayer::create(t, "r1", 9, qncMetalMaterial, 0); });
  options.techRefs.append(qnTechTest::nm("R"));
  std::vector<std::string> seen;
  in.script = [&](TestLefIn& i) {
    UpdatingReader reader(i);
    for (std::size_t k = 0; k < std::size(rows); ++k) {
      const Row& r = rows[k];
      qnPhysicalLayer* l = r.start == cReferenced ? i.findLayer(qnString("r1"))
                                                  : qnPhysicalLayer::create(i.tech, ("m" + std::to_string(k)).c_str(),
                                                                            unsigned(k), qncMetalMaterial, unsigned(k));
      qnConstraintGroup* group = l->getTech()->getFoundryRules();
      qnLayerConstraint* before = nullptr;
      if (r.start == cHardInt || r.start == cSoftInt)
        before = qnLayerConstraint::create(l->getNumber(), qnLayerConstraintDef::get(qncMinWidth),
                                           qnIntValue::create(i.tech, 3), r.start == cHardInt);
      else if (r.start == cHardFloat)
        before = qnLayerConstraint::create(l->getNumber(), qnLayerConstraintDef::get(qncMinWidth),
                                           qnFltValue::create(i.tech, 3.0f), true);
      if (before) qnConstraintGroupMem::create(group, before, 0);
      const qnLayerConstraint* result = reader.update(l, group, 5);
      const std::string kind = !result ? "none" : result == before ? "found" : "new";
      seen.push_back(kind + "|" + constraintsOn(group, l->getNumber(), qncMinWidth) + "|" + printed());
    }
  };
  EXPECT_EQ(runText(std::string(lefInTest::kHeader) + "END LIBRARY\n"), 0u) << thrownText;
  ASSERT_EQ(seen.size(), std::size(rows));
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    const Row& r = rows[k];
    SCOPED_TRACE(r.what);
    const std::string head = std::string(r.result) + "|" + r.after + "|";
    ASSERT_EQ(seen[k].substr(0, head.size()), head);
    const std::string printedText = seen[k].substr(head.size());
    EXPECT_EQ(printedText.find("ERROR: (QNLEFDEF-50109)") != std::string::npos, r.start == cReferenced) << printedText;
  }
}

}  // namespace
