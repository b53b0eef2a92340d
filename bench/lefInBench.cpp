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
//   lefInBench [-dm level] -vias n [file]
//                                   the same with n fixed vias, n/10 via
//                                   rules with WIDTH ranges over 10 layer
//                                   pairs and n/10 sites
// -dm sets the import's data model (default 5). The time of reopening the
// saved technology is printed too, and the summary lists the via
// definitions, variants, via tables and sites. Messages of the import go to
// standard output.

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

// A technology of 11 metal and 10 cut layers with n fixed vias spread over
// the 10 layer pairs (every seventh a DEFAULT via), n/10 fixed rules over the
// pairs with WIDTH ranges that overlap from rule to rule, each naming three
// vias of its pair, and n/10 sites, a tenth of them array sites of the two
// before them.
bool generateVias(const char* path, unsigned vias) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fputs("VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n"
             "UNITS\n  DATABASE MICRONS 1000 ;\nEND UNITS\nMANUFACTURINGGRID 0.005 ;\n",
             out);
  constexpr unsigned kPairs = 10;
  for (unsigned k = 0; k <= kPairs; ++k) {
    std::fprintf(out, "LAYER m%u\n  TYPE ROUTING ;\n  DIRECTION %s ;\n  WIDTH 0.1 ;\nEND m%u\n", k,
                 k % 2 ? "VERTICAL" : "HORIZONTAL", k);
    if (k < kPairs) std::fprintf(out, "LAYER c%u\n  TYPE CUT ;\nEND c%u\n", k, k);
  }
  for (unsigned i = 0; i < vias; ++i) {
    const unsigned k = i % kPairs;
    std::fprintf(out,
                 "VIA v%u%s\n  LAYER m%u ;\n    RECT -0.1 -0.05 0.1 0.05 ;\n  LAYER c%u ;\n"
                 "    RECT -0.05 -0.05 0.05 0.05 ;\n  LAYER m%u ;\n    RECT -0.05 -0.1 0.05 0.1 ;\nEND v%u\n",
                 i, i % 7 == 0 ? " DEFAULT" : "", k, k, k + 1, i);
  }
  for (unsigned r = 0; r < vias / 10; ++r) {
    const unsigned k = r % kPairs;
    // Ten ranges per pair, as a technology has a few width classes: the
    // table's size stays the same however many rules there are.
    const double low = 0.1 + 0.01 * (r / kPairs % 10);
    std::fprintf(out,
                 "VIARULE r%u\n  LAYER m%u ;\n    DIRECTION HORIZONTAL ;\n    WIDTH %.3f TO %.3f ;\n"
                 "  LAYER m%u ;\n    DIRECTION VERTICAL ;\n    WIDTH %.3f TO %.3f ;\n",
                 r, k, low, low + 0.5, k + 1, low, low + 0.3);
    // Vias of the rule's pair only.
    for (unsigned v = k; v < vias && v < k + 3 * kPairs; v += kPairs) std::fprintf(out, "  VIA v%u ;\n", v);
    std::fprintf(out, "END r%u\n", r);
  }
  for (unsigned i = 0; i < vias / 10; ++i) {
    if (i % 10 == 9)
      std::fprintf(out, "SITE s%u\n  CLASS CORE ;\n  ROWPATTERN s%u N s%u FS ;\n  SIZE 1 BY 1.4 ;\nEND s%u\n", i, i - 2,
                   i - 1, i);
    else
      std::fprintf(out, "SITE s%u\n  CLASS %s ;\n  SYMMETRY Y ;\n  SIZE %.2f BY 1.4 ;\nEND s%u\n", i,
                   i % 5 ? "CORE" : "PAD", 0.19 * (1 + i % 4), i);
  }
  std::fputs("END LIBRARY\n", out);
  return std::fclose(out) == 0;
}

std::string text(const qnString& s) { return static_cast<const char*>(s); }

std::string layerName(const qnPhysicalLayer* layer, unsigned number) {
  return layer ? text(layer->getName()) : "#" + std::to_string(number);
}

std::string native(const qnScalarName& name) {
  qnString t;
  name.get(qnNativeNS(), t);
  return text(t);
}

std::string params(const qnViaParam& p) {
  char line[256];
  std::snprintf(line, sizeof line,
                "cut %u %ux%u spacing %d,%d enc %d,%d %d,%d offsets %d,%d %d,%d origin %d,%d %ux%u%s", p.getCutLayer(), p.getCutWidth(), p.getCutHeight(), p.getCutSpacing().x(), p.getCutSpacing().y(),
                p.getLayer1Enc().x(), p.getLayer1Enc().y(), p.getLayer2Enc().x(), p.getLayer2Enc().y(),
                p.getLayer1Offset().x(), p.getLayer1Offset().y(), p.getLayer2Offset().x(), p.getLayer2Offset().y(),
                p.getOriginOffset().x(), p.getOriginOffset().y(), p.getCutRows(), p.getCutColumns(),
                p.hasCutPattern() ? " pattern" : "");
  return line;
}

std::string vias(const qnViaTopologyArray& list) {
  std::string out = std::to_string(list.getNumElements()) + " [";
  for (unsigned i = 0; i < list.getNumElements(); ++i) out += (i ? " " : "") + text(list[i].getName());
  return out + "]";
}

// A via table: keys, then the size of each cell's list (- for none).
template <class Table, class Size>
void printTable(const char* what, const Table& t, Size size) {
  std::printf("%s rows", what);
  for (unsigned i = 0; i < t.getNumRows(); ++i) std::printf(" %d", t.getRowHeader(i));
  std::printf(" columns");
  for (unsigned j = 0; j < t.getNumCols(); ++j) std::printf(" %d", t.getColHeader(j));
  std::printf(" cells");
  for (unsigned i = 0; i < t.getNumRows(); ++i)
    for (unsigned j = 0; j < t.getNumCols(); ++j) std::printf(" %s", size(t.getValue(i, j)).c_str());
  std::printf(" default %s\n", size(t.getDefaultValue()).c_str());
}

void printVias(const qnTech* tech) {
  unsigned custom = 0, standard = 0;
  qnIter<qnViaDef> defs(tech->getViaDefs(1));
  while (const qnViaDef* def = defs.getNext()) {
    std::printf("via %s %s %s-%s resistance %g ", text(def->getName()).c_str(),
                def->getType() == qncCustomViaDefType ? "custom" : "standard",
                layerName(def->getLayer1(), def->getLayer1Num()).c_str(),
                layerName(def->getLayer2(), def->getLayer2Num()).c_str(), double(def->getResistancePerCut()));
    if (def->getType() == qncCustomViaDefType) {
      ++custom;
      const auto* c = static_cast<const qnCustomViaDef*>(def);
      qnScalarName lib, cell, view;
      c->getLibName(lib);
      c->getCellName(cell);
      c->getViewName(view);
      qnDesign* master = qnDesign::open(lib, cell, view, 'r');
      const qnBlock* block = master ? master->getTopBlock() : nullptr;
      std::printf("master %s/%s/%s shapes %u cell type %d\n", native(lib).c_str(), native(cell).c_str(),
                  native(view).c_str(), block ? block->getShapes().getCount() : 0,
                  master ? int(master->getCellType()) : -1);
      if (master) master->close();
    } else {
      ++standard;
      std::printf("%s\n", params(static_cast<const qnStdViaDef*>(def)->getParams()).c_str());
    }
  }
  std::printf("via definitions: %u custom, %u standard\n", custom, standard);
  unsigned variants = 0;
  qnIter<qnViaVariant> vs(tech->getViaVariants(1));
  while (const qnViaVariant* v = vs.getNext()) {
    ++variants;
    std::printf("variant %s of %s%s\n", text(v->getName()).c_str(), text(v->getViaDefName()).c_str(),
                v->getType() == qncStdViaVariantType
                    ? (" " + params(static_cast<const qnStdViaVariant*>(v)->getParams())).c_str()
                    : "");
  }
  std::printf("via variants: %u\n", variants);
  unsigned specs = 0;
  qnIter<qnViaSpec> it(tech->getViaSpecs(1));
  while (const qnViaSpec* spec = it.getNext()) {
    ++specs;
    const std::string name = "via specification (" + layerName(spec->getLayer1(), spec->getLayer1Num()) + ", " +
                             layerName(spec->getLayer2(), spec->getLayer2Num()) + ")";
    auto size = [](const qnViaDefArrayValue* v) {
      if (!v) return std::string("-");
      qnViaDefArray list;
      v->get(list);
      std::string out = std::to_string(list.getNumElements()) + " [";
      for (unsigned i = 0; i < list.getNumElements(); ++i)
        out += (i ? " " : "") + (list[i] ? text(list[i]->getName()) : std::string("?"));
      return out + "]";
    };
    qnViaDef2DTbl table;
    if (const qnViaDef2DTblValue* value = spec->getValue()) table = value->get();
    table.setDefaultValue(spec->getDefaultValue());
    printTable(name.c_str(), table, size);
  }
  std::printf("via specifications: %u\n", specs);
  const qnConstraintGroupDef* def = qnConstraintGroupDef::find("LEFSpecialRouteSpec");
  const qnConstraintGroup* group = def ? qnConstraintGroup::find(def, tech, 1) : nullptr;
  const qnConstraint* c =
      group ? qnSimpleConstraint::find(group, qnSimpleConstraintDef::get(qncValidRoutingVias), 1) : nullptr;
  if (const qnValue* v = c ? c->getValue() : nullptr; v && v->getType() == qncViaTopology2DTblValueType) {
    printTable("LEFSpecialRouteSpec", static_cast<const qnViaTopology2DTblValue*>(v)->get(),
               [](const qnViaTopologyArrayValue* cell) { return cell ? vias(cell->get()) : std::string("-"); });
    qnIntDualIntArrayTbl directions;
    if (LefDefBase::get<qnIntDualIntArrayTblValue>(c, "viaLayerDirection", directions))
      std::printf("viaLayerDirection entries %u, default pairs %u\n", directions.getNumItems(),
                  directions.getDefaultValue().getNumElements());
  }
}

void printSites(const qnTech* tech) {
  unsigned sites = 0;
  qnIter<qnSiteDef> it(tech->getSiteDefs(1));
  while (const qnSiteDef* site = it.getNext()) {
    ++sites;
    std::printf("site %s %s type %s %u x %u symmetry%s%s%s", text(site->getName()).c_str(),
                site->getType() == qncArraySiteDefType ? "array" : "scalar", site->getSiteDefType().getName(),
                site->getWidth(), site->getHeight(), site->isSymmetricInX() ? " X" : "",
                site->isSymmetricInY() ? " Y" : "", site->isSymmetricInRot() ? " R90" : "");
    if (site->getType() == qncArraySiteDefType)
      for (const qnSiteRef& ref : static_cast<const qnArraySiteDef*>(site)->getSitePattern())
        std::printf(" %s@%d,%d %s", text(ref.getSiteDefName()).c_str(), ref.getTransform().xOffset(),
                    ref.getTransform().yOffset(), ref.getTransform().getOrient().getName());
    std::printf("\n");
  }
  std::printf("sites: %u\n", sites);
}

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
  printVias(tech);
  printSites(tech);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s [-dm level] file.lef ... | -generate n [file] | -layers n [file] | -vias n [file]\n",
                 argv[0]);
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
  const bool viaFile = std::strcmp(argv[first], "-vias") == 0;
  if (headers || viaFile || std::strcmp(argv[first], "-layers") == 0) {
    const unsigned n = argc > first + 1 ? static_cast<unsigned>(std::strtoul(argv[first + 1], nullptr, 10)) : 0;
    const char* path = argc > first + 2 ? argv[first + 2] : "generated.lef";
    if (n == 0 || !(headers ? generate(path, n) : viaFile ? generateVias(path, n) : generateLayers(path, n))) {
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
    std::printf("LefIn::run: %.3f s, %u file(s), dbUnits %u\n", took, options.inputFiles.getNumElements(),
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
