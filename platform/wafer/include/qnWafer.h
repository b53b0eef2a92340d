// Public header of libqnWafer. Wafer databases are not supported: none can
// be made, so the registry of open wafers is always empty.
#pragma once

#include "qnBase/qnCollection.h"
#include "qnDesign.h"

namespace Quillon_4 {

class qnWafer : public qnDMDatabase {
 public:
  static qnCollection<qnWafer> getOpenWafers() { return qnCollection<qnWafer>(); }
};

}  // namespace Quillon_4
