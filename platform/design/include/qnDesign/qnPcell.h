// Parameterised cells. A super master is a design defined with an evaluator
// (IPcell, through its pcell definition) and default parameters. A custom
// via or an instance that places it with parameters binds a sub-master: an
// in-memory design of the same library, cell and view whose parameters are
// the defaults overlaid by the given values, filled by the evaluator. One
// sub-master serves every placement of an equal set; sub-masters are never
// saved and go with their super master.
//
// The layer takes no reference on an evaluator and keeps nothing of it after
// onUnbind, which hands the definition back to the plug-in (it may delete
// it). An evaluator's exception never leaves the layer: the pcell observers'
// onError gets it (type 1) and the sub-master stays empty. A super master
// read from disk keeps its defaults but has no evaluator: its placements with
// parameters bind nothing until defineSuperMaster is called again.
#pragma once

#include <utility>
#include <vector>

#include "qnBase/qnFile.h"
#include "qnCommon.h"
#include "qnDesign/qnDesignDB.h"

namespace Quillon_4 {

class qnPcellDef;

// The evaluator of a parameterised cell, after the six slots of IBase.
class IPcell : public qnCommon::IBase {
 public:
  virtual qnPcellDef* getPcellDef() = 0;
  virtual void getName(qnString& name) = 0;
  virtual void onBind(qnDesign* design, qnPcellDef* def) = 0;
  virtual void onUnbind(qnDesign* design, qnPcellDef* def) = 0;
  virtual void onEval(qnDesign* design, qnPcellDef* def) = 0;
  virtual void onRead(qnDesign* design, qnMapFileWindow& window, unsigned& offset, qnPcellDef* def) = 0;
  virtual void onWrite(qnDesign* design, qnMapFileWindow& window, unsigned& offset, qnPcellDef* def) = 0;
  virtual unsigned calcDiskSize(qnPcellDef* def) const = 0;
};

// What an evaluator hands over when a super master is defined: its own
// pointer and named texts it keeps there.
class qnPcellDef {
 public:
  explicit qnPcellDef(IPcell* pcell) : pcell(pcell) {}
  virtual ~qnPcellDef();
  qnPcellDef(const qnPcellDef&) = delete;
  qnPcellDef& operator=(const qnPcellDef&) = delete;

  // False, and nothing changed, when the name is taken.
  virtual bool addData(const qnString& name, const qnString& value);
  // False when there is no entry of that name.
  virtual bool removeData(const qnString& name);
  virtual bool getDataValue(const qnString& name, qnString& value) const;
  virtual bool setDataValue(const qnString& name, const qnString& value);

  IPcell* getPcell() const { return pcell; }

 private:
  IPcell* pcell;
  std::vector<std::pair<qnString, qnString>> data;
};

// The error type onError reports when an evaluator throws.
enum qnPcellErrorTypeEnum : qnUInt4 { qncEvalPcellErrorType = 1 };

// Told around every evaluation of a sub-master, and about the evaluator's
// failures (with the exception's message, or "unknown exception").
class qnPcellObserver : public qnObserverFamily<qnPcellObserver> {
 public:
  explicit qnPcellObserver(qnUInt4 priority = 0, bool enabled = true)
      : qnObserverFamily<qnPcellObserver>(priority, enabled) {}
  virtual void onError(qnDesign* design, const qnString& msg, qnUInt4 type);
  virtual void onPreEval(qnDesign* design);
  virtual void onPostEval(qnDesign* design);
};

}  // namespace Quillon_4
