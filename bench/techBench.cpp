// Times a technology of many layers and constraints: building it, saving
// it, reopening it, and the look-ups the translators make per shape and per
// wire (a layer by name, a constraint of one definition on one layer).
//
//   techBench [layers [constraints [finds]]]   (defaults 200, 20000, 1000000)
// Works in a temporary directory that it removes again.

#include "qnTech.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace Quillon_4;

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

// Layer constraints of a few kinds spread over the layers, each with a value
// and half of them with a parameter, all in the foundry rules; every tenth in
// a named group under it.
void build(qnTech* tech, unsigned layers, unsigned constraints) {
  for (unsigned i = 0; i < layers; ++i) {
    const std::string name = "L" + std::to_string(i);
    qnPhysicalLayer::create(tech, name.c_str(), i, i % 2 ? qncCutMaterial : qncMetalMaterial, i);
  }
  const qnUInt4 kinds[] = {qncMinSpacing, qncMinWidth, qncMinArea, qncMinNumCut, qncMinEndOfLineSpacing};
  qnConstraintGroup* foundry = tech->getFoundryRules();
  qnConstraintGroup* named = qnConstraintGroup::create(tech, "minSpacing");
  qnConstraintGroupMem::create(foundry, named);
  for (unsigned i = 0; i < constraints; ++i) {
    const qnLayerConstraintDef* def = qnLayerConstraintDef::get(kinds[i % 5]);
    qnConstraintParamArray params;
    if (i % 2)
      params.append(qnConstraintParam::create(qnConstraintParamDef::get(qncWidth), qnIntValue::create(tech, i)));
    qnLayerConstraint* c =
        qnLayerConstraint::create(i % layers, def, qnIntValue::create(tech, int(i)), i % 3 != 0, params);
    qnConstraintGroupMem::create(i % 10 ? foundry : named, c);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned layers = argc > 1 ? unsigned(std::atoi(argv[1])) : 200;
  const unsigned constraints = argc > 2 ? unsigned(std::atoi(argv[2])) : 20000;
  const unsigned finds = argc > 3 ? unsigned(std::atoi(argv[3])) : 1000000;
  if (layers == 0) return 1;
  char tmpl[] = "/tmp/qnTechBenchXXXXXX";
  const std::string dir = mkdtemp(tmpl);
  if (chdir(dir.c_str()) != 0) return 1;

  qnLib* lib = qnLib::create(nm("bench"), "bench");
  auto t0 = std::chrono::steady_clock::now();
  qnTech* tech = qnTech::create(lib);
  build(tech, layers, constraints);
  const double buildTime = seconds(t0);

  t0 = std::chrono::steady_clock::now();
  tech->save();
  const double saveTime = seconds(t0);
  tech->purge();

  t0 = std::chrono::steady_clock::now();
  tech = qnTech::open(lib, 'r');
  const double reopenTime = seconds(t0);
  if (!tech) return 1;

  // Per shape: a layer by name; per wire: a constraint of one kind on one layer.
  std::string names[64];
  for (unsigned i = 0; i < 64; ++i) names[i] = "L" + std::to_string(i % layers);
  t0 = std::chrono::steady_clock::now();
  unsigned found = 0;
  for (unsigned i = 0; i < finds; ++i) found += qnLayer::find(tech, names[i % 64].c_str()) != nullptr;
  const double layerFindTime = seconds(t0);
  const qnLayerConstraintDef* width = qnLayerConstraintDef::get(qncMinWidth);
  qnConstraintGroup* foundry = tech->getFoundryRules();
  t0 = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < finds; ++i) found += qnLayerConstraint::find(foundry, i % layers, width, 1) != nullptr;
  const double constraintFindTime = seconds(t0);

  std::printf("layers %u, constraints %u, objects %u\n", layers, constraints, tech->getNumObjects());
  std::printf("build   %8.3f s\n", buildTime);
  std::printf("save    %8.3f s\n", saveTime);
  std::printf("reopen  %8.3f s\n", reopenTime);
  std::printf("layer find      %6.0f ns per look-up\n", layerFindTime / finds * 1e9);
  std::printf("constraint find %6.0f ns per look-up (%u found)\n", constraintFindTime / finds * 1e9, found);
  tech->purge();
  lib->close();
  if (chdir("/") == 0) std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
