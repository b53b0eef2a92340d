/*
 * Turns the parts of a net entry into calls on the net kept in the parser data, and delivers
 * names, extensions and the finished net through callbacks. The section kind, set at the section's
 * start and cleared at its end, decides whose callback lets the entry head fill the net. Wiring
 * actions add a wire or shield entry first, and each finished path then goes through
 * defPathIsDone. While a subnet is current it receives pins, wires and paths, until defSubnetEnd
 * hands it to the net. Tokenizer flags are switched whether or not a callback is registered.
 */
#include "defNetActions.hpp"

#include <memory>

#include "defPathActions.hpp"
#include "lefdefNumber.hpp"

namespace LefDefParser {

namespace {

// The head of an entry fills the net of its own section only.
bool filling(const defrData* d) {
  return (d->netSectionKind == 1 && defHasCallback<defrSlotNet>(d)) ||
         (d->netSectionKind == 2 && defHasCallback<defrSlotSNet>(d));
}

bool netCallback(const defrData* d) { return defHasCallback<defrSlotNet>(d); }

// What the end of a routing option clears in the tokenizer.
constexpr unsigned kRoutingWords = defWordBy | defWordDo | defWordNew | defWordNonDefault | defWordMustJoin |
                                   defWordStep | defWordOrient | defWordVirtualMask | defWordRect;
// Leaves out the nondefault, mustjoin, virtual-mask and rect flags, so the end of a subnet's
// wiring does not touch them.
constexpr unsigned kSubnetRoutingWords = defWordBy | defWordDo | defWordNew | defWordStep | defWordOrient;
constexpr unsigned kSubnetWords = defWordFixed | defWordCover | defWordRouted;

// A NETS message that needs version 5.5, counted by the net limit while a Net
// callback is registered.
int needsVersion55(defrData* d, defMsg id) {
  // Without a Net callback the version is not checked, and the result is 0.
  if (!netCallback(d)) return 0;
  return defNeedsVersion(d, 5.5, id, defLimitNet).stop;
}

void addNetProperty(defrData* d, const char* name, const char* value, double number, bool isNumber, char type) {
  if (isNumber)
    d->net.addNumProp(name, number, value, type);
  else
    d->net.addProp(name, value, type);
}
constexpr defPropertySink kNetProperties{&defrSession::netProp, "NET", addNetProperty};
constexpr defPropertySink kSpecialNetProperties{&defrSession::sNetProp, "SPECIAL NET", addNetProperty};

}  // namespace

// The section is opened even when the callback returns non-zero, so the state is set before the
// result goes back.
int defNetsStart(defrData* d, double count) {
  int result = defCallback<defrSlotNetStart>(d, saturatingRound(count));
  defNetSectionOpen(d, 1);
  return result;
}

int defNetsEnd(defrData* d) {
  int result = defCallback<defrSlotNetEnd>(d, nullptr);
  // With the kind at 0, defCollecting is false until another section opens.
  d->netSectionKind = 0;
  return result;
}

void defNetEntryStart(defrData* d) {
  defNameMode(d, defNamesToEnd);
  defModeWords(d, defWordNonDefault | defWordMustJoin, 1);
}

int defNetName(defrData* d, const char* name) {
  // The net has its name before the name callback runs.
  if (filling(d)) d->net.setName(name);
  return defCallback<defrSlotNetName>(d, name);
}

void defNetConnectionsEnd(defrData* d) { defNameMode(d, 0); }

void defNetMustJoin(defrData* d, const char* component, const char* pin) {
  if (filling(d)) d->net.addMustPin(component, pin, 0);
  defNameMode(d, 3);
}

void defNetConnection(defrData* d, const char* first, const char* pin, int synthesized) {
  if (filling(d)) d->net.addPin(first, pin, synthesized);
  defNameMode(d, 3);
}

int defNetConnectionExt(defrData* d) { return defCallback<defrSlotNetConnectionExt>(d, d->statementText.c_str()); }

int defNetExt(defrData* d) { return defCallback<defrSlotNetExt>(d, d->statementText.c_str()); }

// The callback receives the address of the parser's own net, not a copy.
int defNetEntryEnd(defrData* d) { return defCallback<defrSlotNet>(d, &d->net); }

// The wire entry goes in here, ahead of the paths that belong to it.
void defNetWiringStart(defrData* d, const char* word) {
  defNameModeKeepNumbers(d, 1);
  if (netCallback(d)) d->net.addWire(word, nullptr);
}

void defNetWiringEnd(defrData* d) { defModeWords(d, kRoutingWords, 0); }

void defNetNoShieldStart(defrData* d) {
  defNameMode(d, 1);
  // In version 5.3, for example, the flag makes defPathIsDone call addShieldPath; in 5.8 the flag
  // stays 0 and the paths go through addWirePath to the wire added below.
  if (defVersionBelow(d, 5.4)) {
    // Before 5.4 a NOSHIELD entry of the net takes the paths.
    if (netCallback(d)) d->net.addNoShield("");
    d->shieldPathFlag = 1;
  } else if (netCallback(d)) {
    d->net.addWire("NOSHIELD", nullptr);
  }
}

void defNetNoShieldEnd(defrData* d) {
  // Left set, this flag would send the paths of later wiring to the shield as well.
  d->shieldPathFlag = 0;
  defModeWords(d, kRoutingWords, 0);
}

int defNetPathDone(defrData* d) {
  if (!d->collectPaths || !netCallback(d)) return 0;
  return defPathIsDone(d, d->shieldPathFlag, 0, d->netSectionKind, &d->netPartialPathFlag);
}

void defNetSource(defrData* d, const char* word) {
  if (netCallback(d)) d->net.setSource(word);
}

int defNetFixedBump(defrData* d) {
  // Only a non-zero stop leaves early; with 0 the setting is stored, whatever the check reported.
  if (int stop = needsVersion55(d, defMsg::NetFixedBumpNeedsVersion55)) return stop;
  if (netCallback(d)) d->net.setFixedbump();
  return 0;
}

int defNetFrequency(defrData* d, double frequency) {
  // Comes before the version check so that the mode is reset on an early return too.
  defRealNumberMode(d, 0);
  if (int stop = needsVersion55(d, defMsg::NetFrequencyNeedsVersion55)) return stop;
  if (netCallback(d)) d->net.setFrequency(frequency);
  return 0;
}

void defNetOriginal(defrData* d, const char* name) {
  if (netCallback(d)) d->net.setOriginal(name);
}

void defNetPattern(defrData* d, const char* word) {
  if (netCallback(d)) d->net.setPattern(word);
}

void defNetWeight(defrData* d, double weight) {
  if (netCallback(d)) d->net.setWeight(saturatingRound(weight));
}

void defNetXTalk(defrData* d, double xtalk) {
  if (netCallback(d)) d->net.setXTalk(saturatingRound(xtalk));
}

void defNetCap(defrData* d, double cap) {
  if (netCallback(d)) d->net.setCap(cap);
}

void defNetUse(defrData* d, const char* word) {
  if (netCallback(d)) d->net.setUse(word);
}

void defNetStyle(defrData* d, double style) {
  // Goes through saturatingInt, while the weight and crosstalk values are rounded.
  if (netCallback(d)) d->net.setStyle(saturatingInt(style));
}

int defNetNonDefaultRule(defrData* d, const char* rule) {
  if (!netCallback(d)) return 0;
  // The callback goes first: if it returns non-zero, the net does not get the rule.
  if (int result = defCallback<defrSlotNetNonDefaultRule>(d, rule)) return result;
  d->net.setNonDefaultRule(rule);
  return 0;
}

void defNetShieldNet(defrData* d, const char* name) {
  if (netCallback(d)) d->net.addShieldNet(name);
}

// A null sink stands for the missing callback, but the property state is still begun.
void defNetPropertiesBegin(defrData* d) { defPropertiesBegin(d, netCallback(d) ? &kNetProperties : nullptr); }

void defSpecialNetPropertiesBegin(defrData* d) {
  defPropertiesBegin(d, defHasCallback<defrSlotSNet>(d) ? &kSpecialNetProperties : nullptr);
}

void defNetVpin(defrData* d, const char* name) {
  if (netCallback(d)) d->net.addVpin(name);
}

void defNetVpinLayer(defrData* d, const char* layer) {
  if (netCallback(d)) d->net.addVpinLayer(layer);
}

// The orient flag set here stays on until defNetVpinEnd clears it, so the two calls belong
// together.
void defNetVpinPoints(defrData* d) { defModeWords(d, defWordOrient, 1); }

void defNetVpinPlacement(defrData* d, const char* status, defrPoint location, int orient) {
  if (netCallback(d)) d->net.addVpinLoc(status, location.x, location.y, orient);
}

void defNetVpinEnd(defrData* d, defrPoint first, defrPoint second) {
  if (netCallback(d)) d->net.addVpinBounds(first.x, first.y, second.x, second.y);
  defModeWords(d, defWordOrient, 0);
}

void defSubnetStart(defrData* d) {
  defNameMode(d, 1);
  // Drops a subnet left over from an abandoned entry. Without a Net callback the pointer then
  // stays null, which the other subnet actions test for.
  d->subnet.reset();
  if (netCallback(d)) d->subnet = d->net.takeSubnet(d);
}

int defSubnetName(defrData* d, const char* name) {
  if (!d->subnet || !netCallback(d)) return 0;
  if (int result = defCallback<defrSlotNetSubnetName>(d, name)) return result;
  // Reached only if the name callback returned 0.
  d->subnet->setName(name);
  return 0;
}

void defSubnetPin(defrData* d, const char* component, const char* pin, int synthesized) {
  if (d->subnet && netCallback(d)) d->subnet->addPin(component, pin, synthesized);
}

// These words stay switched on until defSubnetEnd clears them.
void defSubnetConnectionsEnd(defrData* d) { defModeWords(d, kSubnetWords, 1); }

void defSubnetWiringStart(defrData* d, const char* word) {
  defNameModeKeepNumbers(d, 1);
  if (d->subnet && netCallback(d)) d->subnet->addWire(word);
}

void defSubnetWiringEnd(defrData* d) { defModeWords(d, kSubnetRoutingWords, 0); }

void defSubnetNonDefault(defrData* d, const char* rule) {
  if (d->subnet && netCallback(d)) d->subnet->setNonDefault(rule);
}

void defSubnetEnd(defrData* d) {
  // The subnet is current only up to here: later paths of the entry go to the net.
  std::unique_ptr<defiSubnet> subnet = std::move(d->subnet);
  // release() gives the raw pointer to the net. If the callback is gone, the local unique_ptr
  // deletes the subnet instead.
  if (subnet && netCallback(d)) d->net.addSubnet(subnet.release());
  defModeWords(d, kSubnetWords, 0);
}

}  // namespace LefDefParser
