/*
 * Fills d->component with the parts of one COMPONENTS entry, and d->componentMaskShiftLayer with
 * the layers of the COMPONENTMASKSHIFT statement, then hands them to their callbacks.
 * defComponentName opens an entry, the option actions add to the same object in the order they are
 * read, and defComponentEnd delivers it. Most options do nothing without a Component callback.
 * Version-dependent options either warn as obsolete or go through a gate whose stop value is
 * returned to the caller.
 */
#include "defComponentActions.hpp"

namespace LefDefParser {

namespace {

bool componentCallback(const defrData* d) { return defHasCallback(d, defrSlotComponent); }

// Indexed directly by the source argument of defComponentSource, so the order is part of its
// contract: 2 gives USER.
constexpr const char* kSources[] = {"NETLIST", "DIST", "USER", "TIMING"};

// Ties PROPERTY values of a component to compProp, the table that defPropDefStatement fills for
// the component kind, and to d->component as their destination.
constexpr defPropertySink kComponentProperties{&defrSession::compProp, "COMPONENT",
                                               defAddProperty<&defrData::component>};

// An obsolete form: the warning under the component limit.
void obsolete(defrData* d, defMsg id) {
  // Obsolete forms only warn; nothing is returned, so they cannot end the parse.
  if (defLimitedMessage(d, defLimitComponent)) d->warning(id);
}

}  // namespace

void defComponentMaskShiftLayer(defrData* d, const char* layer) {
  if (defHasCallback(d, defrSlotComponentMaskShiftLayer)) d->componentMaskShiftLayer.addMaskShiftLayer(layer);
}

int defComponentMaskShiftEnd(defrData* d) {
  defGate gate = defNeedsVersion(d, 5.8, defMsg::MaskShiftStatementNeedsVersion58, defLimitComponent);
  if (gate.stop) return gate.stop;
  return defCallback<defrSlotComponentMaskShiftLayer>(d, &d->componentMaskShiftLayer);
}

int defComponentsStart(defrData* d, double count) {
  return defCallback<defrSlotComponentStart>(d, saturatingRound(count));
}

void defComponentName(defrData* d, const char* instance, const char* model) {
  if (componentCallback(d)) d->component.IdAndName(instance, model);
}

void defComponentNet(defrData* d, const char* net) {
  if (componentCallback(d)) d->component.addNet(net);
}

void defComponentGenerate(defrData* d, const char* generator, const char* macro) {
  // The second name may be absent; the object then receives an empty string, not a null pointer.
  if (componentCallback(d)) d->component.setGenerate(generator, macro ? macro : "");
}

void defComponentSource(defrData* d, int source) {
  // No range check is made, so source must be 0 to 3.
  if (componentCallback(d)) d->component.setSource(kSources[source]);
}

void defComponentPlacement(defrData* d, int status, defrPoint point, int orient) {
  if (!componentCallback(d)) return;
  d->component.setPlacementStatus(status);
  d->component.setPlacementLocation(point.x, point.y, orient);
}

void defComponentUnplaced(defrData* d) {
  if (!componentCallback(d)) return;
  // Status 1 stands for unplaced here and in defComponentUnplacedAt. With no location given, -1
  // fills both coordinates and the orientation.
  d->component.setPlacementStatus(1);
  d->component.setPlacementLocation(-1, -1, -1);
}

void defComponentUnplacedAt(defrData* d, defrPoint point, int orient) {
  // From 5.4 on the point form only warns and leaves d->component as it was. The version is tested
  // before the callback, so the warning does not depend on a Component callback.
  if (!defVersionBelow(d, 5.4)) return obsolete(d, defMsg::ComponentUnplacedPointObsolete);
  if (!componentCallback(d)) return;
  d->component.setPlacementStatus(1);
  d->component.setPlacementLocation(point.x, point.y, orient);
}

void defComponentWeight(defrData* d, double weight) {
  if (componentCallback(d)) d->component.setWeight(saturatingRound(weight));
}

int defComponentMaskShift(defrData* d, const char* digits) {
  if (!componentCallback(d)) return 0;
  // The validator gets the component message count and its limit, so its complaints fall under the
  // same limit as the others of this section.
  int accepted = d->validateMaskShiftInput(digits, d->kindMessageCounts[defLimitComponent],
                                           d->settings->kindLimits[defLimitComponent]);
  // Tested before accepted, because a rejected string ends the parse only once there are too many
  // errors; otherwise the digits are just left out.
  if (d->tooManyErrors) return 1;
  if (accepted) d->component.setMaskShift(digits);
  return 0;
}

void defComponentForeign(defrData* d, const char* name, defrPoint point, int orient) {
  if (!componentCallback(d)) return;
  // Here the callback is tested first, so without one the obsolete form passes without a warning.
  if (!defVersionBelow(d, 5.6)) return obsolete(d, defMsg::ComponentForeignObsolete);
  d->component.setForeignName(name);
  d->component.setForeignLocation(point.x, point.y, orient);
}

void defComponentRegionName(defrData* d, const char* name) {
  if (componentCallback(d)) d->component.setRegionName(name);
}

void defComponentRegionBox(defrData* d, defrPoint first, defrPoint second) {
  // defReadsObsolete stands first so that it runs even when no Component callback is registered.
  if (defReadsObsolete(d, 5.5, defMsg::ComponentRegionBoxObsolete) && componentCallback(d))
    d->component.setRegionBounds(first.x, first.y, second.x, second.y);
}

void defComponentEEQ(defrData* d, const char* name) {
  if (componentCallback(d)) d->component.setEEQ(name);
}

int defComponentHalo(defrData* d) {
  if (!componentCallback(d)) return 0;
  // Only the version is judged here; the four distances arrive later through
  // defComponentHaloEdges.
  return defNeedsVersion(d, 5.6, defMsg::HaloNeedsVersion56, defLimitComponent).stop;
}

int defComponentHaloSoft(defrData* d) {
  if (!componentCallback(d)) return 0;
  defGate gate = defNeedsVersion(d, 5.7, defMsg::HaloSoftNeedsVersion57, defLimitComponent);
  // Below 5.7 SOFT is left out; whether parsing ends as well depends on gate.stop alone.
  if (!gate.refused) d->component.setHaloSoft();
  return gate.stop;
}

void defComponentHaloEdges(defrData* d, double left, double bottom, double right, double top) {
  if (componentCallback(d))
    d->component.setHalo(saturatingInt(left), saturatingInt(bottom), saturatingInt(right), saturatingInt(top));
}

int defComponentRouteHalo(defrData* d, double distance, const char* minLayer, const char* maxLayer) {
  if (!componentCallback(d)) return 0;
  defGate gate = defNeedsVersion(d, 5.7, defMsg::RouteHaloNeedsVersion57, defLimitComponent);
  if (!gate.refused) d->component.setRouteHalo(saturatingInt(distance), minLayer, maxLayer);
  return gate.stop;
}

void defComponentPropertiesBegin(defrData* d) {
  // A null sink tells the property code that this entry's properties have no destination.
  defPropertiesBegin(d, componentCallback(d) ? &kComponentProperties : nullptr);
}

int defComponentExtension(defrData* d) {
  if (!componentCallback(d)) return 0;
  return defCallback<defrSlotComponentExt>(d, defExtensionText(d));
}

int defComponentEnd(defrData* d) { return defCallback<defrSlotComponent>(d, &d->component); }

int defComponentsEnd(defrData* d) {
  if (!componentCallback(d)) return 0;
  return defCallback<defrSlotComponentEnd>(d, nullptr);
}

}  // namespace LefDefParser
