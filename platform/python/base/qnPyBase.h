// Internal to the "qn" module: what its set-up and its test functions share.
#pragma once

#include "qnBindRT.h"

namespace qnPy {

// The table's record of a shared record id, once the set-up registered it.
qnsTypeRecord* record(qnBindRT::RecordId id);
void setRecord(qnBindRT::RecordId id, qnsTypeRecord* r);

// Registers the records of the locations the test functions make, with the
// destructors their owning pointer objects call.
void registerLocations();

// The test functions: making and reading out-parameter locations, holder
// texts, the session as a database object.
extern PyMethodDef testFunctions[];

}  // namespace qnPy
