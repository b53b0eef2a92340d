// Scan chains: START and STOP, floating and ordered lists, partitions and the dump.
#include "defiObjectTestSupport.hpp"
#include "defiScanchain.hpp"

using namespace LefDefParser;
using defTest::printed;

namespace {

// Checks how a scan chain collects its instances and gives them back. The pin and bit setters name
// no instance: they act on the one added last, so the order of calls carries the meaning. Lists
// come back through output pointers as parallel arrays, one entry per instance, and setName clears
// the chain for the next definition. The ordered list object is also tested on its own.
class Scanchain : public defTest::DefObjectTest {};

// Writes the parallel arrays as one line, such as A(X,Y,4) B(-,-,-1). A null pin becomes a dash,
// because appending a null char pointer to a string is undefined.
std::string listText(int size, char** inst, char** in, char** out, int* bits) {
  std::string s;
  for (int i = 0; i < size; ++i)
    s += std::string(i ? " " : "") + inst[i] + "(" + (in[i] ? in[i] : "-") + "," + (out[i] ? out[i] : "-") + "," +
         std::to_string(bits[i]) + ")";
  return s;
}

TEST_F(Scanchain, AChainAsTheGrammarFillsIt) {
  defiScanchain c(&data(0));
  c.setName("chain1");
  c.setStart("u1", "so");
  c.setStop("u9", "");
  // FLOATING a ( IN x ) ( OUT y ) ( BITS 4 ) b c d e
  c.addFloatingInst("a");
  c.addFloatingIn("x");
  c.addFloatingOut("y");
  c.setFloatingBits(4);
  for (const char* name : {"b", "c", "d", "e"}) c.addFloatingInst(name);  // grows past 4
  // Belongs to e, the last instance added, so b, c and d keep the default of -1.
  c.setFloatingBits(3);
  // ORDERED p ( IN i ) q  ORDERED  (the second list stays empty)
  c.addOrderedList();
  c.addOrderedInst("p");
  c.addOrderedIn("i");
  c.addOrderedInst("q");
  c.addOrderedList();
  c.setCommonIn("ci");
  c.setCommonOut("co");
  // A partition with -1 bits counts as present but without a maximum, so hasPartitionMaxBits stays
  // 0.
  c.setPartition("part", -1);

  EXPECT_STREQ(c.name(), "CHAIN1");
  char* inst = nullptr;
  char* pin = nullptr;
  c.start(&inst, &pin);
  EXPECT_STREQ(inst, "U1");
  EXPECT_STREQ(pin, "SO");
  c.stop(&inst, &pin);
  // An empty pin name comes back as empty text, not as null.
  EXPECT_STREQ(pin, "");
  int size = 0;
  char **insts, **ins, **outs;
  int* bits;
  c.floating(&size, &insts, &ins, &outs, &bits);
  EXPECT_EQ(listText(size, insts, ins, outs, bits), "A(X,Y,4) B(-,-,-1) C(-,-,-1) D(-,-,-1) E(-,-,3)");
  ASSERT_EQ(c.numOrderedLists(), 2);
  c.ordered(0, &size, &insts, &ins, &outs, &bits);
  EXPECT_EQ(listText(size, insts, ins, outs, bits), "P(I,-,-1) Q(-,-,-1)");
  c.ordered(1, &size, &insts, &ins, &outs, &bits);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(c.hasPartition(), 1);
  EXPECT_EQ(c.hasPartitionMaxBits(), 0);
  EXPECT_EQ(c.partitionMaxBits(), -1);
  EXPECT_STREQ(c.commonInPin(), "CI");

  // In the dump, the number before "ordered" is the index of the list, not its length: list 0
  // holds P and Q, list 1 nothing.
  EXPECT_EQ(printed(c),
            "Scan chain 'CHAIN1'  9 things\n  start inst 'U1' pin 'SO'\n  stop inst 'U9' pin ''\n"
            "  floating 'A' IN=X  OUT=Y BITS=4\n  floating 'B' IN=NIL  OUT=NIL BITS=-1\n"
            "  floating 'C' IN=NIL  OUT=NIL BITS=-1\n  floating 'D' IN=NIL  OUT=NIL BITS=-1\n"
            "  floating 'E' IN=NIL  OUT=NIL BITS=3\n  0 ordered\n        'P' IN=I OUT=NIL BITS=-1\n"
            "        'Q' IN=NIL OUT=NIL BITS=-1\n  1 ordered\n  common in pin CI\n  common out pin CO\n");

  // The next chain keeps nothing of this one.
  c.setName("c2");
  // Only setName was called since the last dump, so it alone must have emptied the chain.
  EXPECT_EQ(printed(c), "Scan chain 'C2'  0 things\n");
  EXPECT_EQ(c.hasStart() + c.hasStop() + c.hasFloating() + c.hasOrdered() + c.hasPartition(), 0);
  EXPECT_EQ(c.hasCommonInPin() + c.hasCommonOutPin() + c.hasPartitionMaxBits(), 0);
  c.start(&inst, &pin);
  EXPECT_EQ(inst, nullptr);
  c.setPartition("p", 8);
  EXPECT_EQ(c.partitionMaxBits(), 8);
  EXPECT_EQ(c.hasPartitionMaxBits(), 1);
}

TEST_F(Scanchain, BadOrderedIndexIsAnEmptyList) {
  defiScanchain c(&data());
  c.setName("c");
  c.addOrderedList();
  c.addOrderedInst("p");
  // With one list stored, 1 is the first index past the end and -1 lies below the range.
  for (int index : {1, -1}) {
    int size = 5;
    // Any non-null value will do here. It is not dereferenced, and it makes the null checks below
    // prove that ordered wrote to each output.
    char** insts = reinterpret_cast<char**>(&size);
    char** ins = insts;
    char** outs = insts;
    int* bits = &size;
    c.ordered(index, &size, &insts, &ins, &outs, &bits);
    EXPECT_EQ(size, 0) << index;
    EXPECT_EQ(insts, nullptr);
    EXPECT_EQ(ins, nullptr);
    EXPECT_EQ(outs, nullptr);
    EXPECT_EQ(bits, nullptr);
  }
  EXPECT_EQ(takeErrors(), "");
}

TEST_F(Scanchain, SecondStartOrStopReplacesTheFirst) {
  defiScanchain c(&data());
  c.setName("c");
  c.setStart("a", "p");
  c.setStart("b", "q");
  c.setStop("x", "y");
  c.setStop("z", "w");
  // Both errors are kept in the order of the calls, with no separator between them.
  EXPECT_EQ(takeErrors(),
            "ERROR (DEFPARS-6150): The START statement in the SCANCHAINS has defined more than one time in the "
            "SCANCHAINS statement.\nUpdate the DEF file to only one START statement and then try again."
            "ERROR (DEFPARS-6151): The STOP statment in the SCANCHAINS has defined more than one time in the "
            "SCANCHAINS statement.\nUpdate the DEF file to only one STOP statement and then try again.");
  char *inst, *pin;
  c.start(&inst, &pin);
  EXPECT_STREQ(inst, "b");
  c.stop(&inst, &pin);
  EXPECT_STREQ(pin, "w");
}

TEST_F(Scanchain, OrderedListObject) {
  defiOrdered list(&data());
  list.Init();
  // Pins and bits set after this loop go to u39 alone, so entry 0 must still have -1 bits.
  for (int i = 0; i < 40; ++i) list.addOrdered(("u" + std::to_string(i)).c_str());
  list.addOut("so");
  list.setOrderedBits(2);
  EXPECT_EQ(list.num(), 40);
  EXPECT_STREQ(list.inst()[39], "u39");
  EXPECT_STREQ(list.out()[39], "so");
  EXPECT_EQ(list.in()[39], nullptr);
  EXPECT_EQ(list.bits()[39], 2);
  EXPECT_EQ(list.bits()[0], -1);
  list.clear();
  EXPECT_EQ(list.num(), 0);
}

}  // namespace
