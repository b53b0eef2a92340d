// Public header of the translator core: include this, or the one header of
// the part in use.
#pragma once

#include "qnLefDefCore/lefDefBase.h"
#include "qnLefDefCore/lefDefError.h"
#include "qnLefDefCore/lefDefIn.h"
#include "qnLefDefCore/lefDefNumber.h"
#include "qnLefDefCore/lefDefOptions.h"
#include "qnLefDefCore/lefDefOut.h"
#include "qnLefDefCore/lefDefProp.h"
#include "qnLefDefCore/lefDefVersion.h"
