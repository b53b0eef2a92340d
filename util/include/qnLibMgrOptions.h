// Design-management settings used when a library is created or opened.
#ifndef QN_LIB_MGR_OPTIONS_H
#define QN_LIB_MGR_OPTIONS_H

#include "qnBase.h"
#include "qnDM.h"

namespace qnUtil {

// A plain record: the application fills it from the command line, the
// translators only pass it on. Copies are deep (the attribute array too).
class LibMgrOptions {
 public:
  // The platform's default library definitions file, "qnDMSystem", no
  // attributes, non-shared mode, no compression.
  LibMgrOptions();
  LibMgrOptions(const LibMgrOptions& other) = default;
  LibMgrOptions& operator=(const LibMgrOptions& other) = default;
  ~LibMgrOptions();

  // The library definitions file that created libraries are entered into:
  // libDefFile, else the platform's default name; empty when a file exists
  // there and is not writable.
  void getWritableLibDefs(Quillon_4::qnString& path) const;
  bool isDataCompressed() const { return compressLevel > 0; }

  // The design-management system named when a library is created.
  static Quillon_4::qnString getDefaultDMSystem() { return Quillon_4::qnString("qnDMSystem"); }

  Quillon_4::qnString libDefFile;
  int shared = 0;  // set: shared library mode, clear: non-shared
  Quillon_4::qnString dmSystem;
  int overwrite = 0;  // carried for the translators; the library manager does not read it
  Quillon_4::qnDMAttrArray dmAttrs;
  int compressLevel = 0;  // 0 or less: no compression
};

}  // namespace qnUtil

#endif
