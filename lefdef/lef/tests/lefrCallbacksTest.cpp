// The callback table, its setters, the counting callbacks and the unused-callback report.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "lefTestSupport.hpp"
#include "lefiUnits.hpp"
#include "lefrCallbacks.hpp"
#include "lefrReader.hpp"
#include "lefrSettings.hpp"

namespace LefDefParser {
namespace {

using CallbacksTest = LefReaderTest;

// A callback that does nothing, made for whatever data type a setter expects. It returns 0 because
// any other value would end the read.
template <class T>
int ignoreCallback(lefrCallbackType_e, T, void*) {
  return 0;
}

// The form with an untyped data pointer, as lefrSetUnusedCallbacks takes one function for many
// kinds.
int genericCallback(lefrCallbackType_e, void*, void*) { return 0; }

// The stream was just written, so it is rewound before reading. Only the n bytes delivered are
// appended, which keeps a short last block correct.
std::string readStream(FILE* f) {
  std::rewind(f);
  std::string out;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  return out;
}

// The report can only be written to a stream, so it goes through a temporary file to become a
// string for comparison.
std::string unusedReport() {
  FILE* f = std::tmpfile();
  lefrPrintUnusedCallbacks(f);
  std::string text = readStream(f);
  std::fclose(f);
  return text;
}

TEST_F(CallbacksTest, EveryCallbackSetterFillsAndEveryUnsetterEmptiesItsOwnSlot){
// The included list expands this block once per callback kind. Counting the filled slots shows
// that a setter wrote its own slot and no other, and each block must leave the table empty or the
// next count would be 2.
#define LEF_CALLBACK_KIND(value, Kind, reportName, DataType)         \
  {                                                                  \
    lefrSet##Kind##Cbk(ignoreCallback<DataType>);                    \
    EXPECT_TRUE(lefHasCallback(lefr##Kind##CbkType)) << #Kind;       \
    int filled = 0;                                                  \
    for (auto slot : lefCallbacks->slots) filled += slot != nullptr; \
    EXPECT_EQ(filled, 1) << #Kind;                                   \
    lefrUnset##Kind##Cbk();                                          \
    EXPECT_FALSE(lefHasCallback(lefr##Kind##CbkType)) << #Kind;      \
  }
#include "lefrCallbackKinds.inc"
#undef LEF_CALLBACK_KIND
}

TEST_F(CallbacksTest, UnusedCallbacksFillVersionSlotsOnlyTogether) {
  lefrSetVersionStrCbk(ignoreCallback<const char*>);
  lefrSetUnitsCbk(ignoreCallback<lefiUnits*>);
  // The generic function goes only into free slots, and genericSlot marks where it went. The two
  // version kinds count as one: a callback on VersionStr keeps Version empty too.
  lefrSetUnusedCallbacks(genericCallback);
  EXPECT_FALSE(lefHasCallback(lefrVersionCbkType));
  EXPECT_FALSE(lefCallbacks->genericSlot[lefrVersionStrCbkType]);
  EXPECT_FALSE(lefCallbacks->genericSlot[lefrUnitsCbkType]);  // kept
  EXPECT_TRUE(lefCallbacks->genericSlot[lefrLayerCbkType]);
  lefrUnsetCallbacks();
  for (auto slot : lefCallbacks->slots) EXPECT_EQ(slot, nullptr);
  // With both version slots free, the generic function is placed in both.
  lefrSetUnusedCallbacks(genericCallback);
  EXPECT_TRUE(lefCallbacks->genericSlot[lefrVersionCbkType]);
  EXPECT_TRUE(lefCallbacks->genericSlot[lefrVersionStrCbkType]);
  lefrUnsetCallbacks();
  for (auto slot : lefCallbacks->slots) EXPECT_EQ(slot, nullptr);
}

TEST_F(CallbacksTest, UnusedReportWithoutRegistration) {
  EXPECT_EQ(unusedReport(), "ERROR (LEFPARS-101): lefrSetRegisterUnusedCallbacks was not called to setup this data.\n");
}

TEST_F(CallbacksTest, UnusedReportCountsStatementsWithoutCallback) {
  lefrSetManufacturingCbk(ignoreCallback<double>);  // set before registering: not counted
  lefrSetRegisterUnusedCallbacks();
  // UNITS appears twice and is counted twice. MANUFACTURINGGRID has its own callback and is
  // therefore missing from the report.
  ASSERT_EQ(read("VERSION 5.8 ;\nUNITS DATABASE MICRONS 1000 ; END UNITS\nUNITS END UNITS\n"
                 "MANUFACTURINGGRID 0.01 ;\nCLEARANCEMEASURE MAXXY ;\nEND LIBRARY\n"),
            0);
  // The version statement goes to VersionStr (kind 2), printed as "Version".
  EXPECT_EQ(unusedReport(),
            "WARNING (LEFPARS-201): LEF items that were present but ignored because of no callback:\n"
            "Version 1\nUnits 2\nClearanceMeasure 1\nLibraryEnd 1\n");
  // Counts accumulate over reads.
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\n"), 0);
  // The first read counted one version statement and this one adds another, 1 + 1 = 2, as the
  // counters are not reset between reads.
  EXPECT_EQ(countOf(unusedReport(), "Version 2\n"), 1u);
}

TEST_F(CallbacksTest, UnusedReportSkipsMacroSubKindsAndNamesBogusOnes) {
  lefrSetRegisterUnusedCallbacks();
  // These kinds are accepted with 0 but leave the report empty, without even its heading line.
  for (int kind : {47, 48, 49, 50, 51, 56, 57})
    EXPECT_EQ(lefrCountFunc(static_cast<lefrCallbackType_e>(kind), nullptr, nullptr), 0);
  EXPECT_EQ(unusedReport(), "");
  // The counter accepts kinds up to 99 and refuses 100 by returning 1. Kind 99 has no name of its
  // own and appears as the bogus entry.
  EXPECT_EQ(lefrCountFunc(static_cast<lefrCallbackType_e>(99), nullptr, nullptr), 0);
  EXPECT_EQ(lefrCountFunc(static_cast<lefrCallbackType_e>(100), nullptr, nullptr), 1);
  EXPECT_EQ(unusedReport(),
            "WARNING (LEFPARS-201): LEF items that were present but ignored because of no callback:\n"
            "BOGUS ENTRY 1\n");
}

TEST_F(CallbacksTest, UserDataReachesCallbacks) {
  // The variable is static because a lambda that captures a local variable cannot be converted to
  // the plain function pointer that the setter takes.
  static void* seen = nullptr;
  lefrSetLibraryEndCbk([](lefrCallbackType_e, void*, void* user) {
    seen = user;
    return 0;
  });
  int token = 0;
  // The address of token travels through the read as user data. Comparing addresses shows that the
  // callback got the same pointer and not a copy.
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\n", "u.lef", &token), 0);
  EXPECT_EQ(seen, &token);
  EXPECT_EQ(lefrGetUserData(), &token);
}

}  // namespace
}  // namespace LefDefParser
