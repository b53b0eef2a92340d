// Throughput of the DEF reader. With a file argument: the tokenizer alone and defrRead over
// that file, with no callbacks and with every callback (paths stored in the nets); with
// "-scale N" after the file also over a DEF that repeats the file's body N times, to show
// that the time grows linearly. Without one: the same over two generated DEFs, one of
// header statements and one placed design (rows, tracks, 500,000 components, pins with
// ports). Prints MB/s; a timing program, not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Best wall-clock and best processor time of several runs: on a shared machine the
// processor time leaves out the time the thread waited for a core.
struct Best {
  double wall = 1e30;
  double cpu = 1e30;
  template <class Run>
  void time(Run run) {
    double cpuStart = threadSeconds();
    auto start = std::chrono::steady_clock::now();
    run();
    wall = std::min(wall, seconds(start));
    cpu = std::min(cpu, threadSeconds() - cpuStart);
  }
  std::string rate(double mb) const {
    char text[64];
    std::snprintf(text, sizeof text, "%7.1f MB/s (processor time %6.1f MB/s)", mb / wall, mb / cpu);
    return text;
  }
};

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

void readFile(const char* path, int* result, Best& best) {
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::perror(path);
    std::exit(2);
  }
  best.time([&] { *result = defrRead(f, path, nullptr, 1); });
  std::fclose(f);
}

void tokenizeFile(const char* path, long long* tokens, Best& best) {
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::perror(path);
    std::exit(2);
  }
  defrInit();
  defrSetLogFunction(quiet);
  defTokenStreamStart(f, path, 1);
  best.time([&] { *tokens = defTokenStreamCount(); });
  defTokenStreamEnd();
  std::fclose(f);
}

size_t fileSize(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  long n = std::ftell(f);
  std::fclose(f);
  return n > 0 ? static_cast<size_t>(n) : 0;
}

// The file up to its VERSION line (which must stand first) once, then the rest up to
// END DESIGN times times: statements and sections may repeat.
void writeRepeated(const char* from, const char* to, int times) {
  FILE* in = std::fopen(from, "rb");
  if (!in) {
    std::perror(from);
    std::exit(2);
  }
  std::string text;
  char block[65536];
  for (size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) text.append(block, n);
  std::fclose(in);
  size_t version = text.find("VERSION");
  size_t firstLine = version == std::string::npos ? 0 : text.find('\n', version) + 1;
  size_t end = text.rfind("END DESIGN");
  if (end == std::string::npos || end < firstLine) {
    std::fprintf(stderr, "%s: no END DESIGN\n", from);
    std::exit(2);
  }
  FILE* out = std::fopen(to, "wb");
  std::fwrite(text.data(), 1, firstLine, out);
  for (int i = 0; i < times; ++i) std::fwrite(text.data() + firstLine, 1, end - firstLine, out);
  std::fputs("END DESIGN\n", out);
  std::fclose(out);
}

void setAllCallbacks() {
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) defrSet##Kind##Cbk(countCallback<Data>);
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
}

// times > 1: also a DEF of the file's body repeated that often.
void bench(const char* path, int times = 0) {
  double mb = static_cast<double>(fileSize(path)) / 1e6;
  std::printf("input %s: %.1f MB\n", path, mb);

  // Best of several runs: the machine is shared, the best run is the least disturbed. A small
  // file is read often enough that its runs together cover about 100 MB.
  const int runs = std::max(5, static_cast<int>(std::min(100.0 / std::max(mb, 1e-3), 2000.0)));
  long long tokens = 0;
  Best tokenizer;
  for (int run = 0; run < runs; ++run) tokenizeFile(path, &tokens, tokenizer);
  std::printf("tokenizer alone:        %s, %lld tokens, best of %d runs\n", tokenizer.rate(mb).c_str(), tokens, runs);

  int result = 0;
  defrInitSession(1);
  defrSetLogFunction(quiet);
  defrSetWarningLogFunction(quiet);
  Best plain;
  for (int run = 0; run < runs; ++run) readFile(path, &result, plain);
  std::printf("defrRead, no callbacks:  %s, result %d\n", plain.rate(mb).c_str(), result);

  setAllCallbacks();
  defrSetAddPathToNet();
  Best all;
  for (int run = 0; run < runs; ++run) {
    callbackCount = 0;
    readFile(path, &result, all);
  }
  std::printf("defrRead, all callbacks: %s, result %d, %lld callbacks a read\n", all.rate(mb).c_str(), result,
              callbackCount);
  if (times > 1) {
    const char* scaled = "/tmp/defReadBench.scaled.def";
    writeRepeated(path, scaled, times);
    double scaledMb = static_cast<double>(fileSize(scaled)) / 1e6;
    Best repeated;
    for (int run = 0; run < 3; ++run) readFile(scaled, &result, repeated);
    std::printf("x%d (%.1f MB), all callbacks: %s, result %d; time ratio %.2f, processor time ratio %.2f (linear: %d)\n",
                times, scaledMb, repeated.rate(scaledMb).c_str(), result, repeated.wall / all.wall,
                repeated.cpu / all.cpu, times);
    std::remove(scaled);
  }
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
    bench(argv[1], argc > 3 && std::string(argv[2]) == "-scale" ? std::atoi(argv[3]) : 0);
    return 0;
  }
  benchGenerated(generate(64u << 20), "/tmp/defReadBench.def");
  benchGenerated(generatePlaced(500000, 20000), "/tmp/defReadBenchPlaced.def");
  return 0;
}
