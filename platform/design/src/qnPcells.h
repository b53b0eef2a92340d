// Internals of parameterised cells: what a super master and a sub-master
// keep, the sub-headers of placements with parameters, and the evaluation.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "qnDesignImpl.h"

namespace Quillon_4 {

struct qnPcellState {
  // A super master: its defaults and, while it is defined in this process,
  // its evaluator (no reference taken) and the definition to hand back.
  bool superMaster = false;
  qnParamArray defaults;
  IPcell* pcell = nullptr;
  qnPcellDef* def = nullptr;
  // Its sub-masters by parameter set, each in a store of its own (they are
  // not among the open designs).
  struct Sub {
    std::unique_ptr<qnDMDatabaseStore> store;
    qnUInt8 serial = 0;
  };
  std::unordered_map<std::string, Sub> subs;

  // A sub-master: its full parameter set.
  bool subMaster = false;
  qnParamArray params;

  // The sub-headers of the headers of this design, by super header and
  // parameter set.
  std::unordered_map<std::string, qnUInt4> subHeaders;
};

struct qnDesignPcells {
  static qnPcellState& of(const qnDesign* design);
  static const qnPcellState* find(const qnDesign* design);

  // A parameter set as one text: by name, so that the order given does not
  // matter.
  static std::string key(const qnParamArray& params);
  static void appendKey(const qnParamArray& params, std::string& out);
  // The defaults overlaid by the given values (those without a default
  // follow, in the order given).
  static void overlay(const qnParamArray& defaults, const qnParamArray& given, qnParamArray& out);

  // The sub-master of a super master for the given parameters, evaluated when
  // there is none; null while the super master has no evaluator. `added`
  // tells whether the caller holds the reference it was made with.
  static qnDesign* subMaster(qnDesign* super, const qnParamArray& given, bool& added);
  // One more reference to an open sub-master (a second holder).
  static void addReference(qnDesign* sub);
  // Sub-masters go; the evaluator is told onUnbind once and forgotten.
  static void release(qnDesign* super);

  // The sub-header of a header for a parameter set, made when missing.
  static qnRefHeader* subHeaderFor(qnRefHeader* super, const qnParamArray& params);
  // A sub-header without members goes, and then its super header when that
  // has nothing left either (true).
  static bool dropSubHeader(qnRefHeader* sub);
  // A header's first member, also through its sub-headers.
  static qnUInt4 firstOfFamily(const qnRefHeader* header, qnUInt4 own);
  // Appends the header (ordered by `first`) and its sub-headers.
  static void addFamily(std::vector<std::pair<qnUInt4, qnObject*>>& out, qnRefHeader* header, qnUInt4 first);
  static const std::vector<qnUInt4>& subHeadersOf(const qnRefHeader* h) { return h->subHeaders; }
  static const qnParamArray* paramsOf(const qnRefHeader* h) { return h->subParams.get(); }
};

}  // namespace Quillon_4
