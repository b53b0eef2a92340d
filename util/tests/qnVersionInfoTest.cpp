/*
 * Checks the version report, from tool, format and package lines to the start line, along with the
 * process statistics. Build records and formats register themselves when constructed and are then
 * found by name, so the tests create them as local objects and compare what a message adapter
 * writes to temporary streams. The registries, the default adapter and the package spacing are
 * shared by the whole process, which is why tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qnMsgAdapter.h"
#include "qnUtilTestSupport.h"
#include "qnVersionInfo.h"

using qnUtil::FormatInfo;
using qnUtil::InputInfo;
using qnUtil::OutputInfo;
using qnUtil::VersionInfo;
using qnUtilTest::TmpStream;
using Quillon_4::qnBuildInfo;
using Quillon_4::qnString;

namespace {

// The streams are declared before the adapter, so they are closed only after the adapter that
// points to them is destroyed.
struct Captured {
  Captured() {
    adapter.setOutFile(out.get());
    adapter.setLogFile(log.get());
  }
  TmpStream out, log;
  qnUtil::MsgAdapter adapter;
};

}  // namespace

TEST(VersionInfo, ToolLines) {
  qnBuildInfo tool("vtool", "22.50.095", "March 2019 for Tessaloom", qnUtil::cSystemBuildNumber, 22, 50);
  qnBuildInfo shortVersion("stool", "1", "b", qnUtil::cSystemBuildNumber, 1, 0);
  Captured c;
  VersionInfo::printTool("vtool", 1, &c.adapter);
  // With 1 the columns are padded, with 0 they are separated by tabs.
  VersionInfo::printTool("vtool", 0, &c.adapter);
  VersionInfo::printTool("stool", 1, &c.adapter);
  // A name without a build record gives the tab-separated form even though padding was asked for.
  VersionInfo::printTool("nobody", 1, &c.adapter);
  // The version is padded to at least five characters: "1" gets four spaces, while "22.50.095" is
  // already longer.
  const std::string expect =
      "Tool:\t\tvtool               22.50.095\n"
      "Tool:\tvtool\t22.50.095\n"
      "Tool:\t\tstool               1    \n"
      "Tool:\tnobody\tUnknown version\n";
  EXPECT_EQ(c.out.text(), expect);
  EXPECT_EQ(c.log.text(), expect);
}

TEST(VersionInfo, DefaultAdapterIsUsedWithoutOne) {
  TmpStream out;
  VersionInfo::defaultAdapter().setOutFile(out.get());
  VersionInfo::printTool("nobody", 0, nullptr);
  // The default adapter outlives this test, so it must let go of the stream before that is closed.
  VersionInfo::defaultAdapter().setOutFile(stdout);
  EXPECT_EQ(out.text(), "Tool:\tnobody\tUnknown version\n");
}

TEST(VersionInfo, FormatLines) {
  Captured c;
  VersionInfo::printFormats("t", 1, &c.adapter);
  EXPECT_EQ(c.out.text(), "");  // nothing registered
  InputInfo lef("LEF", "5.8");
  OutputInfo def("DEF", "5.7");
  InputInfo quillon(FormatInfo::Quillon());
  // Inputs are listed before outputs, although DEF was registered before the second input.
  VersionInfo::printFormats("t", 1, &c.adapter);
  VersionInfo::printFormats("t", 0, &c.adapter);
  EXPECT_EQ(c.out.text(),
            "Input:\t\tLEF                 5.8\n"
            "Input:\t\tQuillon             22.50\n"
            "Output:\t\tDEF                 5.7\n"
            "Input:\tLEF\t5.8\n"
            "Input:\tQuillon\t22.50\n"
            "Output:\tDEF\t5.7\n");
}

TEST(VersionInfo, FormatRegistries) {
  FormatInfo q = FormatInfo::Quillon();
  EXPECT_EQ(q.getName(), qnString("Quillon"));
  EXPECT_EQ(q.getVersion(), qnString("22.50"));
  std::vector<std::unique_ptr<InputInfo>> inputs;
  // Fill the registry up to its capacity; one more grows it by 4.
  inputs.push_back(std::make_unique<InputInfo>("first", "1"));
  // Read after the first registration, so the fill loop works from the current capacity whatever
  // earlier tests left behind.
  unsigned capacity = InputInfo::_inputArraySize;
  while (InputInfo::_numInputs < capacity) inputs.push_back(std::make_unique<InputInfo>("first", "2"));
  inputs.push_back(std::make_unique<InputInfo>("last", "3"));
  EXPECT_EQ(InputInfo::_inputArraySize, capacity + 4);
  // Several entries have this name; the one registered first is found.
  EXPECT_EQ(InputInfo::find("first"), inputs[0].get());
  EXPECT_EQ(InputInfo::find("last"), inputs.back().get());
  // Names are compared with regard to case.
  EXPECT_EQ(InputInfo::find("First"), nullptr);
  // Inputs and outputs are kept in separate registries.
  EXPECT_EQ(OutputInfo::find("first"), nullptr);
  // A destroyed format leaves the registry.
  unsigned count = InputInfo::_numInputs;
  inputs.erase(inputs.begin());
  EXPECT_EQ(InputInfo::_numInputs, count - 1);
  // The vector has shifted, so element 0 is now the second "first". Finding it shows that removal
  // keeps the order of the remaining entries.
  EXPECT_EQ(InputInfo::find("first"), inputs[0].get());
  inputs.clear();
  EXPECT_EQ(InputInfo::_numInputs, 0u);
}

TEST(VersionInfo, PackageLines) {
  qnBuildInfo own("ptool", "22.50.095", "March 2019 for Tessaloom", qnUtil::cSystemBuildNumber, 22, 50);
  qnBuildInfo other("plib", "22.50.095", "March 2019 for Tessaloom", qnUtil::cSystemBuildNumber, 22, 50);
  Captured c;
  VersionInfo::printPackages("ptool", 1, &c.adapter);
  std::string aligned = c.out.text();
  // The tool named in the call is left out of the list of libraries.
  EXPECT_EQ(aligned.find("Library:\tptool"), std::string::npos);
  EXPECT_NE(aligned.find("Library:\tplib                22.50.095  March 2019 for Tessaloom\n"), std::string::npos);
  VersionInfo::setPackageSpacing(12);
  VersionInfo::printPackages("ptool", 1, &c.adapter);
  // The spacing is static, so it is set back to 9 for whatever runs later.
  VersionInfo::setPackageSpacing(9);
  // The stream still holds the earlier output, but only the new line can match: spacing 12 pads
  // the nine-character version by three more, making five spaces instead of two.
  EXPECT_NE(c.out.text().find("Library:\tplib                22.50.095     March 2019"), std::string::npos);
  VersionInfo::printPackages("ptool", 0, &c.adapter);
  EXPECT_NE(c.out.text().find("Library:\tplib\t22.50.095\tMarch 2019 for Tessaloom\n"), std::string::npos);
}

TEST(VersionInfo, StartLineAndBuildRecord) {
  Captured c;
  VersionInfo::printDateTime(&c.adapter);
  std::string line = c.out.text();
  // Searching backwards from position 0 can match only at the very start of the line.
  EXPECT_EQ(line.rfind("Started: ", 0), 0u);
  EXPECT_EQ(line.substr(line.size() - 2), ")\n");
  // The first line feed is also the last character, so the report is exactly one line.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  // "Started: " + the 24-character time + " (Hostname: ".
  EXPECT_EQ(line.substr(9 + 24, 12), " (Hostname: ");
  const qnBuildInfo& b = qnUtil::qnUtilBuild::getBuildInfo();
  EXPECT_STREQ(b.getName(), "qnUtil");
  EXPECT_STREQ(b.getVersion(), "22.50.095");
  EXPECT_STREQ(b.getBuildText(), "March 2019 for Tessaloom");
  EXPECT_EQ(b.getMajorRelease(), 22u);
  EXPECT_EQ(b.getMinorRelease(), 50u);
  EXPECT_GE(b.getBuildNumber(), 10000u);
  EXPECT_LE(b.getBuildNumber(), 99999u);
  // Repeated calls give the same object, not a copy.
  EXPECT_EQ(&qnUtil::qnUtilBuild::getBuildInfo(), &b);
  EXPECT_EQ(qnBuildInfo::find("qnUtil"), &b);
}

TEST(ProcStats, TimesAndMemory) {
  qnUtil::ProcStats p;
  // A new object holds zeros until reset takes a measurement.
  EXPECT_EQ(p.getElapsedTime(), 0.0);
  EXPECT_EQ(p.getVMSize(), 0u);
  // Volatile keeps the compiler from removing the loop, which has to use up measurable time.
  volatile double sink = 0;
  for (int i = 0; i < 2000000; ++i) sink = sink + i;
  p.reset(0);
  EXPECT_GT(p.getElapsedTime(), 0.0);
  // Zero is allowed here, since processor time may be counted in coarser steps than elapsed time.
  EXPECT_GE(p.getUserTime() + p.getSystemTime(), 0.0);
  EXPECT_GT(p.getVMSize(), 0u);
  p.setCycle(12);
  EXPECT_EQ(p.getCycle(), 12u);

  qnUtil::TimeStats t;
  // While this is set, the timing calls take no measurement, so the memory size stays 0.
  t.disabled = 1;
  t.startTiming();
  t.stopTiming();
  EXPECT_EQ(t.start.getVMSize(), 0u);
  t.disabled = 0;
  t.startTiming();
  t.stopTiming();
  EXPECT_GT(t.stop.getVMSize(), 0u);
  EXPECT_GE(t.stop.getElapsedTime(), t.start.getElapsedTime());
}
