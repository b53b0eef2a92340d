// Transcript of the technology callbacks of the VIA, VIARULE, NONDEFAULTRULE,
// SPACING, MAXVIASTACK, IRDROP, MINFEATURE and DIELECTRIC tests: one line per
// callback with what its data object holds ("%g" values, only what is set).
#pragma once

#include <string>
#include <vector>

#include "lefTestSupport.hpp"
#include "lefiNonDefault.hpp"
#include "lefiRules.hpp"
#include "lefiVia.hpp"
#include "lefiViaRule.hpp"

namespace LefDefParser {

extern std::string technologyTranscript;
// Empties the transcript and sets the callbacks of every kind above.
void setTechnologyCallbacks();

std::string describe(const lefiVia& via);
std::string describe(const lefiViaRule& rule);
std::string describe(const lefiNonDefault& rule);
std::string describe(const lefiSpacing& spacing);

// A file of the version with the statements (below 5.6 with the statements
// that version requires) and END LIBRARY.
std::string lefFile(const std::string& version, const std::string& body);

class TechnologyStatementsTest : public LefReaderTest {
 protected:
  void runCases(const std::vector<lefReadCase>& cases) {
    LefReaderTest::runCases(cases, setTechnologyCallbacks, technologyTranscript);
  }
};

}  // namespace LefDefParser
