// Times the dump printer on its unbuffered channel: constraints of a
// technology written at full detail (flags 3), as the test cases write them
// into their data files.
//
//   dumpBench [constraints [rounds]]   (defaults 10000, 5)
// Works in a temporary directory that it removes again.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "qnUnitTest.h"

using namespace Quillon_4;

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Layer constraints of a few kinds, half of them named and with a parameter.
void build(qnTech* tech, unsigned constraints) {
  const qnUInt4 kinds[] = {qncMinSpacing, qncMinWidth, qncMinArea, qncMinNumCut, qncMinEndOfLineSpacing};
  for (unsigned i = 0; i < constraints; ++i) {
    qnConstraintParamArray params;
    if (i % 2)
      params.append(qnConstraintParam::create(qnConstraintParamDef::get(qncWidth), qnIntValue::create(tech, int(i))));
    qnLayerConstraint::create(i % 20, qnLayerConstraintDef::get(kinds[i % 5]), qnIntValue::create(tech, int(i)),
                              i % 3 != 0, params, i % 2 ? "named" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned constraints = argc > 1 ? unsigned(std::atoi(argv[1])) : 10000;
  const unsigned rounds = argc > 2 ? unsigned(std::atoi(argv[2])) : 5;
  char tmpl[] = "/tmp/qnDumpBenchXXXXXX";
  const std::string dir = mkdtemp(tmpl);
  if (chdir(dir.c_str()) != 0) return 1;

  qnLib* lib = qnLib::create(qnScalarName(qnNativeNS(), "bench"), "bench");
  qnTech* tech = qnTech::create(lib);
  build(tech, constraints);
  std::printf("constraints: %u, flags 3, unbuffered file\n", constraints);
  double best = 1e9;
  long bytes = 0;
  for (unsigned r = 0; r < rounds; ++r) {
    qnTestOutput out;
    out.openOutFile("dump.out");
    out.incIndent(12);
    const auto start = std::chrono::steady_clock::now();
    qnIter<qnConstraint> it(tech->getConstraints());
    while (const qnConstraint* c = it.getNext()) out.print(c, 3);
    const double t = seconds(start);
    bytes = std::ftell(out.getFile());
    out.closeOutFile();
    std::printf("round %u: %.3f s\n", r + 1, t);
    if (t < best) best = t;
  }
  std::printf("best: %.3f s, %.1f us per constraint, %ld bytes\n", best, 1e6 * best / constraints, bytes);
  tech->purge();
  lib->close();
  if (chdir("/") == 0) qnFSComponent::destroy(dir.c_str());
  return 0;
}
