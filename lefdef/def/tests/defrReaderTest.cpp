// The whole reader: three designs traced end to end, plain and gzip, and the same designs
// cut short and damaged byte by byte.
#include <type_traits>

#include "defFixtures.hpp"
#include "defObjectText.hpp"
#include "defTestSupport.hpp"
#include "defrCallbacks.hpp"
#include "defiAssertion.hpp"
#include "defiBlockage.hpp"
#include "defiComponent.hpp"
#include "defiIOTiming.hpp"
#include "defiMisc.hpp"
#include "defiNonDefault.hpp"
#include "defiPartition.hpp"
#include "defiPin.hpp"
#include "defiPinProp.hpp"
#include "defiRegionGroup.hpp"
#include "defiRowTrack.hpp"
#include "defiScanchain.hpp"
#include "defiSite.hpp"
#include "defiVia.hpp"

using namespace LefDefParser;
using defTest::capture;

namespace {

std::string& trace() {
  static std::string text;
  return text;
}

int callbacksAfterError = 0;

// Every callback: its type and name, then its data: the objects of nets, paths, blockages,
// fills, styles, scan chains and the timing sections as their full texts, the others
// through their own print.
template <class Data>
int traceCallback(defrCallbackType_e type, Data data, defiUserData) {
  if (defContext.data->hadCountedError) ++callbacksAfterError;
  std::string& t = trace();
  t += "[" + std::to_string(type) + " " + typeToString(type) + "]";
  if constexpr (std::is_same_v<Data, const char*>) {
    t += std::string(" ") + data;
  } else if constexpr (std::is_same_v<Data, int>) {
    t += " " + std::to_string(data);
  } else if constexpr (std::is_same_v<Data, double>) {
    t += " " + defObjectText::number(data);
  } else if constexpr (requires { defObjectText::text(*data); }) {
    t += " " + defObjectText::text(*data);
  } else if constexpr (requires { data->print(stdout); }) {
    t += "\n" + defObjectText::printed(*data);
  } else if constexpr (!std::is_same_v<Data, void*>) {
    t += " (object)";
  }
  if (t.back() != '\n') t += "\n";
  return 0;
}

void traceEveryCallback() {
#define DEF_CALLBACK(slot, Kind, UnsetName, Data, type) defrSet##Kind##Cbk(traceCallback<Data>);
#include "defrCallbackKinds.inc"
#undef DEF_CALLBACK
  defrSetAddPathToNet();
}

class Reader : public defTest::DefReaderTest {
 protected:
  void SetUp() override {
    DefReaderTest::SetUp();
    traceEveryCallback();
    trace().clear();
    callbacksAfterError = 0;
  }
};

int readGzip(const std::string& text, const char* name) {
  std::string path = std::string(name) + ".def.gz";
  qnTest::writeGzip(path, text);
  defGZFile file = defGZipOpen(path.c_str(), "rb");
  int result = defrReadGZip(file, path.c_str(), nullptr);
  defGZipClose(file);
  return result;
}

}  // namespace

#include "defrReaderTraces.inc"

namespace {

TEST_F(Reader, FixturesTraceAlikePlainAndGzip) {
  for (const auto& f : defFixtures::all) {
    trace().clear();
    EXPECT_EQ(defTest::readText(f.text, 1, f.name), 0) << f.name;
    std::string plain = trace();
    trace().clear();
    EXPECT_EQ(readGzip(f.text, f.name), 0) << f.name;
    EXPECT_EQ(trace(), plain) << f.name;
    EXPECT_EQ(plain, defTraces::expected(f.name)) << f.name;
    EXPECT_EQ(capture().errors + capture().warnings, "") << f.name;
  }
}

// Reads text from memory (many reads: no file per read).
int readMemory(const std::string& text) {
  FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  int result = defrRead(f, "damaged.def", nullptr, 1);
  std::fclose(f);
  return result;
}

// Every prefix that ends at a token boundary, and every byte replaced (the replacement
// taken in turn from a table of bytes that matter to the tokenizer and the grammar): the
// read ends with 0, 1 or 2 and no callback fires after a counted error. The asan build
// checks that nothing crashes, leaks or runs into undefined behaviour.
void cutAndDamage(const defFixtures::Fixture& f) {
  static const char kReplacements[] = {'\0', '(', ')', ';', '+', '-', '*', '"', '#', '&', 'x', '9',
                                       '.',  ' ', '\n', 'E', '\x80', '\xff'};
  auto check = [](const std::string& text, const std::string& what) {
    trace().clear();
    int result = readMemory(text);
    EXPECT_TRUE(result == 0 || result == 1 || result == 2) << what << " result " << result;
    EXPECT_EQ(callbacksAfterError, 0) << what;
    callbacksAfterError = 0;
  };
  const std::string text = f.text;
  for (size_t at = 1; at < text.size(); ++at)
    if ((text[at] == ' ' || text[at] == '\n') && text[at - 1] != ' ' && text[at - 1] != '\n')
      check(text.substr(0, at), std::string(f.name) + " cut at " + std::to_string(at));
  for (size_t at = 0; at < text.size(); ++at) {
    std::string damaged = text;
    damaged[at] = kReplacements[at % sizeof kReplacements];
    check(damaged, std::string(f.name) + " byte " + std::to_string(at));
  }
}

TEST_F(Reader, CutAndDamagedFloorplan) { cutAndDamage(defFixtures::all[0]); }
TEST_F(Reader, CutAndDamagedRoutedDesign) { cutAndDamage(defFixtures::all[1]); }
TEST_F(Reader, CutAndDamagedLegacyDesign) { cutAndDamage(defFixtures::all[2]); }

}  // namespace
