/*
 * Reads command-line words and template files into option objects, and builds the layered option
 * sets for programs that read or write libraries. Each option is constructed with its parser, and
 * find looks options up by name in args. CommonOptions::parse sets the default file names, reads a
 * template if one is named, then the command line, and only then looks at version, help and
 * required options. Those cases print their text and leave by an exception, so a caller must
 * expect one even when the user just asked for help. ReaderOptions checks its values after that.
 */
#include "qnOptionParser.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "qnLibMgrOptions.h"
#include "qnUtilException.h"
#include "qnVersionInfo.h"

using Quillon_4::qnString;
using Quillon_4::qnUInt4;

namespace qnUtil {

namespace {

// A path of this length is already refused, so 4095 characters is the longest accepted.
constexpr qnUInt4 kMaxProgPath = 4096;
constexpr qnUInt4 kTemplateChunk = 1023;
// Must match the layout in printHelp: 2 blanks, 25 columns of usage and 3 blanks make 30, so
// folded lines start under the description.
constexpr unsigned kHelpIndent = 30;

// A null argv or entry reads as the empty word, so callers can look at the first character without
// a test.
const char* wordAt(char** argv, int i) { return argv && argv[i] ? argv[i] : ""; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

const qnString OptionParser::_stars("*****************************************************************************");

OptionParser::OptionParser() : msgAdapter(&localAdapter) {}

OptionParser::~OptionParser() = default;

// Null means that no option has this name. Whether that is an error is up to the caller: parse may
// skip it, parseTemplate throws.
BaseArg* OptionParser::find(const qnString& name) const {
  for (BaseArg* arg : args)
    if (arg->getName() == name) return arg;
  return nullptr;
}

// Options set by a template count as well, since parseTemplate marks them as specified too.
int OptionParser::checkRequiredOptions() const {
  for (BaseArg* arg : args)
    if (arg->isRequired() && !arg->isSpecified()) return 0;
  return 1;
}

// For "/opt/bin/tool.exe" the dot is at 13, so len drops from 17 to 13; the last slash puts start
// at 9, and the 4 characters from there give "tool".
void OptionParser::parseProgName(const qnString& path, qnString& name) {
  if (path.getLength() >= kMaxProgPath) throw Exception(cStringTooLong, kMaxProgPath);
  const char* p = path;
  qnUInt4 len = path.getLength();
  const char* dot = std::strrchr(p, '.');
  // The last dot must begin exactly ".exe", so "tool.exe.old" keeps its full name.
  if (dot && std::strcmp(dot, ".exe") == 0) len = static_cast<qnUInt4>(dot - p);
  qnUInt4 start = 0;
  for (qnUInt4 i = 0; i < len; ++i)
    if (p[i] == '/') start = i + 1;
  name = path.substring(start, len - start);
}

qnString OptionParser::parseProgName(const qnString& path) {
  qnString name;
  parseProgName(path, name);
  return name;
}

void OptionParser::parse(int argc, char** argv, int ignoreUnknown) {
  progName = parseProgName(argc > 0 ? wordAt(argv, 0) : "");
  // The step is taken inside the loop, because a switch uses one word and an option with a value
  // two.
  for (int i = 1; i < argc;) {
    const char* word = wordAt(argv, i);
    // An empty word ends up here too. When unknown words are ignored, "-foo bar" with no such
    // option is skipped in two steps, first the name, then its value as a stray word.
    if (word[0] != optionChar) {
      if (!ignoreUnknown) throw Exception(cInvalidOption, word);
      ++i;
      continue;
    }
    BaseArg* arg = find(word + 1);
    if (!arg) {
      if (!ignoreUnknown) throw Exception(cInvalidOption, word + 1);
      ++i;
      continue;
    }
    arg->setSpecified(1);
    // A replaced option still works and takes its value below; the user is merely told which name
    // to use instead.
    if (!arg->isPreferred()) {
      const char* oldName = arg->getName();
      const char* newName = arg->getPreferred()->getName();
      msgAdapter->warning(Exception(cReplacedOption, oldName, newName, newName, oldName));
    }
    if (arg->getType() != 0) {
      // The next word is the value, whatever it looks like.
      if (i + 1 >= argc) arg->throwExpect();
      // So "-lib -cell" sets the library name to "-cell" and does not start a new option. Skipping
      // two words keeps the value from being read as an option.
      arg->setValue(wordAt(argv, i + 1));
      i += 2;
    } else {
      ++i;
    }
  }
}

// Each line holds an option name without its leading character, then blanks and the value: "lib
// my lib  " sets lib to "my lib". Empty lines and lines that begin with # are skipped.
void OptionParser::parseTemplate(const qnString& fileName) {
  qnString text;
  {
    // The file is read whole and closed before any line is parsed, so an exception about a bad
    // option does not leave it open.
    Quillon_4::qnFile file(fileName);
    file.open('r');
    char chunk[kTemplateChunk];
    while (qnUInt4 n = file.read(chunk, kTemplateChunk)) text.append(chunk, n);
    file.close();
  }
  const char* s = text;
  const qnUInt4 len = text.getLength();
  for (qnUInt4 pos = 0; pos < len;) {
    // index gives the text length when there is no further line end, so a last line without one
    // runs to len, and pos = len + 1 ends the loop.
    qnUInt4 end = text.index('\n', pos);
    const char* line = s + pos;
    qnUInt4 lineLen = end - pos;
    pos = end + 1;
    if (lineLen == 0 || line[0] == '#') continue;

    qnUInt4 nameEnd = 0;
    while (nameEnd < lineLen && !isBlank(line[nameEnd])) ++nameEnd;
    qnString value;
    if (nameEnd < lineLen) {
      // If nothing but blanks follows the name, v reaches lineLen and the value is empty.
      qnUInt4 v = nameEnd + 1;
      while (v < lineLen && isBlank(line[v])) ++v;
      qnUInt4 vEnd = lineLen;
      // Trailing blanks and line ends go; the value's first character stays.
      while (vEnd > v + 1 && (isBlank(line[vEnd - 1]) || isLineEnd(line[vEnd - 1]))) --vEnd;
      value = qnString(line + v, vEnd - v);
    }
    // With CRLF line ends, a switch alone on its line reads as "shared\r"; cutting at the line end
    // character gives "shared".
    qnUInt4 cut = 0;
    while (cut < nameEnd && !isLineEnd(line[cut])) ++cut;
    qnString name(line, cut);

    BaseArg* arg = find(name);
    // There is no ignoreUnknown here: an unknown name in a template ends the parse.
    if (!arg) throw Exception(cInvalidOption, static_cast<const char*>(name));
    arg->setSpecified(1);
    // Text after the name of a switch is ignored.
    if (arg->getType() != 0) arg->setValue(value);
  }
}

void OptionParser::printArgs() const {
  msgAdapter->print("%s", static_cast<const char*>(progName));
  // Options that have a preferred replacement are left out. progName is filled by parse, so that
  // has to run first.
  for (BaseArg* arg : args)
    if (arg->isSpecified() && arg->isPreferred()) arg->print(*msgAdapter);
  msgAdapter->print("\n");
}

unsigned OptionParser::argListToDMAttrArray(const ArgList& list, Quillon_4::qnDMAttrArray& attrs) const {
  // Emptied first, so a second call does not add to the result of the first. If a word is refused
  // below, attrs holds the attributes before it.
  attrs.setNumElements(0);
  attrs.setSize(list.getNumElements());
  for (const qnString& word : list) {
    // 255 characters still pass; the message names 256, the first length refused.
    if (word.getLength() > 255) throw Exception(cStringTooLong, 256);
    // The first equals sign divides the word: "a=b=c" gives name "a" and value "b=c", and "a="
    // gives an empty value.
    qnUInt4 eq = word.index('=');
    // index returns the length when the character does not occur.
    if (eq == word.getLength()) throw Exception(cDMAttrWithoutEqual);
    attrs.append(Quillon_4::qnDMAttr(word.substring(0, eq), word.substring(eq + 1, word.getLength() - eq - 1)));
  }
  return list.getNumElements();
}

// Required options come first, then lower priority numbers, then names in strcmp order. The !
// reduces the int flags to true or false, so that two different nonzero values count as equal.
bool ArgLess(const BaseArg* a, const BaseArg* b) {
  if (!a->isRequired() != !b->isRequired()) return a->isRequired() != 0;
  if (a->getPriority() == b->getPriority()) return std::strcmp(a->getName(), b->getName()) < 0;
  return a->getPriority() < b->getPriority();
}

// CommonOptions

CommonOptions::CommonOptions(const qnString& descriptionIn) : description(descriptionIn) {
  templateFileArg = std::make_unique<Arg<qnString>>(*this, "templateFile", "[-templateFile file]",
                                                    "File that collects command options", qnString());
  logFileArg = std::make_unique<Arg<qnString>>(*this, "logFile", "[-logFile file]", "Name of log file", qnString());
  versionArg = std::make_unique<Switch>(*this, "version", "[-version]", "Prints tool and format version information");
  vArg = std::make_unique<Switch>(*this, "v", "[-v]", "Prints tool, format and library version information");
  helpArg = std::make_unique<Switch>(*this, "help", "[-h | -help]", "Prints this help message");
  // The alias is given a pointer to helpArg, so helpArg has to be built before it.
  hArg = std::make_unique<Switch>(*this, "h", helpArg.get());
  noInfoArg = std::make_unique<Arg<ArgList>>(*this, "noInfo", "[-noInfo msgIds]", "Suppress the given INFO message IDs",
                                             ArgList());
  noWarningArg = std::make_unique<Arg<ArgList>>(*this, "noWarning", "[-noWarning msgIds]",
                                                "Suppress the given WARNING message IDs", ArgList());
  // Raised after h exists, so the alias keeps 50.
  versionArg->setPriority(99);
  vArg->setPriority(99);
  // 99 moves these options behind those left at 50, to the end of the optional ones in the help.
  helpArg->setPriority(99);
}

CommonOptions::~CommonOptions() = default;

void CommonOptions::parse(int argc, char** argv, int ignoreUnknown) {
  qnString name = parseProgName(argc > 0 ? wordAt(argv, 0) : "");
  // Run as bin/tool, the defaults are tool.tmpl and tool.log. They are set before any parsing, so
  // that a name given by the user replaces them, and they do not mark the options as specified.
  templateFileArg->setValue(name + ".tmpl");
  logFileArg->setValue(name + ".log");
  // Only a template named on the command line is read, before the other
  // words, so that the command line wins.
  for (int i = 1; i < argc; ++i) {
    const char* word = wordAt(argv, i);
    // The empty word must be ruled out first, because word + 1 would point past its terminator.
    if (!*word || std::strcmp(word + 1, "templateFile") != 0) continue;
    if (i + 1 >= argc) templateFileArg->throwExpect();
    parseTemplate(wordAt(argv, i + 1));
    // One template at most is read, the first one named.
    break;
  }
  // Goes through all words again, the template option included, and sets progName, which the
  // version and help output below needs.
  OptionParser::parse(argc, argv, ignoreUnknown);

  // Version and help come before the check for required options, so they work on an otherwise
  // empty command line. The exception is the way out of parse after the text has been printed, not
  // the sign of a bad option.
  if (vArg->isSpecified()) {
    versionShort(progName);
    throw Exception(cVersionShown, "v");
  }
  if (versionArg->isSpecified()) {
    versionLong(progName);
    throw Exception(cVersionShown, "version");
  }
  if (helpArg->isSpecified()) {
    msgAdapter->print("%s\n", static_cast<const char*>(_stars));
    VersionInfo::printTool(progName, 0, msgAdapter);
    msgAdapter->print("%s\n", static_cast<const char*>(_stars));
    printHelp(progName);
    throw Exception(cHelpShown, "help");
  }
  // The exception is made once, printed through error and then thrown, so the user and the caller
  // get the same message.
  if (!checkRequiredOptions()) {
    Exception missing(cRequiredOptionsMissing);
    // Opened ahead of the banner so that the log holds it and the error too. When nothing is
    // missing, parse does not open the log itself.
    msgAdapter->setLogFile(logFileArg->getValue());
    msgAdapter->print("%s\n", static_cast<const char*>(_stars));
    VersionInfo::printTool(progName, 0, msgAdapter);
    msgAdapter->print("%s\n", static_cast<const char*>(_stars));
    msgAdapter->error(missing);
    printHelp(progName);
    throw missing;
  }
}

void CommonOptions::printHelp(const qnString& name) const {
  msgAdapter->print("Usage:\t%s\n\n", static_cast<const char*>(description));
  msgAdapter->print("Syntax:\t%s\n", static_cast<const char*>(name));
  // A copy is sorted, so args keeps its own order, which find and printArgs walk through.
  std::vector<BaseArg*> sorted(args.begin(), args.end());
  std::stable_sort(sorted.begin(), sorted.end(), ArgLess);
  for (BaseArg* arg : sorted) {
    // Aliases and replaced options still work on the command line but are not listed.
    if (arg->isAlias() || !arg->isPreferred()) continue;
    qnString folded;
    MsgAdapter::foldString(arg->getDescription(), folded, kHelpIndent);
    msgAdapter->print("  %-25s   %s\n", static_cast<const char*>(arg->getUsage()), static_cast<const char*>(folded));
  }
}

void CommonOptions::versionLong(const qnString& name) {
  VersionInfo::printTool(name, 0, msgAdapter);
  VersionInfo::printFormats(name, 0, msgAdapter);
}

// Unlike versionLong, this lists the packages as well, as the help texts of the two switches say.
void CommonOptions::versionShort(const qnString& name) {
  VersionInfo::printTool(name, 1, msgAdapter);
  VersionInfo::printFormats(name, 1, msgAdapter);
  VersionInfo::printPackages(name, 1, msgAdapter);
}

// TranslatorOptions

const qnString TranslatorOptions::_useStdioOptValue("-");

TranslatorOptions::TranslatorOptions(const qnString& descriptionIn) : CommonOptions(descriptionIn) {
  // No default is passed, as with cell and view in WriterOptions; these are the options whose
  // usage text has no square brackets.
  libArg = std::make_unique<Arg<qnString>>(*this, "lib", "-lib library", "Library name");
  libDefFileArg = std::make_unique<Arg<qnString>>(*this, "libDefFile", "[-libDefFile file]",
                                                  "Use a specific library definitions file", qnString("lib.defs"));
  libDefFileArg->setPriority(10);
}

TranslatorOptions::~TranslatorOptions() = default;

// A lone "-" can arrive as a value at all because parse takes the word after an option as it
// stands.
int TranslatorOptions::useStdio(const qnString& value) { return value == "-" ? 1 : 0; }

// ReaderOptions

ReaderOptions::ReaderOptions(const qnString& descriptionIn) : TranslatorOptions(descriptionIn) {
  // The base constructor has already made libArg, so only its description and priority are changed
  // here.
  libArg->setDescription("Output library name");
  DMSystemArg = std::make_unique<Arg<qnString>>(
      *this, "DMSystem", "[-DMSystem sysName]",
      "Design management system for the QN output library. sysName is qnDMFileSys or qnDMTurbo.",
      LibMgrOptions::getDefaultDMSystem());
  libPathArg =
      std::make_unique<Arg<qnString>>(*this, "libPath", "[-libPath path]", "Path to output library", qnString());
  overwriteArg =
      std::make_unique<Switch>(*this, "overwrite", "[-overwrite]", "Allow existing designs to be overwritten");
  sharedArg = std::make_unique<Switch>(
      *this, "shared", "[-shared]", "Allow other applications to access the library while this application is running");
  DMAttributesArg = std::make_unique<Arg<ArgList>>(
      *this, "DMAttributes", "[-DMAttributes attrList]",
      "Specifies a list of DM attributes to be associated with every library that this application creates", ArgList());
  refLibsArg = std::make_unique<Arg<ArgList>>(*this, "refLibs", "[-refLibs libList]",
                                              "Specifies a list of libraries that contain reference cells", ArgList());
  refViewsArg = std::make_unique<Arg<ArgList>>(*this, "refViews", "[-refViews viewList]",
                                               "Specifies a list of reference view names", ArgList());
  dataModelArg = std::make_unique<Arg<int>>(*this, "dataModel", "[-dataModel version]",
                                            "Defines the QN data model to use for translation (default: 1)", 1);
  compressArg = std::make_unique<Switch>(*this, "compress", "[-compress]", "Allow libraries to be compressed");
  qnString levelText;
  levelText.format("Defines the compression level to use (default: %d)", 1);
  compressLevelArg = std::make_unique<Arg<int>>(*this, "compressLevel", "[-compressLevel zLevel]", levelText, 1);
  libArg->setPriority(1);
  // The casts are needed because a braced list must have one element type. Among equally required
  // options the ties at 10 go by name, capitals first: DMAttributes, DMSystem, libDefFile,
  // libPath, shared.
  for (BaseArg* arg : {static_cast<BaseArg*>(DMSystemArg.get()), static_cast<BaseArg*>(DMAttributesArg.get()),
                       static_cast<BaseArg*>(libPathArg.get()), static_cast<BaseArg*>(sharedArg.get())})
    arg->setPriority(10);
}

ReaderOptions::~ReaderOptions() = default;

// The words are checked here and not in parse, so an attribute without an equals sign shows up
// only at this call. Returns the number of attributes.
unsigned ReaderOptions::getDMAttributes(Quillon_4::qnDMAttrArray& attrs) const {
  return argListToDMAttrArray(DMAttributesArg->getValue(), attrs);
}

void ReaderOptions::parse(int argc, char** argv, int ignoreUnknown) {
  // Runs first, so a request for help or version leaves before the values are checked.
  CommonOptions::parse(argc, argv, ignoreUnknown);
  int dataModel = dataModelArg->getValue();
  if (dataModel > 5 || dataModel < 1) throw Exception(cBadDataModel, dataModel, 5);
  // Tests whether the level was given, not its value: an explicit 1 without -compress is refused,
  // while the default of 1 passes.
  if (compressLevelArg->isSpecified() && !compressArg->isSpecified())
    throw Exception(cOptionNeedsOption, "compressLevel", "compress");
  int level = compressLevelArg->getValue();
  // Both ends are allowed. The check covers the default as well, so that must stay within 1 to 9.
  if (level < 1 || level > 9) throw Exception(cBadCompressLevel, level);
}

// TechReaderOptions

TechReaderOptions::TechReaderOptions(const qnString& descriptionIn) : ReaderOptions(descriptionIn) {
  techLibArg =
      std::make_unique<Arg<qnString>>(*this, "techLib", "[-techLib libName]", "Technology library", qnString());
  techDMSystemArg =
      std::make_unique<Arg<qnString>>(*this, "techDMSystem", "[-techDMSystem sysName]",
                                      "Design management system for tech library. sysName is qnDMFileSys or qnDMTurbo.",
                                      LibMgrOptions::getDefaultDMSystem());
  techLibPathArg =
      std::make_unique<Arg<qnString>>(*this, "techLibPath", "[-techLibPath path]", "Path to tech library", qnString());
  techDMAttributesArg =
      std::make_unique<Arg<ArgList>>(*this, "techDMAttributes", "[-techDMAttributes attrList]",
                                     "Specifies a list of DM attributes to be associated with every tech "
                                     "library that this application creates",
                                     ArgList());
  techRefsArg = std::make_unique<Arg<ArgList>>(*this, "techRefs", "[-techRefs libList]",
                                               "List of libraries that contain master technology databases", ArgList());
  // 20 puts these after the library options at 10 and before those left at 50.
  for (BaseArg* arg : {static_cast<BaseArg*>(techLibArg.get()), static_cast<BaseArg*>(techDMSystemArg.get()),
                       static_cast<BaseArg*>(techLibPathArg.get()), static_cast<BaseArg*>(techDMAttributesArg.get()),
                       static_cast<BaseArg*>(techRefsArg.get())})
    arg->setPriority(20);
}

TechReaderOptions::~TechReaderOptions() = default;

// The same conversion as for the output library, so each word needs an equals sign and may have
// 255 characters at most.
unsigned TechReaderOptions::getTechDMAttributes(Quillon_4::qnDMAttrArray& attrs) const {
  return argListToDMAttrArray(techDMAttributesArg->getValue(), attrs);
}

// WriterOptions

WriterOptions::WriterOptions(const qnString& descriptionIn) : TranslatorOptions(descriptionIn) {
  libArg->setDescription("Input library name");
  cellArg = std::make_unique<Arg<qnString>>(*this, "cell", "-cell cell", "Input cell name");
  viewArg = std::make_unique<Arg<qnString>>(*this, "view", "-view view", "Input view name");
  // The numbers keep lib, cell and view in this order in the help; by name alone, cell would come
  // before lib.
  libArg->setPriority(1);
  cellArg->setPriority(2);
  viewArg->setPriority(3);
}

WriterOptions::~WriterOptions() = default;

}  // namespace qnUtil
