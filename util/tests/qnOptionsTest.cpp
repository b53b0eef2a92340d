/*
 * Tests the command line option classes, from single arguments up to complete option sets. The
 * argument tests register a few arguments with a parser and then set, parse or print them
 * directly. The option set tests pass a whole argv to parse and compare the id and text of the
 * exception, the option values and the printed output. Where output matters, a parser's messages
 * are first routed into temporary streams, which the test reads back afterwards. A parse that
 * throws nothing counts as id 0 with empty text, so passing and failing rows can share one table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qnOptionParser.h"
#include "qnUtilTestSupport.h"

using qnUtil::Arg;
using qnUtil::ArgList;
using qnUtil::BaseArg;
using qnUtil::CommonOptions;
using qnUtil::OptionParser;
using qnUtil::ReaderOptions;
using qnUtil::Switch;
using qnUtilTest::Argv;
using qnUtilTest::TmpDir;
using qnUtilTest::TmpStream;
using Quillon_4::qnException;
using Quillon_4::qnString;

namespace {

// Routes a parser's messages into temporary streams.
struct Quiet {
  // The parser is handed the address of a member, so this object must stay alive and in place for
  // as long as the parser may print.
  explicit Quiet(OptionParser& p) {
    adapter.setOutFile(out.get());
    adapter.setErrFile(err.get());
    p.setMsgAdapter(&adapter);
  }
  // Declared ahead of the adapter so that the streams are destroyed after it; the adapter does not
  // outlive the files it writes to.
  TmpStream out, err;
  qnUtil::MsgAdapter adapter;
};

// Runs parse and returns the id and text of what it threw (0 and "" when nothing).
std::pair<unsigned, std::string> parseResult(OptionParser& p, Argv args) {
  // Only qnException becomes a result; another exception type escapes and fails the test. The text
  // is copied into a std::string before the handler ends and the exception object goes away.
  try {
    p.parse(args.argc(), args.argv(), 0);
  } catch (const qnException& e) {
    return {e.getMsgId(), std::string(e.getMsg())};
  }
  return {0, ""};
}

std::vector<std::string> words(const ArgList& list) {
  std::vector<std::string> w;
  // Plain strings let a test compare the whole list, order and length included, in one EXPECT_EQ.
  for (const qnString& s : list) w.emplace_back(s);
  return w;
}

// Works with an adapter of its own, so the returned text is just what this argument prints,
// including the blank in front of the name.
std::string printed(const BaseArg& arg) {
  TmpStream out;
  qnUtil::MsgAdapter a;
  a.setOutFile(out.get());
  arg.print(a);
  return out.text();
}

}  // namespace

TEST(Args, SwitchAndAlias) {
  OptionParser p;
  Switch sw(p, "overwrite", "[-overwrite]", "Allow it");
  // The alias gets the address of its target and has no value, usage or description of its own to
  // give: the checks below read through it what was set on sw.
  Switch alias(p, "ow", &sw);
  EXPECT_EQ(sw.getType(), 0);
  EXPECT_EQ(sw.isRequired(), 0);
  sw.setSpecified(1);
  // The second call must leave the value at 1: it is a flag, not a counter.
  sw.setSpecified(1);
  EXPECT_EQ(sw.getValue(), 1);
  EXPECT_EQ(sw.isSpecified(), 1);
  EXPECT_EQ(alias.isAlias(), 1);
  EXPECT_EQ(alias.isSpecified(), 1);
  EXPECT_EQ(alias.getValue(), 1);
  EXPECT_EQ(alias.getUsage(), qnString("[-overwrite]"));
  EXPECT_EQ(alias.getDescription(), qnString("Allow it"));
  alias.setSpecified(0);  // writes the target
  EXPECT_EQ(sw.getValue(), 0);
  // The switch has just been cleared, yet its name is still printed, so print does not depend on
  // the value. The alias uses its own name here, not that of the target.
  EXPECT_EQ(printed(alias), " -ow");
  try {
    sw.throwExpect();
    FAIL();
  } catch (const qnException& e) {
    EXPECT_EQ(e.getMsgId(), 10006u);
  }
}

TEST(Args, ValuesFromWords) {
  OptionParser p;
  Arg<int> i(p, "n", "[-n n]", "count", 7);
  Arg<float> f(p, "f", "[-f f]", "factor", 1.5f);
  // Leaving out the default value is what makes an argument required; i has a default and is
  // optional.
  Arg<qnString> s(p, "s", "-s s", "text");
  int out = 0;
  EXPECT_EQ(i.getValue(out), 0);  // never given: the default, and 0
  EXPECT_EQ(out, 7);
  EXPECT_EQ(s.isRequired(), 1);
  EXPECT_EQ(i.isRequired(), 0);
  // Conversion takes the leading number and ignores the rest without an error: 12abc gives 12, a
  // word with no digits gives 0, and 99999999999 stops at the largest int instead of wrapping
  // round.
  struct Row {
    const char* word;
    int value;
  } rows[] = {{"12abc", 12}, {"abc", 0}, {"-4", -4}, {"99999999999", 2147483647}};
  for (const Row& r : rows) {
    i.setValue(r.word);
    EXPECT_EQ(i.getValue(), r.value) << r.word;
  }
  f.setValue("2.25x");
  EXPECT_FLOAT_EQ(f.getValue(), 2.25f);
  // A value may look like an option; setValue stores the word as it stands.
  s.setValue("-help");
  EXPECT_EQ(s.getValue(), qnString("-help"));
  i.setValue("3");
  EXPECT_EQ(printed(i), " -n 3");
  // Floats are printed with six decimals, so 2.25 comes out as 2.250000.
  EXPECT_EQ(printed(f), " -f 2.250000");
  EXPECT_EQ(printed(s), " -s -help");
  EXPECT_EQ(i.getType(), 2);
  EXPECT_EQ(f.getType(), 3);
  EXPECT_EQ(s.getType(), 1);
}

TEST(Args, ListValues) {
  OptionParser p;
  Arg<ArgList> list(p, "test", "[-test names]", "tests", ArgList());
  EXPECT_EQ(list.getType(), 4);
  // Tabs and runs of blanks separate words just as a single blank does, and blanks at either end
  // add no empty words.
  list.setValue("  1\t2  3 ");
  EXPECT_EQ(words(list.getValue()), (std::vector<std::string>{"1", "2", "3"}));
  // A new value replaces the former words. The carriage return and newline before c act as one
  // gap, so three words result and not four.
  list.setValue("a\nb\r\nc");
  EXPECT_EQ(words(list.getValue()), (std::vector<std::string>{"a", "b", "c"}));
  list.setValue("a b");
  // Lists are printed in quotes, which keeps them a single value when the line is used as a
  // command again; an empty list still prints its pair of quotes.
  EXPECT_EQ(printed(list), " -test \"a b\"");
  list.setValue("");
  EXPECT_TRUE(list.getValue().isEmpty());
  EXPECT_EQ(printed(list), " -test \"\"");
  ArgList direct;
  direct.append("x");
  list.setValue(direct);
  EXPECT_EQ(words(list.getValue()), std::vector<std::string>{"x"});
}

TEST(Args, MissingValueMessages) {
  OptionParser p;
  Arg<int> i(p, "n", "[-n n]", "count", 0);
  Arg<float> f(p, "f", "[-f f]", "factor", 0.f);
  Arg<qnString> s(p, "logFile", "[-logFile f]", "log", qnString());
  Arg<ArgList> l(p, "noInfo", "[-noInfo ids]", "ids", ArgList());
  // The id follows from the value type of the argument, and only the option name inside the text
  // varies. The rows go through BaseArg pointers, so throwExpect must be dispatched to the right
  // type.
  struct Row {
    BaseArg* arg;
    unsigned id;
    const char* text;
  } rows[] = {
      {&s, 10002, "The -logFile option requires a string argument."},
      {&i, 10003, "The -n option requires a integer argument."},
      {&f, 10004, "The -f option requires a floating point number argument."},
      {&l, 10008, "The -noInfo option requires a quoted, space separated string argument."},
  };
  for (const Row& r : rows) {
    try {
      r.arg->throwExpect();
      // ADD_FAILURE notes the missing exception and lets the remaining rows run, where FAIL would
      // leave the test.
      ADD_FAILURE() << r.id;
    } catch (const qnException& e) {
      EXPECT_EQ(e.getMsgId(), r.id);
      EXPECT_STREQ(e.getMsg(), r.text);
    }
  }
}

TEST(Args, AliasRules) {
  OptionParser p;
  Arg<qnString> target(p, "file", "[-file f]", "a file", qnString("d"));
  target.setPriority(5);
  Arg<qnString> alias(p, "f", &target);
  target.setPriority(90);
  EXPECT_EQ(alias.getPriority(), 5u);  // taken when the alias was made
  alias.setValue("x");
  alias.setSpecified(1);
  EXPECT_EQ(target.getValue(), qnString("x"));
  EXPECT_EQ(target.isSpecified(), 1);
  qnString v;
  // The return value says whether the argument was given. It is 1 here because setSpecified on the
  // alias marked the target; an argument that was not given returns 0 and delivers its default.
  EXPECT_EQ(alias.getValue(v), 1);
  EXPECT_EQ(v, qnString("x"));
  EXPECT_EQ(printed(alias), " -f x");
  unsigned before = p.getArgs().getNumElements();
  try {
    // An alias must point at a real argument, so a chain of aliases is refused by the constructor.
    // As the object is then never completed, the parser must not keep a pointer to it, which the
    // element count checks below.
    Arg<qnString> second(p, "g", &alias);
    FAIL();
  } catch (const qnException& e) {
    EXPECT_EQ(e.getMsgId(), 10007u);
    EXPECT_STREQ(e.getMsg(), "Cannot create an alias to the alias argument -f.");
  }
  EXPECT_EQ(p.getArgs().getNumElements(), before);  // the refused alias is not registered
  EXPECT_EQ(Arg<qnString>::find(p, "f"), &alias);
  // The lookup compares the value type as well as the name: f exists, but as a string argument, so
  // asking for an int finds nothing.
  EXPECT_EQ(Arg<int>::find(p, "f"), nullptr);
}

TEST(Args, OwnParseDoesNotMarkGiven) {
  OptionParser p;
  Arg<qnString> s(p, "lib", "-lib l", "lib");
  Switch sw(p, "x", "[-x]", "x");
  Argv a{"tool", "-lib", "L1", "+x"};
  // An argument's own parse searches the words for its name, takes the next word as the value and
  // returns 1. It leaves isSpecified at 0, so a caller has to go by the return value.
  EXPECT_EQ(s.parse(a.argc(), a.argv()), 1);
  EXPECT_EQ(s.getValue(), qnString("L1"));
  EXPECT_EQ(s.isSpecified(), 0);
  EXPECT_EQ(sw.parse(a.argc(), a.argv()), 1);  // the first character is not examined
  // The name is present but no word follows it. That is an error, not the same as an absent
  // option, which returns 0.
  Argv b{"tool", "-lib"};
  EXPECT_THROW(s.parse(b.argc(), b.argv()), qnException);
  Argv c{"tool", ""};
  EXPECT_EQ(s.parse(c.argc(), c.argv()), 0);
}

TEST(OptionParser, ProgramNames) {
  // The directory part ends at the last slash, so the dot in a.b does not matter and a path that
  // ends in a slash gives an empty name. The .exe ending is dropped only at the very end, which
  // leaves tool.exe.bak whole.
  struct Row {
    const char* path;
    const char* name;
  } rows[] = {{"/usr/bin/tool.exe", "tool"},
              {"tool.exe", "tool"},
              {"tool", "tool"},
              {"tool.exe.bak", "tool.exe.bak"},
              {"/opt/bin/", ""},
              {"", ""},
              {"./a.b/tool", "tool"}};
  for (const Row& r : rows) EXPECT_EQ(OptionParser::parseProgName(r.path), qnString(r.name)) << r.path;
  std::string longPath(4096, 'a');
  try {
    OptionParser::parseProgName(longPath.c_str());
    FAIL();
  } catch (const qnException& e) {
    EXPECT_EQ(e.getMsgId(), 10056u);
    EXPECT_STREQ(e.getMsg(), "Cannot copy or concatenate two strings as the result would exceed 4096 characters.");
  }
  // With 4096 characters refused above, 4095 is the longest path that still fits; the last place
  // goes to the terminating null.
  EXPECT_EQ(OptionParser::parseProgName(std::string(4095, 'a').c_str()).getLength(), 4095u);
}

TEST(CommonOptions, CommandLineErrors) {
  // Unknown options are reported without their leading dash: -bogus becomes bogus, foo stays foo,
  // and both a lone dash and an empty word leave nothing before the full stop. The -h row reports
  // -help, the name of its target. In the last row -help is the value of -logFile, so no help is
  // requested.
  struct Row {
    std::vector<const char*> args;
    unsigned id;
    const char* text;
  } rows[] = {
      {{"-logFile"}, 10002, "The -logFile option requires a string argument."},
      {{"foo"}, 10001, "Invalid command line option: foo."},
      {{"-bogus"}, 10001, "Invalid command line option: bogus."},
      {{"-"}, 10001, "Invalid command line option: ."},
      {{""}, 10001, "Invalid command line option: ."},
      {{"-noInfo"}, 10008, "The -noInfo option requires a quoted, space separated string argument."},
      {{"-templateFile"}, 10002, "The -templateFile option requires a string argument."},
      {{"-v", "-help"}, 10039, "The -v argument was used."},
      {{"-version"}, 10039, "The -version argument was used."},
      {{"-h"}, 10040, "The -help argument was used."},
      {{"-logFile", "-help"}, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args[0]);
    CommonOptions o("Demo tool");
    Quiet q(o);
    std::vector<std::string> w{"/bin/tool"};
    w.insert(w.end(), r.args.begin(), r.args.end());
    EXPECT_EQ(parseResult(o, Argv(std::move(w))), std::make_pair(r.id, std::string(r.text)));
  }
}

TEST(CommonOptions, DefaultsAndLogFileValue) {
  CommonOptions o("Demo tool");
  Quiet q(o);
  EXPECT_EQ(parseResult(o, {"/bin/tool", "-logFile", "-help", "-noInfo", "5 6"}).first, 0u);
  EXPECT_EQ(o.logFileArg->getValue(), qnString("-help"));
  EXPECT_EQ(o.helpArg->isSpecified(), 0);
  // Parse derives the default file names from the program name: /bin/tool gives tool.tmpl here,
  // and the second set below gets tool.log. Filling them in does not mark the options as given.
  EXPECT_EQ(o.templateFileArg->getValue(), qnString("tool.tmpl"));
  EXPECT_EQ(o.templateFileArg->isSpecified(), 0);
  EXPECT_EQ(words(o.noInfoArg->getValue()), (std::vector<std::string>{"5", "6"}));
  EXPECT_EQ(o.getProgName(), qnString("tool"));
  CommonOptions d("Demo tool");
  Quiet qd(d);
  parseResult(d, {"tool"});
  EXPECT_EQ(d.logFileArg->getValue(), qnString("tool.log"));
  EXPECT_EQ(d.logFileArg->isSpecified(), 0);
}

TEST(CommonOptions, HelpAndVersionOutput) {
  CommonOptions o("Demo tool");
  Quiet q(o);
  EXPECT_EQ(parseResult(o, {"tool", "-help"}).first, 10040u);
  std::string stars(77, '*');
  // Descriptions start after 30 columns: two blanks, the usage filled to 25, three blanks. The
  // text for -v is too long for its line, so it breaks after a blank and goes on under an indent
  // of 30. Aliases get no line of their own.
  EXPECT_EQ(q.out.text(), stars + "\nTool:\ttool\tUnknown version\n" + stars +
                              "\n"
                              "Usage:\tDemo tool\n\nSyntax:\ttool\n"
                              "  [-logFile file]             Name of log file\n"
                              "  [-noInfo msgIds]            Suppress the given INFO message IDs\n"
                              "  [-noWarning msgIds]         Suppress the given WARNING message IDs\n"
                              "  [-templateFile file]        File that collects command options\n"
                              "  [-h | -help]                Prints this help message\n"
                              "  [-v]                        Prints tool, format and library version \n" +
                              std::string(30, ' ') +
                              "information\n"
                              "  [-version]                  Prints tool and format version information\n");
  EXPECT_EQ(q.err.text(), "");

  CommonOptions v("Demo tool");
  Quiet qv(v);
  EXPECT_EQ(parseResult(v, {"tool", "-version"}).first, 10039u);
  EXPECT_EQ(qv.out.text(), "Tool:\ttool\tUnknown version\n");
}

TEST(CommonOptions, AliasGivenPrintsBothNames) {
  CommonOptions o("Demo tool");
  Quiet q(o);
  Argv a{"tool", "-noWarning", "7"};
  o.parse(a.argc(), a.argv(), 0);
  // Marked only after the parse, because -help on the command line would end parse with exception
  // 10040 before printArgs is reached. Marking the target makes its alias count as given too,
  // hence both names in the output.
  o.helpArg->setSpecified(1);
  o.printArgs();
  EXPECT_EQ(q.out.text(), "tool -help -h -noWarning \"7\"\n");
}

TEST(CommonOptions, ReplacedOptionWarns) {
  CommonOptions o("Demo tool");
  Quiet q(o);
  Arg<qnString> newer(o, "logName", "[-logName f]", "Log", qnString());
  // From here on the old name still works: its value is passed on to the new argument and parse
  // prints a warning instead of throwing.
  o.logFileArg->setPreferredAlias(&newer);
  Argv a{"tool", "-logFile", "x.log"};
  o.parse(a.argc(), a.argv(), 0);
  EXPECT_EQ(newer.getValue(), qnString("x.log"));
  EXPECT_EQ(q.out.text(),
            "WARNING: (QN-10038): The -logFile argument has been replaced by the -logName argument. Please "
            "refer to the "
            "help (-h) for more information on the -logName argument. The -logFile argument is still "
            "accepted at this "
            "time.\n");
  // The warning goes to the ordinary output stream and is counted by the adapter, whereas the
  // error in RequiredOptionMissing goes to the error stream.
  EXPECT_EQ(q.adapter.getWarningCount(), 1u);
}

TEST(CommonOptions, TemplateFile) {
  TmpDir dir;
  // Template lines name options without a dash. This one also covers a comment, an empty line,
  // trailing blanks before a carriage return, a list of several words, and a switch followed by a
  // word.
  dir.write("a.tmpl", "# comment\nlogFile   run.log  \r\nnoInfo 50114 50115\n\nhelp yes\n");
  dir.write("blank.tmpl", " logFile x\n");
  dir.write("dash.tmpl", "-logFile x\n");
  dir.write("b.tmpl", "logFile other.log\n");
  std::string a = dir.file("a.tmpl");
  {
    CommonOptions o("Demo");
    Quiet q(o);
    // The template's help switch is set; the command line value of logFile wins.
    EXPECT_EQ(parseResult(o, {"tool", "-templateFile", a, "-logFile", "cmd.log"}).first, 10040u);
    EXPECT_EQ(o.logFileArg->getValue(), qnString("cmd.log"));
    // The list was not on the command line, so the template supplies it, and it is already stored
    // when the help switch ends the parse.
    EXPECT_EQ(words(o.noInfoArg->getValue()), (std::vector<std::string>{"50114", "50115"}));
  }
  {
    CommonOptions o("Demo");
    Quiet q(o);
    // Reading the template by itself only sets and marks the options. The help line in the file
    // raises no exception here, as acting on it is left to parse.
    o.parseTemplate(a.c_str());
    EXPECT_EQ(o.logFileArg->getValue(), qnString("run.log"));
    EXPECT_EQ(o.logFileArg->isSpecified(), 1);
  }
  // The name in the message shows how a line is cut: a leading blank ends the name before it
  // begins, and a leading dash stays part of it, unlike on the command line, where it is removed.
  for (auto [file, name] : {std::pair{"blank.tmpl", ""}, std::pair{"dash.tmpl", "-logFile"}}) {
    CommonOptions o("Demo");
    Quiet q(o);
    auto [id, text] = parseResult(o, {"tool", "-templateFile", dir.file(file)});
    EXPECT_EQ(id, 10001u);
    EXPECT_EQ(text, std::string("Invalid command line option: ") + name + ".");
  }
  {
    // Only the first template named is read; the option keeps the last value.
    CommonOptions o("Demo");
    Quiet q(o);
    std::string b = dir.file("b.tmpl");
    dir.write("c.tmpl", "logFile first.log\n");
    EXPECT_EQ(parseResult(o, {"tool", "-templateFile", dir.file("c.tmpl"), "-templateFile", b}).first, 0u);
    EXPECT_EQ(o.logFileArg->getValue(), qnString("first.log"));
    EXPECT_EQ(o.templateFileArg->getValue(), qnString(b.c_str()));
  }
  {
    // A required option given only in the template file is enough.
    qnUtil::TranslatorOptions o("Demo");
    Quiet q(o);
    dir.write("lib.tmpl", "lib L7\n");
    // This holds only if parse looks for missing required options after it has read the template.
    EXPECT_EQ(parseResult(o, {"tool", "-templateFile", dir.file("lib.tmpl")}).first, 0u);
    EXPECT_EQ(o.libArg->getValue(), qnString("L7"));
  }
  {
    CommonOptions o("Demo");
    Quiet q(o);
    // The platform's own exception passes through unchanged.
    EXPECT_EQ(parseResult(o, {"tool", "-templateFile", dir.file("missing.tmpl")}).first,
              static_cast<unsigned>(Quillon_4::qncFileOpenFailed));
  }
}

TEST(TranslatorOptions, RequiredOptionMissing) {
  TmpDir dir;
  qnUtil::TranslatorOptions o("Translate things");
  Quiet q(o);
  std::string log = dir.file("t.log");
  auto [id, text] = parseResult(o, {"tool", "-logFile", log});
  EXPECT_EQ(id, 10030u);
  // A missing required option has three effects: the exception, this message on the error stream
  // and in the log file, and the full help text on the output stream.
  EXPECT_EQ(q.err.text(),
            "ERROR: (QN-10030): One or more required options are missing. Use -help to obtain a description of the "
            "required arguments.\n");
  std::string out = q.out.text();
  EXPECT_EQ(out.find(std::string(77, '*') + "\nTool:\ttool\tUnknown version\n"), 0u);
  // The lib line: usage filled to 25 columns, three blanks, the description.
  EXPECT_NE(out.find("\n  -lib library" + std::string(13, ' ') + "   Library name\n"), std::string::npos);
  EXPECT_NE(out.find("  [-libDefFile file]          Use a specific library definitions file\n"), std::string::npos);
  // The log is closed before it is read back so that no text is still held in a buffer.
  q.adapter.closeLogFile();
  EXPECT_NE(qnUtilTest::readFile(log).find("ERROR: (QN-10030)"), std::string::npos);
  EXPECT_EQ(qnUtil::TranslatorOptions::useStdio("-"), 1);
  EXPECT_EQ(qnUtil::TranslatorOptions::useStdio("--"), 0);
  EXPECT_EQ(qnUtil::TranslatorOptions::useStdio(""), 0);
}

TEST(ReaderOptions, Checks) {
  // The value x converts to 0 and so fails the same range check as 6. Level 5 is valid in itself
  // but is refused without -compress; with -compress, 0 is out of range and 9 is the upper end.
  struct Row {
    std::vector<const char*> args;
    unsigned id;
    const char* text;
  } rows[] = {
      {{"-dataModel", "6"},
       10053,
       "This dataModel: 6 is not supported in this revision. Ensure that dataModel <= 5 and > 0."},
      {{"-dataModel", "x"},
       10053,
       "This dataModel: 0 is not supported in this revision. Ensure that dataModel <= 5 and > 0."},
      {{"-compressLevel", "5"},
       10025,
       "When the -compressLevel option is used, the -compress option must be specified."},
      {{"-compress", "-compressLevel", "0"},
       10068,
       "Invalid data compression level: 0. Valid values are between 1 and 9."},
      {{"-compress", "-compressLevel", "9", "-dataModel", "5"}, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args[0]);
    ReaderOptions o("Read");
    Quiet q(o);
    // Every row gets a library name, so that only the options listed in the row decide the result.
    std::vector<std::string> w{"tool", "-lib", "L"};
    w.insert(w.end(), r.args.begin(), r.args.end());
    EXPECT_EQ(parseResult(o, Argv(std::move(w))), std::make_pair(r.id, std::string(r.text)));
  }
  // Nothing is parsed here: these defaults and descriptions come from the constructor alone.
  ReaderOptions o("Read");
  EXPECT_EQ(o.DMSystemArg->getValue(), qnString("qnDMSystem"));
  EXPECT_EQ(o.libArg->getDescription(), qnString("Output library name"));
  EXPECT_EQ(o.dataModelArg->getValue(), 1);
  EXPECT_EQ(o.compressLevelArg->getDescription(), qnString("Defines the compression level to use (default: 1)"));
}

TEST(OptionSets, HelpOrder) {
  auto order = [](const CommonOptions& o) {
    // Sorts a copy of the pointers and leaves the parser's own list as it is. The sort is stable,
    // so arguments that ArgLess treats as equal keep the order in which they were registered.
    std::vector<BaseArg*> sorted(o.getArgs().begin(), o.getArgs().end());
    std::stable_sort(sorted.begin(), sorted.end(), qnUtil::ArgLess);
    std::string names;
    for (BaseArg* a : sorted)
      if (!a->isAlias() && a->isPreferred()) names += std::string(a->getName()) + " ";
    return names;
  };
  // Names are alphabetical only within a run: DMAttributes to shared, then again from compress to
  // templateFile, with help, v and version at the end. A new option needs its place in these
  // strings.
  EXPECT_EQ(order(ReaderOptions("r")),
            "lib DMAttributes DMSystem libDefFile libPath shared compress compressLevel dataModel logFile noInfo "
            "noWarning overwrite refLibs refViews templateFile help v version ");
  EXPECT_EQ(order(qnUtil::TechReaderOptions("t")),
            "lib DMAttributes DMSystem libDefFile libPath shared techDMAttributes techDMSystem techLib techLibPath "
            "techRefs compress compressLevel dataModel logFile noInfo noWarning overwrite refLibs refViews "
            "templateFile help v version ");
  EXPECT_EQ(order(qnUtil::WriterOptions("w")),
            "lib cell view libDefFile logFile noInfo noWarning templateFile help v version ");
  qnUtil::WriterOptions w("w");
  EXPECT_EQ(w.libArg->getDescription(), qnString("Input library name"));
  EXPECT_EQ(w.cellArg->isRequired(), 1);
  // An alias keeps the priority its target had when the alias was made, as AliasRules shows, so h
  // can stay at 50 while help stands at 99.
  EXPECT_EQ(w.hArg->getPriority(), 50u);
  EXPECT_EQ(w.helpArg->getPriority(), 99u);
}

TEST(OptionSets, LongUsagePushesDescription) {
  CommonOptions o("d");
  Quiet q(o);
  // This usage has 30 characters, more than the 25 columns meant for it. It is neither cut nor
  // wrapped; the three blanks still follow and the description moves to the right.
  Arg<qnString> wide(o, "x", "[-averyveryverylongusage file]", "Wide", qnString());
  o.printHelp("tool");
  EXPECT_NE(q.out.text().find("  [-averyveryverylongusage file]   Wide\n"), std::string::npos);
}

TEST(ReaderOptions, DMAttributeWords) {
  qnUtil::TechReaderOptions o("Read");
  Quiet q(o);
  Argv a{"tool", "-lib", "L", "-DMAttributes", "a=b=c =x k=", "-techDMAttributes", "t=1"};
  o.parse(a.argc(), a.argv(), 0);
  Quillon_4::qnDMAttrArray attrs;
  // This entry must be gone after the call: the array is emptied before it is filled, otherwise
  // the count would be 4.
  attrs.append(Quillon_4::qnDMAttr("stale", "1"));
  // Each word is split at its first equals sign. So a=b=c gives the name a with the value b=c, =x
  // has an empty name, and k= has an empty value.
  EXPECT_EQ(o.getDMAttributes(attrs), 3u);
  ASSERT_EQ(attrs.getNumElements(), 3u);
  EXPECT_EQ(attrs[0].name, qnString("a"));
  EXPECT_EQ(attrs[0].value, qnString("b=c"));
  EXPECT_EQ(attrs[1].name, qnString(""));
  EXPECT_EQ(attrs[1].value, qnString("x"));
  EXPECT_EQ(attrs[2].value, qnString(""));
  EXPECT_EQ(o.getTechDMAttributes(attrs), 1u);
  EXPECT_EQ(attrs[0].name, qnString("t"));

  // A word without an equals sign is refused, even when a good word comes before it.
  struct Row {
    const char* words;
    unsigned id;
  } rows[] = {{"abc", 10045}, {"ok=1 abc", 10045}};
  for (const Row& r : rows) {
    ArgList list;
    list.split(r.words);
    try {
      o.argListToDMAttrArray(list, attrs);
      ADD_FAILURE() << r.words;
    } catch (const qnException& e) {
      EXPECT_EQ(e.getMsgId(), r.id);
    }
  }
  ArgList longWord;
  // The limit covers the whole word and not its parts: 200 + 1 + 55 makes 256, although name and
  // value are each far shorter.
  longWord.append(qnString((std::string(200, 'n') + "=" + std::string(55, 'v')).c_str()));
  try {
    o.argListToDMAttrArray(longWord, attrs);  // 256 characters: too long
    ADD_FAILURE();
  } catch (const qnException& e) {
    EXPECT_EQ(e.getMsgId(), 10056u);
    EXPECT_STREQ(e.getMsg(), "Cannot copy or concatenate two strings as the result would exceed 256 characters.");
  }
  // Without this the refused word would stay in the list and the next call would throw again.
  longWord.clear();
  // One character less, 200 + 1 + 54 = 255, is the longest word that is accepted.
  longWord.append(qnString((std::string(200, 'n') + "=" + std::string(54, 'v')).c_str()));
  EXPECT_EQ(o.argListToDMAttrArray(longWord, attrs), 1u);
}
