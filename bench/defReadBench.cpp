// Throughput of the DEF reader. With a file argument: the tokenizer alone and defrRead over
// that file, with no callbacks and with every callback (paths stored in the nets); with
// "-scale N" after the file also over a DEF that repeats the file's body N times, to show
// that the time grows linearly. Without one: the same over a generated DEF of header
// statements. Prints MB/s; a timing program, not a test.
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

}  // namespace

int main(int argc, char** argv) {
  std::string generated;
  const char* path = argc > 1 ? argv[1] : nullptr;
  if (!path) {
    generated = generate(64u << 20);
    path = "/tmp/defReadBench.def";
    FILE* f = std::fopen(path, "wb");
    if (!f || std::fwrite(generated.data(), 1, generated.size(), f) != generated.size()) {
      std::perror(path);
      return 2;
    }
    std::fclose(f);
  }
  double mb = static_cast<double>(fileSize(path)) / 1e6;
  std::printf("input %s: %.1f MB\n", path, mb);

  // Best of five runs: the machine is shared, the best run is the least disturbed.
  long long tokens = 0;
  double t = 1e30;
  for (int run = 0; run < 5; ++run) t = std::min(t, tokenizeFile(path, &tokens));
  std::printf("tokenizer alone:      %8.1f MB/s (%lld tokens)\n", mb / t, tokens);

  int result = 0;
  defrInitSession(1);
  defrSetLogFunction(quiet);
  defrSetWarningLogFunction(quiet);
  t = 1e30;
  for (int run = 0; run < 3; ++run) t = std::min(t, readFile(path, &result));
  std::printf("defrRead, no callbacks: %6.1f MB/s (result %d)\n", mb / t, result);

  setAllCallbacks();
  defrSetAddPathToNet();
  t = 1e30;
  for (int run = 0; run < 3; ++run) t = std::min(t, readFile(path, &result));
  std::printf("defrRead, all callbacks: %5.1f MB/s (result %d, %lld callbacks)\n", mb / t, result, callbackCount);
  if (argc > 3 && std::string(argv[2]) == "-scale") {
    int times = std::atoi(argv[3]);
    const char* scaled = "/tmp/defReadBench.scaled.def";
    writeRepeated(path, scaled, times);
    double scaledMb = static_cast<double>(fileSize(scaled)) / 1e6;
    double scaledTime = 1e30;
    for (int run = 0; run < 3; ++run) scaledTime = std::min(scaledTime, readFile(scaled, &result));
    std::printf("x%d (%.1f MB), all callbacks: %5.1f MB/s (result %d); time ratio %.2f (linear: %d)\n", times,
                scaledMb, scaledMb / scaledTime, result, scaledTime / t, times);
    std::remove(scaled);
  }
  defrClear();
  if (!generated.empty()) std::remove(path);
  return 0;
}
