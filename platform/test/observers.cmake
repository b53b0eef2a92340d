# Tests of the observer families: extension definitions, policy observers of
# both versions, and the open-database registries.
qn_add_gtest(qnObserverFamiliesTests SOURCES observerFamiliesTest.cpp LIBS qnWafer)
