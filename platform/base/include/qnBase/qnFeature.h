// Features of the data model that a database written by a newer platform may
// use, as a compatibility error lists them. This layer reads only its own
// format versions, so it never describes a feature: no caller can make one,
// and every compatibility error's list is empty.
#pragma once

#include "qnBase/qnArray.h"
#include "qnBase/qnEnumWrapper.h"
#include "qnBase/qnObject.h"

namespace Quillon_4 {

enum qnDataModelModTypeEnum : int {
  qncAddedDataModelModType = 0,
  qncChangedDataModelModType = 1,
  qncRemovedDataModelModType = 2
};
inline constexpr const char* qnDataModelModTypeNames[] = {"added", "changed", "removed"};
using qnDataModelModType = qnEnumWrapper<qnDataModelModTypeEnum, qnDataModelModTypeNames>;

enum qnFeatureCategoryEnum : int {
  qncObjectFeatureCategory = 0,
  qncAttributeFeatureCategory = 1,
  qncRelationshipFeatureCategory = 2
};
inline constexpr const char* qnFeatureCategoryNames[] = {"object", "attribute", "relationship"};
using qnFeatureCategory = qnEnumWrapper<qnFeatureCategoryEnum, qnFeatureCategoryNames>;

// The kinds of database; constraint definitions name the ones they apply to.
enum qnDBTypeEnum : int { qncTechDBType = 0, qncDesignDBType = 1, qncWaferDBType = 2 };
inline constexpr const char* qnDBTypeNames[] = {"tech", "design", "wafer"};
using qnDBType = qnEnumWrapper<qnDBTypeEnum, qnDBTypeNames>;

// The domain of a design feature; features of the other databases have none.
enum qnFeatureDomainEnum : int {
  qncBlockFeatureDomain = 0,
  qncModuleFeatureDomain = 1,
  qncOccurrenceFeatureDomain = 2,
  qncNoDomainFeatureDomain = 3
};
inline constexpr const char* qnFeatureDomainNames[] = {"block", "module", "occurrence", "noDomain"};
using qnFeatureDomain = qnEnumWrapper<qnFeatureDomainEnum, qnFeatureDomainNames>;

class qnFeature : public qnObject {
 public:
  QN_TYPE_NUMBER(Feature);
  qnUInt4 getID() const { return id; }
  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  qnDataModelModType getDataModelModType() const { return modType; }
  // The type of the objects the feature applies to.
  qnType getObjectType() const { return objectType; }
  qnFeatureCategory getCategory() const { return category; }
  qnDBType getDBType() const { return dbType; }
  bool hasDomain() const { return domain != qncNoDomainFeatureDomain; }
  qnFeatureDomain getDomain() const { return domain; }

 private:
  qnFeature() : qnObject(qncFeatureType, nullptr) {}

  qnUInt4 id = 0;
  qnString name;
  qnDataModelModTypeEnum modType = qncAddedDataModelModType;
  qnType objectType;
  qnFeatureCategoryEnum category = qncObjectFeatureCategory;
  qnDBTypeEnum dbType = qncTechDBType;
  qnFeatureDomainEnum domain = qncNoDomainFeatureDomain;
};

typedef qnArray<const qnFeature*> qnFeatureArray;

}  // namespace Quillon_4
