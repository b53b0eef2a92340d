// The &DEFINE family with its number, string and boolean expressions, end to
// end: a defined name is read back where a number, a quoted string or a name
// is expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lefTestSupport.hpp"

namespace LefDefParser {
namespace {

using DefineActionsTest = LefReadCaseTest;

// A version below 5.6 is needed because the &DEFINE statements have no effect from 5.6 on. The
// other three statements keep a 5.5 file from drawing warnings about missing ones.
const std::string v55 = "VERSION 5.5 ;\nNAMESCASESENSITIVE ON ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n";
// With only this callback recorded, a transcript holds nothing but the values that were read back.
const std::vector<lefrCallbackType_e> kValues = {lefrManufacturingCbkType};

// The value of &x read back by MANUFACTURINGGRID.
LefReadCase number(const char* name, const std::string& define, const char* value) {
  // The newline after the definition matters: some cases leave out the semicolon and rely on the
  // line end to finish the statement.
  return {name, v55 + define + "\nMANUFACTURINGGRID &x ;\nEND LIBRARY\n", 0, std::string("Manufacturing ") + value + "\n", "", "",
          kValues};
}

TEST_F(DefineActionsTest, NumberExpressions) {
  // The operands are chosen so that a wrong grouping changes the result. 10 - 4 - 3 is 3 from the
  // left but 9 from the right, and 12 / 3 / 2 is 2 against 8. For - 2 * 3 + 1, negating the whole
  // sum would give -7 instead of -5. An ELSE branch that stopped at its first operand would turn
  // IF TRUE THEN 1 ELSE 2 + 3 into 4.
  runCases({
      number("precedence", "&DEFINE &x = 1 + 2 * 3 ;", "7"),
      number("parentheses", "&DEFINE &x = ( 1 + 2 ) * 3 ;", "9"),
      number("minus is left-associative", "&DEFINE &x = 10 - 4 - 3 ;", "3"),
      number("division is left-associative", "&DEFINE &x = 12 / 3 / 2 ;", "2"),
      number("unary minus binds tightest", "&DEFINE &x = - 2 * 3 + 1 ;", "-5"),
      number("a number define in an expression", "&DEFINE &y = 4 ;\n&DEFINE &x = &y * &y ;", "16"),
      number("the ELSE branch is as long as possible", "&DEFINE &x = IF FALSE THEN 1 ELSE 2 + 3 ;", "5"),
      number("the THEN branch is taken", "&DEFINE &x = IF TRUE THEN 1 ELSE 2 + 3 ;", "1"),
      number("IF as the right operand", "&DEFINE &x = 1 + IF FALSE THEN 1 ELSE 2 * 3 ;", "7"),
      number("line ends before THEN and ELSE", "&DEFINE &x = IF 1 < 2\nTHEN 4\nELSE 5", "4"),
      number("the line end ends the statement", "&DEFINE &x = 1 + 2", "3"),
      number("a later definition replaces the earlier", "&DEFINE &x = 1 ;\n&DEFINE &x = 2 ;", "2"),
  });
}

TEST_F(DefineActionsTest, BooleanExpressions) {
  // MANUFACTURINGGRID takes a number, so the boolean is first stored in &b and then turned into 1
  // or 0 by an IF.
  auto boolean = [](const char* name, const char* expression, const char* value) {
    return number(name, std::string("&DEFINEB &b = ") + expression + " ;\n&DEFINE &x = IF &b THEN 1 ELSE 0 ;", value);
  };
  // The order differs from that of C, where AND binds tighter than OR. TRUE OR FALSE AND FALSE
  // groups as (TRUE OR FALSE) AND FALSE and gives 0, where C would give 1. FALSE AND TRUE OR TRUE
  // is likewise 0 because the OR is done first. In the string equality case the + has to be done
  // before the =.
  runCases({
      boolean("AND binds loosest", "TRUE OR FALSE AND FALSE", "0"),
      boolean("OR before AND", "FALSE AND TRUE OR TRUE", "0"),
      boolean("<> binds tightest", "TRUE <> FALSE AND FALSE <> FALSE", "0"),
      boolean("<> of booleans", "TRUE <> FALSE", "1"),
      boolean("number comparisons", "2 >= 2 AND 1 <> 2 AND 1 <= 1 AND 3 > 2 AND 1 = 1", "1"),
      boolean("a false comparison", "2 < 1", "0"),
      boolean("AND and OR of numbers", "0 OR 2", "1"),
      boolean("AND of numbers", "1 AND 0", "0"),
      boolean("string comparison byte-wise", "\"abc\" < \"abd\"", "1"),
      boolean("string equality", "\"a\" + \"b\" = \"ab\"", "1"),
      boolean("AND of strings needs both non-empty", "\"a\" AND \"\"", "0"),
      boolean("OR of strings", "\"\" OR \"b\"", "1"),
      boolean("parentheses", "( TRUE OR FALSE ) AND ( FALSE OR TRUE )", "1"),
      boolean("IF of booleans", "IF FALSE THEN TRUE ELSE FALSE OR TRUE", "1"),
  });
}

TEST_F(DefineActionsTest, StringExpressions) {
  std::string eleven;
  // Appends + "b1" to + "b11", so an expression that starts with "b0" has twelve strings.
  for (int i = 1; i <= 11; ++i) eleven += " + \"b" + std::to_string(i) + "\"";
  const std::vector<lefrCallbackType_e> names = {lefrDividerCharCbkType, lefrMacroBeginCbkType};
  // Each transcript starts with DividerChar "/" from the v55 preamble. DIVIDERCHAR reads a define
  // back as a quoted string and MACRO reads it back as a name, which shows the form it was stored
  // in. In the &MESSAGE case MACRO receives "&m" itself, which proves that nothing was defined
  // under that name.
  runCases({
      {"concatenation reads back as a quoted string", v55 + "&DEFINES &s = \"a\" + \"b\" + \"c\" ;\nDIVIDERCHAR &s ;\nEND LIBRARY\n",
       0, "DividerChar \"/\"\nDividerChar \"abc\"\n", "", "", names},
      // The IF form stores the text without its quote: it reads back as a name.
      {"IF of strings", v55 + "&DEFINES &s = IF 1 = 2 THEN \"p\" ELSE \"q\" ;\nMACRO &s\nEND &s\nEND LIBRARY\n", 0,
       "DividerChar \"/\"\nMacroBegin \"q\"\n", "", "", names},
      // Ten string tokens after "a" and the name would have overwritten both in
      // the tokenizer's ring.
      {"values outlive the token ring", v55 + "&DEFINES &s = IF TRUE THEN \"a\" ELSE \"b0\"" + eleven + " ;\nMACRO &s\nEND a\nEND LIBRARY\n",
       0, "DividerChar \"/\"\nMacroBegin \"a\"\n", "", "", names},
      {"a long concatenation", v55 + "&DEFINES &s = \"b0\"" + eleven + " ;\nDIVIDERCHAR &s ;\nEND LIBRARY\n", 0,
       "DividerChar \"/\"\nDividerChar \"b0b1b2b3b4b5b6b7b8b9b10b11\"\n", "", "", names},
      {"&MESSAGE and &CREATEFILE have no effect",
       v55 + "&MESSAGE &m = \"hi\" + \"there\" ;\n&CREATEFILE &f = \"out\" ;\nMACRO &m\nEND &m\nEND LIBRARY\n", 0,
       "DividerChar \"/\"\nMacroBegin \"&m\"\n", "", "", names},
  });
}

TEST_F(DefineActionsTest, ObsoleteFrom56AndErrors) {
  // From 5.6 on the other header statements may be left out, so the version alone is enough.
  const std::string v56 = "VERSION 5.6 ;\n";
  const std::vector<lefrCallbackType_e> withArray = {lefrManufacturingCbkType, lefrArrayCbkType};
  // From 5.6 a define is dropped, and its warning appears only when the Array callback is set. The
  // later use of &x is then a plain name where a number belongs, which is a syntax error and makes
  // the read return 1. In the case without a terminator, &x must already hold 6 when the
  // MANUFACTURINGGRID on the same line looks it up.
  runCases({
      {"no warning without the Array callback", v56 + "&DEFINE &x = 1 ;\n&DEFINES &s = \"a\" ;\n&DEFINEB &b = TRUE ;\n",
       0, "", "", "", kValues},
      {"the warnings need the Array callback",
       v56 + "&DEFINE &x = 1 ;\n&DEFINES &s = \"a\" ;\n&DEFINEB &b = TRUE ;\nMANUFACTURINGGRID 1 ;\n", 0,
       "Manufacturing 1\n", "", "2067 2068 2069", withArray},
      {"nothing is defined from 5.6", v56 + "&DEFINE &x = 1 ;\nMANUFACTURINGGRID &x ;\n", 1, "", "1", "", kValues},
      {"a statement without terminator ends where the next begins",
       v55 + "&DEFINE &x = 6 MANUFACTURINGGRID &x ;\nMANUFACTURINGGRID 1 ;\nEND LIBRARY\n", 0,
       "Manufacturing 6\nManufacturing 1\n", "", "", kValues},
      {"an incomplete expression", v55 + "&DEFINE &x = 1 + ;\nMANUFACTURINGGRID 1 ;\nEND LIBRARY\n", 1, "", "1", "", kValues},
      {"a string where a number belongs", v55 + "&DEFINE &x = \"a\" ;\nMANUFACTURINGGRID 1 ;\nEND LIBRARY\n", 1, "", "1", "",
       kValues},
  });
}

}  // namespace
}  // namespace LefDefParser
