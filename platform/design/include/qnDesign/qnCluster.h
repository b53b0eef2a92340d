// Clusters of a block: named groups of instances that may sit in a parent
// cluster, with boundaries of their own. An instance is in one cluster at a
// time and a cluster in one parent; no cluster contains itself, directly or
// through others.
#pragma once

#include "qnDesign/qnBlockage.h"

namespace Quillon_4 {

// The enumeration texts are printed into reference logs: they change only
// together with the design's table of printed names.
enum qnClusterTypeEnum : int { qncNoneClusterType = 0, qncFenceClusterType = 1, qncGuideClusterType = 2 };
inline constexpr const char* qnClusterTypeNames[] = {"none", "fence", "guide"};
using qnClusterType = qnEnumWrapper<qnClusterTypeEnum, qnClusterTypeNames>;

class qnClusterBoundary;

class qnCluster : public qnBlockObject {
 public:
  QN_TYPE_NUMBER(Cluster);
  // Names are unique in the block (1003); a cluster needs one (101).
  static qnCluster* create(qnBlock* block, const qnString& name, qnClusterType type);
  static qnCluster* find(const qnBlock* block, const qnString& name);

  void getName(qnString& name) const;
  qnClusterType getClusterType() const { return qnClusterType(attr1); }
  void setClusterType(qnClusterType type);
  // Members in the order they joined.
  qnCollection<qnInst, qnCluster> getInsts() const;
  qnCollection<qnCluster, qnCluster> getClusters() const;
  // Whether other clusters are in this one.
  bool isParent() const { return !children.isEmpty(); }
  // Leaves its parent (if any) and joins this one at the end; a parent that
  // is the cluster or lies inside it is 101 and changes nothing.
  void addToCluster(qnCluster* parent);
  qnCluster* getParent() const;
  // In creation order.
  qnCollection<qnClusterBoundary, qnCluster> getBoundaries() const;

 protected:
  // Its boundaries go with it; its instances and clusters stay, in none.
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignClusters;
  friend struct qnPlacementArchive;
  explicit qnCluster(qnDatabase* design) : qnBlockObject(qncClusterType, design) {}
  qnUInt4 nameId = 0;
  qnUInt4 parentId = 0;
  qnIdLink siblingLink;  // in the parent's list
  qnIdList children;
  qnIdList insts;
  qnIdList boundaries;
};

class qnClusterBoundary : public qnBoundary {
 public:
  QN_TYPE_NUMBER(ClusterBoundary);
  // The edge names are kept as given.
  static qnClusterBoundary* create(qnCluster* cluster, const qnString& name, const qnPointArray& points,
                                   const qnStringArray& edgeNames);
  void getName(qnString& out) const { out = name; }
  qnCluster* getCluster() const;
  void getEdgeNames(qnStringArray& names) const override { names = edgeNames; }

 protected:
  void onDestroy() override;

 private:
  friend struct qnDesignIndex;
  friend struct qnDesignClusters;
  friend struct qnPlacementArchive;
  explicit qnClusterBoundary(qnDatabase* design) : qnBoundary(qncClusterBoundaryType, design) {}
  qnUInt4 clusterId = 0;
  qnIdLink clusterLink;
  qnString name;
  qnStringArray edgeNames;
};

}  // namespace Quillon_4
