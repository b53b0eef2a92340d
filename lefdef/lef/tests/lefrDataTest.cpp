// Character input: blocks, carriage returns, push-back and read errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lefTestSupport.hpp"
#include "lefrData.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using InputTest = LefReaderTest;

// Delivers every character of the text through lefGetc.
std::vector<int> characters(const std::string& text) {
  // The reset comes first, since it gives the reader a fresh state and the input file has to be
  // set on that state.
  lefrData::reset();
  FILE* file = openText(text);
  lefData->inputFile = file;
  std::vector<int> out;
  // lefGetc returns an int so that -1 for the end stays apart from the byte 0xFF, which arrives as
  // 255.
  for (int c; (c = lefGetc()) != -1;) out.push_back(c);
  std::fclose(file);
  // The file is closed, so the shared state must not keep pointing to it.
  lefData->inputFile = nullptr;
  return out;
}

// This suits plain ASCII text only. Where char is signed, a byte such as 0x80 would become
// negative, so the case with high bytes spells out its numbers.
std::vector<int> bytesOf(const std::string& text) { return std::vector<int>(text.begin(), text.end()); }

std::vector<size_t> requestedSizes;
FILE* recordedSource;

// Notes the size of each request and then reads normally. A null file means the recorded source,
// which lets a test leave the reader's own input unset.
size_t recordingRead(FILE* file, char* buffer, size_t size) {
  requestedSizes.push_back(size);
  return std::fread(buffer, 1, size, file ? file : recordedSource);
}

// The largest size_t value, more than any block could hold, stands for a read that went wrong.
size_t failingRead(FILE*, char*, size_t) { return static_cast<size_t>(-1); }

// Transcript of the file-level callbacks, to compare two reads.
std::string transcript;
int recordString(lefrCallbackType_e kind, const char* text, void*) {
  transcript += std::string(lefKindName(kind)) + ":" + text + "\n";
  return 0;
}

const char* const kSample =
    "VERSION 5.8 ;\r\nBUSBITCHARS \"[]\" ;\r\nDIVIDERCHAR \"/\" ;\nMANUFACTURINGGRID 0.005 ;\n"
    "CLEARANCEMEASURE EUCLIDEAN ;\nEND LIBRARY\n";

TEST_F(InputTest, CharactersOfShortAndBlockSizedInputs) {
  struct Case {
    std::string input;
    std::vector<int> expected;
  };
  // Carriage returns vanish wherever they stand, even as the last byte, and the other bytes pass
  // unchanged.
  std::vector<Case> cases = {
      {"", {}},
      {"END", {}},  // fewer than 4 bytes at the first refill: empty input
      {"ABCD", bytesOf("ABCD")},
      {"A\r\nB\r", bytesOf("A\nB")},
      {"\xFF\x80 z", {255, 128, ' ', 'z'}},  // 0xFF is a byte, not the end
  };
  // The first refill covers the indexes 0 to 3 and the next block 4 to 16387, so the y sits on the
  // last character of that block. A character lost or repeated at the seam would move it.
  std::string large(16384 * 2 + 7, 'x');
  large[16387] = 'y';
  cases.push_back({large, bytesOf(large)});
  for (const Case& c : cases) {
    EXPECT_EQ(characters(c.input), c.expected) << c.input;
    // The same characters through the gzip layer, compressed and as plain text.
    qnTest::writeGzip("chars.lef.gz", c.input);
    writeFile("chars.lef", c.input);
    for (const char* name : {"chars.lef.gz", "chars.lef"}) {
      void* handle = lefGZipOpen(name, "rb");
      ASSERT_NE(handle, nullptr);
      lefrData::reset();
      // The gzip handle travels through the reader's FILE pointer field. It is not a standard
      // stream, so it is closed with lefGZipClose and not with fclose.
      lefData->inputFile = static_cast<FILE*>(handle);
      std::vector<int> out;
      for (int ch; (ch = lefGetc()) != -1;) out.push_back(ch);
      lefData->inputFile = nullptr;
      lefGZipClose(handle);
      EXPECT_EQ(out, c.expected) << name << " " << c.input;
    }
  }
}

// The reader takes 4 bytes and then 16384, which makes 16388 of the 20000. The third request
// brings the remaining 3612, and the fourth brings nothing and ends the input.
TEST_F(InputTest, FirstRefillAsksForFourBytesThenWholeBlocks) {
  std::string text(20000, 'a');
  recordedSource = openText(text);
  requestedSizes.clear();
  lefrSetReadFunction(recordingRead);
  lefrData::reset();
  // With no input file set, recordingRead falls back to recordedSource.
  lefData->inputFile = nullptr;
  size_t n = 0;
  while (lefGetc() != -1) ++n;
  lefrUnsetReadFunction();
  std::fclose(recordedSource);
  EXPECT_EQ(n, text.size());
  EXPECT_EQ(requestedSizes, (std::vector<size_t>{4, 16384, 16384, 16384}));
}

TEST_F(InputTest, PushBackReturnsTheCharacterAndRefusesAtTheBlockStart) {
  lefrData::reset();
  FILE* file = openText("ABCDEF");
  lefData->inputFile = file;
  UNlefGetc('Z');  // nothing read yet: the position is the start of the block
  EXPECT_EQ(countOf(errors, "ERROR (LEFPARS-1111): UNlefGetc: buffer access violation."), 1u);
  // The refused push-back has changed nothing, so reading starts with the A.
  EXPECT_EQ(lefGetc(), 'A');
  EXPECT_EQ(lefGetc(), 'B');
  // The pushed character takes the place of the one just read: X comes back instead of B, and then
  // C follows as if nothing had happened.
  UNlefGetc('X');
  EXPECT_EQ(lefGetc(), 'X');
  EXPECT_EQ(lefGetc(), 'C');
  std::fclose(file);
}

TEST_F(InputTest, LineAndFileNameWithoutState) {
  // Clearing the session leaves no reader state. The getters must cope with that and answer 0 and
  // null, and a new session has to start before the next read.
  lefrClear();
  EXPECT_EQ(lefrLineNumber(), 0);
  EXPECT_EQ(lefrFName(), nullptr);
  startSession();
  ASSERT_EQ(read("VERSION 5.8 ;\n\n\nEND LIBRARY\n", "lines.lef"), 0);
  EXPECT_EQ(lefrLineNumber(), 5);
  EXPECT_STREQ(lefrFName(), "lines.lef");
}

TEST_F(InputTest, CarriageReturnsDoNotChangeTokensOrLines) {
  lefrSetClearanceMeasureCbk(recordString);
  transcript.clear();
  ASSERT_EQ(read("VERSION 5.8 ;\r\nCLEARANCEMEASURE MAXXY ;\r\n\r\nEND LIBRARY\r\n"), 0);
  // The line number and the transcript are saved now, because the second read replaces the first
  // and the transcript is emptied for it.
  int crlfLines = lefrLineNumber();
  std::string crlf = transcript;
  transcript.clear();
  ASSERT_EQ(read("VERSION 5.8 ;\nCLEARANCEMEASURE MAXXY ;\n\nEND LIBRARY\n"), 0);
  EXPECT_EQ(transcript, crlf);
  EXPECT_EQ(lefrLineNumber(), crlfLines);
}

TEST_F(InputTest, MissingStreamReadsAsEmptyInput) {
  EXPECT_EQ(lefrRead(nullptr, "none.lef", nullptr), 0);
  // A null stream is no error. It behaves like an empty file, so the only complaint is the warning
  // about the missing VERSION statement.
  EXPECT_EQ(countOf(warnings, "LEFPARS-2001"), 1u);
}

TEST_F(InputTest, VersionValueAndCaseSensitivityStartTheRead) {
  ASSERT_EQ(read(""), 0);
  EXPECT_DOUBLE_EQ(lefData->fileVersion, 5.8);
  EXPECT_EQ(lefData->caseSensitiveNames, 1);
  // Both settings are made between reads and show up in the state of the next one.
  lefrSetVersionValue("5.5");
  lefrSetCaseSensitivity(0);
  read("");
  EXPECT_DOUBLE_EQ(lefData->fileVersion, 5.5);
  EXPECT_EQ(lefData->caseSensitiveNames, 0);
  lefrSetCaseSensitivity(1);  // applies to the existing state at once
  EXPECT_EQ(lefData->caseSensitiveNames, 1);
}

TEST_F(InputTest, WarningLogOfAnEarlierRunIsRemovedUnlessAppending) {
  // An old log is planted first, because the read has to delete it even when it has no warning of
  // its own to write.
  writeFile("lefRWarning.log", "old");
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\n"), 0);  // no warning at all
  EXPECT_FALSE(fileExists("lefRWarning.log"));
  writeFile("lefRWarning.log", "old");
  lefrSetOpenLogFileAppend();
  ASSERT_EQ(read("VERSION 5.8 ;\nEND LIBRARY\n"), 0);
  EXPECT_EQ(fileText("lefRWarning.log"), "old");
  // With appending, the messages of a read follow the old ones.
  lefrSetWarningLogFunction(nullptr);
  // The missing VERSION statement produces the one warning, and the file name of this read appears
  // as a heading between the old text and the message.
  ASSERT_EQ(read("END LIBRARY\n", "next.lef"), 0);
  EXPECT_EQ(fileText("lefRWarning.log"),
            "old\nWarnings from file: next.lef\n\nWARNING (LEFPARS-2001): No VERSION statement found, using the "
            "default value 5.8. See file next.lef at line 1\n");
}

TEST_F(InputTest, BrokenStreamsAreCountedErrorsNotAShortFile) {
  // A stream the reader cannot read from (opened for writing only).
  errors.clear();
  FILE* writeOnly = std::fopen("out.lef", "w");
  ASSERT_NE(writeOnly, nullptr);
  // The read returns 1 and reports one error. Had the failure been taken for the end of the file,
  // it would have returned 0 like an empty input.
  EXPECT_EQ(lefrRead(writeOnly, "out.lef", nullptr), 1);
  std::fclose(writeOnly);
  EXPECT_EQ(countOf(errors, "LEFPARS-1013"), 1u) << errors;

  // A read function answering an impossible count.
  errors.clear();
  lefrSetReadFunction(failingRead);
  // The count is larger than the size asked for, so it cannot be a number of bytes delivered. It
  // must end the read with one error instead of being used as a length.
  EXPECT_EQ(read(kSample), 1);
  lefrUnsetReadFunction();
  EXPECT_EQ(countOf(errors, "LEFPARS-1013"), 1u) << errors;
}

}  // namespace
}  // namespace LefDefParser
