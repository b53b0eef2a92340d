// PIN statements of a macro: terminals and nets, ports, must-join, the
// terminal's attributes, antenna data and the order of the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lefInMacroTestSupport.h"
#include "lefiPin.hpp"

using namespace qnLefDef;
using namespace Quillon_4;
using namespace lefInTest;
using qnTechTest::nm;
using qnTechTest::str;

namespace {

// Records the pins the hook saw.
class HookedLefIn : public TestLefIn {
 public:
  using TestLefIn::TestLefIn;
  void postParsePin(LefDefParser::lefiPin* pin) override { hooked.push_back(pin->name()); }
  std::vector<std::string> hooked;
};

class LefInPinTest : public LefInFixture {
 protected:
  // Nine header lines at `units` database units per micron: layers M1
  // (THICKNESS 0.3, number 0), M2 (no THICKNESS, 1), M3 (a string
  // THICKNESS, 2), M4 (THICKNESS -0.3, 3) and M5 (THICKNESS 1073741, 4),
  // the non-default rule R, pin properties "pstr" (string)
  // and "pint" (integer). The statements follow on line 10 after "MACRO C";
  // "END C" is line 11.
  static std::string header(unsigned units) {
    return "VERSION 5.8 ;\nBUSBITCHARS \"[]\" ;\nDIVIDERCHAR \"/\" ;\n"
           "UNITS DATABASE MICRONS " +
           std::to_string(units) +
           " ; END UNITS\n"
           "PROPERTYDEFINITIONS PIN pstr STRING ; PIN pint INTEGER ; LAYER THICKNESS STRING ; "
           "END PROPERTYDEFINITIONS\n"
           "LAYER M1 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.2 ; THICKNESS 0.3 ; END M1\n"
           "LAYER M2 TYPE ROUTING ; DIRECTION VERTICAL ; WIDTH 0.2 ; END M2\n"
           "LAYER M3 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.2 ; PROPERTY THICKNESS \"thick\" ; END M3 "
           "LAYER M4 TYPE ROUTING ; DIRECTION VERTICAL ; WIDTH 0.2 ; THICKNESS -0.3 ; END M4 "
           "LAYER M5 TYPE ROUTING ; DIRECTION HORIZONTAL ; WIDTH 0.2 ; THICKNESS 1073741 ; END M5\n"
           "NONDEFAULTRULE R LAYER M1 WIDTH 0.4 ; END M1 END R\n";
  }
  static std::string file(const std::string& statements, unsigned units = 1000) {
    return header(units) + "MACRO C " + statements + "\nEND C\nEND LIBRARY\n";
  }
  static qnDesign* saved() { return savedDesign("C", "abstract"); }
  static qnBitTerm* term(const qnDesign* d, const char* name) {
    return static_cast<qnBitTerm*>(qnTerm::find(d->getTopBlock(), qnName(qnLefNS(), name)));
  }
};

// A message of the PIN line.
std::string message(const char* kind, unsigned id, const std::string& text) {
  return std::string(kind) + ": (QNLEFDEF-" + std::to_string(id) + "): t.lef(10) : " + text + "\n";
}

const char kPort[] = "PORT LAYER M1 ; RECT 0 0 1 1 ; END";

// The figures of the terminal's pins in order: "<l>,<b>,<r>,<t>", "; "
// apart.
std::string figures(const qnBitTerm* t) {
  std::string out;
  qnIter<qnPin> pins(t->getPins());
  while (const qnPin* p = pins.getNext()) {
    qnIter<qnPinFig> figs(p->getFigs());
    while (const qnPinFig* f = figs.getNext()) {
      qnBox box;
      f->getBBox(box);
      out += (out.empty() ? "" : "; ") + std::to_string(box.left()) + "," + std::to_string(box.bottom()) + "," +
             std::to_string(box.right()) + "," + std::to_string(box.top());
    }
  }
  return out;
}

// "<kind> type <t> route <r> connect <c> visibility <v> pins <n> net <sig>
// <net visibility>"; "none" without the terminal.
std::string termText(const qnBitTerm* t) {
  if (!t) return "none";
  const qnNet* net = t->getNet();
  return std::string(t->getType() == qncScalarTermType ? "scalar" : "bit") + " type " +
         std::to_string(int(t->getTermType())) + " route " + std::to_string(int(t->getRouteMethod())) +
         " connect " + std::to_string(int(t->getPinConnectMethod())) + " visibility " +
         std::to_string(int(t->getVisibility())) + " pins " + std::to_string(t->getPins().getCount()) + " net " +
         (net ? std::to_string(int(net->getSigType())) + " " + std::to_string(int(net->getVisibility())) : "none");
}

// The entries of one array: "<area>@<layer>" ("*" for all layers).
std::string areas(const qnAntennaAreaArray& array) {
  std::string out;
  for (const qnAntennaArea& a : array)
    out += (out.empty() ? "" : " ") + std::to_string(a.area) + "@" +
           (a.layer == qnAntennaArea::allLayers ? std::string("*") : std::to_string(a.layer));
  return out;
}

// The non-empty arrays of one model: "g:... d:... m:... s:... c:... car:...
// side:... cut:..."; "unset" when the terminal has none for it.
std::string antenna(const qnBitTerm* t, qnAntennaModelEnum model) {
  qnAntennaData data;
  if (!t->getAntennaData(data, model)) return "unset";
  static const char* const kNames[] = {"g", "d", "m", "s", "c", "car", "side", "cut"};
  std::string out;
  for (unsigned i = 0; i < 8; ++i)
    if (!data.getArray(i).isEmpty()) out += (out.empty() ? "" : " ") + std::string(kNames[i]) + ":" + areas(data.getArray(i));
  return out;
}

// The names of the groups in the group, a technology's through its header.
std::vector<std::string> memberNames(const qnConstraintGroup* group) {
  std::vector<std::string> names;
  qnIter<qnConstraintGroupMem> it(group->getMembers());
  while (const qnConstraintGroupMem* m = it.getNext()) {
    const qnObject* o = m->getObject();
    if (o->getType() == qncConstraintGroupHeaderType)
      names.push_back(str(static_cast<const qnConstraintGroupHeader*>(o)->getName()));
    else if (o->getType() == qncConstraintGroupType)
      names.push_back(str(static_cast<const qnConstraintGroup*>(o)->getName()));
  }
  return names;
}

}  // namespace

TEST_F(LefInPinTest, APinBecomesATerminalWithItsNet) {
  struct Row {
    const char* pins;
    const char* name;
    std::string term;
  };
  const Row rows[] = {
      {"PIN A USE POWER ; END A", "A", "scalar type 0 route 0 connect 0 visibility 0 pins 0 net 1 0"},
      {"PIN A USE GROUND ; END A", "A", "scalar type 0 route 0 connect 0 visibility 0 pins 0 net 2 0"},
      {"PIN A USE CLOCK ; END A", "A", "scalar type 0 route 1 connect 0 visibility 0 pins 0 net 3 0"},
      {"PIN A USE ANALOG ; END A", "A", "scalar type 0 route 1 connect 0 visibility 0 pins 0 net 7 0"},
      {"PIN A USE SIGNAL ; END A", "A", "scalar type 0 route 1 connect 0 visibility 0 pins 0 net 0 0"},
      {"PIN A USE DATA ; END A", "A", "scalar type 0 route 1 connect 0 visibility 0 pins 0 net 0 0"},
      {"PIN A DIRECTION OUTPUT ; END A", "A", "scalar type 1 route 1 connect 0 visibility 0 pins 0 net 0 0"},
      {"PIN A DIRECTION INOUT ; END A", "A", "scalar type 2 route 1 connect 0 visibility 0 pins 0 net 0 0"},
      {"PIN A DIRECTION FEEDTHRU ; END A", "A", "scalar type 4 route 1 connect 0 visibility 0 pins 0 net 0 0"},
      {"PIN A DIRECTION OUTPUT TRISTATE ; END A", "A",
       "scalar type 6 route 1 connect 0 visibility 0 pins 0 net 0 0"},
      {"PIN A DIRECTION INPUT ; END A", "A", "scalar type 0 route 1 connect 0 visibility 0 pins 0 net 0 0"},
      {"PIN D[3] DIRECTION OUTPUT ; END D[3]", "D[3]", "bit type 1 route 1 connect 0 visibility 0 pins 0 net 0 0"},
      {"PIN A PORT LAYER M1 ; RECT 0 0 1 1 ; END PORT LAYER M2 ; RECT 0 0 1 1 ; END END A", "A",
       "scalar type 0 route 1 connect 0 visibility 0 pins 2 net 0 0"},
      // The second PIN of the name finds the terminal unchanged; its ports
      // add pins.
      {"PIN A DIRECTION OUTPUT ; PORT LAYER M1 ; RECT 0 0 1 1 ; END END A "
       "PIN A USE POWER ; DIRECTION INOUT ; PORT LAYER M1 ; RECT 1 1 2 2 ; END END A",
       "A", "scalar type 1 route 1 connect 0 visibility 0 pins 2 net 0 0"},
  };
  for (const Row& r : rows) {
    ASSERT_EQ(runText(file(r.pins)), 0u) << r.pins;
    EXPECT_EQ(printed(), "") << r.pins;
    const qnDesign* d = saved();
    EXPECT_EQ(termText(term(d, r.name)), r.term) << r.pins;
    // The terminal's net carries the pin's name.
    EXPECT_EQ(qnNet::find(d->getTopBlock(), qnName(qnLefNS(), r.name)), term(d, r.name)->getNet()) << r.pins;
    EXPECT_TRUE(d->getTopBlock()->isVisibleToModule() ||
                std::string(r.pins).find("POWER") != std::string::npos ||
                std::string(r.pins).find("GROUND") != std::string::npos)
        << r.pins;
    removeLibs({"mylib"});
  }
}

TEST_F(LefInPinTest, AnExistingNetIsKeptAndAnIllegalNameMakesNoTerminal) {
  // A net of the pin's name made before is used as it is, whatever its
  // signal type.
  ASSERT_EQ(runText(file("PIN A END A")), 0u);
  // Unloaded as saved, with the library found again.
  saved()->purge();
  qnDesign* d = qnDesign::open(nm("mylib"), nm("C"), nm("abstract"), 'a');
  qnScalarNet::create(d->getTopBlock(), nm("N"), qncClockSigType);
  d->save();
  d->close();
  ASSERT_EQ(runText(file("PIN N USE POWER ; END N")), 0u);
  EXPECT_EQ(printed(), "");
  d = saved();
  EXPECT_EQ(termText(term(d, "N")), "scalar type 0 route 0 connect 0 visibility 0 pins 0 net 3 0");
  removeLibs({"mylib"});

  // A vector name is neither a scalar nor a bit: 50058 and no terminal, and
  // the next pin is whole.
  ASSERT_EQ(runText(file("PIN D[0:3] DIRECTION OUTPUT ; SHAPE RING ; " + std::string(kPort) +
                         " END D[0:3] PIN B SHAPE ABUTMENT ; END B")),
            0u);
  EXPECT_EQ(printed(), message("ERROR", 50058,
                               "PIN D[0:3]: This is not a legal name for a terminal. It should be a scalar or vector "
                               "bit name. This pin was ignored. Ensure that the terminal names are legal in the "
                               "qnLefNS/qnDefNS namespaces."));
  d = saved();
  EXPECT_EQ(d->getTopBlock()->getTerms().getCount(), 1u);
  EXPECT_TRUE(d->getTopBlock()->getPins().isEmpty());
  EXPECT_EQ(termText(term(d, "B")), "scalar type 0 route 1 connect 2 visibility 0 pins 0 net 0 0");
}

TEST_F(LefInPinTest, AppendingKeepsThePinsOfATerminalThatHasThem) {
  ASSERT_EQ(runText(file("PIN A DIRECTION INPUT ; " + std::string(kPort) + " END A PIN E END E")), 0u);
  // The second read appends: A's type follows DIRECTION, its pins stay; E
  // had none and gets its port.
  ASSERT_EQ(runText(file("PIN A DIRECTION OUTPUT ; PORT LAYER M2 ; RECT 0 0 2 2 ; END END A PIN E " +
                         std::string(kPort) + " END E")),
            0u);
  EXPECT_EQ(printed(), message("WARNING", 50112,
                               "MACRO C: The macro attempts to redefine pin geometry, but updating physical data is "
                               "not supported. The new geometry was ignored. Use the -overwrite option to create the "
                               "designs from scratch."));
  qnDesign* d = saved();
  EXPECT_EQ(termText(term(d, "A")), "scalar type 1 route 1 connect 0 visibility 0 pins 1 net 0 0");
  EXPECT_EQ(termText(term(d, "E")), "scalar type 0 route 1 connect 0 visibility 0 pins 1 net 0 0");
  qnIter<qnPin> pins(term(d, "A")->getPins());
  qnIter<qnPinFig> figs(pins.getNext()->getFigs());
  qnBox box;
  figs.getNext()->getBBox(box);
  EXPECT_EQ(std::vector<int>({box.left(), box.bottom(), box.right(), box.top()}),
            (std::vector<int>{0, 0, 1000, 1000}));
}

TEST_F(LefInPinTest, MustJoin) {
  // A signal pin joins its must-join terminal; both its terminal and net
  // are kept from the module.
  ASSERT_EQ(runText(file("PIN A " + std::string(kPort) + " END A PIN B MUSTJOIN A ; " + kPort + " END B")), 0u);
  EXPECT_EQ(printed(), "");
  qnDesign* d = saved();
  EXPECT_EQ(termText(term(d, "B")), "scalar type 0 route 1 connect 0 visibility 1 pins 1 net 0 1");
  qnIter<qnBitTerm> joined(term(d, "B")->getMustJoinTerms());
  EXPECT_EQ(joined.getNext(), term(d, "A"));

  // A not yet defined: 50059, and the ports of B make no pins.
  removeLibs({"mylib"});
  ASSERT_EQ(runText(file("PIN B MUSTJOIN A ; " + std::string(kPort) + " END B PIN A END A")), 0u);
  EXPECT_EQ(printed(), message("ERROR", 50059,
                               "PIN B: The must-join terminal A was not found. This attribute was ignored. Ensure "
                               "that the must-join terminal is defined before this terminal."));
  d = saved();
  EXPECT_EQ(termText(term(d, "B")), "scalar type 0 route 1 connect 0 visibility 1 pins 0 net 0 1");
  EXPECT_TRUE(term(d, "B")->getMustJoinTerms().isEmpty());
}

TEST_F(LefInPinTest, APowerPinWithMustJoinMergesItsPortsIntoTheOtherTerminal) {
  ASSERT_EQ(runText(file("PIN A USE POWER ; " + std::string(kPort) +
                         " END A PIN A2 USE POWER ; MUSTJOIN A ; SHAPE RING ; TAPERRULE R ; NETEXPR \"P VDD\" ; "
                         "PROPERTY pstr \"x\" ; ANTENNADIFFAREA 1 ; SUPPLYSENSITIVITY A ; "
                         "PORT LAYER M2 ; RECT 0 0 2 2 ; END PORT LAYER M2 ; RECT 0 0 3 3 ; END END A2")),
            0u);
  EXPECT_EQ(printed(), message("WARNING", 50156,
                               "PIN A2: MUSTJOIN pins on power/ground pins are ignored and their PORTS are merged "
                               "with the PORTS of the original PIN A."));
  qnDesign* d = saved();
  EXPECT_FALSE(term(d, "A2"));
  const qnBitTerm* a = term(d, "A");
  EXPECT_EQ(termText(a), "scalar type 0 route 0 connect 0 visibility 0 pins 3 net 1 0");
  EXPECT_FALSE(a->getConnectDef());
  EXPECT_FALSE(a->getSupplySensitivity());
  EXPECT_FALSE(qnProp::find(a, "pstr"));
  EXPECT_EQ(antenna(a, qncOxide1AntennaModel), "unset");
  EXPECT_FALSE(a->hasConstraintGroup());
  EXPECT_FALSE(qnConstraintGroup::find(qnConstraintGroupDef::get(4), a));

  // Read again into the design, the merged ports are not added twice.
  ASSERT_EQ(runText(file("PIN A USE POWER ; " + std::string(kPort) + " END A PIN A2 USE POWER ; MUSTJOIN A ; " +
                         kPort + " END A2")),
            0u);
  const std::string notUpdated = message("WARNING", 50112,
                                         "MACRO C: The macro attempts to redefine pin geometry, but updating physical "
                                         "data is not supported. The new geometry was ignored. Use the -overwrite "
                                         "option to create the designs from scratch.");
  EXPECT_EQ(printed(), notUpdated +
                           message("WARNING", 50156,
                                   "PIN A2: MUSTJOIN pins on power/ground pins are ignored and their PORTS are merged "
                                   "with the PORTS of the original PIN A.") +
                           notUpdated);
  d = saved();
  EXPECT_FALSE(term(d, "A2"));
  EXPECT_EQ(termText(term(d, "A")), "scalar type 0 route 0 connect 0 visibility 0 pins 3 net 1 0");
  removeLibs({"mylib"});

  // Naming itself it is a pin without MUSTJOIN: no warning, its ports its
  // own.
  ASSERT_EQ(runText(file("PIN G USE GROUND ; MUSTJOIN G ; SHAPE RING ; " + std::string(kPort) + " END G")), 0u);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(termText(term(saved(), "G")), "scalar type 0 route 0 connect 1 visibility 1 pins 1 net 2 1");
}

TEST_F(LefInPinTest, MergedPortsMoveWithTheMacroAndSpareAnEarlierTerminal) {
  const auto mergedInto = [](const char* name, const char* into) {
    return message("WARNING", 50156,
                   std::string("PIN ") + name +
                       ": MUSTJOIN pins on power/ground pins are ignored and their PORTS are merged with the PORTS "
                       "of the original PIN " + into + ".");
  };
  // The merged port is the macro's only geometry: ORIGIN moves it.
  ASSERT_EQ(runText(file("ORIGIN 1 1 ; PIN A USE POWER ; END A PIN A2 USE POWER ; MUSTJOIN A ; " +
                         std::string(kPort) + " END A2")),
            0u);
  EXPECT_EQ(printed(), mergedInto("A2", "A"));
  qnDesign* d = saved();
  EXPECT_FALSE(term(d, "A2"));
  EXPECT_EQ(figures(term(d, "A")), "1000,1000,2000,2000");
  removeLibs({"mylib"});

  // The second PIN B merges into A; the terminal the first PIN B made
  // keeps its pin, and no figure is left without one.
  ASSERT_EQ(runText(file("PIN A USE POWER ; " + std::string(kPort) +
                         " END A PIN B USE POWER ; PORT LAYER M1 ; RECT 0 0 2 2 ; END END B "
                         "PIN B USE POWER ; MUSTJOIN A ; PORT LAYER M2 ; RECT 0 0 3 3 ; END END B")),
            0u);
  EXPECT_EQ(printed(), mergedInto("B", "A"));
  d = saved();
  EXPECT_EQ(figures(term(d, "A")), "0,0,1000,1000; 0,0,3000,3000");
  ASSERT_TRUE(term(d, "B"));
  EXPECT_EQ(termText(term(d, "B")), "scalar type 0 route 0 connect 0 visibility 0 pins 1 net 1 0");
  EXPECT_EQ(figures(term(d, "B")), "0,0,2000,2000");
  EXPECT_EQ(d->getTopBlock()->getShapes().getCount(), 3u);
  qnIter<qnShape> shapes(d->getTopBlock()->getShapes());
  while (const qnShape* s = shapes.getNext()) EXPECT_TRUE(s->getPin());
  removeLibs({"mylib"});

  // Appending to a terminal without pins: the pins this read gives it do
  // not stop a second PIN of the name nor a merge.
  ASSERT_EQ(runText(file("PIN A USE POWER ; END A")), 0u);
  ASSERT_EQ(runText(file("PIN A USE POWER ; " + std::string(kPort) +
                         " END A PIN A USE POWER ; PORT LAYER M2 ; RECT 0 0 2 2 ; END END A "
                         "PIN A2 USE POWER ; MUSTJOIN A ; PORT LAYER M2 ; RECT 0 0 3 3 ; END END A2")),
            0u);
  EXPECT_EQ(printed(), mergedInto("A2", "A"));
  d = saved();
  EXPECT_FALSE(term(d, "A2"));
  EXPECT_EQ(figures(term(d, "A")), "0,0,1000,1000; 0,0,2000,2000; 0,0,3000,3000");
}

TEST_F(LefInPinTest, ShapeTaperRuleSensitivitiesNetExpressionAndProperties) {
  struct Row {
    const char* statements;
    std::string term;
  };
  const Row shapes[] = {
      {"SHAPE ABUTMENT ;", "scalar type 0 route 1 connect 2 visibility 0 pins 0 net 0 0"},
      {"SHAPE RING ;", "scalar type 0 route 1 connect 1 visibility 0 pins 0 net 0 0"},
      {"SHAPE FEEDTHRU ;", "scalar type 0 route 1 connect 3 visibility 0 pins 0 net 0 0"},
      {"", "scalar type 0 route 1 connect 0 visibility 0 pins 0 net 0 0"},
  };
  for (const Row& r : shapes) {
    ASSERT_EQ(runText(file(std::string("PIN A ") + r.statements + " END A")), 0u) << r.statements;
    EXPECT_EQ(printed(), "") << r.statements;
    EXPECT_EQ(termText(term(saved(), "A")), r.term) << r.statements;
    removeLibs({"mylib"});
  }

  // Taper rules: from data model 4 the terminal's taper group, made once
  // (the second PIN of the name finds it); below, the group of its net.
  ASSERT_EQ(runText(file("PIN A TAPERRULE R ; END A PIN A TAPERRULE R ; END A")), 0u);
  EXPECT_EQ(printed(), "");
  qnDesign* d = saved();
  const qnConstraintGroup* taper = qnConstraintGroup::find(qnConstraintGroupDef::get(4), term(d, "A"));
  ASSERT_TRUE(taper);
  // A rule joins the group once.
  EXPECT_EQ(memberNames(taper), std::vector<std::string>{"R"});
  EXPECT_FALSE(term(d, "A")->getNet()->hasConstraintGroup());
  removeLibs({"mylib"});
  options.dataModel = 3;
  ASSERT_EQ(runText(file("PIN A TAPERRULE R ; END A")), 0u);
  EXPECT_EQ(printed(), "");
  d = saved();
  EXPECT_FALSE(qnConstraintGroup::find(qnConstraintGroupDef::get(4), term(d, "A")));
  ASSERT_TRUE(term(d, "A")->getNet()->hasConstraintGroup());
  EXPECT_EQ(memberNames(term(d, "A")->getNet()->getConstraintGroup()), std::vector<std::string>{"R"});
  options.dataModel = 5;
  removeLibs({"mylib"});

  // Sensitivities name a terminal or none; the net expression is cut at
  // its first blank; properties go on the terminal.
  ASSERT_EQ(runText(file("PIN VDD USE POWER ; END VDD PIN A SUPPLYSENSITIVITY VDD ; GROUNDSENSITIVITY VSS ; "
                         "NETEXPR \"VDD1 VDD\" ; PROPERTY pstr \"s\" ; PROPERTY pint 7 ; END A "
                         "PIN B NETEXPR \"B1 D[2]\" ; END B PIN E NETEXPR \"E1 D[0:1]\" ; END E")),
            0u);
  EXPECT_EQ(printed(), "");
  d = saved();
  const qnBitTerm* a = term(d, "A");
  EXPECT_EQ(a->getSupplySensitivity(), term(d, "VDD"));
  EXPECT_FALSE(a->getGroundSensitivity());
  const qnAssignmentDef& expr = a->getConnectDef()->getAssignmentDef();
  EXPECT_EQ(str(expr.getName()), "VDD1");
  EXPECT_EQ(expr.getDefaultName(), qnSimpleName(qnLefNS(), "VDD"));
  EXPECT_EQ(term(d, "B")->getConnectDef()->getAssignmentDef().getDefaultName(), qnSimpleName(qnLefNS(), "D[2]"));
  EXPECT_TRUE(term(d, "E")->getConnectDef()->getAssignmentDef().getDefaultName().isEmpty());
  qnString text;
  qnProp::find(a, "pstr")->getValue(text);
  EXPECT_EQ(str(text), "s");
  ASSERT_TRUE(qnIntProp::find(a, "pint"));
  EXPECT_EQ(qnIntProp::find(a, "pint")->getValue(), 7);
  removeLibs({"mylib"});

  // Each refusal ends its pin at that step; what came before stays.
  struct Refusal {
    const char* statements;
    std::string printed;
  };
  const Refusal refusals[] = {
      {"SHAPE RING ; TAPERRULE NOPE ; NETEXPR \"P VDD\" ;",
       message("ERROR", 50060,
               "PIN A: The routing rule NOPE was not found. This attribute was ignored. Ensure that the routing rule "
               "is defined before this terminal is used.")},
      {"SHAPE RING ; NETEXPR \"VDD1\" ; PROPERTY pstr \"s\" ;",
       message("ERROR", 50061,
               "PIN A: The net expression VDD1 is not valid. This attribute was ignored. Ensure that a valid net "
               "expression is used.")},
      {"SHAPE RING ; PROPERTY nope 1 ; ANTENNADIFFAREA 1 ;",
       message("ERROR", 50011,
               "PROPERTY nope: This property name was not defined. The property value was ignored. Verify that all "
               "properties are defined in the PROPERTYDEFINITIONS section.")},
  };
  for (const Refusal& r : refusals) {
    ASSERT_EQ(runText(file(std::string("PIN A ") + r.statements + " END A")), 0u) << r.statements;
    EXPECT_EQ(printed(), r.printed) << r.statements;
    const qnBitTerm* t = term(saved(), "A");
    EXPECT_EQ(termText(t), "scalar type 0 route 1 connect 1 visibility 0 pins 0 net 0 0") << r.statements;
    EXPECT_FALSE(t->getConnectDef()) << r.statements;
    EXPECT_FALSE(qnProp::find(t, "pstr")) << r.statements;
    EXPECT_EQ(antenna(t, qncOxide1AntennaModel), "unset") << r.statements;
    removeLibs({"mylib"});
  }
}

TEST_F(LefInPinTest, Lef53AntennaValues) {
  struct Row {
    const char* statements;
    std::string antenna;
    std::string printed;
  };
  const std::string thickness =
      message("ERROR", 50068,
              "PIN A: The thickness for layer M2 was not found. This attribute is necessary to map ANTENNAMETALLENGTH "
              "to 5.4 syntax. This attribute was ignored. Ensure that the THICKNESS is specified in the technology "
              "database.");
  const Row rows[] = {
      {"DIRECTION INPUT ; ANTENNASIZE 0.5 ;", "g:500000@*", ""},
      {"DIRECTION OUTPUT ; ANTENNASIZE 0.5 ;", "unset",
       message("ERROR", 50064,
               "PIN A: The antenna size cannot be positive. This attribute was ignored. Verify that the antenna data "
               "is correct.")},
      {"DIRECTION OUTPUT ; ANTENNASIZE -0.5 ;", "d:500000@*", ""},
      {"ANTENNASIZE 0.5 LAYER M2 ; ANTENNASIZE 0.25 ; ANTENNAMETALAREA 2 LAYER M1 ;",
       "g:500000@1 250000@* m:2000000@0", ""},
      {"ANTENNAMETALAREA -1 ;", "unset",
       message("ERROR", 50065,
               "PIN A: The antenna metal area cannot be negative. This attribute was ignored. Verify that the antenna "
               "data is correct.")},
      {"ANTENNAMETALLENGTH 2 LAYER M1 ;", "s:600000@0", ""},
      // Beyond 32 bits.
      {"ANTENNAMETALLENGTH 5 LAYER M5 ;", "s:5368705000000@4", ""},
      {"ANTENNAMETALLENGTH 2 LAYER M4 ;", "unset",
       "ERROR: (QNLEFDEF-101): t.lef(10) : Invalid argument: THICKNESS -300 database units times "
       "ANTENNAMETALLENGTH 2 microns.\n"},
      // 1e11 times 1073741000 is beyond 64 bits.
      {"ANTENNAMETALLENGTH 1e8 LAYER M5 ;", "unset",
       "ERROR: (QNLEFDEF-101): t.lef(10) : Invalid argument: THICKNESS 1073741000 database units times "
       "ANTENNAMETALLENGTH 1e+08 microns.\n"},
      {"ANTENNAMETALLENGTH 2 ;", "unset",
       message("ERROR", 50067,
               "PIN A: There was no layer specified to map ANTENNAMETALLENGTH to 5.4 syntax. This attribute was "
               "ignored. Verify that the antenna data is correct.")},
      {"ANTENNAMETALLENGTH -2 LAYER M1 ;", "unset",
       message("ERROR", 50066,
               "PIN A: The antenna metal length cannot be negative. This attribute was ignored. Verify that the "
               "antenna data is correct.")},
      {"ANTENNAMETALLENGTH 2 LAYER M2 ;", "unset", thickness},
      {"ANTENNAMETALLENGTH 2 LAYER NOPE ;", "unset",
       message("ERROR", 50024,
               "The layer NOPE was not found. The geometry was ignored. Verify that the technology data contains the "
               "correct layer definitions.")},
      {"ANTENNAMETALLENGTH 2 LAYER M3 ;", "unset",
       message("WARNING", 50120,
               "Invalid Type for : THICKNESS. The property type specified in tech is incorrect. The type must be : "
               "qncIntPropType instead of : qncStringPropType. Correct the property type in the database.") +
           std::string(thickness).replace(thickness.find("layer M2"), 8, "layer M3")},
  };
  for (const Row& r : rows) {
    ASSERT_EQ(runText(file(std::string("PIN A ") + r.statements + " " + kPort + " END A")), 0u) << r.statements;
    EXPECT_EQ(printed(), r.printed) << r.statements;
    const qnBitTerm* t = term(saved(), "A");
    ASSERT_TRUE(t) << r.statements;
    EXPECT_EQ(antenna(t, qncOxide1AntennaModel), r.antenna) << r.statements;
    // Antenna data is the last step: the port is there whatever it refused.
    EXPECT_EQ(t->getPins().getCount(), 1u) << r.statements;
    removeLibs({"mylib"});
  }

  // A 5.3 pin read again into the design replaces its model-0 data whole.
  ASSERT_EQ(runText(file("PIN A ANTENNADIFFAREA 1 ; ANTENNAMODEL OXIDE2 ; ANTENNAGATEAREA 1 ; END A")), 0u);
  ASSERT_EQ(runText(file("PIN A ANTENNAMETALAREA 1 ; END A")), 0u);
  EXPECT_EQ(printed(), "");
  const qnBitTerm* t = term(saved(), "A");
  EXPECT_EQ(antenna(t, qncOxide1AntennaModel), "m:1000000@*");
  EXPECT_EQ(antenna(t, qncOxide2AntennaModel), "g:1000000@*");
}

TEST_F(LefInPinTest, Lef54AntennaValues) {
  // The pin-wide lists alone: model-0 data, the other arrays of existing
  // data kept.
  ASSERT_EQ(runText(file("PIN A ANTENNADIFFAREA 1 ; ANTENNAPARTIALCUTAREA 0.5 LAYER M2 ; END A")), 0u);
  ASSERT_EQ(runText(file("PIN A ANTENNAPARTIALMETALAREA 2 LAYER M1 ; ANTENNAPARTIALMETALAREA 3 ; END A")), 0u);
  EXPECT_EQ(printed(), "");
  qnBitTerm* a = term(saved(), "A");
  EXPECT_EQ(antenna(a, qncOxide1AntennaModel), "d:1000000@* m:2000000@0 3000000@* c:500000@1");
  EXPECT_EQ(antenna(a, qncOxide2AntennaModel), "unset");
  removeLibs({"mylib"});

  // OXIDE3 alone sets models 0, 1 and 2; the pin-wide lists join the first
  // model only when there was no model-0 data: here there was (the first
  // PIN), so model 0 keeps its gate area from the second.
  ASSERT_EQ(runText(file("PIN A ANTENNAMODEL OXIDE3 ; ANTENNAGATEAREA 0.5 ; ANTENNAMAXAREACAR 100 LAYER M1 ; "
                         "ANTENNAMAXSIDEAREACAR 200 LAYER M2 ; ANTENNAMAXCUTCAR 0.001 LAYER M2 ; END A")),
            0u);
  EXPECT_EQ(printed(), "");
  a = term(saved(), "A");
  EXPECT_EQ(antenna(a, qncOxide1AntennaModel), "");
  EXPECT_EQ(antenna(a, qncOxide2AntennaModel), "");
  EXPECT_EQ(antenna(a, qncOxide3AntennaModel),
            "g:500000@* car:100000000@0 side:200000000@1 cut:1000@1");
  EXPECT_EQ(antenna(a, qncOxide4AntennaModel), "unset");
  removeLibs({"mylib"});

  // Without model-0 data before, the pin-wide lists join the first model
  // too; with it, only model 0.
  ASSERT_EQ(runText(file("PIN A ANTENNADIFFAREA 1 ; ANTENNAMODEL OXIDE2 ; ANTENNAGATEAREA 2 ; END A")), 0u);
  a = term(saved(), "A");
  EXPECT_EQ(antenna(a, qncOxide1AntennaModel), "d:1000000@*");
  EXPECT_EQ(antenna(a, qncOxide2AntennaModel), "g:2000000@*");
  ASSERT_EQ(runText(file("PIN A ANTENNADIFFAREA 3 ; ANTENNAMODEL OXIDE1 ; ANTENNAGATEAREA 4 ; END A")), 0u);
  a = term(saved(), "A");
  EXPECT_EQ(antenna(a, qncOxide1AntennaModel), "g:4000000@* d:3000000@*");
  removeLibs({"mylib"});

  // An area beyond int at 2000 units is stored exactly; refusals name the
  // statement and end the antenna step.
  ASSERT_EQ(runText(file("PIN A ANTENNAPARTIALMETALAREA 600 ; END A", 2000)), 0u);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(antenna(term(saved(), "A"), qncOxide1AntennaModel), "m:2400000000@*");
  struct Row {
    const char* statements;
    std::string printed;
  };
  const Row refusals[] = {
      {"ANTENNAPARTIALMETALAREA -1 ;",
       "ERROR: (QNLEFDEF-101): t.lef(10) : Invalid argument: ANTENNAPARTIALMETALAREA -1 square microns at 1000 "
       "database units per micron.\n"},
      {"ANTENNAMODEL OXIDE2 ; ANTENNAGATEAREA 1e300 ;",
       "ERROR: (QNLEFDEF-101): t.lef(10) : Invalid argument: ANTENNAGATEAREA 1e+300 square microns at 1000 "
       "database units per micron.\n"},
      {"ANTENNADIFFAREA 1 LAYER NOPE ;",
       message("ERROR", 50024,
               "The layer NOPE was not found. The geometry was ignored. Verify that the technology data contains the "
               "correct layer definitions.")},
  };
  for (const Row& r : refusals) {
    removeLibs({"mylib"});
    ASSERT_EQ(runText(file(std::string("PIN A SHAPE RING ; ") + r.statements + " END A")), 0u) << r.statements;
    EXPECT_EQ(printed(), r.printed) << r.statements;
    const qnBitTerm* t = term(saved(), "A");
    EXPECT_EQ(int(t->getPinConnectMethod()), 1) << r.statements;
    EXPECT_EQ(antenna(t, qncOxide2AntennaModel), "unset") << r.statements;
  }
}

TEST_F(LefInPinTest, TheHookRunsAfterEachHandledPinOnly) {
  HookedLefIn hooked{out.adapter};
  unsigned hookedBeforeScript = 0;
  hooked.script = [&](TestLefIn& in) {
    // After the file no macro is open: a PIN does nothing.
    hookedBeforeScript = static_cast<unsigned>(static_cast<HookedLefIn&>(in).hooked.size());
    LefDefParser::lefiPin outside;
    outside.setName("X");
    in.parsePin(&outside);
  };
  ASSERT_EQ(runText(hooked, file("PIN A END A PIN B MUSTJOIN NOPE ; END B PIN E END E")), 0u);
  EXPECT_EQ(hooked.hooked, (std::vector<std::string>{"A", "E"}));
  EXPECT_EQ(hookedBeforeScript, 2u);
  EXPECT_EQ(saved()->getTopBlock()->getTerms().getCount(), 3u);

  // A PIN of a macro whose design did not open does nothing.
  hooked.script = nullptr;
  hooked.hooked.clear();
  removeLibs({"mylib"});
  ASSERT_EQ(runText(header(1000) + "END LIBRARY\n"), 0u);
  qnDesign* other = qnDesign::open(nm("mylib"), nm("S"), nm("abstract"), qnViewType::get(qncSchematic), 'w');
  other->save();
  other->close();
  printed();
  ASSERT_EQ(runText(hooked, header(1000) + "MACRO S PIN A " + kPort + " END A END S\nEND LIBRARY\n"), 0u);
  EXPECT_TRUE(hooked.hooked.empty());
  qnDesign* s = savedDesign("S", "abstract");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->getTopBlock());
}
