// Times the LEF import: LefIn::run reads the given LEF files into the
// library "benchLib" (made in the current directory and defined in its
// lib.defs when missing), then prints the time and a summary of the
// technology: units, grid, legacy values and one line per physical layer.
//
//   lefInBench file.lef ...
//   lefInBench -generate n [file]   writes n header and property statements
//                                   to file (default "generated.lef") first
//                                   and reads that
// Messages of the import go to standard output.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qnLefIn.h"
#include "qnMsgAdapter.h"

using namespace Quillon_4;
using namespace qnLefDef;

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A file of the header statements that reach the import on every line, in
// turns (UNITS once: the reader refuses it after MANUFACTURINGGRID), and a
// PROPERTYDEFINITIONS section of every imported owner kind.
bool generate(const char* path, unsigned statements) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fputs("VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n"
             "UNITS\n  DATABASE MICRONS 2000 ;\nEND UNITS\n",
             out);
  static const char* const kHeader[] = {
      "NAMESCASESENSITIVE ON ;\n",  "NOWIREEXTENSIONATPIN ON ;\n",         "BUSBITCHARS \"[]\" ;\n",
      "DIVIDERCHAR \"/\" ;\n",      "MANUFACTURINGGRID 0.005 ;\n",         "USEMINSPACING OBS OFF ;\n",
      "CLEARANCEMEASURE MAXXY ;\n", "USEMINSPACING PIN ON ;\n",
  };
  static const char* const kOwners[] = {"LIBRARY", "LAYER", "VIA", "VIARULE", "NONDEFAULTRULE", "MACRO", "PIN"};
  const unsigned header = statements / 2;
  for (unsigned i = 0; i < header; ++i) std::fputs(kHeader[i % (sizeof kHeader / sizeof kHeader[0])], out);
  std::fputs("PROPERTYDEFINITIONS\n", out);
  for (unsigned i = header; i < statements; ++i) {
    const char* owner = kOwners[i % (sizeof kOwners / sizeof kOwners[0])];
    if (i % 3 == 0)
      std::fprintf(out, "  %s p%u INTEGER %u ;\n", owner, i, i);
    else if (i % 3 == 1)
      std::fprintf(out, "  %s p%u REAL RANGE 0 %u ;\n", owner, i, i);
    else
      std::fprintf(out, "  %s p%u STRING \"s%u\" ;\n", owner, i, i);
  }
  std::fputs("END PROPERTYDEFINITIONS\nEND LIBRARY\n", out);
  return std::fclose(out) == 0;
}

std::string text(const qnString& s) { return static_cast<const char*>(s); }

void printSummary(const qnTech* tech) {
  const qnViewType* mask = qnViewType::get(qncMaskLayout);
  const qnViewType* hier = qnViewType::get(qncHierDesign);
  std::printf("DBU per UU: %u (maskLayout%s), %u (hierDesign%s)\n", tech->getDBUPerUU(mask),
              tech->isDBUPerUUSet(mask) ? "" : ", not set", tech->getDBUPerUU(hier),
              tech->isDBUPerUUSet(hier) ? "" : ", not set");
  std::printf("manufacturing grid: %u%s\n", tech->getDefaultManufacturingGrid(),
              tech->isDefaultManufacturingGridSet() ? "" : " (not set)");
  std::printf("clearance measure: %s\n", tech->getClearanceMeasure().getName());
  if (const qnProp* legacy = qnProp::find(tech, "LEF Legacy")) {
    qnIter<qnProp> values(legacy->getProps());
    while (const qnProp* p = values.getNext()) {
      qnString value;
      p->getValue(value);
      std::printf("legacy %s = %s\n", text(p->getName()).c_str(), text(value).c_str());
    }
  }
  unsigned layers = 0;
  qnIter<qnLayer> it(tech->getLayers());
  while (const qnLayer* layer = it.getNext()) {
    if (layer->getType() != qncPhysicalLayerType) continue;
    const auto* p = static_cast<const qnPhysicalLayer*>(layer);
    std::printf("layer %s number %u mask %d material %s direction %s grid %d\n", text(p->getName()).c_str(),
                p->getNumber(), static_cast<int>(p->getMaskNumber()), p->getMaterial().getName(),
                p->getPrefRoutingDir().getName(), p->getManufacturingGrid());
    ++layers;
  }
  std::printf("physical layers: %u\n", layers);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s file.lef ... | -generate n [file]\n", argv[0]);
    return 2;
  }
  LefInOptions options;
  options.libName = qnScalarName(qnNativeNS(), "benchLib");
  if (std::strcmp(argv[1], "-generate") == 0) {
    const unsigned n = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 0;
    const char* path = argc > 3 ? argv[3] : "generated.lef";
    if (n == 0 || !generate(path, n)) {
      std::fprintf(stderr, "cannot write %s\n", path);
      return 2;
    }
    options.inputFiles.append(path);
  } else {
    for (int i = 1; i < argc; ++i) options.inputFiles.append(argv[i]);
  }

  qnUtil::MsgAdapter adapter;
  int status = 0;
  {
    LefIn lefIn(adapter);
    const auto start = std::chrono::steady_clock::now();
    try {
      lefIn.run(&options);
    } catch (const qnException& e) {
      adapter.error(e);
      status = 1;
    }
    const double took = seconds(start);
    std::printf("LefIn::run: %.3f s, %u file(s), dbUnits %u\n", took, options.inputFiles.getNumElements(),
                lefIn.dbUnits);
    if (status == 0) {
      qnTech* tech = qnTech::open(options.libName, 'r');
      if (tech) {
        printSummary(tech);
        tech->close();
      }
    }
  }
  return status;
}
