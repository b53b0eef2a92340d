// ferrule's build record. It lives in the program's own sources: nothing
// refers to it, and a library would leave it out.
#include "qnLefDefTest/ferruleApp.h"

ferruleBuild::ferruleBuild()
    : Quillon_4::qnBuildInfo("ferrule", qnUtil::cSystemVersion, qnUtil::cSystemBuildText, qnUtil::cSystemBuildNumber,
                             22, 50) {}

ferruleBuild::~ferruleBuild() = default;

ferruleBuild ferruleBuild::buildInfo;
