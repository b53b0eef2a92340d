# Tests of the extension-definition observers and the open-database registries.
qn_add_gtest(qnAppDefTests SOURCES appDefTest.cpp LIBS qnWafer)
