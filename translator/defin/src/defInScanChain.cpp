// SCANCHAINS: each chain a scan chain of the top block with its partition,
// start and stop points, one floating set and one ordered set per ORDERED
// list, each member with its scan-in and scan-out instance terminals.
#include <cstring>

#include "defiScanchain.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

// Ids of the errors thrown when neither the entry nor the chain's common pin names the pin needed.
enum DefInScanChainMsgId : unsigned { cDefScanOutPinMissing = 50099, cDefScanInPinMissing = 50100 };

// A null and an empty string both count as no name.
bool given(const char* text) { return text && *text; }

}  // namespace

DefInScanChain::~DefInScanChain() = default;

// The chain is created first because each later step writes to it. A pin error thrown by a later
// step leaves the chain with what was set up to then, as nothing here removes it.
void DefInScanChain::parse(defiScanchain* entry) {
  chainData = entry;
  // If create throws, the member must not go on pointing at the chain of the previous entry.
  chain = nullptr;
  chain = qnScanChain::create(defIn.topBlock(), qnString(entry->name() ? entry->name() : ""), nullptr, nullptr,
                              qnString(), 0);
  parsePartition();
  parseStart();
  parseFloating();
  parseOrdered();
  parseStop();
}

void DefInScanChain::parsePartition() {
  if (!chainData->hasPartition()) return;
  chain->setPartitionName(qnString(chainData->partitionName() ? chainData->partitionName() : ""));
  if (chainData->hasPartitionMaxBits()) chain->setMaxBits(chainData->partitionMaxBits());
}

// A chain starts at an output, so a start without a pin takes the common scan-out pin; parseStop
// mirrors this with the scan-in pin.
void DefInScanChain::parseStart() {
  if (!chainData->hasStart()) return;
  char* inst = nullptr;
  char* pin = nullptr;
  chainData->start(&inst, &pin);
  chain->setStartObject(endPoint(inst, pin, chainData->commonOutPin(), cDefScanOutPinMissing));
}

void DefInScanChain::parseStop() {
  if (!chainData->hasStop()) return;
  char* inst = nullptr;
  char* pin = nullptr;
  chainData->stop(&inst, &pin);
  chain->setStopObject(endPoint(inst, pin, chainData->commonInPin(), cDefScanInPinMissing));
}

// Resolves to a terminal of the top block when the instance is the word PIN, and to an instance
// terminal otherwise. The pin name is settled first, so the common pin can serve in both cases.
qnBlockObject* DefInScanChain::endPoint(const char* inst, const char* pin, const char* commonPin, unsigned missingId) {
  if (!given(pin)) {
    if (!commonPin) throw LefDefError(missingId, chainData->name());
    pin = commonPin;
  }
  if (inst && std::strcmp(inst, "PIN") == 0) {
    defIn.getName(qnString(pin), termName);
    return defIn.getTerm(termName);
  }
  defIn.getSimpleName(qnString(inst ? inst : ""), instName);
  return instTerm(defIn.getInst(instName), pin);
}

// Overwrites the shared termName, so a name left there by an earlier call is gone afterwards.
qnInstTerm* DefInScanChain::instTerm(qnInst* inst, const char* pin) {
  defIn.getName(qnString(pin), termName);
  return defIn.getInstTerm(inst, termName, nullptr, qncConnectivityRouteMethod, qncInheritFromTopBlock);
}

void DefInScanChain::parseFloating() {
  if (!chainData->hasFloating()) return;
  int size = 0;
  char **insts = nullptr, **inPins = nullptr, **outPins = nullptr;
  int* bits = nullptr;
  chainData->floating(&size, &insts, &inPins, &outPins, &bits);
  addSet(qncFloatingScanChainSetType, size, insts, inPins, outPins, bits);
}

// Each list gets a set of its own, which keeps the order of one list apart from the next.
void DefInScanChain::parseOrdered() {
  for (int list = 0; list < chainData->numOrderedLists(); ++list) {
    int size = 0;
    char **insts = nullptr, **inPins = nullptr, **outPins = nullptr;
    int* bits = nullptr;
    chainData->ordered(list, &size, &insts, &inPins, &outPins, &bits);
    addSet(qncOrderedScanChainSetType, size, insts, inPins, outPins, bits);
  }
}

// The arrays run in parallel and need size entries each; a size of 0 still leaves an empty set.
void DefInScanChain::addSet(qnScanChainSetType type, int size, char** insts, char** inPins, char** outPins,
                            const int* bits) {
  qnScanChainSet* set = qnScanChainSet::create(chain, type);
  for (int i = 0; i < size; ++i)
    createInst(qnString(insts[i]), qnString(inPins[i] ? inPins[i] : ""), qnString(outPins[i] ? outPins[i] : ""),
               bits[i], set);
}

// Both terminals are resolved before the member is created, so a missing pin leaves no half-filled
// member in the set.
void DefInScanChain::createInst(const qnString& inst, const qnString& inPin, const qnString& outPin, int bits,
                                qnScanChainSet* set) {
  defIn.getSimpleName(inst, instName);
  qnInst* instance = defIn.getInst(instName);
  const char* in = inPin.isEmpty() ? chainData->commonInPin() : static_cast<const char*>(inPin);
  if (!in) throw LefDefError(cDefScanInPinMissing, chainData->name());
  qnInstTerm* inTerm = instTerm(instance, in);
  const char* out = outPin.isEmpty() ? chainData->commonOutPin() : static_cast<const char*>(outPin);
  if (!out) throw LefDefError(cDefScanOutPinMissing, chainData->name());
  qnInstTerm* outTerm = instTerm(instance, out);
  qnScanChainInst* member = qnScanChainInst::create(set, inTerm, outTerm);
  // Only lengths above 1 are stored: 4 is set, while 1, 0 or a negative value leaves the member as
  // create made it.
  if (bits > 1) member->setSeqBitLength(static_cast<qnUInt4>(bits));
}

}  // namespace qnLefDef
