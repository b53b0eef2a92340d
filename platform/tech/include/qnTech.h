// Public header of libqnTech: technologies, layers, purposes, sites, the
// constraint system (definitions, constraints, parameters, groups), values
// and lookup tables, vias, and the observer of conflicts between
// technologies. Include this, not the headers below it.
#pragma once

#include "qnBase.h"
#include "qnDM.h"
#include "qnTech/qnTechEnums.h"
#include "qnTech/qnLookupTbl.h"
#include "qnTech/qnConstraintDef.h"
#include "qnTech/qnValue.h"
#include "qnTech/qnConstraint.h"
#include "qnTech/qnConstraintGroup.h"
#include "qnTech/qnConstraintDatabase.h"
#include "qnTech/qnTechDB.h"
#include "qnTech/qnLayer.h"
#include "qnTech/qnSite.h"
#include "qnTech/qnVia.h"
#include "qnTech/qnViaValue.h"
#include "qnTech/qnTechObserver.h"
#include "qnTech/qnDefObserver.h"
