// The design-management layer: libraries on disk, library definitions files,
// design-management data, cells, views and cell views.
#pragma once

#include "qnDM/qnDMData.h"
#include "qnDM/qnDMDatabase.h"
#include "qnDM/qnDMEnums.h"
#include "qnDM/qnLib.h"
#include "qnDM/qnLibDefList.h"
