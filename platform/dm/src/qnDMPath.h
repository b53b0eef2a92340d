// Paths of the design-management layer: absolute forms, joins, variable
// expansion and storage names (names from outside turned into one safe path
// component each).
#pragma once

#include "qnBase/qnString.h"

namespace Quillon_4 {

class qnScalarName;

// The absolute form of `path` against the current directory, without
// resolving symbolic links; "." components and repeated or trailing slashes
// are dropped.
qnString qnAbsolutePath(const qnString& path);
// `path` when rooted, else `dir` + "/" + `path`, in absolute form.
qnString qnJoinPath(const char* dir, const qnString& path);
// Expands $NAME, ${NAME} and $(NAME); false when a variable is not set or a
// brace is not closed.
bool qnExpandPathVars(const qnString& path, qnString& result);

// The storage name of a library, cell or view name (one safe path component;
// see qnGetStorageName).
qnString qnStorageName(const qnScalarName& name);

}  // namespace Quillon_4
