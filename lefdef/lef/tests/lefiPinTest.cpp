// PIN objects: options, FOREIGN entries, 5.3/5.4 antenna lists, antenna models
// with their hand-out walk, ports owned by the pin, properties.
#include "lefiPin.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lefTestSupport.hpp"
#include "lefrReader.hpp"

namespace LefDefParser {
namespace {

using PinTest = LefReaderTest;

// antennaModel reports this text together with a null result. It does not mention the index, so
// the same constant serves for each index refused below.
const char kModelMessage[] =
    "ERROR (LEFPARS-1351): There is an unexpected lef parser bug which cause it unable to retrieve ANTENNAMODEL "
    "data with the given index.";

// A new setName lowers the flags but does not wipe the texts. use falls back to SIGNAL when its
// flag is down, whereas direction still returns INOUT from the former pin, so callers have to ask
// hasDirection first.
TEST_F(PinTest, UseReadsSignalUnlessThePinGaveOne) {
  lefiPin pin;
  EXPECT_STREQ(pin.use(), "SIGNAL");
  pin.setName("VDD");
  pin.setUse("POWER");
  pin.setDirection("INOUT");
  pin.setShape("ABUTMENT");
  EXPECT_EQ(pin.hasUse(), 1);
  EXPECT_STREQ(pin.use(), "POWER");
  pin.setName("A");
  EXPECT_EQ(pin.hasUse() + pin.hasDirection() + pin.hasShape(), 0);
  EXPECT_STREQ(pin.use(), "SIGNAL");
  EXPECT_STREQ(pin.direction(), "INOUT");  // the old text stays; the flag tells
  pin.setShape("");
  EXPECT_EQ(pin.hasShape(), 1);
  EXPECT_STREQ(pin.shape(), "");
  // Eighty characters are far more than the INOUT stored before, so the text has to be kept whole
  // in a larger buffer. The comparison is by content because one side is a std::string.
  std::string direction(80, 'D');
  pin.setDirection(direction.c_str());
  EXPECT_EQ(pin.direction(), direction);
}

TEST_F(PinTest, ValueOptionsSetTheirFlags) {
  lefiPin pin;
  pin.setName("A");
  // Pointers to member functions let one loop drive the setter, flag and getter of each
  // single-valued option. A new option of this shape needs only one more row.
  struct Row {
    const char* option;
    void (lefiPin::*set)(double);
    int (lefiPin::*has)() const;
    double (lefiPin::*get)() const;
  };
  const Row rows[] = {
      {"POWER", &lefiPin::setPower, &lefiPin::hasPower, &lefiPin::power},
      {"LEAKAGE", &lefiPin::setLeakage, &lefiPin::hasLeakage, &lefiPin::leakage},
      {"MAXLOAD", &lefiPin::setMaxload, &lefiPin::hasMaxload, &lefiPin::maxload},
      {"MAXDELAY", &lefiPin::setMaxdelay, &lefiPin::hasMaxdelay, &lefiPin::maxdelay},
      {"CAPACITANCE", &lefiPin::setCapacitance, &lefiPin::hasCapacitance, &lefiPin::capacitance},
      {"RESISTANCE", &lefiPin::setResistance, &lefiPin::hasResistance, &lefiPin::resistance},
      {"PULLDOWNRES", &lefiPin::setPulldownres, &lefiPin::hasPulldownres, &lefiPin::pulldownres},
      {"TIEOFFR", &lefiPin::setTieoffr, &lefiPin::hasTieoffr, &lefiPin::tieoffr},
      {"VHI", &lefiPin::setVHI, &lefiPin::hasVHI, &lefiPin::VHI},
      {"VLO", &lefiPin::setVLO, &lefiPin::hasVLO, &lefiPin::VLO},
      {"RISEVOLTAGETHRESHOLD", &lefiPin::setRiseVoltage, &lefiPin::hasRiseVoltage, &lefiPin::riseVoltage},
      {"FALLVOLTAGETHRESHOLD", &lefiPin::setFallVoltage, &lefiPin::hasFallVoltage, &lefiPin::fallVoltage},
      {"RISETHRESH", &lefiPin::setRiseThresh, &lefiPin::hasRiseThresh, &lefiPin::riseThresh},
      {"FALLTHRESH", &lefiPin::setFallThresh, &lefiPin::hasFallThresh, &lefiPin::fallThresh},
      {"RISESATCUR", &lefiPin::setRiseSatcur, &lefiPin::hasRiseSatcur, &lefiPin::riseSatcur},
      {"FALLSATCUR", &lefiPin::setFallSatcur, &lefiPin::hasFallSatcur, &lefiPin::fallSatcur},
      {"RISESLEWLIMIT", &lefiPin::setRiseSlewLimit, &lefiPin::hasRiseSlewLimit, &lefiPin::riseSlewLimit},
      {"FALLSLEWLIMIT", &lefiPin::setFallSlewLimit, &lefiPin::hasFallSlewLimit, &lefiPin::fallSlewLimit},
  };
  // Each option gets its own value, 1 for POWER, 1.5 for LEAKAGE and so on up to 9.5, so a getter
  // that returns a neighbour's field is caught. The values are exact in binary, which allows plain
  // equality.
  double value = 1;
  for (const Row& row : rows) {
    // Checked before the option is set: a setter of an earlier row that raised this flag by
    // mistake would be noticed here.
    EXPECT_EQ((pin.*row.has)(), 0) << row.option;
    (pin.*row.set)(value);
    EXPECT_EQ((pin.*row.has)(), 1) << row.option;
    EXPECT_EQ((pin.*row.get)(), value) << row.option;
    value += 0.5;
  }
  pin.setOutMargin(1, 2);
  pin.setOutResistance(3, 4);
  pin.setInMargin(5, 6);
  pin.setTables("high", "low");
  pin.setLEQ("B");
  pin.setMustjoin("C");
  pin.setCurrentSource("ACTIVE");
  // High and low are packed into one number so that a swap shows: 1 and 2 give 12, while the
  // reverse would give 21.
  EXPECT_EQ(pin.outMarginHigh() * 10 + pin.outMarginLow(), 12);
  EXPECT_EQ(pin.outResistanceHigh() * 10 + pin.outResistanceLow(), 34);
  EXPECT_EQ(pin.inMarginHigh() * 10 + pin.inMarginLow(), 56);
  EXPECT_STREQ(pin.tableHighName(), "high");
  EXPECT_STREQ(pin.tableLowName(), "low");
  EXPECT_STREQ(pin.LEQ(), "B");
  EXPECT_STREQ(pin.mustjoin(), "C");
  EXPECT_STREQ(pin.currentSource(), "ACTIVE");
  // Seven flags are added up, so one that stayed at 0 leaves the sum short.
  EXPECT_EQ(pin.hasOutMargin() + pin.hasOutResistance() + pin.hasInMargin() + pin.hasTables() + pin.hasLEQ() +
                pin.hasMustjoin() + pin.hasCurrentSource(),
            7);
  // Starting the next pin must lower the flags that the loop raised, and those of the tables, LEQ
  // and current source.
  pin.setName("next");
  for (const Row& row : rows) EXPECT_EQ((pin.*row.has)(), 0) << row.option;
  EXPECT_EQ(pin.hasTables() + pin.hasLEQ() + pin.hasCurrentSource(), 0);
}

// These texts differ from use and direction: with nothing given the getter returns null, and a new
// setName brings it back to null instead of leaving the old text readable. Callers must check
// before using the pointer as a string.
TEST_F(PinTest, OwnedTextsAreNullUntilGiven) {
  lefiPin pin;
  pin.setName("A");
  EXPECT_EQ(pin.taperRule(), nullptr);
  pin.setTaperRule("wide");
  pin.setNetExpr("power1 VDD");
  pin.setSupplySensitivity("VDD");
  pin.setGroundSensitivity("VSS");
  EXPECT_EQ(pin.hasTaperRule() + pin.hasNetExpr() + pin.hasSupplySensitivity() + pin.hasGroundSensitivity(), 4);
  EXPECT_STREQ(pin.netExpr(), "power1 VDD");
  EXPECT_STREQ(pin.groundSensitivity(), "VSS");
  pin.setName("B");
  EXPECT_EQ(pin.hasTaperRule() + pin.hasNetExpr() + pin.hasSupplySensitivity() + pin.hasGroundSensitivity(), 0);
  EXPECT_EQ(pin.supplySensitivity(), nullptr);
}

// An orientation of -1 says that none was given, while 0 is a real orientation, N. The flag
// therefore has to come from a comparison with -1 and not from a test for non-zero.
TEST_F(PinTest, ForeignEntriesAndOldAntennaLists) {
  lefiPin pin;
  pin.setName("A");
  pin.addForeign("cellA", 0, 0, 0, -1);
  // The arguments are the name, whether a point follows, x, y and the orientation: cellB sits at
  // 1,2 with orientation 0.
  pin.addForeign("cellB", 1, 1, 2, 0);
  EXPECT_EQ(pin.hasForeign(), 1);
  EXPECT_EQ(pin.hasForeignOrient(0), 0);
  EXPECT_EQ(pin.foreignOrient(0), -1);
  EXPECT_EQ(pin.hasForeignOrient(1), 1);
  EXPECT_EQ(pin.foreignOrient(1), 0);
  EXPECT_STREQ(pin.foreignOrientStr(1), "N");
  EXPECT_EQ(pin.hasForeignPoint(1), 1);
  EXPECT_EQ(pin.foreignY(1), 2);

  // The older antenna statements share one shape, a list of values each with an optional layer, so
  // the same checks run over all their lists through member pointers.
  struct Row {
    const char* statement;
    void (lefiPin::*add)(double, const char*);
    int (lefiPin::*num)() const;
    double (lefiPin::*value)(int) const;
    const char* (lefiPin::*layer)(int) const;
  };
  const Row rows[] = {
      {"ANTENNASIZE", &lefiPin::addAntennaSize, &lefiPin::numAntennaSize, &lefiPin::antennaSize,
       &lefiPin::antennaSizeLayer},
      {"ANTENNAMETALAREA", &lefiPin::addAntennaMetalArea, &lefiPin::numAntennaMetalArea, &lefiPin::antennaMetalArea,
       &lefiPin::antennaMetalAreaLayer},
      {"ANTENNAMETALLENGTH", &lefiPin::addAntennaMetalLength, &lefiPin::numAntennaMetalLength,
       &lefiPin::antennaMetalLength, &lefiPin::antennaMetalLengthLayer},
      {"ANTENNAPARTIALMETALAREA", &lefiPin::addAntennaPartialMetalArea, &lefiPin::numAntennaPartialMetalArea,
       &lefiPin::antennaPartialMetalArea, &lefiPin::antennaPartialMetalAreaLayer},
      {"ANTENNAPARTIALMETALSIDEAREA", &lefiPin::addAntennaPartialMetalSideArea,
       &lefiPin::numAntennaPartialMetalSideArea, &lefiPin::antennaPartialMetalSideArea,
       &lefiPin::antennaPartialMetalSideAreaLayer},
      {"ANTENNAPARTIALCUTAREA", &lefiPin::addAntennaPartialCutArea, &lefiPin::numAntennaPartialCutArea,
       &lefiPin::antennaPartialCutArea, &lefiPin::antennaPartialCutAreaLayer},
      {"ANTENNADIFFAREA", &lefiPin::addAntennaDiffArea, &lefiPin::numAntennaDiffArea, &lefiPin::antennaDiffArea,
       &lefiPin::antennaDiffAreaLayer},
  };
  for (const Row& row : rows) {
    (pin.*row.add)(1.5, nullptr);
    (pin.*row.add)(2.5, "M1");
    (pin.*row.add)(3.5, "M2");
    // The three entries keep the order in which they were added: 2.5 is at index 1 and M2 at index
    // 2. An entry without a layer still takes a place in the list, so values and layers stay in
    // step.
    ASSERT_EQ((pin.*row.num)(), 3) << row.statement;
    EXPECT_EQ((pin.*row.layer)(0), nullptr) << row.statement;  // no LAYER given
    EXPECT_STREQ((pin.*row.layer)(2), "M2") << row.statement;
    EXPECT_EQ((pin.*row.value)(1), 2.5) << row.statement;
  }
  EXPECT_EQ(pin.hasAntennaSize() + pin.hasAntennaDiffArea(), 2);
  pin.setName("B");
  for (const Row& row : rows) EXPECT_EQ((pin.*row.num)(), 0) << row.statement;
  EXPECT_EQ(pin.hasForeign() + pin.numForeigns(), 0);
  // The next pin's values reuse the slots: none shows a layer of the last pin.
  for (const Row& row : rows) {
    (pin.*row.add)(4.5, "M3");
    (pin.*row.add)(5.5, nullptr);
    // For the former pin slot 0 had no layer and slot 1 had M1. Now it is the other way round, so
    // both setting a layer over null and dropping an old layer are covered.
    EXPECT_STREQ((pin.*row.layer)(0), "M3") << row.statement;
    EXPECT_EQ((pin.*row.layer)(1), nullptr) << row.statement;
  }
}

// One step of a PIN's antenna statements.
struct AntennaStep {
  // Zero can mark a value step because the oxides are numbered from 1.
  int oxide;  // ANTENNAMODEL OXIDEn, or 0 for ANTENNAGATEAREA value
  double value;
};

// One sequence of statements with the models it must leave. Index i stands for OXIDE(i+1), so
// numModels is the highest oxide selected, not the number of ANTENNAMODEL statements, and an empty
// inner list is a model that exists without gate areas.
struct ModelCase {
  const char* name;
  std::vector<AntennaStep> steps;
  int numModels;
  std::vector<std::vector<double>> gateAreas;  // per model in index order
};

// Selecting an oxide also creates the lower ones, and later values go to the selected one. OXIDE3,
// 3, OXIDE1, 1 gives three models: the 3 lands at index 2, the 1 at index 0, and index 1 stays
// empty. Values before any model go to OXIDE1. Selecting OXIDE1 a second time starts it afresh, so
// of the values 1 and 2 only 2 remains.
TEST_F(PinTest, AntennaModelsAsTheStatementsSelectThem) {
  const ModelCase cases[] = {
      {"OXIDE2 alone", {{2, 0}, {0, 1}}, 2, {{}, {1}}},
      {"value before any model", {{0, 1}, {0, 2}}, 1, {{1, 2}}},
      {"OXIDE1 twice", {{1, 0}, {0, 1}, {1, 0}, {0, 2}}, 1, {{2}}},
      {"OXIDE3 then OXIDE1", {{3, 0}, {0, 3}, {1, 0}, {0, 1}}, 3, {{1}, {}, {3}}},
      {"each oxide in turn", {{1, 0}, {0, 1}, {2, 0}, {0, 2}, {3, 0}, {0, 3}, {4, 0}, {0, 4}}, 4, {{1}, {2}, {3}, {4}}},
  };
  for (const ModelCase& c : cases) {
    lefiPin pin;
    pin.setName("A");
    for (const AntennaStep& step : c.steps) {
      // A step does one thing: when it names an oxide its value is ignored, otherwise the value
      // goes to the model selected last.
      if (step.oxide) {
        pin.addAntennaModel(step.oxide);
      } else {
        pin.addAntennaGateArea(step.value, "M1");
      }
    }
    EXPECT_EQ(pin.hasAntennaModel(), 1) << c.name;
    ASSERT_EQ(pin.numAntennaModel(), c.numModels) << c.name;
    // The models are asked for in rising order from 0, and each must report through hasReturn that
    // it has been handed out.
    for (int i = 0; i < c.numModels; ++i) {
      lefiPinAntennaModel* model = pin.antennaModel(i);
      ASSERT_NE(model, nullptr) << c.name << " " << i;
      EXPECT_EQ(model->antennaOxide(), "OXIDE" + std::to_string(i + 1)) << c.name;
      EXPECT_EQ(model->hasReturn(), 1) << c.name;
      ASSERT_EQ(model->numAntennaGateArea(), static_cast<int>(c.gateAreas[i].size())) << c.name << " " << i;
      for (size_t j = 0; j < c.gateAreas[i].size(); ++j) EXPECT_EQ(model->antennaGateArea(j), c.gateAreas[i][j]);
    }
    EXPECT_EQ(errors, "") << c.name;
    // With fewer than four models the index just past the last one is tried too. It must give null
    // and the message, even though a pin can have an oxide with that number.
    if (c.numModels < 4) {
      EXPECT_EQ(pin.antennaModel(c.numModels), nullptr) << c.name;
      EXPECT_EQ(errors, kModelMessage) << c.name;
      // The next case expects no messages, so the one provoked here must not remain.
      errors.clear();
    }
  }
}

// Covers a pin without models first, where index 0 is refused just like -1 and 4, and then the
// maximum-ratio lists, which belong to a model rather than to the pin.
TEST_F(PinTest, ModelListsAndTheWalkOutsideTheModels) {
  lefiPin pin;
  pin.setName("A");
  EXPECT_EQ(pin.hasAntennaModel(), 0);
  for (int index : {0, -1, 4}) {
    errors.clear();
    EXPECT_EQ(pin.antennaModel(index), nullptr) << index;  // nothing to walk
    EXPECT_EQ(errors, kModelMessage) << index;
  }
  errors.clear();
  pin.addAntennaModel(5);  // no such oxide: nothing changes
  EXPECT_EQ(pin.numAntennaModel(), 0);
  // Selecting OXIDE2 on a pin without models makes two: an empty OXIDE1 at index 0 and the
  // selected one at index 1, which receives the values that follow.
  pin.addAntennaModel(2);
  pin.addAntennaMaxAreaCar(10, "M1");
  pin.addAntennaMaxSideAreaCar(20, "M2");
  pin.addAntennaMaxCutCar(30, "V1");
  // The second cut value comes without a layer, so at index 1 the value 31 must stand beside a
  // null layer and not beside V1.
  pin.addAntennaMaxCutCar(31, nullptr);
  lefiPinAntennaModel* oxide1 = pin.antennaModel(0);
  lefiPinAntennaModel* oxide2 = pin.antennaModel(1);
  ASSERT_NE(oxide2, nullptr);
  EXPECT_EQ(oxide1->hasAntennaGateArea() + oxide1->hasAntennaMaxCutCar(), 0);
  EXPECT_EQ(oxide2->hasAntennaMaxAreaCar() + oxide2->hasAntennaMaxSideAreaCar() + oxide2->hasAntennaMaxCutCar(), 3);
  EXPECT_STREQ(oxide2->antennaMaxSideAreaCarLayer(0), "M2");
  EXPECT_EQ(oxide2->antennaMaxCutCar(1), 31);
  EXPECT_EQ(oxide2->antennaMaxCutCarLayer(1), nullptr);
  EXPECT_EQ(oxide2->antennaMaxAreaCar(0), 10);
  EXPECT_EQ(pin.antennaModel(1), oxide2);  // asking again from index 1 finds it again
  EXPECT_EQ(errors, "");

  pin.setName("B");  // the next pin has no models
  EXPECT_EQ(pin.hasAntennaModel() + pin.numAntennaModel(), 0);
  // This call reports a message as well as returning null, which is why the errors are emptied on
  // the next line.
  EXPECT_EQ(pin.antennaModel(0), nullptr);
  errors.clear();
  pin.addAntennaModel(1);
  // The new pin's OXIDE1 must start empty.
  EXPECT_EQ(pin.antennaModel(0)->numAntennaMaxCutCar(), 0);
  EXPECT_EQ(pin.antennaModel(1), nullptr);  // OXIDE2 of the former pin is gone
}

// addPort hands the geometry over to the pin, which releases it at the next setName or at its own
// end. The test must therefore not release a port the pin still holds.
TEST_F(PinTest, PortsBelongToThePin) {
  lefiPin pin;
  pin.setName("A");
  for (const char* layer : {"M1", "M2", "M3"}) {
    // Made with lefiMake and not on the stack, because the pin takes over the object and must be
    // able to release it.
    lefiGeometries* port = lefiMake<lefiGeometries>();
    port->addLayer(layer);
    port->addRect(0, 0, 0, 1, 1);
    pin.addPort(port);
  }
  pin.addPort(lefiMake<lefiGeometries>());  // PORT END: an empty port
  ASSERT_EQ(pin.numPorts(), 4);
  EXPECT_STREQ(pin.port(2)->getLayer(0), "M3");
  EXPECT_EQ(pin.port(3)->numItems(), 0);
  EXPECT_EQ(errors, "");
  // With four ports the last valid index is 3, so 4 is the first one refused, with null as the
  // result.
  EXPECT_EQ(pin.port(4), nullptr);
  EXPECT_EQ(errors,
            "ERROR (LEFPARS-1350): The index number 4 given for the macro PIN is invalid.\nValid index is from 0 to 4");
  EXPECT_EQ(printedText(pin),
            "  Pin A\n"
            "    Port 0 Layer M1\nRect 0,0  1,1\n"
            "    Port 1 Layer M2\nRect 0,0  1,1\n"
            "    Port 2 Layer M3\nRect 0,0  1,1\n"
            "    Port 3 ");
  // The address is noted before the call so that takePort can be shown to return the last port
  // itself and not a copy. Afterwards the pin counts one port fewer and will not release the one
  // taken, so the test has to.
  lefiGeometries* last = pin.port(3);
  EXPECT_EQ(pin.takePort(), last);  // the caller owns it now
  EXPECT_EQ(pin.numPorts(), 3);
  lefiUnmake(last);
  pin.setName("B");  // releases the former pin's ports
  EXPECT_EQ(pin.numPorts(), 0);
  EXPECT_EQ(printedText(pin), "  Pin B\n");
}

// On a pin both the name and the value of a text property are folded, so kind and clock read back
// as KIND and CLOCK.
TEST_F(PinTest, PropertiesFoldAndCheckTheirIndex) {
  ASSERT_EQ(read("VERSION 5.8 ;\n"), 0);
  lefrSetCaseSensitivity(0);
  lefrSetShiftCase();
  lefiPin pin;
  pin.setName("a");
  pin.setProperty("kind", "clock", 'S');
  pin.setNumProperty("zero", 0, "0", 'R');
  EXPECT_STREQ(pin.name(), "A");
  EXPECT_STREQ(pin.propName(0), "KIND");
  EXPECT_STREQ(pin.propValue(0), "CLOCK");
  // For a numeric property whose value is 0, propIsNumber gives 0 and propIsString gives 1,
  // whatever type character was passed.
  EXPECT_EQ(pin.propIsNumber(1), 0);
  EXPECT_EQ(pin.propIsString(1), 1);
  EXPECT_EQ(pin.propNum(1), 0);
  EXPECT_EQ(errors, "");
  // With two properties index 2 is the first one refused. The result is the null character, so a
  // caller can tell it from a real type such as S.
  EXPECT_EQ(pin.propType(2), '\0');
  EXPECT_EQ(errors,
            "ERROR (LEFPARS-1352): The index number 2 given for the macro property is invalid.\n"
            "Valid index is from 0 to 2");
}

}  // namespace
}  // namespace LefDefParser
