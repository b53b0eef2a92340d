// Throughput of the LEF reader: the tokenizer alone over a file, and lefrRead
// over it and over generated files (file-level statements; 10,000 VIA and
// VIARULE statements; libraries of 100,000 and 200,000 macros), without
// callbacks and with every callback set (each only counts). With --layers,
// the generated file holds the given number of LAYER statements, copied in
// turn from the technology files named.
//
// usage: lefReadBench [file.lef] [generated-megabytes] [macros]
//        lefReadBench --layers count tech.lef...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lefiLayer.hpp"
#include "lefiMisc.hpp"
#include "lefiUnits.hpp"
#include "lefrReader.hpp"

#include "lefTokenStream.hpp"

using namespace LefDefParser;

namespace {

using Clock = std::chrono::steady_clock;

long fileSize(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fclose(f);
  return size;
}

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Best of at least five runs and half a second, in MB/s: a small file takes
// milliseconds, and on a shared machine a few runs seldom catch a quiet one.
template <class Run>
double bestRate(long bytes, Run run) {
  double best = 1e30;
  double total = 0;
  for (int i = 0; i < 5 || total < 0.5; ++i) {
    Clock::time_point start = Clock::now();
    run();
    double t = seconds(start);
    total += t;
    if (t < best) best = t;
  }
  return bytes / 1e6 / best;
}

long tokenizeFile(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return 0;
  lefTokenStreamStart(f, path);
  long tokens = static_cast<long>(lefTokenStreamCount());
  std::fclose(f);
  return tokens;
}

int readFile(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  int result = lefrRead(f, path, nullptr);
  std::fclose(f);
  return result;
}

void writeGenerated(const char* path, long megabytes) {
  FILE* f = std::fopen(path, "wb");
  if (!f) {
    std::perror(path);
    std::exit(1);
  }
  // UNITS may not follow MANUFACTURINGGRID, so the repeated block opens with
  // the only UNITS statement of the file.
  std::fputs(
      "VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n"
      "UNITS\n  TIME NANOSECONDS 1 ;\n  CAPACITANCE PICOFARADS 1 ;\n  RESISTANCE OHMS 1 ;\n"
      "  DATABASE MICRONS 1000 ;\n  FREQUENCY MEGAHERTZ 100 ;\nEND UNITS\n",
      f);
  const char* block =
      "# a comment line between statements\n"
      "MANUFACTURINGGRID 0.005 ;\nUSEMINSPACING OBS ON ;\nCLEARANCEMEASURE EUCLIDEAN ;\n"
      "CLEARANCEMEASURE MAXXY ;\nFIXEDMASK ;\nBUSBITCHARS \"<>\" ;\nDIVIDERCHAR \":\" ;\n"
      "MANUFACTURINGGRID 12.5 ;\nUSEMINSPACING OBS OFF ;\n";
  long target = megabytes * 1000000;
  for (long written = 0; written < target; written += static_cast<long>(std::char_traits<char>::length(block)))
    std::fputs(block, f);
  std::fputs("END LIBRARY\n", f);
  std::fclose(f);
}

// 10,000 statements: fixed vias (three layers, a polygon, a property),
// generated vias, VIARULE GENERATE rules and fixed rules, a quarter each.
void writeVias(const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (!f) {
    std::perror(path);
    std::exit(1);
  }
  std::fputs("VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n", f);
  for (int i = 0; i < 2500; ++i) {
    std::fprintf(
        f,
        "VIA via%d_fixed DEFAULT\n  RESISTANCE 1.5 ;\n  LAYER metal1 ;\n    RECT MASK 1 -0.065 -0.035 0.065 0.035 "
        ";\n"
        "  LAYER via1 ;\n    RECT -0.035 -0.035 0.035 0.035 ;\n  LAYER metal2 ;\n"
        "    POLYGON -0.035 -0.065 0.035 -0.065 0.035 0.065 -0.035 0.065 ;\n  PROPERTY weight %d ;\nEND "
        "via%d_fixed\n\n",
        i, i, i);
    std::fprintf(f,
                 "VIA via%d_gen\n  VIARULE gen%d ;\n  CUTSIZE 0.07 0.07 ;\n  LAYERS metal1 via1 metal2 ;\n"
                 "  CUTSPACING 0.08 0.08 ;\n  ENCLOSURE 0.035 0 0 0.035 ;\n  ROWCOL 2 3 ;\n  ORIGIN 0.1 0.2 ;\n"
                 "  OFFSET 0 0.01 0.02 0 ;\n  PATTERN 2_F0_RF ;\nEND via%d_gen\n\n",
                 i, i % 16, i);
    std::fprintf(f,
                 "VIARULE gen%d GENERATE DEFAULT\n  LAYER metal1 ;\n    ENCLOSURE 0 0.035 ;\n  LAYER metal2 ;\n"
                 "    ENCLOSURE 0 0.035 ;\n  LAYER via1 ;\n    RECT -0.035 -0.035 0.035 0.035 ;\n"
                 "    SPACING 0.15 BY 0.15 ;\n    RESISTANCE 5 ;\nEND gen%d\n\n",
                 i, i);
    std::fprintf(f,
                 "VIARULE turn%d\n  LAYER metal1 ;\n    DIRECTION HORIZONTAL ;\n    WIDTH 0.07 TO 1 ;\n"
                 "  LAYER metal2 ;\n    DIRECTION VERTICAL ;\n    WIDTH 0.07 TO 1 ;\n  VIA via%d_fixed ;\n"
                 "  PROPERTY kind \"turn\" ;\nEND turn%d\n\n",
                 i, i, i);
  }
  std::fputs("END LIBRARY\n", f);
  std::fclose(f);
}

long callbackCount = 0;

template <class T>
int countCall(lefrCallbackType_e, T, void*) {
  ++callbackCount;
  return 0;
}

void setAllCallbacks() {
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType) lefrSet##Kind##Cbk(countCall<DataType>);
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
}

// A cell library like the real ones: each macro with its class, origin, size,
// site, four pins with antenna data and ports, an obstruction and a property.
void writeMacros(const char* path, int macros) {
  FILE* f = std::fopen(path, "wb");
  if (!f) {
    std::perror(path);
    std::exit(1);
  }
  std::fputs("VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n"
             "PROPERTYDEFINITIONS\n  MACRO drive INTEGER ;\nEND PROPERTYDEFINITIONS\n"
             "SITE unithd\n  SYMMETRY Y ;\n  CLASS CORE ;\n  SIZE 0.46 BY 2.72 ;\nEND unithd\n",
             f);
  for (int i = 0; i < macros; ++i) {
    std::fprintf(f, "MACRO cell_%d\n  CLASS CORE ;\n  FOREIGN cell_%d ;\n  ORIGIN 0 0 ;\n  SIZE 1.38 BY 2.72 ;\n"
                 "  SYMMETRY X Y R90 ;\n  SITE unithd ;\n", i, i);
    const char* pins[] = {"A", "B", "Y", "VPWR"};
    for (int p = 0; p < 4; ++p) {
      std::fprintf(f,
                   "  PIN %s\n    ANTENNAGATEAREA 0.1260 ;\n    DIRECTION %s ;\n    USE %s ;\n    PORT\n"
                   "      LAYER li1 ;\n        RECT 0.085 0.765 0.445 1.325 ;\n        RECT 0.525 0.255 0.855 0.445 ;\n"
                   "    END\n  END %s\n",
                   pins[p], p == 2 ? "OUTPUT" : "INPUT", p == 3 ? "POWER" : "SIGNAL", pins[p]);
    }
    std::fprintf(f, "  OBS\n    LAYER li1 ;\n      RECT 0 -0.085 1.38 0.085 ;\n      RECT 0 2.635 1.38 2.805 ;\n"
                 "  END\n  PROPERTY drive %d ;\nEND cell_%d\n", i % 8, i);
  }
  std::fputs("END LIBRARY\n", f);
  std::fclose(f);
}

// The LAYER statements of a file: from a line opening with "LAYER name" to the
// line opening with "END name" (a VIA's LAYER lines are indented).
std::vector<std::string> layerStatements(const char* path) {
  std::ifstream in(path);
  std::vector<std::string> layers;
  std::string line, name, block;
  while (std::getline(in, line)) {
    if (name.empty()) {
      if (line.rfind("LAYER ", 0) != 0) continue;
      std::istringstream words(line.substr(6));
      words >> name;
      block = line + "\n";
      continue;
    }
    block += line + "\n";
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first == "END" && second == name && line.rfind("END", 0) == 0) {
      layers.push_back(block);
      name.clear();
    }
  }
  return layers;
}

bool writeLayers(const char* path, long count, const std::vector<std::string>& layers) {
  if (layers.empty()) return false;
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::fputs("VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\nUNITS\n  DATABASE MICRONS 2000 ;\nEND UNITS\n",
             f);
  for (long i = 0; i < count; ++i) std::fputs(layers[static_cast<size_t>(i) % layers.size()].c_str(), f);
  std::fputs("END LIBRARY\n", f);
  std::fclose(f);
  return true;
}

void quietWarnings(const char*) {}

}  // namespace

// Tokenizer, lefrRead without callbacks and with all of them over one file.
void timeFile(const char* path, const char* label) {
  long bytes = fileSize(path);
  long tokens = 0;
  double rate = bestRate(bytes, [&] { tokens = tokenizeFile(path); });
  std::printf("tokenizer   %-40s %8.1f MB/s  (%ld tokens, %.2f MB)\n", label, rate, tokens, bytes / 1e6);
  lefrUnsetCallbacks();
  int result = 0;
  rate = bestRate(bytes, [&] { result = readFile(path); });
  std::printf("lefrRead    %-40s %8.1f MB/s  (no callbacks, result %d)\n", label, rate, result);
  setAllCallbacks();
  rate = bestRate(bytes, [&] {
    callbackCount = 0;  // the calls of one run
    result = readFile(path);
  });
  std::printf("lefrRead    %-40s %8.1f MB/s  (all callbacks, result %d, %ld calls)\n", label, rate, result,
              callbackCount);
}

// The same over a generated file, which is removed after.
void timeGenerated(const char* path, const char* label) {
  timeFile(path, label);
  std::remove(path);
}

int layerBench(int argc, char** argv) {
  long count = argc > 2 ? std::atol(argv[2]) : 10000;
  std::vector<std::string> layers;
  for (int i = 3; i < argc; ++i) {
    std::vector<std::string> more = layerStatements(argv[i]);
    layers.insert(layers.end(), more.begin(), more.end());
  }
  std::string generated = "lefReadBench.layers.lef";
  if (!writeLayers(generated.c_str(), count, layers)) {
    std::fprintf(stderr, "no LAYER statements to copy\n");
    return 1;
  }
  lefrSetWarningLogFunction(quietWarnings);
  std::string label = std::to_string(count) + " LAYER statements";
  timeFile(generated.c_str(), label.c_str());
  std::remove(generated.c_str());
  lefrClear();
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--layers") == 0) {
    if (lefrInitSession(1) != 0) return 1;
    return layerBench(argc, argv);
  }
  long megabytes = argc > 2 ? std::atol(argv[2]) : 100;
  if (lefrInitSession(1) != 0) return 1;
  lefrSetWarningLogFunction(quietWarnings);

  if (argc > 1) {
    long bytes = fileSize(argv[1]);
    if (bytes <= 0) {
      std::fprintf(stderr, "cannot read %s\n", argv[1]);
      return 1;
    }
    timeFile(argv[1], argv[1]);
  }

  writeGenerated("lefReadBench.generated.lef", megabytes);
  timeGenerated("lefReadBench.generated.lef", "generated file-level statements");
  writeVias("lefReadBench.vias.lef");
  timeGenerated("lefReadBench.vias.lef", "generated VIA and VIARULE statements");
  // Twice the macros should take twice the time: the read is linear in its input.
  int macros = argc > 3 ? std::atoi(argv[3]) : 100000;
  double best[2];
  for (int twice = 0; twice < 2; ++twice) {
    char label[64];
    std::snprintf(label, sizeof label, "generated library of %d macros", macros << twice);
    writeMacros("lefReadBench.macros.lef", macros << twice);
    long bytes = fileSize("lefReadBench.macros.lef");
    setAllCallbacks();
    int result = 0;
    double rate = bestRate(bytes, [&] {
      callbackCount = 0;
      result = readFile("lefReadBench.macros.lef");
    });
    best[twice] = bytes / 1e6 / rate;
    std::printf("lefrRead    %-40s %8.1f MB/s  (all callbacks, result %d, %ld calls, %.3f s, %.1f MB)\n", label, rate,
                result, callbackCount, best[twice], bytes / 1e6);
    std::remove("lefReadBench.macros.lef");
  }
  std::printf("twice the macros take %.2f times the time\n", best[1] / best[0]);
  lefrClear();
  return 0;
}
