// Times the LEF import: LefIn::run reads the given LEF files into the
// library "benchLib" (made in the current directory and defined in its
// lib.defs when missing), then prints the time and a summary of the
// technology: units, grid, legacy values and one line per physical layer.
//
//   lefInBench [-dm level] file.lef ...
//   lefInBench [-dm level] -generate n [file]
//                                   writes n header and property statements
//                                   to file (default "generated.lef") first
//                                   and reads that
//   lefInBench [-dm level] -layers n [file]
//                                   the same with n routing layers, each with
//                                   TYPE, DIRECTION and two properties
// -dm sets the import's data model (default 5). The time of reopening the
// saved technology is printed too. Messages of the import go to standard
// output.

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

// A technology of n routing layers, directions in turns, two properties each.
bool generateLayers(const char* path, unsigned layers) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fputs("VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n"
             "UNITS\n  DATABASE MICRONS 2000 ;\nEND UNITS\nMANUFACTURINGGRID 0.005 ;\n"
             "PROPERTYDEFINITIONS\n  LAYER width INTEGER ;\n  LAYER kind STRING ;\nEND PROPERTYDEFINITIONS\n",
             out);
  for (unsigned i = 0; i < layers; ++i)
    std::fprintf(out,
                 "LAYER m%u\n  TYPE ROUTING ;\n  DIRECTION %s ;\n  PROPERTY width %u ;\n"
                 "  PROPERTY kind \"k%u\" ;\nEND m%u\n",
                 i, i % 2 ? "VERTICAL" : "HORIZONTAL", i, i, i);
  std::fputs("END LIBRARY\n", out);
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
    unsigned props = 0;
    qnIter<qnProp> pit(p->getProps());
    while (pit.getNext()) ++props;
    std::printf("layer %s number %u mask %d material %s direction %s grid %d properties %u\n",
                text(p->getName()).c_str(), p->getNumber(), static_cast<int>(p->getMaskNumber()),
                p->getMaterial().getName(), p->getPrefRoutingDir().getName(), p->getManufacturingGrid(), props);
    ++layers;
  }
  std::printf("physical layers: %u\n", layers);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [-dm level] file.lef ... | -generate n [file] | -layers n [file]\n", argv[0]);
    return 2;
  }
  LefInOptions options;
  options.libName = qnScalarName(qnNativeNS(), "benchLib");
  int first = 1;
  if (std::strcmp(argv[1], "-dm") == 0 && argc > 3) {
    options.dataModel = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    first = 3;
  }
  const bool headers = std::strcmp(argv[first], "-generate") == 0;
  if (headers || std::strcmp(argv[first], "-layers") == 0) {
    const unsigned n = argc > first + 1 ? static_cast<unsigned>(std::strtoul(argv[first + 1], nullptr, 10)) : 0;
    const char* path = argc > first + 2 ? argv[first + 2] : "generated.lef";
    if (n == 0 || !(headers ? generate(path, n) : generateLayers(path, n))) {
      std::fprintf(stderr, "cannot write %s\n", path);
      return 2;
    }
    options.inputFiles.append(path);
  } else {
    for (int i = first; i < argc; ++i) options.inputFiles.append(argv[i]);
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
    std::printf("LefIn::run: %.4f s, %u file(s), dbUnits %u\n", took, options.inputFiles.getNumElements(),
                lefIn.dbUnits);
    if (status == 0) {
      const auto reopened = std::chrono::steady_clock::now();
      qnTech* tech = qnTech::open(options.libName, 'r');
      std::printf("reopen: %.4f s\n", seconds(reopened));
      if (tech) {
        printSummary(tech);
        tech->close();
      }
    }
  }
  return status;
}
