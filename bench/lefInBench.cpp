// Times the LEF import: LefIn::run reads the given LEF files into the
// library "benchLib" (made in the current directory and defined in its
// lib.defs when missing), then prints the time, the LEF text read (bytes
// after unpacking) and its rate, and a summary of the technology: units,
// grid, legacy values, one line per physical layer, the number of foundry
// rules of each definition and the LEF default routing rules.
//
//   lefInBench [-dm level] file.lef ...
//   lefInBench [-dm level] -generate n [file]
//                                   writes n header and property statements
//                                   to file (default "generated.lef") first
//                                   and reads that
//   lefInBench [-dm level] -layers n [file]
//                                   the same with n routing layers, each with
//                                   TYPE, DIRECTION and two properties
//   lefInBench [-dm level] -rulelayers n [file]
//                                   the same with n routing and n - 1 cut
//                                   layers carrying every layer rule the
//                                   import reads
//   lefInBench [-dm level] -samenet n [file]
//                                   the same with a 5.6 file of 100 routing
//                                   and 100 cut layers, n SAMENET rules and
//                                   one MAXVIASTACK
//   lefInBench [-dm level] -vias n [file]
//                                   the same with n fixed vias, n/10 via
//                                   rules with WIDTH ranges over 10 layer
//                                   pairs and n/10 sites
//   lefInBench [-dm level] [file.lef ...] -ndr n file
//                                   writes n NONDEFAULTRULE statements over
//                                   the names of the Nangate technology to
//                                   file (ten layers, two USEVIA and one
//                                   MINCUTS each) and reads it after the
//                                   files given
//   lefInBench [-dm level] [-overwrite] [file.lef ...] -repeat n file
//                                   writes file's macros n times, renamed
//                                   <name>_r<k> (with their FOREIGN and EEQ
//                                   names), after its statements before the
//                                   first MACRO, to "repeated.lef" and reads
//                                   that after the files given
// -dm sets the import's data model (default 5); -overwrite makes the macro
// designs anew. -rules (before the files or
// the generating option) prints after each layer line one line per
// constraint on it (pairs under their first layer), then its properties and
// current densities, and at the end the simple constraints. The summary
// also lists the via definitions, variants, via tables, sites and the
// non-default rule groups, and the macro designs: one line per design of
// the view "abstract" with its cell type, counts of figures, vias,
// blockages, boundaries and instances, symmetry and site pattern, then the
// designs per cell type, the designs with blockages and the layout views;
// under each design one line per terminal (terminal and signal type, pins,
// pin connect and route method, must-join, net expression, antenna data per
// model) and its power and ground nets, and at the end the terminals by
// terminal type, signal type and pin connect method, the pins, must-join
// groups, connect definitions and the terminals with antenna data per model.
// The time
// of reopening the saved technology is printed too. Messages of the import
// go to standard output.

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "lefInRulesText.h"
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

// The statements of each layer kind that the import reads as rules, one
// line each; a generated layer carries all of its kind's.
const char* const kRoutingRules[] = {
    "PITCH 0.2 ;",
    "DIAGPITCH 0.3 0.4 ;",
    "OFFSET 0.1 ;",
    "WIDTH 0.1 ;",
    "MINWIDTH 0.09 ;",
    "MAXWIDTH 5 ;",
    "DIAGWIDTH 0.12 ;",
    "PROPERTY LEF58_WIDTH \"WIDTH 0.15 WRONGDIRECTION ;\" ;",
    "PROPERTY LEF58_WIDTHTABLE \"WIDTHTABLE 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1 ;\" ;",
    "PROPERTY LEF58_SPANLENGTHTABLE \"SPANLENGTHTABLE 0.5 1 2 ORTHOGONAL 0.3 EXCEPTOTHERSPAN 0.4 ;\" ;",
    "MINSTEP 0.05 ;",
    "MINSTEP 0.06 INSIDECORNER LENGTHSUM 0.2 ;",
    "MINSTEP 0.07 STEP ;",
    "MINSTEP 0.04 MAXEDGES 2 ;",
    "MINSIZE 0.2 0.3 0.4 0.1 ;",
    "AREA 0.05 ;",
    "MINENCLOSEDAREA 0.3 ;",
    "MINENCLOSEDAREA 0.5 WIDTH 0.2 ;",
    "PROTRUSIONWIDTH 0.1 LENGTH 0.2 WIDTH 0.3 ;",
    "DIAGSPACING 0.15 ;",
    "DIAGMINEDGELENGTH 0.07 ;",
    "WIREEXTENSION 0.05 ;",
    "RESISTANCE RPERSQ 0.07 ;",
    "CAPACITANCE CPERSQDIST 0.0001 ;",
    "HEIGHT 1.2 ;",
    "THICKNESS 0.3 ;",
    "SHRINKAGE 0.01 ;",
    "CAPMULTIPLIER 2 ;",
    "EDGECAPACITANCE 0.00002 ;",
    "MINIMUMDENSITY 20 ;",
    "MAXIMUMDENSITY 80 ;",
    "DENSITYCHECKWINDOW 50 50 ;",
    "DENSITYCHECKSTEP 20 ;",
    "FILLACTIVESPACING 0.5 ;",
    "ACCURRENTDENSITY PEAK FREQUENCY 1 10 ; WIDTH 0.1 1 ; TABLEENTRIES 5 4 3 2 ;",
    "ACCURRENTDENSITY AVERAGE 3.5 ;",
    "ACCURRENTDENSITY RMS FREQUENCY 1 10 ; TABLEENTRIES 6 5 ;",
    "DCCURRENTDENSITY AVERAGE WIDTH 0.1 1 ; TABLEENTRIES 2 1 ;",
    // Continuous at 2000 database units per micron: each minimum one unit
    // above the maximum before it.
    "SPACING 0.1 RANGE 0 0.1 ;",
    "SPACING 0.12 RANGE 0.1005 0.2 ;",
    "SPACING 0.14 RANGE 0.2005 0.4 ;",
    "SPACING 0.16 RANGE 0.4005 0.8 ;",
    "SPACING 0.2 RANGE 0.8005 1.6 ;",
    "SPACING 0.3 RANGE 1.6005 3.2 ;",
    "SPACING 0.5 RANGE 3.2005 6.4 ;",
    "SPACING 0.8 RANGE 6.4005 100 ;",
    "SPACINGTABLE PARALLELRUNLENGTH 0 0.5 1 1.5 2 2.5 3 3.5 4 4.5"
    " WIDTH 0 0.1 0.11 0.12 0.13 0.14 0.15 0.16 0.17 0.18 0.19"
    " WIDTH 0.1 0.12 0.13 0.14 0.15 0.16 0.17 0.18 0.19 0.2 0.21"
    " WIDTH 0.2 0.14 0.15 0.16 0.17 0.18 0.19 0.2 0.21 0.22 0.23"
    " WIDTH 0.3 0.16 0.17 0.18 0.19 0.2 0.21 0.22 0.23 0.24 0.25"
    " WIDTH 0.5 0.18 0.19 0.2 0.21 0.22 0.23 0.24 0.25 0.26 0.27"
    " WIDTH 0.8 0.2 0.21 0.22 0.23 0.24 0.25 0.26 0.27 0.28 0.29"
    " WIDTH 1.2 0.22 0.23 0.24 0.25 0.26 0.27 0.28 0.29 0.3 0.31"
    " WIDTH 1.8 0.24 0.25 0.26 0.27 0.28 0.29 0.3 0.31 0.32 0.33"
    " WIDTH 2.5 0.26 0.27 0.28 0.29 0.3 0.31 0.32 0.33 0.34 0.35"
    " WIDTH 3.5 0.28 0.29 0.3 0.31 0.32 0.33 0.34 0.35 0.36 0.37 ;",
    "SPACING 0.1 ENDOFLINE 0.08 WITHIN 0.03 PARALLELEDGE 0.12 WITHIN 0.05 TWOEDGES ;",
    "SPACING 0.12 ENDOFLINE 0.09 WITHIN 0.04 ;",
    "SPACING 0.5 RANGE 1.5 100 INFLUENCE 0.5 RANGE 0.1 0.8 ;",
    "SPACING 1 RANGE 3 100 INFLUENCE 1 RANGE 0.1 0.8 ;",
    "SPACING 1.5 RANGE 4.5 100 INFLUENCE 1.5 RANGE 0.1 0.8 ;",
    "SPACING 2 RANGE 6 100 INFLUENCE 2 RANGE 0.1 0.8 ;",
    "MINIMUMCUT 2 WIDTH 0.5 ;",
    "MINIMUMCUT 3 WIDTH 1.0 FROMABOVE ;",
    "MINIMUMCUT 4 WIDTH 2.0 FROMBELOW ;",
    "MINIMUMCUT 2 WIDTH 0.8 LENGTH 1.0 WITHIN 1.5 ;",
};
const char* const kCutRules[] = {
    "WIDTH 0.1 ;",
    "RESISTANCE 5 ;",
    "ACCURRENTDENSITY PEAK FREQUENCY 1 10 ; CUTAREA 0.01 0.02 ; TABLEENTRIES 5 4 3 2 ;",
    "DCCURRENTDENSITY AVERAGE CUTAREA 0.01 0.02 ; TABLEENTRIES 2 1 ;",
    "ARRAYSPACING LONGARRAY WIDTH 2.0 CUTSPACING 0.2 ARRAYCUTS 3 SPACING 1.0 ARRAYCUTS 2 SPACING 0.8 ;",
    "SPACING 0.15 ;",
    "SPACING 0.2 CENTERTOCENTER ;",
    "SPACING 0.2 ADJACENTCUTS 3 WITHIN 0.25 ;",
    "SPACING 0.2 PARALLELOVERLAP ;",
    "SPACING 0.3 AREA 0.04 ;",
};

// The antenna models every generated layer carries, and the enclosures of
// each cut layer: eight ENCLOSURE and two PREFERENCLOSURE statements.
const char* const kAntennaRules[] = {
    "ANTENNAAREARATIO 400 ;",
    "ANTENNADIFFAREARATIO PWL ( ( 0 1 ) ( 0.5 2 ) ( 1 4 ) ) ;",
    "ANTENNACUMAREARATIO 1000 ;",
    "ANTENNACUMDIFFAREARATIO PWL ( ( 0 10 ) ( 1 20 ) ) ;",
    "ANTENNAAREAFACTOR 2 ;",
    "ANTENNACUMROUTINGPLUSCUT ;",
    "ANTENNAGATEPLUSDIFF 2 ;",
    "ANTENNAAREAMINUSDIFF 0.5 ;",
    "ANTENNAAREADIFFREDUCEPWL ( ( 0 1 ) ( 0.001 0.2 ) ) ;",
    "ANTENNAMODEL OXIDE2 ;",
    "ANTENNAAREARATIO 300 ;",
    "ANTENNACUMAREARATIO 800 ;",
};
const char* const kEnclosureRules[] = {
    "ENCLOSURE BELOW 0.01 0.05 ;",
    "ENCLOSURE BELOW 0.02 0.04 ;",
    "ENCLOSURE ABOVE 0.01 0.05 ;",
    "ENCLOSURE ABOVE 0.02 0.04 ;",
    "ENCLOSURE BELOW 0.03 0.06 WIDTH 0.5 ;",
    "ENCLOSURE ABOVE 0.03 0.06 WIDTH 0.5 ;",
    "ENCLOSURE 0.04 0.04 WIDTH 1 EXCEPTEXTRACUT 0.2 ;",
    "ENCLOSURE 0.05 0.05 LENGTH 0.7 ;",
    "PREFERENCLOSURE BELOW 0.06 0.06 ;",
    "PREFERENCLOSURE ABOVE 0.07 0.07 WIDTH 0.5 ;",
};

// n routing layers m0 ... with n - 1 cut layers v0 ... between them.
bool generateRuleLayers(const char* path, unsigned layers) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fputs("VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n"
             "UNITS\n  DATABASE MICRONS 2000 ;\nEND UNITS\nMANUFACTURINGGRID 0.005 ;\n"
             "PROPERTYDEFINITIONS\n  LAYER LEF58_WIDTH STRING ;\n  LAYER LEF58_WIDTHTABLE STRING ;\n"
             "  LAYER LEF58_SPANLENGTHTABLE STRING ;\nEND PROPERTYDEFINITIONS\n",
             out);
  for (unsigned i = 0; i < layers; ++i) {
    std::fprintf(out, "LAYER m%u\n  TYPE ROUTING ;\n  DIRECTION %s ;\n", i, i % 2 ? "VERTICAL" : "HORIZONTAL");
    for (const char* rule : kRoutingRules) std::fprintf(out, "  %s\n", rule);
    for (const char* rule : kAntennaRules) std::fprintf(out, "  %s\n", rule);
    std::fprintf(out, "END m%u\n", i);
    if (i + 1 == layers) break;
    std::fprintf(out, "LAYER v%u\n  TYPE CUT ;\n", i);
    for (const char* rule : kCutRules) std::fprintf(out, "  %s\n", rule);
    // The sixth form names the cut layer below, which every data model finds.
    if (i > 0) std::fprintf(out, "  SPACING 0.2 SAMENET LAYER v%u STACK ;\n", i - 1);
    for (const char* rule : kEnclosureRules) std::fprintf(out, "  %s\n", rule);
    for (const char* rule : kAntennaRules) std::fprintf(out, "  %s\n", rule);
    std::fprintf(out, "END v%u\n", i);
  }
  std::fputs("END LIBRARY\n", out);
  return std::fclose(out) == 0;
}

// 100 routing layers M0 ... M99 and 100 cut layers V0 ... V99 between them,
// one MAXVIASTACK over all of them, and n SAMENET rules, each another one:
// first a same-layer rule per routing layer, then the cut layers in pairs
// (a same-layer rule where both are one), every other pair with STACK.
bool generateSameNet(const char* path, unsigned rules) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fputs("VERSION 5.6 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n"
             "UNITS\n  DATABASE MICRONS 2000 ;\nEND UNITS\n",
             out);
  for (unsigned i = 0; i < 100; ++i)
    std::fprintf(out,
                 "LAYER M%u\n  TYPE ROUTING ;\n  DIRECTION %s ;\n  PITCH 1 ;\n  WIDTH 0.5 ;\nEND M%u\n"
                 "LAYER V%u\n  TYPE CUT ;\nEND V%u\n",
                 i, i % 2 ? "VERTICAL" : "HORIZONTAL", i, i, i);
  std::fputs("MAXVIASTACK 4 RANGE M0 M99 ;\nSPACING\n", out);
  for (unsigned i = 0; i < rules; ++i) {
    const double distance = 0.001 * (i % 997 + 1);
    if (i < 100) {
      std::fprintf(out, "  SAMENET M%u M%u %.3f ;\n", i, i, distance);
      continue;
    }
    const unsigned pair = i - 100;
    const unsigned a = pair % 100;
    const unsigned b = pair / 100 % 100;
    std::fprintf(out, "  SAMENET V%u V%u %.3f%s ;\n", a, b, distance, pair % 2 ? " STACK" : "");
  }
  std::fputs("END SPACING\nEND LIBRARY\n", out);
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

// n rules over the layer and via names of the Nangate technology: widths
// and spacings on metal1 to metal10 that differ from rule to rule, two
// default vias and a minimum of two cuts on via1.
bool generateNonDefaultRules(const char* path, unsigned rules) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fputs("VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n", out);
  for (unsigned r = 0; r < rules; ++r) {
    std::fprintf(out, "NONDEFAULTRULE ndr%u\n", r);
    for (unsigned k = 1; k <= 10; ++k)
      std::fprintf(out, "  LAYER metal%u\n    WIDTH %.3f ;\n    SPACING %.3f ;\n  END metal%u\n", k,
                   0.14 + 0.005 * (r % 20), 0.14 + 0.005 * (r % 7), k);
    std::fprintf(out, "  USEVIA via1_4 ;\n  USEVIA via2_8 ;\n  MINCUTS via1 2 ;\nEND ndr%u\n", r);
  }
  std::fputs("END LIBRARY\n", out);
  return std::fclose(out) == 0;
}

// The text the reader sees: the bytes of each file after unpacking.
unsigned long long textBytes(const qnStringArray& files) {
  unsigned long long total = 0;
  std::vector<char> buffer(1 << 16);
  for (const qnString& name : files) {
    gzFile in = gzopen(name, "rb");
    if (!in) continue;
    int n = 0;
    while ((n = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) total += static_cast<unsigned>(n);
    gzclose(in);
  }
  return total;
}

std::string text(const qnString& s) { return static_cast<const char*>(s); }

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::size_t j = i;
    while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The lines of a plain or gzip file; false when it cannot be read.
bool readLines(const char* path, std::vector<std::string>& lines) {
  gzFile in = gzopen(path, "rb");
  if (!in) return false;
  std::string text;
  std::vector<char> buffer(1 << 16);
  int n = 0;
  while ((n = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) text.append(buffer.data(), n);
  gzclose(in);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// The statements of `from` before its first MACRO once, then its macros n
// times: copy k renames each macro <name>_r<k>, and a FOREIGN or EEQ naming
// a macro of the file names that macro's copy. One statement a line is
// assumed for MACRO, FOREIGN, EEQ and a macro's END.
bool generateRepeat(const char* from, const char* path, unsigned n) {
  std::vector<std::string> lines;
  if (!readLines(from, lines)) return false;
  std::vector<std::string> prelude, macros, names;
  bool inMacro = false, seenMacro = false;
  std::string name;
  for (const std::string& line : lines) {
    const std::vector<std::string> w = words(line);
    if (!inMacro && w.size() >= 2 && w[0] == "MACRO") {
      inMacro = seenMacro = true;
      name = w[1];
      names.push_back(name);
    }
    if (inMacro) {
      macros.push_back(line);
      if (w.size() >= 2 && w[0] == "END" && w[1] == name) inMacro = false;
    } else if (!seenMacro) {
      prelude.push_back(line);
    }
  }
  auto isMacro = [&](const std::string& s) { return std::find(names.begin(), names.end(), s) != names.end(); };
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  for (const std::string& line : prelude) std::fprintf(out, "%s\n", line.c_str());
  for (unsigned k = 0; k < n; ++k) {
    const std::string suffix = "_r" + std::to_string(k);
    std::string current;
    for (const std::string& line : macros) {
      const std::vector<std::string> w = words(line);
      const bool renames = w.size() >= 2 && ((w[0] == "MACRO") || (w[0] == "END" && w[1] == current) ||
                                             ((w[0] == "FOREIGN" || w[0] == "EEQ") && isMacro(w[1])));
      if (!renames) {
        std::fprintf(out, "%s\n", line.c_str());
        continue;
      }
      if (w[0] == "MACRO") current = w[1];
      const std::size_t at = line.find(w[1], line.find(w[0]) + w[0].size());
      std::fprintf(out, "%s%s%s\n", line.substr(0, at + w[1].size()).c_str(), suffix.c_str(),
                   line.substr(at + w[1].size()).c_str());
    }
  }
  std::fputs("END LIBRARY\n", out);
  return std::fclose(out) == 0;
}

template <class T>
unsigned count(const qnCollection<T, qnBlock>& c) {
  return c.getCount();
}

// What the terminals of the macro designs hold, added up over the designs.
struct TermTotals {
  unsigned terms = 0, pins = 0, mustJoinGroups = 0, connectDefs = 0;
  std::vector<unsigned> perTermType = std::vector<unsigned>(qnTermType::numValues, 0);
  std::vector<unsigned> perSigType = std::vector<unsigned>(qnSigType::numValues, 0);
  std::vector<unsigned> perConnectMethod = std::vector<unsigned>(qnPinConnectMethod::numValues, 0);
  // Terminals with data of each antenna model; of model 0, those with a
  // gate area and those with a diffusion area.
  unsigned antenna[4] = {0, 0, 0, 0};
  unsigned gateAreas = 0, diffAreas = 0;
};

// The entries of an antenna array: "<area>@<layer name>" ("*": all layers).
std::string antennaAreas(const qnTech* tech, const qnAntennaAreaArray& array);

// One line per terminal of the block, counted into the totals; the names of
// the block's power and ground nets into `power` and `ground`.
void printTerms(const qnTech* tech, const std::string& cell, const qnBlock* top, TermTotals& totals,
                std::string& power, std::string& ground) {
  static const char* const kArrays[] = {"gate", "diff", "metal", "side", "cut", "car", "sidecar", "cutcar"};
  qnIter<qnNet> nets(top->getNets());
  while (const qnNet* net = nets.getNext()) {
    qnString name;
    net->getName(qnLefNS(), name);
    if (net->getSigType() == qncPowerSigType) power += " " + text(name);
    if (net->getSigType() == qncGroundSigType) ground += " " + text(name);
  }
  qnIter<qnTerm> terms(top->getTerms());
  while (const qnTerm* t = terms.getNext()) {
    const auto* term = static_cast<const qnBitTerm*>(t);
    ++totals.terms;
    const unsigned pins = term->getPins().getCount();
    totals.pins += pins;
    const int type = term->getTermType().getValue();
    const int sig = term->getNet() ? term->getNet()->getSigType().getValue() : 0;
    const int connect = term->getPinConnectMethod().getValue();
    ++totals.perTermType[type];
    ++totals.perSigType[sig];
    ++totals.perConnectMethod[connect];
    // A must-join group is counted at its first terminal.
    qnIter<qnBitTerm> joined(term->getMustJoinTerms());
    bool first = !term->getMustJoinTerms().isEmpty();
    while (const qnBitTerm* other = joined.getNext()) first = first && term->getPosition() < other->getPosition();
    totals.mustJoinGroups += first ? 1 : 0;
    totals.connectDefs += term->getConnectDef() ? 1 : 0;
    qnString name;
    term->getName(qnLefNS(), name);
    std::printf("term %s %s type %d signal %d pins %u connect %d route %d%s%s", cell.c_str(), text(name).c_str(), type,
                sig, pins, connect, term->getRouteMethod().getValue(), term->getMustJoinTerms().isEmpty() ? "" : " mustjoin",
                term->getConnectDef() ? " netexpr" : "");
    for (unsigned m = 0; m < 4; ++m) {
      qnAntennaData data;
      if (!term->getAntennaData(data, static_cast<qnAntennaModelEnum>(m))) continue;
      ++totals.antenna[m];
      if (m == 0 && !data.getGateArea().isEmpty()) ++totals.gateAreas;
      if (m == 0 && !data.getDiffArea().isEmpty()) ++totals.diffAreas;
      std::printf(" model %u", m);
      for (unsigned i = 0; i < 8; ++i)
        if (!data.getArray(i).isEmpty())
          std::printf(" %s %s", kArrays[i], antennaAreas(tech, data.getArray(i)).c_str());
    }
    std::printf("\n");
  }
}

void printTermTotals(const TermTotals& totals) {
  std::printf("terminals: %u\nterminals by terminal type:", totals.terms);
  for (int t = 0; t < qnTermType::numValues; ++t)
    if (totals.perTermType[t]) std::printf(" %u %s", totals.perTermType[t], qnTermType(static_cast<qnTermTypeEnum>(t)).getName());
  std::printf("\nterminals by signal type:");
  for (int t = 0; t < qnSigType::numValues; ++t)
    if (totals.perSigType[t]) std::printf(" %u %s", totals.perSigType[t], qnSigType(static_cast<qnSigTypeEnum>(t)).getName());
  std::printf("\nterminals by pin connect method:");
  for (int t = 0; t < qnPinConnectMethod::numValues; ++t)
    if (totals.perConnectMethod[t])
      std::printf(" %u %s", totals.perConnectMethod[t],
                  qnPinConnectMethod(static_cast<qnPinConnectMethodEnum>(t)).getName());
  std::printf("\npins: %u\nmust-join groups: %u\nconnect definitions: %u\n", totals.pins, totals.mustJoinGroups,
              totals.connectDefs);
  std::printf("terminals with antenna data: model 0 %u (%u with a gate area, %u with a diffusion area), model 1 %u, "
              "model 2 %u, model 3 %u\n",
              totals.antenna[0], totals.gateAreas, totals.diffAreas, totals.antenna[1], totals.antenna[2],
              totals.antenna[3]);
}

// One line per macro design, then the totals.
void printDesigns(const qnScalarName& libName, const qnTech* tech) {
  const qnLib* lib = qnLib::find(libName);
  if (!lib) return;
  const qnScalarName abstract(qnNativeNS(), "abstract");
  const qnScalarName layout(qnNativeNS(), "layout");
  std::vector<unsigned> perType(qnCellType::numValues, 0);
  unsigned designs = 0, withBlockages = 0, blockages = 0, layouts = 0;
  TermTotals terms;
  qnIter<qnCell> cells(lib->getCells());
  while (const qnCell* cell = cells.getNext()) {
    qnScalarName cellName;
    cell->getName(cellName);
    if (qnDesign::exists(lib, cellName, layout)) ++layouts;
    if (!qnDesign::exists(lib, cellName, abstract)) continue;
    qnDesign* d = qnDesign::open(libName, cellName, abstract, 'r');
    if (!d) continue;
    ++designs;
    const int type = d->getCellType().getValue();
    if (type >= 0 && type < qnCellType::numValues) ++perType[type];
    if (const qnBlock* top = d->getTopBlock()) {
      const unsigned b = count(top->getBlockages());
      blockages += b;
      withBlockages += b ? 1 : 0;
      qnSitePattern sites;
      top->getSitePattern(sites);
      std::string site;
      for (const qnSiteRef& ref : sites) site += " " + text(ref.getSiteDefName());
      qnBox snap;
      if (const qnSnapBoundary* s = qnSnapBoundary::find(top)) s->getBBox(snap);
      qnBox pr;
      if (const qnPRBoundary* p = qnPRBoundary::find(top)) p->getBBox(pr);
      std::printf("design %s type %s figures %u vias %u blockages %u boundaries %u instances %u symmetry %d "
                  "snap %d,%d %d,%d pr %d,%d %d,%d sites%s terminals %u pins %u\n",
                  text(nativeName(cellName)).c_str(), d->getCellType().getName(), count(top->getShapes()),
                  count(top->getVias()), b, count(top->getBoundaries()), count(top->getInsts()),
                  int(top->getSymmetry()), snap.left(), snap.bottom(), snap.right(), snap.top(), pr.left(),
                  pr.bottom(), pr.right(), pr.top(), site.c_str(), count(top->getTerms()), count(top->getPins()));
      std::string power, ground;
      printTerms(tech, text(nativeName(cellName)), top, terms, power, ground);
      std::printf("nets of %s: power%s ground%s\n", text(nativeName(cellName)).c_str(), power.c_str(), ground.c_str());
    }
    d->close();
  }
  std::printf("designs: %u", designs);
  for (int t = 0; t < qnCellType::numValues; ++t)
    if (perType[t]) std::printf(", %u type %d", perType[t], t);
  std::printf("\nblockages: %u in %u designs\nlayout views: %u\n", blockages, withBlockages, layouts);
  printTermTotals(terms);
}

std::string layerName(const qnTech* tech, qnUInt4 number) {
  const qnPhysicalLayer* layer = qnPhysicalLayer::find(tech, number);
  return layer ? text(layer->getName()) : std::to_string(number);
}

std::string antennaAreas(const qnTech* tech, const qnAntennaAreaArray& array) {
  std::string out;
  for (const qnAntennaArea& a : array)
    out += (out.empty() ? "" : ",") + std::to_string(a.area) + "@" +
           (a.layer == qnAntennaArea::allLayers ? std::string("*") : tech ? layerName(tech, a.layer)
                                                                           : std::to_string(a.layer));
  return out;
}

// The technology's own constraints of the foundry rules, counted per
// definition in the order first met.
void printFoundryRules(const qnTech* tech) {
  std::vector<std::pair<const qnConstraintDef*, unsigned>> counts;
  qnIter<qnConstraint> it(tech->getFoundryRules()->getConstraints(nullptr));
  while (const qnConstraint* c = it.getNext()) {
    if (c->getDatabase() != tech) continue;
    auto known = counts.begin();
    while (known != counts.end() && known->first != c->getDef()) ++known;
    if (known == counts.end())
      counts.emplace_back(c->getDef(), 1);
    else
      ++known->second;
  }
  for (const auto& [def, count] : counts) std::printf("foundry rules %s: %u\n", text(def->getName()).c_str(), count);
}

// The group's valid routing layers and vias with the class of each value.
void printRoutingLists(const qnTech* tech, const qnConstraintGroup* g) {
  for (qnSimpleConstraintTypeEnum type : {qncValidRoutingLayers, qncValidRoutingVias}) {
    const qnSimpleConstraintDef* cdef = qnSimpleConstraintDef::get(type);
    const qnConstraint* c = qnSimpleConstraint::find(g, cdef, 1);
    if (!c) {
      std::printf("  %s: none\n", text(cdef->getName()).c_str());
      continue;
    }
    const qnValue* v = c->getValue();
    std::vector<std::string> names;
    if (v->getType() == qncLayerArrayValueType) {
      for (qnUInt4 n : static_cast<const qnLayerArrayValue*>(v)->get()) names.push_back(layerName(tech, n));
    } else if (v->getType() == qncViaDefArrayValueType) {
      qnViaDefNameArray defs;
      static_cast<const qnViaDefArrayValue*>(v)->getNames(defs);
      for (const qnString& n : defs) names.push_back(text(n));
    } else if (v->getType() == qncViaTopologyArrayValueType) {
      for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(v)->get())
        names.push_back(text(t.getName()));
    }
    std::printf("  %s%s (%s, %zu):", text(cdef->getName()).c_str(), c->isHard() ? "" : " soft",
                text(v->getType().getName()).c_str(), names.size());
    for (const std::string& n : names) std::printf(" %s", n.c_str());
    std::printf("\n");
  }
}

// Each group of the definition "LEFDefaultRouteSpec", or named so: its valid
// routing layers and vias with the class of each value.
void printDefaultRules(const qnTech* tech) {
  const qnConstraintGroupDef* def = qnConstraintGroupDef::find("LEFDefaultRouteSpec");
  qnIter<qnConstraintGroup> groups(tech->getConstraintGroups(1));
  while (const qnConstraintGroup* g = groups.getNext()) {
    if (!(def && g->getDef() == def) && text(g->getName()).rfind("LEFDefaultRouteSpec", 0) != 0) continue;
    std::printf("default rules %s\n", text(g->getName()).c_str());
    printRoutingLists(tech, g);
  }
}

// The groups that are neither default rules nor made for them (the
// non-default rules): their layer constraints (kind, layer, hard or soft,
// value), valid routing layers and vias, minimum-cut tables and properties.
void printNonDefaultRules(const qnTech* tech) {
  unsigned rules = 0;
  qnIter<qnConstraintGroup> groups(tech->getConstraintGroups(1));
  while (const qnConstraintGroup* g = groups.getNext()) {
    if (text(g->getDef()->getName()) != "qnUserDefined" || text(g->getName()).rfind("LEFDefaultRouteSpec", 0) == 0)
      continue;
    ++rules;
    std::printf("non-default rule %s\n", text(g->getName()).c_str());
    qnIter<qnConstraintGroupMem> members(g->getMembers());
    while (const qnConstraintGroupMem* m = members.getNext()) {
      const qnObject* o = m->getObject();
      if (o->getType() != qncLayerConstraintType) continue;
      const auto* c = static_cast<const qnLayerConstraint*>(o);
      const qnValue* v = c->getValue();
      std::printf("  %s %s %s ", text(c->getDef()->getName()).c_str(), layerName(tech, c->getLayer()).c_str(),
                  c->isHard() ? "hard" : "soft");
      if (v->getType() == qncIntValueType) {
        std::printf("%d\n", static_cast<const qnIntValue*>(v)->get());
      } else if (v->getType() == qncInt1DTblValueType) {
        const qnInt1DTbl& t = static_cast<const qnInt1DTblValue*>(v)->get();
        std::printf("table %s", text(t.getName()).c_str());
        for (unsigned i = 0; i < t.getNumItems(); ++i) std::printf(" %d->%d", t.getHeader(i), t.getValue(i));
        std::printf(" default %d\n", t.getDefaultValue());
      } else {
        std::printf("%s\n", text(v->getType().getName()).c_str());
      }
    }
    printRoutingLists(tech, g);
    qnIter<qnProp> props(g->getProps());
    while (const qnProp* p = props.getNext()) {
      qnString value;
      p->getValue(value);
      std::printf("  property %s %s = %s\n", text(p->getName()).c_str(), text(p->getType().getName()).c_str(),
                  text(value).c_str());
    }
  }
  std::printf("non-default rules: %u\n", rules);
}

std::string params(const qnViaParam& p) {
  char line[256];
  std::snprintf(line, sizeof line,
                "cut %u %ux%u spacing %d,%d enc %d,%d %d,%d offsets %d,%d %d,%d origin %d,%d %ux%u%s", p.getCutLayer(),
                p.getCutWidth(), p.getCutHeight(), p.getCutSpacing().x(), p.getCutSpacing().y(), p.getLayer1Enc().x(),
                p.getLayer1Enc().y(), p.getLayer2Enc().x(), p.getLayer2Enc().y(), p.getLayer1Offset().x(),
                p.getLayer1Offset().y(), p.getLayer2Offset().x(), p.getLayer2Offset().y(), p.getOriginOffset().x(),
                p.getOriginOffset().y(), p.getCutRows(), p.getCutColumns(), p.hasCutPattern() ? " pattern" : "");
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
                layerName(tech, def->getLayer1Num()).c_str(),
                layerName(tech, def->getLayer2Num()).c_str(), double(def->getResistancePerCut()));
    if (def->getType() == qncCustomViaDefType) {
      ++custom;
      const auto* c = static_cast<const qnCustomViaDef*>(def);
      qnScalarName lib, cell, view;
      c->getLibName(lib);
      c->getCellName(cell);
      c->getViewName(view);
      qnDesign* master = qnDesign::open(lib, cell, view, 'r');
      const qnBlock* block = master ? master->getTopBlock() : nullptr;
      std::printf("master %s/%s/%s shapes %u cell type %d\n", text(nativeName(lib)).c_str(), text(nativeName(cell)).c_str(),
                  text(nativeName(view)).c_str(), block ? block->getShapes().getCount() : 0,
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
    const std::string name = "via specification (" + layerName(tech, spec->getLayer1Num()) + ", " +
                             layerName(tech, spec->getLayer2Num()) + ")";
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

void printSummary(const qnTech* tech, bool rules) {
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
  // Walked once, not per layer: a technology of many layers prints quickly.
  const lefInTest::RulesText stored(tech);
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
    if (!rules) continue;
    for (const std::string& line : stored.onLayer(p->getNumber())) std::printf("  %s\n", line.c_str());
    for (const std::string& line : lefInTest::layerValues(p)) std::printf("  %s\n", line.c_str());
  }
  std::printf("physical layers: %u\n", layers);
  printFoundryRules(tech);
  printDefaultRules(tech);
  printNonDefaultRules(tech);
  printVias(tech);
  printSites(tech);
  if (!rules) return;
  for (const std::string& line : stored.simple()) std::printf("simple %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  LefInOptions options;
  options.libName = qnScalarName(qnNativeNS(), "benchLib");
  int first = 1;
  bool rules = false;
  unsigned ndrRules = 0;
  const char* ndrPath = nullptr;
  unsigned repeatCount = 0;
  const char* repeatFrom = nullptr;
  for (;;) {
    if (first + 1 < argc && std::strcmp(argv[first], "-dm") == 0) {
      options.dataModel = static_cast<unsigned>(std::strtoul(argv[first + 1], nullptr, 10));
      first += 2;
    } else if (first + 2 < argc && std::strcmp(argv[first], "-ndr") == 0) {
      ndrRules = static_cast<unsigned>(std::strtoul(argv[first + 1], nullptr, 10));
      ndrPath = argv[first + 2];
      first += 3;
    } else if (first < argc && std::strcmp(argv[first], "-overwrite") == 0) {
      options.overwrite = 1;
      ++first;
    } else if (first < argc && std::strcmp(argv[first], "-rules") == 0) {
      rules = true;
      ++first;
    } else {
      break;
    }
  }
  if (first >= argc && !ndrPath) {
    std::fprintf(stderr,
                 "usage: %s [-dm level] [-overwrite] [-rules] [-ndr n file] [-repeat n file] file.lef ... | -generate n [file] | -layers n [file] |"
                 " -rulelayers n [file] | -samenet n [file] | -vias n [file]\n",
                 argv[0]);
    return 2;
  }
  static const struct {
    const char* option;
    bool (*write)(const char* path, unsigned n);
  } kGenerators[] = {{"-generate", generate},
                     {"-layers", generateLayers},
                     {"-rulelayers", generateRuleLayers},
                     {"-samenet", generateSameNet},
                     {"-vias", generateVias}};
  const auto* generator =
      first >= argc ? std::end(kGenerators)
                    : std::find_if(std::begin(kGenerators), std::end(kGenerators),
                                   [&](const auto& g) { return std::strcmp(argv[first], g.option) == 0; });
  if (generator != std::end(kGenerators)) {
    const unsigned n = argc > first + 1 ? static_cast<unsigned>(std::strtoul(argv[first + 1], nullptr, 10)) : 0;
    const char* path = argc > first + 2 ? argv[first + 2] : "generated.lef";
    if (n == 0 || !generator->write(path, n)) {
      std::fprintf(stderr, "cannot write %s\n", path);
      return 2;
    }
    options.inputFiles.append(path);
  } else {
    for (int i = first; i < argc; ++i) {
      // -ndr may follow the files it is read after.
      if (i + 2 < argc && std::strcmp(argv[i], "-repeat") == 0) {
        repeatCount = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        repeatFrom = argv[i + 2];
        i += 2;
        continue;
      }
      if (i + 2 < argc && std::strcmp(argv[i], "-ndr") == 0) {
        ndrRules = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        ndrPath = argv[i + 2];
        i += 2;
        continue;
      }
      options.inputFiles.append(argv[i]);
    }
  }
  if (repeatFrom) {
    if (repeatCount == 0 || !generateRepeat(repeatFrom, "repeated.lef", repeatCount)) {
      std::fprintf(stderr, "cannot write repeated.lef from %s\n", repeatFrom);
      return 2;
    }
    options.inputFiles.append("repeated.lef");
  }
  if (ndrPath) {
    if (ndrRules == 0 || !generateNonDefaultRules(ndrPath, ndrRules)) {
      std::fprintf(stderr, "cannot write %s\n", ndrPath);
      return 2;
    }
    options.inputFiles.append(ndrPath);
  }

  const unsigned long long bytes = textBytes(options.inputFiles);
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
    std::printf("LefIn::run: %.4f s, %u file(s), dbUnits %u, %llu bytes, %.1f MB/s\n", took,
                options.inputFiles.getNumElements(), lefIn.dbUnits, bytes, took > 0 ? bytes / took / 1e6 : 0.0);
    if (status == 0) {
      const auto reopened = std::chrono::steady_clock::now();
      qnTech* tech = qnTech::open(options.libName, 'r');
      std::printf("reopen: %.4f s\n", seconds(reopened));
      if (tech) printSummary(tech, rules);
      printDesigns(options.libName, tech);
      if (tech) tech->close();
    }
  }
  return status;
}
