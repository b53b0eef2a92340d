// Throughput of the DEF reader. With a file argument: the tokenizer alone and defrRead over
// that file, with no callbacks and with all callbacks. Without one: the same over two
// generated DEFs, one of header statements and one placed design (rows, tracks,
// 500,000 components, pins with ports). Prints MB/s; a timing program, not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "defTokenStream.hpp"
#include "defrReader.hpp"

using namespace LefDefParser;

namespace {

long long callbackCount = 0;

template <class Data>
int countCallback(defrCallbackType_e, Data, defiUserData) {
  ++callbackCount;
  return 0;
}

void quiet(const char*) {}

double seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string generate(size_t targetBytes) {
  std::string s =
      "VERSION 5.8 ;\nDIVIDERCHAR \"/\" ;\nBUSBITCHARS \"[]\" ;\nDESIGN bench_top ;\n"
      "UNITS DISTANCE MICRONS 2000 ;\n";
  char line[256];
  for (int block = 0; s.size() < targetBytes; ++block) {
    s += "# block comment with some words in it\nPROPERTYDEFINITIONS\n";
    for (int i = 0; i < 20; ++i) {
      std::snprintf(line, sizeof line,
                    "  COMPONENT prop_%d_%d INTEGER RANGE 0 %d ;\n  NET netprop_%d_%d STRING \"v%d\" ;\n", block, i,
                    1000 + i, block, i, i);
      s += line;
    }
    s += "END PROPERTYDEFINITIONS\nDIEAREA";
    for (int i = 0; i < 50; ++i) {
      std::snprintf(line, sizeof line, " ( %d %d )", block * 1000 + i * 37, i * 123456);
      s += line;
    }
    s += " ;\n";
    std::snprintf(line, sizeof line, "CANPLACE core_%d 0 %d N DO 1000 BY 1 STEP 380 0 ;\n", block, block * 2800);
    s += line;
  }
  s += "END DESIGN\n";
  return s;
}

// A placed design as placers write it: rows and tracks, then components with their
// placement, then pins with a port each.
std::string generatePlaced(int components, int pins) {
  std::string s =
      "VERSION 5.8 ;\nDIVIDERCHAR \"/\" ;\nBUSBITCHARS \"[]\" ;\nDESIGN bench_placed ;\n"
      "UNITS DISTANCE MICRONS 2000 ;\nDIEAREA ( 0 0 ) ( 4000000 4000000 ) ;\n";
  char line[512];
  for (int i = 0; i < 1400; ++i) {
    std::snprintf(line, sizeof line, "ROW ROW_%d core_site 20140 %d %s DO 10400 BY 1 STEP 380 0 ;\n", i,
                  22400 + i * 2800, i % 2 ? "FS" : "N");
    s += line;
  }
  for (int layer = 1; layer <= 10; ++layer) {
    std::snprintf(line, sizeof line,
                  "TRACKS X 190 DO 10500 STEP 380 LAYER metal%d ;\nTRACKS Y 140 DO 14200 STEP 280 LAYER metal%d ;\n",
                  layer, layer);
    s += line;
  }
  static const char* cells[] = {"sky130_fd_sc_hd__nand2_1", "INVxp33_ASAP7_75t_R", "DFFHQNx1_ASAP7_75t_R",
                                "sky130_fd_sc_hd__fill_8"};
  std::snprintf(line, sizeof line, "COMPONENTS %d ;\n", components);
  s += line;
  for (int i = 0; i < components; ++i) {
    int x = 20140 + (i % 10000) * 380, y = 22400 + (i / 10000 % 1400) * 2800;
    if (i % 7 == 0)
      std::snprintf(line, sizeof line, "    - FILLER_%d_%d %s + PLACED ( %d %d ) %s ;\n", i / 1000, i, cells[3], x, y,
                    i % 2 ? "FS" : "N");
    else
      std::snprintf(line, sizeof line, "    - u_core_u_mac_%d_csa_tree_n_%d %s + SOURCE TIMING + %s ( %d %d ) %s ;\n",
                    i % 17, i, cells[i % 3], i % 50 ? "PLACED" : "FIXED", x, y, i % 2 ? "FS" : "N");
    s += line;
  }
  s += "END COMPONENTS\n";
  std::snprintf(line, sizeof line, "PINS %d ;\n", pins);
  s += line;
  for (int i = 0; i < pins; ++i) {
    std::snprintf(line, sizeof line,
                  "    - data_in[%d] + NET data_in[%d] + DIRECTION INPUT + USE SIGNAL\n      + PORT\n"
                  "        + LAYER metal3 ( -70 -70 ) ( 70 70 )\n        + PLACED ( %d 140 ) N ;\n",
                  i, i, 190 + i * 380);
    s += line;
  }
  s += "END PINS\nEND DESIGN\n";
  return s;
}

double readFile(const char* path, int* result) {
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::perror(path);
    std::exit(2);
  }
  auto start = std::chrono::steady_clock::now();
  *result = defrRead(f, path, nullptr, 1);
  double t = seconds(start);
  std::fclose(f);
  return t;
}

double tokenizeFile(const char* path, long long* tokens) {
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::perror(path);
    std::exit(2);
  }
  defrInit();
  defrSetLogFunction(quiet);
  defTokenStreamStart(f, path, 1);
  auto start = std::chrono::steady_clock::now();
  long long n = defTokenStreamCount();
  double t = seconds(start);
  defTokenStreamEnd();
  std::fclose(f);
  *tokens = n;
  return t;
}

size_t fileSize(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  long n = std::ftell(f);
  std::fclose(f);
  return n > 0 ? static_cast<size_t>(n) : 0;
}

void setAllCallbacks() {
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) defrSet##Kind##Cbk(countCallback<Data>);
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
}

void bench(const char* path) {
  double mb = static_cast<double>(fileSize(path)) / 1e6;
  std::printf("input %s: %.1f MB\n", path, mb);

  // Best of several runs: the machine is shared, the best run is the least disturbed. A small
  // file is read often enough that its runs together cover about 100 MB.
  const int runs = std::max(5, static_cast<int>(std::min(100.0 / std::max(mb, 1e-3), 2000.0)));
  long long tokens = 0;
  double t = 1e30;
  for (int run = 0; run < runs; ++run) t = std::min(t, tokenizeFile(path, &tokens));
  std::printf("tokenizer alone:      %8.1f MB/s (%lld tokens, best of %d runs)\n", mb / t, tokens, runs);

  int result = 0;
  defrInitSession(1);
  defrSetLogFunction(quiet);
  defrSetWarningLogFunction(quiet);
  t = 1e30;
  for (int run = 0; run < runs; ++run) t = std::min(t, readFile(path, &result));
  std::printf("defrRead, no callbacks: %6.1f MB/s (result %d)\n", mb / t, result);

  setAllCallbacks();
  callbackCount = 0;
  t = 1e30;
  for (int run = 0; run < runs; ++run) t = std::min(t, readFile(path, &result));
  std::printf("defrRead, all callbacks: %5.1f MB/s (result %d, %lld callbacks a read)\n", mb / t, result,
              callbackCount / runs);
  defrClear();
}

// Writes a generated input, times it and removes it.
void benchGenerated(const std::string& text, const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
    std::perror(path);
    std::exit(2);
  }
  std::fclose(f);
  bench(path);
  std::remove(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    bench(argv[1]);
    return 0;
  }
  benchGenerated(generate(64u << 20), "/tmp/defReadBench.def");
  benchGenerated(generatePlaced(500000, 20000), "/tmp/defReadBenchPlaced.def");
  return 0;
}
