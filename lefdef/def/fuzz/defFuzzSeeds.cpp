// Writes the reader tests' designs into a folder as seeds of defrReadFuzz.
// Usage: defFuzzSeeds <folder>
#include <cstdio>
#include <string>

#include "defFixtures.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  for (const auto& f : defFixtures::all) {
    std::string path = std::string(argv[1]) + "/" + f.name + ".def";
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fputs(f.text, out) < 0 || std::fclose(out) != 0) {
      std::perror(path.c_str());
      return 1;
    }
  }
  return 0;
}
