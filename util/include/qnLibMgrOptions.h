// Design-management settings used when a library is created or opened.
#ifndef QN_LIB_MGR_OPTIONS_H
#define QN_LIB_MGR_OPTIONS_H

#include "qnBase.h"

namespace qnUtil {

class LibMgrOptions {
 public:
  // The design-management system named when a library is created.
  static Quillon_4::qnString getDefaultDMSystem() { return Quillon_4::qnString("qnDMSystem"); }
};

}  // namespace qnUtil

#endif
