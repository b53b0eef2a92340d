// Actions of the NETS section: the entry head that SPECIALNETS shares (name or
// MUSTJOIN and the connections), the options of a NETS entry, SUBNET and VPIN, and
// the hand-over of each NETS path.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

int defNetsStart(defrData* d, double count);
int defNetsEnd(defrData* d);

// The entry head, for NETS and SPECIALNETS alike.
void defNetEntryStart(defrData* d);
int defNetName(defrData* d, const char* name);
void defNetConnectionsEnd(defrData* d);
void defNetMustJoin(defrData* d, const char* component, const char* pin);
void defNetConnection(defrData* d, const char* first, const char* pin, int synthesized);
int defNetConnectionExt(defrData* d);
int defNetExt(defrData* d);

int defNetEntryEnd(defrData* d);
void defNetWiringStart(defrData* d, const char* word);
void defNetWiringEnd(defrData* d);
void defNetNoShieldStart(defrData* d);
void defNetNoShieldEnd(defrData* d);
int defNetPathDone(defrData* d);
void defNetSource(defrData* d, const char* word);
int defNetFixedBump(defrData* d);
int defNetFrequency(defrData* d, double frequency);
void defNetOriginal(defrData* d, const char* name);
void defNetPattern(defrData* d, const char* word);
void defNetWeight(defrData* d, double weight);
void defNetXTalk(defrData* d, double xtalk);
void defNetCap(defrData* d, double cap);
void defNetUse(defrData* d, const char* word);
void defNetStyle(defrData* d, double style);
int defNetNonDefaultRule(defrData* d, const char* rule);
void defNetShieldNet(defrData* d, const char* name);
void defNetPropertiesBegin(defrData* d);
void defSpecialNetPropertiesBegin(defrData* d);

void defNetVpin(defrData* d, const char* name);
void defNetVpinLayer(defrData* d, const char* layer);
void defNetVpinPoints(defrData* d);
void defNetVpinPlacement(defrData* d, const char* status, defrPoint location, int orient);
void defNetVpinEnd(defrData* d, defrPoint first, defrPoint second);

void defSubnetStart(defrData* d);
int defSubnetName(defrData* d, const char* name);
void defSubnetPin(defrData* d, const char* component, const char* pin, int synthesized);
void defSubnetConnectionsEnd(defrData* d);
void defSubnetWiringStart(defrData* d, const char* word);
void defSubnetWiringEnd(defrData* d);
void defSubnetNonDefault(defrData* d, const char* rule);
void defSubnetEnd(defrData* d);

}  // namespace LefDefParser
