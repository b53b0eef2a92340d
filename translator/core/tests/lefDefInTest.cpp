// The import base: opening and closing, reports with file and line, change
// control, message prefixes, conversions and text utilities, layers by name,
// named constraint groups.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <string>

#include "lefDefTestSupport.h"

using namespace qnLefDef;
using namespace Quillon_4;
using lefDefTest::TestIn;
using qnTechTest::nm;
using qnTechTest::str;

namespace {

// Exercises the base of the importer: a run opens or creates a technology, reads and reports
// against it, and saves it on closing when that is needed. The tests set options, the current line
// numbers or `in.tech`, call one step, and compare its result together with the text printed since
// the last look. Tests of whole runs work on real libraries on disk and must remove them after
// each table row, while the text and number conversions are static and need no database. Several
// tests reopen a technology in another mode, after which objects have to be looked up again.
class LefDefInTest : public lefDefTest::InFixture {
 protected:
  // A library with a saved technology that is not open.
  static void libWithTech(const char* name) {
    // Saving puts the technology on disk and closing drops it from memory, so the run under test
    // has to find and open it by its library.
    qnTech* t = newTech(name);
    t->save();
    t->close();
  }
  static std::string libOf(const qnTech* t) {
    // A missing technology gives an empty name, so rows that expect none can be compared in the
    // same way as the others.
    if (!t) return "";
    qnString name;
    t->getLibName(qnNativeNS(), name);
    return str(name);
  }
  static std::string attachmentOf(const qnLib* lib) {
    qnScalarName name;
    // A library that is missing and one without an attachment both give an empty text.
    return lib && qnTech::getAttachedTechLibName(lib, name) ? qnTechTest::nativeText(name) : "";
  }
};

// Identifies one state of a file. A replaced file shows in the inode and one rewritten in place
// shows in the time.
struct FileId {
  dev_t dev;
  ino_t ino;
  long long mtime;
  bool operator==(const FileId& o) const { return dev == o.dev && ino == o.ino && mtime == o.mtime; }
};

FileId fileId(const std::string& path) {
  struct stat st {};
  // A file that cannot be read gives all zeros, so two missing files compare as equal.
  if (stat(path.c_str(), &st) != 0) return {0, 0, 0};
  // The time is taken in nanoseconds, so two writes within the same second still differ.
  return {st.st_dev, st.st_ino, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace

TEST_F(LefDefInTest, OpeningTheTechnology) {
  struct Row {
    const char* what;
    bool ownTech;          // "mylib" has a technology of its own
    bool attachedEarlier;  // "mylib" is attached to "techLib" before the run
    bool refs;             // the options list "refLib"
    const char* techLib;   // the options' technology library
    bool conflictSeen;
    unsigned error;          // thrown by init, 0 for none
    const char* errorLib;    // the library the message names
    const char* techOf;      // the library of the technology opened
    char mode;               // its mode
    const char* attachedTo;  // "mylib"'s attachment after the run
  };
  // The rows show the order of choice. Listed references come first: a new technology is made in
  // "mylib" (mode 'w') and "techLib" is ignored. Next comes a technology library, which gets
  // attached unless it is the target itself, and last the technology that "mylib" has or is
  // attached to. In the conflict row init throws 50123 although the technology is already open.
  const Row rows[] = {
      {"references win over a technology library", false, false, true, "techLib", false, 0, "", "mylib", 'w', ""},
      {"another technology library is attached", false, false, false, "techLib", false, 0, "", "techLib", 'r',
       "techLib"},
      {"the target as technology library attaches nothing", true, false, false, "mylib", false, 0, "", "mylib", 'r',
       ""},
      {"a technology library without technology", false, false, false, "bare", false, 50008, "bare", "", 0, ""},
      {"own technology", true, false, false, "", false, 0, "", "mylib", 'r', ""},
      {"attached earlier", false, true, false, "", false, 0, "", "techLib", 'r', "techLib"},
      {"no technology", false, false, false, "", false, 50008, "mylib", "", 0, ""},
      {"technology conflicts", true, false, false, "", true, 50123, "", "mylib", 'r', ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The libraries are made anew for each row, because the end of the loop deletes them from
    // memory and disk.
    libWithTech("techLib");
    libWithTech("refLib");
    // A library that exists but holds no technology, for the row that expects 50008.
    qnLib::create(nm("bare"), "bare");
    if (r.ownTech) libWithTech("mylib");
    // The library has to exist before it can be attached; in the other rows without a technology
    // of its own, "mylib" is left for init to deal with.
    if (r.attachedEarlier) qnTech::attach(qnLib::create(nm("mylib"), "mylib"), nm("techLib"));
    // The options belong to the fixture and last over all rows, so each one is set or cleared
    // here, even when the row does not use it.
    options.techRefs = qnArray<qnScalarName>();
    if (r.refs) options.techRefs.append(nm("refLib"));
    options.techLibName = *r.techLib ? nm(r.techLib) : qnScalarName();
    out.adapter.techConflictSeen = r.conflictSeen;

    std::string message;
    unsigned thrown = 0;
    try {
      in.init();
    } catch (const qnException& e) {
      thrown = e.getMsgId();
      message = str(e.getMsg());
    }
    EXPECT_EQ(thrown, r.error);
    if (*r.errorLib) {
      EXPECT_NE(message.find(std::string("in library ") + r.errorLib + "."), std::string::npos) << message;
    }
    EXPECT_EQ(libOf(in.tech), r.techOf);
    // The test is on the pointer and not on the expected error, since a technology can be open
    // after a throw, as in the conflict row.
    if (in.tech) {
      EXPECT_EQ(in.tech->getMode(), r.mode);
    }
    if (r.refs) {
      qnTechArray refs;
      in.tech->getRefs(refs);
      ASSERT_EQ(refs.getNumElements(), 1u);
      EXPECT_EQ(libOf(refs[0]), "refLib");
    }
    // The attachment is read before close, while the library is still open.
    EXPECT_EQ(attachmentOf(qnLib::find(nm("mylib"))), r.attachedTo);
    // Closing has to work after a failed init as well, and must leave both pointers null in either
    // case.
    in.close();
    EXPECT_EQ(in.tech, nullptr);
    EXPECT_EQ(in.lib, nullptr);
    // Objects in memory go first, then the list of libraries, then the files. Anything left over
    // would be found by the next row, which creates libraries of the same names.
    purgeAll();
    qnLibDefList::get((dir + "/lib.defs").c_str(), 'w')->destroy();
    std::system("rm -rf mylib techLib refLib bare lib.defs");
  }
}

TEST_F(LefDefInTest, CloseSavesOnlyAModifiedTechnologyOfAWritableLibrary) {
  struct Row {
    const char* what;
    bool modified;
    bool writable;
    bool saved;
  };
  const Row rows[] = {
      {"unmodified", false, true, false},
      {"modified", true, true, true},
      {"modified, library not writable", true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    libWithTech("mylib");
    in.init();
    // A second holder sees what close leaves behind.
    qnTech* held = qnTech::open(in.lib, 'r');
    ASSERT_EQ(held, in.tech);
    // Taken after init and before the change, so that a difference can only come from close.
    const FileId before = fileId("mylib/tech.db");
    // The technology was opened for reading, yet it can be marked as modified. That is why close
    // has to reopen it before saving.
    if (r.modified) held->setModified();
    // Done after init, so that opening is not affected and just the saving meets a file without
    // write permission.
    if (!r.writable) chmod("mylib/tech.db", 0444);
    in.close();
    // The file must be untouched in the two rows that save nothing, not merely have equal
    // contents.
    EXPECT_EQ(fileId("mylib/tech.db") == before, !r.saved);
    // Reopened for append only to be saved.
    EXPECT_EQ(held->getMode(), r.saved ? 'a' : 'r');
    // A change that could not be saved stays marked, so another holder can still tell that the
    // memory differs from the disk.
    EXPECT_EQ(held->isModified(), r.modified && !r.saved);
    // Close gives up its own reference alone; the one taken here remains.
    EXPECT_EQ(held->getRefCount(), 1u);
    // Skipping the save is silent, even when changes are left unsaved.
    EXPECT_EQ(printed(), "");
    purgeAll();
    qnLibDefList::get((dir + "/lib.defs").c_str(), 'w')->destroy();
    // Write permission is restored before the files are deleted, as one row took it away.
    std::system("chmod -R u+w mylib; rm -rf mylib lib.defs");
  }
}

TEST_F(LefDefInTest, ReportsCarryTheFileAndTheLineOrTheRange) {
  struct Row {
    unsigned remembered;
    unsigned current;
    char kind;
    const char* printed;
  };
  // Equal numbers print once and different ones as a range, so 12 and 15 give "12-15". A
  // remembered line of 0 is printed too, as "0-3", not left out. Messages meant for the log alone
  // carry the INFO label.
  const Row rows[] = {
      {12, 12, 'e', "ERROR: (QNLEFDEF-50024): a.lef(12) : The layer M1 was not found."},
      {12, 15, 'w', "WARNING: (QNLEFDEF-50024): a.lef(12-15) : The layer M1 was not found."},
      {12, 12, 'i', "INFO: (QNLEFDEF-50024): a.lef(12) : The layer M1 was not found."},
      {0, 3, 'i', "INFO: (QNLEFDEF-50024): a.lef(0-3) : The layer M1 was not found."},
      {12, 12, 'l', "INFO: (QNLEFDEF-50024): a.lef(12) : The layer M1 was not found."},
      {12, 15, 'l', "INFO: (QNLEFDEF-50024): a.lef(12-15) : The layer M1 was not found."},
  };
  // Log-only messages reach the log alone.
  qnUtilTest::TmpStream log;
  out.adapter.setLogFile(log.get());
  // The log grows over all rows, so this offset cuts out the part the current row added.
  std::size_t logSeen = 0;
  in.setFileName("a.lef");
  for (const Row& r : rows) {
    in.lineNumber = r.remembered;
    in.line = r.current;
    // One error object serves all four calls. The severity comes from the method called, not from
    // the error.
    const LefDefError e(cLayerNotFound, "M1");
    if (r.kind == 'e') in.error(e);
    if (r.kind == 'w') in.warn(e);
    if (r.kind == 'i') in.info(e);
    if (r.kind == 'l') in.log(e);
    const std::string shown = printed();
    const std::string logged = log.text().substr(logSeen);
    logSeen = log.text().size();
    // The log gets every report; the output all but the log-only ones.
    EXPECT_EQ(shown, r.kind == 'l' ? "" : logged);
    // Just the beginning is compared, because more text follows the part given in the table.
    EXPECT_EQ(logged.substr(0, std::string(r.printed).size()), r.printed) << logged;
  }
  // The adapter belongs to the fixture and outlives the local stream, so the stream has to be
  // detached before the test ends.
  out.adapter.setLogFile(static_cast<FILE*>(nullptr));
  // The base's reports go through the slots too: getLayer of a missing number
  // (the forms by number stay visible beside those by name).
  in.lineNumber = 7;
  in.line = 7;
  // A lookup by number needs a technology, which this test has not opened so far.
  ownTech();
  // The suffix u selects the form by number, which warns and returns null. The form by name throws
  // instead, as a later test shows.
  EXPECT_EQ(in.getLayer(42u), nullptr);
  EXPECT_EQ(printed().substr(0, 44), "WARNING: (QNLEFDEF-50024): a.lef(7) : The la");
  in.resetLineNumber();
  EXPECT_EQ(in.lineNumber, 0u);
}

TEST_F(LefDefInTest, ChangeControl) {
  // A referenced technology, the run's own, and an object of no technology.
  qnTech* base = newTech("baseLib");
  qnPhysicalLayer* baseLayer = qnPhysicalLayer::create(base, "V1", 2, qncCutMaterial);
  qnTech* own = ownTech();
  // The reference makes V1 visible from the run's technology while its database stays "baseLib",
  // and it is the database that decides about changes.
  qnTechTest::setRefs(own, {base});
  qnPhysicalLayer* ownLayer = qnPhysicalLayer::create(own, "M1", 1, qncMetalMaterial);
  // An object that belongs to a library but to no technology; changing it is always allowed.
  qnDMData* data = qnDMData::open(in.lib, 'a');
  in.setFileName("t.lef");
  in.lineNumber = in.line = 3;

  const std::string refused =
      " does not match the referenced technology database: 'baseLib'. Cannot modify a referenced technology database.";
  struct Row {
    const char* what;
    const qnObject* object;
    int asInfo;
    int result;
    std::string printed;  // the start of it
  };
  // The third argument changes the severity of the report and not the answer: the referenced layer
  // is refused with 0 either way.
  const Row rows[] = {
      {"no technology", data, 0, 1, ""},
      {"the run's technology", ownLayer, 0, 1, ""},
      {"a referenced technology", baseLayer, 0, 0, "ERROR: (QNLEFDEF-50109): t.lef(3) : LAYER V1: X" + refused},
      {"the same as information", baseLayer, 1, 0, "INFO: (QNLEFDEF-50109): t.lef(3) : LAYER V1: X" + refused},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(in.checkValidDB(r.object, "LAYER V1: X", r.asInfo), r.result);
    EXPECT_EQ(in.isValidDB(r.object), r.result);
    // The output is taken after both calls, so for an allowed object neither of them may print.
    const std::string news = printed();
    EXPECT_EQ(news.substr(0, r.printed.size()), r.printed);
    // Needed because an empty expected text matches the start of any output. Without this line an
    // unwanted message for an allowed object would pass.
    EXPECT_EQ(news.empty(), r.printed.empty());
  }
  // The run's technology open read-only.
  own->save();
  in.tech = own->reopen('r');
  // Looked up anew, because the pointer from before the reopening cannot be relied on.
  qnPhysicalLayer* readOnly = qnPhysicalLayer::find(in.tech, "M1", 1);
  EXPECT_EQ(in.checkValidDB(readOnly, "P", 0), 0);
  EXPECT_EQ(in.isValidDB(readOnly), 0);
  // The full text is compared and holds one message, so checkValidDB reports while isValidDB just
  // answers.
  EXPECT_EQ(printed(),
            "ERROR: (QNLEFDEF-50110): t.lef(3) : P does not match the referenced technology database: 'mylib'. Cannot "
            "modify a read-only technology database. Technology information was ignored. Ensure the technology data "
            "in the LEF file matches the existing technology database.\n");
  // Open for append, it may change again.
  in.tech = in.tech->reopen('a');
  ASSERT_EQ(in.tech->getMode(), 'a');
  qnPhysicalLayer* appending = qnPhysicalLayer::find(in.tech, "M1", 1);
  EXPECT_EQ(in.checkValidDB(appending, "P", 0), 1);
  EXPECT_EQ(in.isValidDB(appending), 1);
  EXPECT_EQ(printed(), "");
}

TEST_F(LefDefInTest, MessagePrefixes) {
  qnTech* t = ownTech();
  qnPhysicalLayer::create(t, "M1", 1, qncMetalMaterial);
  qnPhysicalLayer::create(t, "V1", 2, qncCutMaterial);
  const qnLayerConstraintDef* spacing = qnLayerConstraintDef::get(qncMinSpacing);
  const qnLayerPairConstraintDef* enclosure = qnLayerPairConstraintDef::get(qncMinClearance);
  const qnConstraintParamDef* width = qnConstraintParamDef::get(qncWidth);
  const qnLayerConstraint* onM1 = qnLayerConstraint::create(1, spacing, qnIntValue::create(t, 1));
  // The layers are given as 2, 1, and the messages keep that order: V1 before M1.
  const qnLayerPairConstraint* onPair = qnLayerPairConstraint::create(2, 1, enclosure, qnIntValue::create(t, 1));
  // This constraint belongs to no layer, so its message has no layer in front and takes another
  // form, with a colon after the name.
  const qnSimpleConstraint* simple =
      qnSimpleConstraint::create(qnSimpleConstraintDef::get(qncValidRoutingLayers), qnLayerArrayValue::create(t, {}));
  // The names are read from the definitions, so the expected texts hold whatever the platform
  // calls them.
  const std::string sp = str(spacing->getName()), en = str(enclosure->getName()), wi = str(width->getName());
  const std::string va = str(qnSimpleConstraintDef::get(qncValidRoutingLayers)->getName());

  struct Row {
    std::string text;
    std::string expected;
  };
  // The messages are built while the table is filled. The one for the missing layer 9 prints its
  // warning at that moment, which is checked after the loop.
  const Row rows[] = {
      {str(in.getCstValueMsg(spacing, nullptr)), "Constraint '" + sp + "' value"},
      {str(in.getCstValueMsg(spacing, width)), "Constraint '" + sp + "' parameter '" + wi + "' value"},
      {str(in.getLayerCstValueMsg(1, spacing, nullptr)), "LAYER M1: Constraint '" + sp + "' value"},
      {str(in.getLayersCstValueMsg(2, 1, enclosure, width)),
       "LAYERS V1, M1: Constraint '" + en + "' parameter '" + wi + "' value"},
      {str(in.getParamValueMsg(onM1, width)), "LAYER M1: Constraint '" + sp + "' parameter '" + wi + "' value"},
      {str(in.getParamValueMsg(onPair, width)), "LAYERS V1, M1: Constraint '" + en + "' parameter '" + wi + "' value"},
      {str(in.getParamValueMsg(simple, width)), "Constraint '" + va + "': parameter '" + wi + "'"},
      {str(in.getPropValuePrefix(qnPhysicalLayer::find(t, "M1"), "LEF57_SPACING")), "LAYER M1: Property LEF57_SPACING"},
      {str(in.getPropValuePrefix(t, "LEF57_SPACING")), "Property LEF57_SPACING"},
      // A number without a layer shows the number (after 50024).
      {str(in.getLayerCstValueMsg(9, spacing, nullptr)), "LAYER 9: Constraint '" + sp + "' value"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.text, r.expected);
  // No file name was set, so the place is just "(0)". Layer numbers that exist must not have
  // printed anything before this warning.
  EXPECT_EQ(printed().substr(0, 39), "WARNING: (QNLEFDEF-50024): (0) : The la");
}

TEST(LefDefIn, Conversions) {
  // The numbers carry over except 5 and 7, which change places. Values outside 0 to 7 become 0.
  const int orient[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 7}, {6, 6}, {7, 5}, {8, 0}, {-1, 0}};
  for (const auto& o : orient) EXPECT_EQ(LefDefIn::getOrient(o[0]), o[1]) << o[0];
  struct Use {
    const char* text;
    int type;
  };
  // The whole word must match in capitals. Anything else, such as "power" or "POWERS", gives 0,
  // the same as SIGNAL, so a caller cannot tell an unknown word from a signal.
  const Use uses[] = {{"SIGNAL", 0}, {"POWER", 1}, {"GROUND", 2}, {"CLOCK", 3}, {"TIEOFF", 4}, {"ANALOG", 7},
                      {"SCAN", 8},   {"RESET", 9}, {"power", 0},  {"", 0},      {"POWERS", 0}};
  for (const Use& u : uses) EXPECT_EQ(LefDefIn::getSigType(u.text), u.type) << u.text;
}

TEST(LefDefIn, Tokens) {
  struct Count {
    const char* text;
    unsigned n;
  };
  // An empty token in the middle counts, so "A__B" has 3, while a separator at the end adds none.
  // A leading one is not counted either: "_F" gives 1.
  const Count counts[] = {{"2_F_1_0", 4}, {"_F", 1}, {"", 0}, {"A__B", 3}, {"_", 1}, {"__", 1}, {"A_", 1}, {"_A_", 1}};
  for (const Count& c : counts) EXPECT_EQ(LefDefIn::getNumTokens(c.text, '_'), c.n) << c.text;

  struct Token {
    const char* text;
    unsigned index;
    bool found;
    const char* token;  // "?" stays when none is found
  };
  // The count is no safe upper bound for the index. "_F" counts 1 but has "F" at index 1, and the
  // empty text counts 0 but gives an empty token at index 0.
  const Token tokens[] = {{"2_F_1_0", 0, true, "2"}, {"2_F_1_0", 3, true, "0"}, {"2_F_1_0", 4, false, "?"},
                          {"A__B", 1, true, ""},     {"A__B", 2, true, "B"},    {"", 0, true, ""},
                          {"A_", 1, false, "?"},     {"_F", 1, true, "F"}};
  for (const Token& t : tokens) {
    // The "?" shows that the output is left alone when there is no such token, and replaced by an
    // empty text when the token is empty.
    qnString token("?");
    EXPECT_EQ(LefDefIn::getToken(t.text, t.index, token, '_'), t.found) << t.text << " " << t.index;
    EXPECT_EQ(str(token), t.token) << t.text << " " << t.index;
  }
}

TEST(LefDefIn, HexToIntAndRuleNames) {
  struct Hex {
    const char* text;
    int value;
  };
  // Values too large for an int stop at INT_MAX, starting with 80000000, which is one more than
  // fits. A character that is no hex digit counts as 0 and does not end the number: "1G" is 1 * 16
  // + 0.
  const Hex hex[] = {
      {"1A", 26}, {"ff", 255}, {"", 0}, {"7FFFFFFF", INT_MAX}, {"80000000", INT_MAX}, {"FFFFFFFFFF", INT_MAX},
      {"1G", 16}, {"r", 0}};
  for (const Hex& h : hex) EXPECT_EQ(LefDefIn::hexToInt(h.text), h.value) << h.text;

  struct Name {
    const char* text;
    int lef57, lef58, lef58Type;
  };
  // The mark may stand anywhere in the name and more may follow, as in "XLEF58_TYPES". Case
  // matters, and "LEF57" without the underscore is not enough. A type property also counts as a
  // LEF58 one.
  const Name names[] = {{"LEF57_SPACING", 1, 0, 0}, {"LEF58_TYPE", 0, 1, 1},    {"XLEF58_TYPES", 0, 1, 1},
                        {"LEF58_SPACING", 0, 1, 0}, {"lef57_spacing", 0, 0, 0}, {"LEF57", 0, 0, 0}};
  for (const Name& n : names) {
    EXPECT_EQ(LefDefIn::isLEF57Prop(n.text), n.lef57) << n.text;
    EXPECT_EQ(LefDefIn::isLEF58Prop(n.text), n.lef58) << n.text;
    EXPECT_EQ(LefDefIn::isLEF58PropType(n.text), n.lef58Type) << n.text;
  }
}

TEST_F(LefDefInTest, LayersByNameHonourTheLayerMap) {
  qnTech* t = ownTech();
  qnPhysicalLayer* metal1 = qnPhysicalLayer::create(t, "METAL1", 10, qncMetalMaterial);
  qnPhysicalLayer* m2 = qnPhysicalLayer::create(t, "M2", 2, qncMetalMaterial);
  qnPhysicalLayer* m3 = qnPhysicalLayer::create(t, "M3", 3, qncMetalMaterial);
  // The map leads from a name in the file to a layer number, so M1 means METAL1 here although no
  // layer is called M1.
  options.layerMap.insert("M1", 10);
  options.layerMap.insert("M3", 99);  // a number the technology lacks
  struct Row {
    const char* name;
    qnPhysicalLayer* layer;
  };
  // M3 is mapped to a number that does not exist and is then found by its own name. METAL1 can
  // still be reached directly, and an unknown name gives null without a message.
  const Row rows[] = {{"M1", metal1}, {"M2", m2}, {"M3", m3}, {"METAL1", metal1}, {"M4", nullptr}};
  for (const Row& r : rows) EXPECT_EQ(in.findLayer(r.name), r.layer) << r.name;
  // By number, as the base finds them.
  EXPECT_EQ(in.findLayer(10u), metal1);
  EXPECT_EQ(in.getLayer(2u), m2);
  EXPECT_EQ(in.getLayerNum("M1"), 10u);
  // Where findLayer returns null, getLayer and getLayerNum throw, so their callers need no check
  // of the result.
  EXPECT_EQ(qnTechTest::thrown([&] { in.getLayer("M4"); }), 50024u);
  EXPECT_EQ(qnTechTest::thrown([&] { in.getLayerNum("M4"); }), 50024u);
  qnString name;
  // The name given is the layer's own, not the M1 that the map leads from.
  in.getMappedLayerName(metal1, name);
  EXPECT_EQ(str(name), "METAL1");
  EXPECT_EQ(printed(), "");
}

TEST_F(LefDefInTest, NamedConstraintGroups) {
  qnTech* base = newTech("baseLib");
  // A definition is found without naming a technology, so one may exist already and is then used
  // as it is.
  const qnConstraintGroupDef* minSpacing = qnConstraintGroupDef::find("minSpacing")
                                               ? qnConstraintGroupDef::find("minSpacing")
                                               : qnConstraintGroupDef::create("minSpacing", {}, {}, 0);
  // Puts a group of this definition into the referenced technology, to show below that it is
  // neither returned nor counted.
  qnConstraintGroup::create(minSpacing, base);
  qnTech* t = ownTech();
  qnTechTest::setRefs(t, {base});

  options.dataModel = 3;
  qnConstraintGroup* parent = qnConstraintGroup::create(t, "parent");
  // In this model no group is made for the name: the caller gets the parent itself, or the foundry
  // rules when there is none.
  EXPECT_EQ(in.getConstraintGroup("minSpacing", qncOrGroupOperator, nullptr), t->getFoundryRules());
  EXPECT_EQ(in.getConstraintGroup("minSpacing", qncOrGroupOperator, parent), parent);
  // The search stays within `t`; the group in the referenced technology is not found.
  EXPECT_EQ(qnConstraintGroup::find(minSpacing, t, 1), nullptr);

  options.dataModel = 4;
  // The referenced technology's group is not reused.
  qnConstraintGroup* g = in.getConstraintGroup("minSpacing", qncOrGroupOperator, nullptr);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->getDatabase(), t);
  EXPECT_EQ(g->getDef(), minSpacing);
  EXPECT_EQ(g->getOperator(), qncOrGroupOperator);
  // The existing group comes back although another operator is asked for, so the operator counts
  // only when the group is made.
  EXPECT_EQ(in.getConstraintGroup("minSpacing", qncAndGroupOperator, nullptr), g);
  // A new definition manages technologies and designs.
  qnConstraintGroup* fresh = in.getConstraintGroup("freshGroupDef", qncPrecedenceGroupOperator, parent);
  const qnConstraintGroupDef* def = qnConstraintGroupDef::find("freshGroupDef");
  ASSERT_NE(def, nullptr);
  EXPECT_TRUE((def->getManagedTypes() == qnTypeSubset{qnType(qncTechType), qnType(qncDesignType)}));
  EXPECT_TRUE(def->getDatabaseTypes().isEmpty());
  EXPECT_EQ(fresh->getDef(), def);
  // Members of their parents.
  std::vector<const qnObject*> foundryMembers, parentMembers;
  // The members are collected from both parents to see where the groups went and how often.
  qnIter<qnConstraintGroupMem> fm(t->getFoundryRules()->getMembers());
  while (const qnConstraintGroupMem* m = fm.getNext()) foundryMembers.push_back(m->getObject());
  qnIter<qnConstraintGroupMem> pm(parent->getMembers());
  while (const qnConstraintGroupMem* m = pm.getNext()) parentMembers.push_back(m->getObject());
  // The group was asked for twice but is a member once, so a second request must not add it again.
  EXPECT_EQ(foundryMembers, std::vector<const qnObject*>{g});
  EXPECT_EQ(parentMembers, std::vector<const qnObject*>{fresh});

  // Open read-only, a group that exists is still given, and none is made
  // (making one there would throw from the platform).
  t->save();
  in.tech = t->reopen('r');
  qnConstraintGroup* kept = in.getConstraintGroup("minSpacing", qncOrGroupOperator, nullptr);
  ASSERT_NE(kept, nullptr);
  // The database is compared and not the pointer `g`, which dates from before the reopening.
  EXPECT_EQ(kept->getDatabase(), in.tech);
  EXPECT_EQ(in.getConstraintGroup("anotherGroupDef", qncOrGroupOperator, nullptr), nullptr);
  EXPECT_EQ(qnConstraintGroup::find(qnConstraintGroupDef::find("anotherGroupDef"), in.tech, 1), nullptr);
  EXPECT_EQ(printed(), "");
}
