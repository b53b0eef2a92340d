// Times the constraint setter as the LEF import of layers calls it: a first
// pass that makes every constraint, then the identical pass of a second read
// of the same LEF, which finds each one and changes nothing.
//
//   lefDefSetBench [calls [layers]]   (defaults 20000, 200)
// Each layer gets calls / layers constraints: ten kinds, each with ten
// parameter lists. Works in a temporary directory that it removes again.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "qnLefDefCore/lefDefIn.h"
#include "qnMsgAdapter.h"

using namespace Quillon_4;
using namespace qnLefDef;

namespace {

qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

class BenchIn : public LefDefIn {
 public:
  BenchIn(qnUtil::MsgAdapter& adapter, qnLefNS& ns) : LefDefIn(adapter, ns) {}
  // The base leaves this pure virtual; no input is read here, so there is no line to report.
  unsigned getLineNumber() override { return 0; }
};

constexpr unsigned kKinds[] = {qncMinWidth,        qncMinSpacing, qncMinArea,    qncMinWireExtension, qncMinNumCut,
                               qncMinEnclosedArea, qncMinDensity, qncMaxDensity, qncMaxWidth,         qncMinStep};

}  // namespace

int main(int argc, char** argv) {
  const unsigned calls = argc > 1 ? unsigned(std::atoi(argv[1])) : 20000;
  const unsigned layers = argc > 2 ? unsigned(std::atoi(argv[2])) : 200;
  // atoi gives 0 for text that is no number, so such an argument ends here too, before the
  // division by layers.
  if (calls == 0 || layers == 0) return 1;
  char tmpl[] = "/tmp/lefDefSetBenchXXXXXX";
  const std::string dir = mkdtemp(tmpl);
  // The library is created below under the relative path "bench", so this step puts it inside the
  // temporary directory.
  if (chdir(dir.c_str()) != 0) return 1;

  int status = 0;
  {
    qnLib* lib = qnLib::create(nm("bench"), "bench");
    qnTech* tech = qnTech::create(lib);
    for (unsigned n = 1; n <= layers; ++n)
      qnPhysicalLayer::create(tech, ("M" + std::to_string(n)).c_str(), n, qncMetalMaterial, n);

    qnUtil::MsgAdapter adapter;
    qnLefNS ns;
    BenchIn in(adapter, ns);
    LefInOptions options;
    options.libName = nm("bench");
    // The run's fields are set by hand because init(), which would open the library and technology
    // from the options, is not called.
    in.options = &options;
    in.lib = lib;
    in.tech = tech;
    qnConstraintGroup* foundry = tech->getFoundryRules();

    // The division drops the remainder: 250 calls over 100 layers make 2 per layer, 200 in all.
    const unsigned perLayer = calls / layers;
    auto pass = [&] {
      long long made = 0;
      for (unsigned n = 1; n <= layers; ++n) {
        for (unsigned i = 0; i < perLayer; ++i) {
          qnArray<ConstraintParam> params;
          params.append(ConstraintParam{qncWidth, int(i / 10), qncIntValueType});
          // Kind and parameter together differ for each i below perLayer, so no call matches
          // another's constraint on the layer. For n = 2 and i = 37 the kind is qncMaxDensity, the
          // parameter 3 and the value 237; the second pass computes the same and must find it.
          const qnConstraint* c = in.set<qnIntValue, int>(foundry, kKinds[i % 10], n, int(100 * n + i), params, 1, 0);
          made += c != nullptr;
        }
      }
      return made;
    };
    auto timed = [&](long long& made) {
      const auto start = std::chrono::steady_clock::now();
      made = pass();
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    long long first = 0, second = 0;
    const double firstSeconds = timed(first);
    const unsigned afterFirst = foundry->getConstraints().getCount();
    // Clears what the first pass left, so that isModified() below speaks for the second pass
    // alone.
    tech->clearModified();
    const double secondSeconds = timed(second);
    const unsigned total = perLayer * layers;
    std::printf("set<qnIntValue, int>, %u calls over %u layers (%u per layer):\n", total, layers, perLayer);
    std::printf("  first pass (creates):        %8.2f ms, %7.0f ns per call, %u constraints\n", firstSeconds * 1e3,
                firstSeconds * 1e9 / total, afterFirst);
    std::printf("  identical pass (finds):      %8.2f ms, %7.0f ns per call, %u constraints, %s\n", secondSeconds * 1e3,
                secondSeconds * 1e9 / total, foundry->getConstraints().getCount(),
                tech->isModified() ? "technology modified" : "nothing changed");
    // A non-null result only shows that a call found or made something; the constraint counts show
    // that the first pass made one per call and the second added none.
    if (first != total || second != total || afterFirst != total || tech->isModified() ||
        foundry->getConstraints().getCount() != total || adapter.getWarningCount() || adapter.getErrorCount())
      status = 1;
    // in.close() would save the modified technology and the destructor closes nothing, so both
    // databases are let go here.
    tech->purge();
    lib->close();
  }
  std::error_code ec;
  // With the error code a failed removal does not throw, and the status stays that of the checks.
  std::filesystem::remove_all(dir, ec);
  return status;
}
