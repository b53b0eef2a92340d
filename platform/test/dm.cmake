# Tests of the archive format and the design-management layer.
qn_add_gtest(qnArchiveTests SOURCES archiveTest.cpp LIBS qnBase)
qn_add_gtest(qnLibDefsTests SOURCES libDefsTest.cpp LIBS qnDM)
qn_add_gtest(qnDMTests SOURCES dmTest.cpp LIBS qnDM)
