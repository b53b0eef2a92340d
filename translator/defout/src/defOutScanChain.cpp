// SCANCHAINS entries: the chain's partition, its start, its floating and
// ordered sets of instances and its stop.
#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

DefOutScanChain::DefOutScanChain(DefOut& frame) : defOut(frame) {}
DefOutScanChain::~DefOutScanChain() = default;

// The chain is kept in a member because the part writers below take no chain argument, so it must
// be set before the first of them runs. Each optional part begins with its own line break and
// leaves its last line open. That lets the closing " ;" land on whichever line was written last,
// even when only the name was.
void DefOutScanChain::write(qnScanChain* c) {
  chain = c;
  qnString name;
  chain->getName(name);
  defOut.output("- %s", static_cast<const char*>(name));
  defOut.incIndent();
  writePartition();
  writeStart();
  writeFloating();
  writeOrdered();
  writeStop();
  defOut.outNoIndent(" ;\n");
  defOut.decIndent();
}

// MAXBITS belongs to the PARTITION clause, so a chain without a partition name writes neither. A
// maximum of 0 counts as not set and leaves MAXBITS out.
void DefOutScanChain::writePartition() {
  if (defOut.getVersion() < cLefDefVersion55) return;
  qnString partition;
  chain->getPartitionName(partition);
  if (partition.isEmpty()) return;
  defOut.outNoIndent("\n");
  defOut.output("+ PARTITION %s", static_cast<const char*>(partition));
  if (chain->getMaxBits()) defOut.outNoIndent(" MAXBITS %d", chain->getMaxBits());
}

void DefOutScanChain::writeStart() { writeEnd(chain->getStartObject(), "START"); }

void DefOutScanChain::writeStop() { writeEnd(chain->getStopObject(), "STOP"); }

// A terminal of the block is written as PIN and its name, an instance terminal as the instance
// name and the terminal name. A null end or an object of another type writes nothing, not even the
// line break.
void DefOutScanChain::writeEnd(qnBlockObject* end, const char* keyword) {
  if (!end) return;
  qnString name;
  if (end->getType() == qncScalarTermType || end->getType() == qncBusTermBitType) {
    static_cast<const qnTerm*>(end)->getName(defOut.nameSpace, name);
    defOut.outNoIndent("\n");
    defOut.output("+ %s PIN %s", keyword, static_cast<const char*>(name));
  } else if (end->getType() == qncInstTermType) {
    const auto* instTerm = static_cast<const qnInstTerm*>(end);
    qnString termName;
    defOut.getInstName(instTerm->getInst(), name);
    instTerm->getTermName(defOut.nameSpace, termName);
    defOut.outNoIndent("\n");
    defOut.output("+ %s %s %s", keyword, static_cast<const char*>(name), static_cast<const char*>(termName));
  }
}

void DefOutScanChain::writeFloating() { writeSets(qncFloatingScanChainSetType, "FLOATING"); }

void DefOutScanChain::writeOrdered() { writeSets(qncOrderedScanChainSetType, "ORDERED"); }

// Each set of the given type becomes its own statement. A floating set needs one member with an
// instance, an ordered set two. An ordered set with a single one is skipped with a warning that
// carries the count 1, and the loop goes on with the next set.
void DefOutScanChain::writeSets(qnScanChainSetTypeEnum type, const char* keyword) {
  qnIter<qnScanChainSet> sets(chain->getScanChainSets(type));
  qnString name;
  while (qnScanChainSet* set = sets.getNext()) {
    unsigned count = 0;
    if (!scanChainSetHasInst(set, type, count)) {
      chain->getName(name);
      defOut.warn(LefDefError(50160, static_cast<const char*>(name), count,
                              type == qncFloatingScanChainSetType ? "floating" : "ordered"));
      continue;
    }
    defOut.outNoIndent("\n");
    defOut.output("+ %s", keyword);
    defOut.incIndent();
    qnIter<qnScanChainInst> members(set->getInstances());
    while (qnScanChainInst* member = members.getNext()) {
      const qnInst* inst = member->getInstance();
      // Members without an instance were not counted by scanChainSetHasInst either, so the check
      // and the output agree on what a member is.
      if (!inst) continue;
      // The one string serves the instance name, then the IN and the OUT terminal, so each must be
      // written out before the next call overwrites it.
      defOut.getInstName(inst, name);
      defOut.outNoIndent("\n");
      defOut.output(" %s", static_cast<const char*>(name));
      if (const qnInstTerm* in = member->getInInstTerm()) {
        in->getTermName(defOut.nameSpace, name);
        defOut.outNoIndent(" ( IN %s )", static_cast<const char*>(name));
      }
      if (const qnInstTerm* out = member->getOutInstTerm()) {
        out->getTermName(defOut.nameSpace, name);
        defOut.outNoIndent(" ( OUT %s )", static_cast<const char*>(name));
      }
      // A length of 1 or less is left out, so BITS appears from 2 upwards.
      if (defOut.getVersion() >= cLefDefVersion55 && member->getSeqBitLength() > 1)
        defOut.outNoIndent(" ( BITS %d )", static_cast<int>(member->getSeqBitLength()));
    }
    defOut.decIndent();
  }
}

// Stops as soon as the minimum is reached, so count is the full number of instances only when the
// result is false, the one case in which writeSets reads it.
bool DefOutScanChain::scanChainSetHasInst(qnScanChainSet* set, qnScanChainSetTypeEnum type, unsigned& count) {
  qnIter<qnScanChainInst> members(set->getInstances());
  while (qnScanChainInst* member = members.getNext()) {
    if (!member->getInstance()) continue;
    ++count;
    if (type == qncFloatingScanChainSetType && count == 1) return true;
    if (type == qncOrderedScanChainSetType && count == 2) return true;
  }
  return false;
}

}  // namespace qnLefDef
