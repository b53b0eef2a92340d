#include "qnWafer.h"

#include "qnBase/qnException.h"

namespace Quillon_4 {

// Refused before anything else so that a wafer request never creates a
// library folder, a cell or a file.
qnWafer* qnWafer::open(const qnScalarName&, const qnScalarName&, const qnScalarName&, char) {
  throw qnWaferError(qncWaferUnsupported);
}

qnWafer* qnWafer::open(qnLib*, const qnScalarName&, const qnScalarName&, char) {
  throw qnWaferError(qncWaferUnsupported);
}

}  // namespace Quillon_4
