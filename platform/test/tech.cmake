# Tests of the technology layer: life cycle, graph, persistence, constraints.
qn_add_gtest(qnTechTests SOURCES techTest.cpp constraintTest.cpp viaTest.cpp techConflictTest.cpp LIBS qnTech)
