// Times the routing width of a wire as the DEF translators ask for it, once
// per segment: calls over every layer and direction, with one rule group
// (hits after the first call of each key) and with two groups taking turns
// (each call replaces the cache, so each one computes the width).
//
//   lefDefRoutingBench [calls [layers]]   (defaults 1000000, 200)
// Works in a temporary directory that it removes again.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "qnLefDefCore/lefDefBase.h"
#include "qnMsgAdapter.h"

using namespace Quillon_4;
using namespace qnLefDef;

namespace {

qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

void addInt(qnConstraintGroup* g, unsigned layer, qnUInt4 type, int value, qnConstraintParam* param = nullptr) {
  qnConstraintParamArray params;
  if (param) params.append(param);
  qnConstraintGroupMem::create(g, qnLayerConstraint::create(layer, qnLayerConstraintDef::get(type),
                                                            qnIntValue::create(g->getDatabase(), value), true, params));
}

// Routing layers of alternating direction. The default rules give every layer
// a width and every other layer a wrong-direction width; the foundry rules
// give every third layer width tables; the rule "ndr" widens every layer.
void build(qnTech* tech, unsigned layers, qnConstraintGroup*& defaults, qnConstraintGroup*& ndr) {
  qnConstraintGroupDef* def = qnConstraintGroupDef::find("LEFDefaultRouteSpec");
  if (!def) def = qnConstraintGroupDef::create("LEFDefaultRouteSpec", qnTypeSubset(), qnDBTypeSubset{qncTechDBType}, 1);
  defaults = qnConstraintGroup::create(tech, def, "LEFDefaultRouteSpec", false);
  ndr = qnConstraintGroup::create(tech, "ndr");
  qnConstraintGroup* foundry = tech->getFoundryRules();
  for (unsigned n = 1; n <= layers; ++n) {
    const bool horizontal = n % 2 == 1;
    qnPhysicalLayer* layer = qnPhysicalLayer::create(tech, ("M" + std::to_string(n)).c_str(), n, qncMetalMaterial, n);
    layer->setPrefRoutingDir(horizontal ? qncHorizontalPrefRoutingDir : qncVerticalPrefRoutingDir);
    addInt(defaults, n, qncMinWidth, int(100 + n));
    if (n % 2 == 0) {
      addInt(defaults, n, qncMinWidth, int(300 + n),
             qnConstraintParam::create(qnConstraintParamDef::get(qncDirection),
                                       qnIntValue::create(tech, qncHorizontalSpacingDirectionType)));
    }
    if (n % 3 == 0) {
      for (int bound : {150, 400}) {
        qnIntRangeArray ranges;
        ranges.append(qnIntRange(qncGreaterThanEqualRangeType, bound, 0));
        ranges.append(qnIntRange(qncGreaterThanEqualRangeType, bound + 200, 0));
        qnConstraintGroupMem::create(foundry, qnLayerConstraint::create(n, qnLayerConstraintDef::get(qncWidthTable),
                                                                        qnIntRangeArrayValue::create(tech, ranges)));
      }
    }
    addInt(ndr, n, qncMinWidth, int(200 + n));
  }
}

// The best of five runs, in nanoseconds per call.
template <class F>
double bestNsPerCall(unsigned calls, F run) {
  double best = 1e300;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (s < best) best = s;
  }
  return best * 1e9 / calls;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned calls = argc > 1 ? unsigned(std::atoi(argv[1])) : 1000000;
  const unsigned layers = argc > 2 ? unsigned(std::atoi(argv[2])) : 200;
  if (calls == 0 || layers == 0) return 1;
  char tmpl[] = "/tmp/lefDefRoutingBenchXXXXXX";
  const std::string dir = mkdtemp(tmpl);
  if (chdir(dir.c_str()) != 0) return 1;

  int status = 0;
  {
    qnLib* lib = qnLib::create(nm("bench"), "bench");
    qnTech* tech = qnTech::create(lib);
    qnConstraintGroup* defaults = nullptr;
    qnConstraintGroup* ndr = nullptr;
    build(tech, layers, defaults, ndr);

    qnUtil::MsgAdapter adapter;
    qnLefNS ns;
    LefDefBase base(adapter, ns);
    LefDefOptions options;
    options.libName = nm("bench");
    base.options = &options;
    base.tech = tech;

    long long sum = 0;
    auto sweep = [&](bool alternate) {
      for (unsigned i = 0; i < calls; ++i) {
        const unsigned layer = 1 + i % layers;
        const auto dir = static_cast<DirectionEnum>((i / layers) % 8);
        const qnConstraintGroup* g = alternate && i % 2 ? ndr : defaults;
        sum += base.getRoutingWidth(g, layer, dir, 0);
      }
    };
    const double one = bestNsPerCall(calls, [&] { sweep(false); });
    const double two = bestNsPerCall(calls, [&] { sweep(true); });
    std::printf("getRoutingWidth, %u calls over %u layers and 8 directions:\n", calls, layers);
    std::printf("  one group:                 %8.1f ns per call, %7.1f ms in all\n", one, one * calls / 1e6);
    std::printf("  two groups taking turns:   %8.1f ns per call, %7.1f ms in all\n", two, two * calls / 1e6);
    std::printf("  (checksum %lld, %u warnings)\n", sum, adapter.getWarningCount());
    if (adapter.getWarningCount() || adapter.getErrorCount()) status = 1;
    tech->purge();
    lib->close();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return status;
}
