/*
 * Gathers a scan chain in d->scanchain, from its start and stop pins to its floating and ordered
 * instances, and gives it to the scanchain callback at the chain's end. An instance comes first
 * and its pin groups after it, since a group names no instance of its own. The actions also switch
 * the tokenizer's name mode, whether or not a callback is set, because the text has to be split in
 * the same way in both cases.
 */
#include "defScanchainActions.hpp"

#include <cstring>

#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {

bool scanchainCallback(const defrData* d) { return defHasCallback<defrSlotScanchain>(d); }

// The IN, OUT and BITS words of a pin group, exactly in upper or lower case as the
// tokenizer delivered them.
enum class GroupWord { In, Out, Bits, Other };
GroupWord groupWord(const char* word) {
  // Only the two spellings match: "IN" and "in" give In, while "In" gives Other, and a group with
  // that word is ignored without a message.
  auto is = [word](const char* upper, const char* lower) {
    return std::strcmp(word, upper) == 0 || std::strcmp(word, lower) == 0;
  };
  if (is("IN", "in")) return GroupWord::In;
  if (is("OUT", "out")) return GroupWord::Out;
  if (is("BITS", "bits")) return GroupWord::Bits;
  return GroupWord::Other;
}

// One pin group of a FLOATING or ORDERED entry, through the list's three setters.
template <class In, class Out, class Bits>
void pinGroup(defrData* d, const char* word, const char* value, In in, Out out, Bits bits) {
  switch (groupWord(word)) {
    case GroupWord::In:
      in(value);
      break;
    case GroupWord::Out:
      out(value);
      break;
    case GroupWord::Bits:
      // Not a number gives 0, as the format's atoi reading does; beyond the int range saturates.
      d->scanBitsValue = saturatingAtoi(value);
      bits(d->scanBitsValue);
      break;
    case GroupWord::Other:
      break;
  }
}

}  // namespace

int defScanchainsStart(defrData* d, double count) {
  return defCallback<defrSlotScanchainsStart>(d, saturatingRound(count));
}

int defScanchainsEnd(defrData* d) {
  int result = defCallback<defrSlotScanchainsEnd>(d, nullptr);
  // Set after the callback and before the return, so the mode is restored even when the callback's
  // result is nonzero.
  defNameMode(d, 0);
  return result;
}

void defScanchainName(defrData* d, const char* name) {
  if (scanchainCallback(d)) d->scanchain.setName(name);
}

void defScanchainStart(defrData* d, const char* instance, const char* pin) {
  if (scanchainCallback(d)) d->scanchain.setStart(instance, pin);
}

void defScanchainStop(defrData* d, const char* instance, const char* pin) {
  if (scanchainCallback(d)) d->scanchain.setStop(instance, pin);
}

void defScanchainFloating(defrData* d, const char* instance) {
  if (scanchainCallback(d)) d->scanchain.addFloatingInst(instance);
  // Outside the callback test, since the following words are tokenized even if nobody collects
  // them.
  defNameMode(d, 1000);
}

void defScanchainFloatingGroup(defrData* d, const char* word, const char* value) {
  if (!scanchainCallback(d)) return;
  defiScanchain& s = d->scanchain;
  pinGroup(
      d, word, value, [&](const char* pin) { s.addFloatingIn(pin); }, [&](const char* pin) { s.addFloatingOut(pin); },
      [&](int bits) { s.setFloatingBits(bits); });
}

void defScanchainOrdered(defrData* d) {
  // The mode is set before the first instance name is read; the list must be opened before
  // defScanchainOrderedInst adds to it.
  defNameMode(d, 1);
  if (scanchainCallback(d)) d->scanchain.addOrderedList();
}

void defScanchainOrderedInst(defrData* d, const char* instance) {
  if (scanchainCallback(d)) d->scanchain.addOrderedInst(instance);
  defNameMode(d, 1000);
}

void defScanchainOrderedGroup(defrData* d, const char* word, const char* value) {
  if (!scanchainCallback(d)) return;
  defiScanchain& s = d->scanchain;
  pinGroup(
      d, word, value, [&](const char* pin) { s.addOrderedIn(pin); }, [&](const char* pin) { s.addOrderedOut(pin); },
      [&](int bits) { s.setOrderedBits(bits); });
}

void defScanchainCommonPin(defrData* d, const char* word, const char* pin) {
  if (!scanchainCallback(d)) return;
  switch (groupWord(word)) {
    case GroupWord::In:
      d->scanchain.setCommonIn(pin);
      break;
    case GroupWord::Out:
      d->scanchain.setCommonOut(pin);
      break;
    // BITS has no meaning for a common pin, so it is skipped like an unknown word.
    default:
      break;
  }
}

int defScanchainPartition(defrData* d, const char* name, int maxBits) {
  int stop = 0;
  // Only stop is used from the gate. Below 5.5 a nonzero stop ends here with nothing stored, but a
  // 0, such as from a silenced message, lets the partition be stored all the same.
  if (scanchainCallback(d)) stop = defNeedsVersion(d, 5.5, defMsg::ScanchainPartitionNeedsVersion55, defLimitScanchain).stop;
  if (stop) return stop;
  if (scanchainCallback(d)) d->scanchain.setPartition(name, maxBits);
  return 0;
}

int defScanchainExt(defrData* d) { return defCallback<defrSlotScanChainExt>(d, defExtensionText(d)); }

// The callback receives the session's own object, which the actions of the next chain write to
// again.
int defScanchainEnd(defrData* d) { return defCallback<defrSlotScanchain>(d, &d->scanchain); }

}  // namespace LefDefParser
