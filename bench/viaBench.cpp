// Times the vias of a graph of three technologies, Top -> Mid -> Base: each
// with via definitions, standard via variants, via specs (each with
// a default via list) and two 100 x 100 via tables (a via-definition table in
// one via spec, a via-topology table in a constraint). A tenth of the
// names and parameters of Mid and Base clash, so conflict detection has work.
// Timed: building, saving, reopening (the conflicts found by the top-level
// load included), conflict detection alone, and the look-ups of definitions
// by name, variants by parameters and via specs by layer pair.
//
//   viaBench [definitions [variants [specs [table size [finds]]]]]
//            (per technology; defaults 5000, 20000, 1000, 100, 1000000)
// Works in a temporary directory that it removes again.

#include "qnTech.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Quillon_4;

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

struct Sizes {
  unsigned defs, variants, specs, table, finds;
};

// Counts what detection reports.
struct Counter : qnVersionedObserver<qnTech, 2u> {
  unsigned objects = 0, calls = 0;
  void onConflict(qnTech*, qnTechConflictType, const qnArray<qnObject*>& list) override {
    ++calls;
    objects += list.getNumElements();
  }
};

qnViaParam paramsOf(unsigned i) {
  qnViaParam p;
  p.setCutLayer(1);
  p.setCutWidth(100 + i % 7);
  p.setCutHeight(100);
  p.setCutColumns(1 + i % 4);
  p.setCutRows(1 + (i / 4) % 4);
  p.setLayer1Enc(qnVector(int(i % 13), 5));
  return p;
}

// `clash`: the names and parameters that a tenth of the objects share with
// the other technologies.
void build(qnTech* tech, const char* prefix, const Sizes& n) {
  const unsigned layers = 2 * n.specs + 2;
  std::vector<qnPhysicalLayer*> layer;
  for (unsigned i = 0; i < layers; ++i)
    layer.push_back(qnPhysicalLayer::create(tech, (std::string(prefix) + "L" + std::to_string(i)).c_str(),
                                            i, i % 2 ? qncCutMaterial : qncMetalMaterial, i));
  auto name = [&](const char* kind, unsigned i) {
    // Every tenth name is the same in every technology.
    return (i % 10 ? std::string(prefix) : std::string("shared")) + kind + std::to_string(i);
  };
  std::vector<qnStdViaDef*> defs;
  for (unsigned i = 0; i < n.defs; ++i)
    defs.push_back(qnStdViaDef::create(tech, name("V", i).c_str(), layer[0], layer[2], paramsOf(i)));
  for (unsigned i = 0; i < n.variants; ++i) {
    qnStdViaDef* def = defs[i % n.defs];
    qnStdViaVariant::create(tech, name("VV", i).c_str(), def, paramsOf(i / n.defs + 1));
  }
  for (unsigned i = 0; i < n.specs; ++i) {
    qnViaDefArray list;
    list.append(defs[i % n.defs]);
    qnViaSpec::create(tech, layer[2 * i], layer[2 * i + 2], qnViaDefArrayValue::create(tech, list));
  }
  // The two tables.
  qnViaDef2DTbl defTable(n.table, n.table, "layer1Width", "layer2Width");
  qnViaTopology2DTbl topologyTable(n.table, n.table, "layer1Width", "layer2Width");
  qnViaTopologyArray topologies;
  for (unsigned i = 0; i < n.table; ++i) {
    defTable.setRowHeader(i, int(i * 10));
    defTable.setColHeader(i, int(i * 10));
    topologyTable.setRowHeader(i, int(i * 10));
    topologyTable.setColHeader(i, int(i * 10));
  }
  for (unsigned i = 0; i < n.table; ++i)
    for (unsigned j = 0; j < n.table; ++j) {
      qnViaDefArray list;
      list.append(defs[(i * n.table + j) % n.defs]);
      list.append(defs[(i + j) % n.defs]);
      defTable.setValue(i, j, qnViaDefArrayValue::create(tech, list));
      topologies = qnViaTopologyArray();
      topologies.append(qnViaTopology(defs[(i * n.table + j) % n.defs]));
      topologyTable.setValue(i, j, qnViaTopologyArrayValue::create(tech, topologies));
    }
  qnViaSpec::find(tech, 0, 2, 1)->setValue(qnViaDef2DTblValue::create(tech, defTable));
  qnConstraintGroupMem::create(tech->getFoundryRules(),
                               qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingVias),
                                                          qnViaTopology2DTblValue::create(tech, topologyTable)));
}

}  // namespace

int main(int argc, char** argv) {
  Sizes n{5000, 20000, 1000, 100, 1000000};
  unsigned* fields[] = {&n.defs, &n.variants, &n.specs, &n.table, &n.finds};
  for (int i = 1; i < argc && i <= 5; ++i) *fields[i - 1] = unsigned(std::atoi(argv[i]));
  if (!n.defs || !n.specs || !n.table || !n.finds) return 1;
  char tmpl[] = "/tmp/qnViaBenchXXXXXX";
  const std::string dir = mkdtemp(tmpl);
  if (chdir(dir.c_str()) != 0) return 1;

  const char* names[] = {"Base", "Mid", "Top"};
  qnLib* libs[3];
  qnTech* techs[3];
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) {
    libs[i] = qnLib::create(nm(names[i]), names[i]);
    techs[i] = qnTech::create(libs[i]);
    build(techs[i], names[i], n);
    if (i) {
      qnTechArray refs;
      refs.append(techs[i - 1]);
      techs[i]->setRefs(refs);
    }
  }
  const double buildTime = seconds(t0);
  unsigned objects = 0;
  for (qnTech* t : techs) objects += t->getNumObjects();

  t0 = std::chrono::steady_clock::now();
  for (qnTech* t : techs) t->save();
  const double saveTime = seconds(t0);
  for (qnTech* t : techs) t->purge();

  Counter counter;
  t0 = std::chrono::steady_clock::now();
  qnTech* top = qnTech::open(libs[2], 'a');  // loads the graph, then detects once
  const double reopenTime = seconds(t0);
  if (!top) return 1;
  const unsigned reopenCalls = counter.calls;

  qnTechArray refs;
  top->getRefs(refs);
  counter.calls = counter.objects = 0;
  t0 = std::chrono::steady_clock::now();
  top->setRefs(refs);  // binds the same reference again, then detects
  const double checkTime = seconds(t0);

  // Look-ups over the graph: a definition by name, a variant by parameters,
  // a via spec by layer pair (each found in the last technology).
  std::vector<std::string> defNames;
  for (unsigned i = 1; i < 64; ++i) defNames.push_back("BaseV" + std::to_string((i * 97) % n.defs | 1));
  t0 = std::chrono::steady_clock::now();
  unsigned found = 0;
  for (unsigned i = 0; i < n.finds; ++i) found += qnViaDef::find(top, defNames[i % defNames.size()].c_str()) != nullptr;
  const double defFindTime = seconds(t0);
  qnTech* base = qnTech::find(libs[0]);
  auto* def = static_cast<qnStdViaDef*>(qnViaDef::find(base, "BaseV1"));
  const qnViaParam wanted = paramsOf(n.variants / n.defs);
  t0 = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < n.finds; ++i) found += qnStdViaVariant::find(top, def, wanted) != nullptr;
  const double variantFindTime = seconds(t0);
  t0 = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < n.finds; ++i) {
    const unsigned s = 2 * (i % n.specs);
    found += qnViaSpec::find(top, s, s + 2) != nullptr;
  }
  const double specFindTime = seconds(t0);

  std::printf("3 technologies: %u via definitions, %u variants, %u via specs, %ux%u tables each; %u objects\n",
              n.defs, n.variants, n.specs, n.table, n.table, objects);
  std::printf("build   %8.3f s\n", buildTime);
  std::printf("save    %8.3f s\n", saveTime);
  std::printf("reopen  %8.3f s (detection included: %u conflicts)\n", reopenTime, reopenCalls);
  std::printf("check   %8.3f s (%u conflicts of %u objects)\n", checkTime, counter.calls, counter.objects);
  std::printf("via definition find   %6.0f ns per look-up\n", defFindTime / n.finds * 1e9);
  std::printf("variant find (params) %6.0f ns per look-up\n", variantFindTime / n.finds * 1e9);
  std::printf("via spec find        %6.0f ns per look-up (%u found)\n", specFindTime / n.finds * 1e9, found);
  qnIter<qnTech> open(qnTech::getOpenTechs());
  while (qnTech* t = open.getNext()) t->purge();
  for (qnLib* lib : libs) lib->close();
  if (chdir("/") == 0) std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
