// REGIONS and GROUPS: both become clusters of the top block. A region has
// boundaries and a type; a group has none and holds its member instances,
// itself put into its region's cluster.
#include "defiComponent.hpp"
#include "defiRegionGroup.hpp"
#include "qnDefIn/defInReaders.h"

namespace qnLefDef {

using namespace Quillon_4;
using namespace LefDefParser;

namespace {

// Makes clusters of the top block from regions and groups, and tells the two apart afterwards only
// by whether a cluster has boundaries. Region entries are created with their rectangles, then
// typed and given properties. A group is handled in steps: its name selects or makes the cluster,
// members are added to it, and its attributes then tie it to a region. Groups borrow the frame's
// region reader to find a named region or to create an anonymous one from a box.
enum DefInRegionMsgId : unsigned {
  cDefGroupRegionNotFound = 50076,
  cDefMemberInCluster = 50077,
  cDefGroupRenamed = 50078
};

// Null counts as no region, so the result of a lookup can be passed in directly.
bool isRegion(const qnCluster* cluster) { return cluster && !cluster->getBoundaries().isEmpty(); }

}  // namespace

// --- DefInRegion -----------------------------------------------------------------------------

DefInRegion::~DefInRegion() = default;

// Restarts the numbering of anonymous regions, so it belongs at the start of a run and not between
// entries.
void DefInRegion::init() { anonymousCount = 0; }

// The rectangles come from the region member, the component or the group, tested in that order.
// Only the chosen source is read, so the other pointers may be null.
qnCluster* DefInRegion::create(const qnString& name, defiGroup* group, defiComponent* component, int fromRegion,
                               int fromComponent) {
  qnBlock* block = defIn.topBlock();
  qnString regionName = name;
  if (regionName.isEmpty()) {
    // An updated design may hold anonymous regions of an earlier run: the
    // number moves on to a free name, never back to 0 within the run.
    do {
      // If anonymousRegion_0 is taken, the loop settles on anonymousRegion_1 and leaves the
      // counter at 2 for the next call.
      regionName.format("anonymousRegion_%u", anonymousCount++);
    } while (qnCluster::find(block, regionName));
  }
  qnCluster* cluster = qnCluster::create(block, regionName, qncNoneClusterType);
  if (fromRegion) {
    // Each rectangle becomes its own boundary, numbered by its index: region R with two rectangles
    // gets R_0 and R_1.
    for (int i = 0; i < region->numRectangles(); ++i)
      addBoundary(cluster, regionName, i, region->xl(i), region->yl(i), region->xh(i), region->yh(i));
    return cluster;
  }
  int count = 0;
  int *xl = nullptr, *yl = nullptr, *xh = nullptr, *yh = nullptr;
  if (fromComponent) component->regionBounds(&count, &xl, &yl, &xh, &yh);
  else group->regionRects(&count, &xl, &yl, &xh, &yh);
  // Only the first rectangle is used here. With a count of 0 the arrays may still be null and are
  // not read.
  if (count > 0) addBoundary(cluster, regionName, 0, xl[0], yl[0], xh[0], yh[0]);
  return cluster;
}

void DefInRegion::addBoundary(qnCluster* cluster, const qnString& regionName, int index, int xl, int yl, int xh,
                              int yh) {
  qnString boundaryName;
  boundaryName.format("%s_%d", static_cast<const char*>(regionName), index);
  // The corners go round the rectangle: 0 0 10 20 gives (0,0), (0,20), (10,20), (10,0). Another
  // order could make the outline cross itself.
  qnPointArray points;
  points.append(defIn.toDBU(xl, yl, "REGION"));
  points.append(defIn.toDBU(xl, yh, "REGION"));
  points.append(defIn.toDBU(xh, yh, "REGION"));
  points.append(defIn.toDBU(xh, yl, "REGION"));
  qnClusterBoundary::create(cluster, boundaryName, points, qnStringArray());
}

qnCluster* DefInRegion::find(const qnString& name) {
  qnCluster* cluster = qnCluster::find(defIn.topBlock(), name);
  // A group's cluster of the same name is not returned, so a group cannot be put into another
  // group by mistake.
  return isRegion(cluster) ? cluster : nullptr;
}

void DefInRegion::parse(defiRegion* entry) {
  // Must be set before create, which reads the rectangles through this member.
  region = entry;
  qnCluster* cluster = create(qnString(entry->name() ? entry->name() : ""), nullptr, nullptr, 1, 0);
  parseType(cluster);
  parseProperty(cluster);
}

void DefInRegion::parseType(qnCluster* cluster) {
  // Without a type, or with a word other than these two, the cluster keeps the none type given by
  // create.
  if (!region->hasType()) return;
  const qnString type(region->type());
  if (type == "FENCE") cluster->setClusterType(qncFenceClusterType);
  else if (type == "GUIDE") cluster->setClusterType(qncGuideClusterType);
}

void DefInRegion::parseProperty(qnCluster* cluster) {
  for (int i = 0; i < region->numProps(); ++i) {
    const LefDefProp* def = defIn.getProp(qnString(region->propName(i)), cRegionObjectType);
    defIn.createProp(def, cluster, qnString(region->propValue(i)), 0);
  }
}

// --- DefInGroup ------------------------------------------------------------------------------

DefInGroup::~DefInGroup() = default;

void DefInGroup::parse(const qnString& groupName) {
  // The previous group's cluster must never receive this group's members
  // when this one cannot be made.
  cluster = nullptr;
  group = nullptr;
  name = groupName;
  qnBlock* block = defIn.topBlock();
  if (qnCluster* existing = qnCluster::find(block, name)) {
    // A cluster of this name without boundaries is taken as the group itself and reused, so its
    // members stay and new ones join them.
    if (!isRegion(existing)) {
      cluster = existing;
      return;
    }
    // Works on the copy in name, so the warning can still show the name as written. Members and
    // attributes then go to the renamed cluster.
    getGroupName(name);
    defIn.warn(LefDefError(cDefGroupRenamed, groupName, name));
  }
  cluster = qnCluster::create(block, name, qncNoneClusterType);
}

void DefInGroup::getGroupName(qnString& groupName) {
  const qnBlock* block = defIn.topBlock();
  // The suffix is added at least once and repeated while any cluster holds the name: core becomes
  // core_group, then core_group_group.
  do {
    groupName += "_group";
  } while (qnCluster::find(block, groupName));
}

void DefInGroup::addMember(const qnString& memberName) {
  // Without a cluster from parse there is nothing to join, so the member is passed over.
  if (!cluster) return;
  qnSimpleName simple;
  defIn.getSimpleName(memberName, simple);
  qnInst* inst = defIn.getInst(simple);
  // An instance stays in the cluster it already has. The clash is reported and later members are
  // still added.
  if (inst->getCluster()) {
    defIn.error(LefDefError(cDefMemberInCluster, name, memberName));
    return;
  }
  inst->addToCluster(cluster);
}

void DefInGroup::parseAttributes(defiGroup* entry) {
  if (!cluster) return;
  // Set only once a cluster is known to exist, since both steps below use the entry and the
  // cluster without testing them.
  group = entry;
  parseRegion();
  parseProperty();
}

void DefInGroup::parseRegion() {
  // The frame's reader is shared, so regions made for group boxes draw on the same anonymous
  // numbering as unnamed region entries.
  DefInRegion* regions = defIn.getDefInRegion();
  qnCluster* region = nullptr;
  if (group->hasRegionName()) {
    const qnString regionName(group->regionName() ? group->regionName() : "");
    // A region must already exist when a group names it. Otherwise the miss is reported and the
    // group stays outside any region, but keeps its members and properties.
    region = regions->find(regionName);
    if (!region) defIn.error(LefDefError(cDefGroupRegionNotFound, name, regionName));
  } else if (group->hasRegionBox()) {
    region = regions->create(qnString(), group, nullptr, 0, 0);
  }
  if (region) cluster->addToCluster(region);
}

void DefInGroup::parseProperty() {
  for (int i = 0; i < group->numProps(); ++i) {
    // The definition is looked up among those for groups, so a region property of the same name is
    // a separate one.
    const LefDefProp* def = defIn.getProp(qnString(group->propName(i)), cGroupObjectType);
    defIn.createProp(def, cluster, qnString(group->propValue(i)), 0);
  }
}

}  // namespace qnLefDef
