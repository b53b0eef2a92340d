// Via definitions and variants as VIA statements; the frame keeps one. A
// custom via is written with the shapes of its master design, a standard
// via variant in the generated form (VIARULE, CUTSIZE, LAYERS, ...). The
// non-default rule writer writes the vias of its rules through it too.
#pragma once

#include <string>
#include <unordered_map>

#include "qnHashTable.h"
#include "qnTech.h"

namespace Quillon_4 {
class qnDesign;
}

namespace qnLefDef {

class LefOut;

class LefOutVia {
 public:
  explicit LefOutVia(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutVia(const LefOutVia&) = delete;
  LefOutVia& operator=(const LefOutVia&) = delete;
  virtual ~LefOutVia();

  // The VIA block of a custom via definition; ruleVia 1 inside a
  // NONDEFAULTRULE (no DEFAULT). Nothing for a definition whose layers are
  // missing or of no LEF kind; 50039 and 50040 (warned) for a master design
  // of more than three or fewer than three layers; a master design that
  // cannot be opened throws 50138. Masters are opened once and stay open
  // until closeMasters() (the run's close, on every path).
  virtual void write(Quillon_4::qnCustomViaDef* def, int ruleVia);
  // The generated VIA block of a standard via under the name, lower layer
  // first. A cut layer the technology lacks warns 50024 and writes nothing.
  virtual void writeStdVia(Quillon_4::qnViaDef* def, Quillon_4::qnString name, Quillon_4::qnViaParam params);
  // " DEFAULT" when the default rules list the via.
  virtual void writeDefault();
  // " TOPOFSTACKONLY" when the definition's boolean property says so; a
  // property of another type warns 50120.
  virtual void writeTopOfStack();
  // The master design's shapes, counting the cut shapes.
  virtual void writeLayers();
  // RESISTANCE: the resistance per cut over the number of cut shapes.
  virtual void writeRes();

  // Whether any non-default rule lists the via: those rules write it
  // themselves. Answered from an index built on the first question of a
  // run.
  int isNonDefaultRuleVia(const Quillon_4::qnViaTopology& topology);
  // The next run builds the index anew.
  void forgetIndex() { indexed = false; }
  // Gives back every master design the writer opened.
  void closeMasters();

 protected:
  LefOut& lefOut;
  unsigned cutCount = 0;
  Quillon_4::qnViaTopology topology;
  Quillon_4::qnDesign* design = nullptr;
  int ruleVia = 0;

 private:
  void buildIndex();
  // The master design of the names, opened 'r' on first use (null when the
  // library does not know the cell view); exceptions of the open pass.
  Quillon_4::qnDesign* openMaster(const Quillon_4::qnScalarName& lib, const Quillon_4::qnScalarName& cell,
                                  const Quillon_4::qnScalarName& view);

  // Vias often share a master (one per layer pair): each is opened once per
  // run, not once per via; by library, cell and view name.
  std::unordered_map<std::string, Quillon_4::qnDesign*> masters;

  // The via definitions and the via variants that non-default rules list,
  // by name.
  bool indexed = false;
  qnUtil::HashTable<Quillon_4::qnString, int> ruleViaDefs{64};
  qnUtil::HashTable<Quillon_4::qnString, int> ruleViaVariants{64};
};

}  // namespace qnLefDef
