// The route-specification test cases: the default route specification over an
// incremental technology hierarchy (LefTestDefaultRouteSpec) and the special
// route specification that two imports into one library share
// (LefTestSpecialRouteSpec). Both compare only their message log.
#pragma once

#include "qnLefDefTest/lefValidateTest.h"

namespace qnLefDef {

// One LEF file imported into a base technology and two incremental ones over
// it: each incremental import makes a default-rules group of its own, named
// by the option when it is set, else after its library.
class LefTestDefaultRouteSpec : public LefValidateTest {
 public:
  explicit LefTestDefaultRouteSpec(const Quillon_4::qnString& name);

  // The three libraries of the hierarchy join the directories the base
  // step deletes.
  int preTest() override;
  int testClass() override;

  // A new library of that name and path, without a technology.
  Quillon_4::qnLib* openLib(const char* name);
};

// A technology LEF, then a second LEF into the same library: the technology
// ends with one group of the definition "LEFSpecialRouteSpec".
class LefTestSpecialRouteSpec : public LefValidateTest {
 public:
  explicit LefTestSpecialRouteSpec(const Quillon_4::qnString& name);

  int testClass() override;
};

}  // namespace qnLefDef
