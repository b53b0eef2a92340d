// A private library for the demo program: loading it is all it is for.
extern "C" int qnUnitTestDemoPvtLoaded() { return 1; }
