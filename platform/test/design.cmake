# Tests of the design layer: life cycle, the block domain, binding, persistence.
qn_add_gtest(qnDesignTests SOURCES designTest.cpp blockTest.cpp designMemoryTest.cpp
  routeTest.cpp rowTest.cpp clusterTest.cpp scanChainTest.cpp haloTest.cpp designViaVariantTest.cpp LIBS qnDesign)
qn_add_gtest(qnModuleTests SOURCES moduleTest.cpp pcellTest.cpp LIBS qnDesign)
# The surface only the dump reads: class numbers, empty collections, wafers,
# compatibility features, definition observers.
qn_add_gtest(qnDumpOnlyTests SOURCES dumpOnlyTest.cpp dumpOnlyGettersTest.cpp LIBS qnDesign qnWafer qnCM)
