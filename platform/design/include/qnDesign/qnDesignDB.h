// The design database. Designs cannot be made yet, so the registry of open
// designs is always empty; a design will be a DM database file ("design.db")
// of a cell view, with the modes, reference counts, save and purge of
// qnDMDatabase.
#pragma once

#include "qnBase/qnCollection.h"
#include "qnDM.h"

namespace Quillon_4 {

class qnDesign : public qnDMDatabase {
 public:
  static qnCollection<qnDesign> getOpenDesigns() { return qnCollection<qnDesign>(); }
};

}  // namespace Quillon_4
