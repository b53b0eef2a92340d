// Public header of libqnCM: change management (change sets with their
// database and object references and entries, change records, attributes
// and protocols) and the schema of the data model that change records name.
// The layer records no changes, so every change set, container and schema
// list is empty and every getter answers its "none".
#pragma once

#include <map>
#include <vector>

#include "qnBase/qnArray.h"
#include "qnBase/qnEnumWrapper.h"
#include "qnBase/qnString.h"
#include "qnBase/qnTypes.h"

namespace Quillon_4 {

// Iterators of a container that holds nothing; begin() == end() always.
template <class T>
struct qnEmptyRange {
  typedef typename std::vector<T*>::const_iterator Iter;
  // Both ends come from the one static vector of this T, which makes them comparable; iterators of
  // two different vectors may not be compared, even when both are empty.
  static Iter begin() { return items().begin(); }
  static Iter end() { return items().end(); }

 private:
  static const std::vector<T*>& items() {
    // Made on the first call, so use during the start-up of other static objects is fine.
    static const std::vector<T*> none;  // empty: holds no storage
    return none;
  }
};

}  // namespace Quillon_4

// --- the schema of the data model -----------------------------------------------------------

namespace SchemaDefinition_1 {

using Quillon_4::qnEnumWrapper;
using Quillon_4::qnString;
using Quillon_4::qnUInt4;

// In this and the following enums the enumerators count up from 0 and the name table below lists
// the names in the same order, so a value is also the index of its name. A new enumerator needs
// its name at the same position.
enum sdNameSpaceEnum : int { sdcNativeNameSpace = 0 };
// inline gives the table one address in the whole program. The table is a template argument of the
// wrapper, so without it each source file would get a different sdNameSpace type.
inline constexpr const char* sdNameSpaceNames[] = {"native"};
using sdNameSpace = qnEnumWrapper<sdNameSpaceEnum, sdNameSpaceNames>;

// What a schema definition describes.
enum sdObjectTypeEnum : int {
  // The enums are unscoped, so their enumerators share the namespace; the long endings keep them
  // apart. Here sdcRelationshipObjectType is 2 and sdObjectTypeNames[2] is "relationship".
  sdcValueObjectType = 0,
  sdcAttributeObjectType = 1,
  sdcRelationshipObjectType = 2,
  sdcObjectObjectType = 3
};
inline constexpr const char* sdObjectTypeNames[] = {"value", "attribute", "relationship", "object"};
using sdObjectType = qnEnumWrapper<sdObjectTypeEnum, sdObjectTypeNames>;

enum sdSubTypeEnum : int { sdcScalarSubType = 0, sdcHierSubType = 1 };
inline constexpr const char* sdSubTypeNames[] = {"scalar", "hier"};
using sdSubType = qnEnumWrapper<sdSubTypeEnum, sdSubTypeNames>;

// Tells whether an attribute or relationship holds a single item or a collection, and which kind;
// the getters below answer sdcNoneContainerType.
enum sdContainerTypeEnum : int { sdcNoneContainerType = 0, sdcArrayContainerType = 1, sdcSetContainerType = 2 };
inline constexpr const char* sdContainerTypeNames[] = {"none", "array", "set"};
using sdContainerType = qnEnumWrapper<sdContainerTypeEnum, sdContainerTypeNames>;

// The element type of the lists that sdActionIter walks.
enum sdActionTypeEnum : int { sdcCreateActionType = 0, sdcModifyActionType = 1, sdcDestroyActionType = 2 };
inline constexpr const char* sdActionTypeNames[] = {"create", "modify", "destroy"};
using sdActionType = qnEnumWrapper<sdActionTypeEnum, sdActionTypeNames>;

enum sdOrderTypeEnum : int { sdcUnorderedOrderType = 0, sdcOrderedOrderType = 1 };
inline constexpr const char* sdOrderTypeNames[] = {"unordered", "ordered"};
using sdOrderType = qnEnumWrapper<sdOrderTypeEnum, sdOrderTypeNames>;

enum sdAssociationTypeEnum : int { sdcReferenceAssociationType = 0, sdcOwnershipAssociationType = 1 };
inline constexpr const char* sdAssociationTypeNames[] = {"reference", "ownership"};
using sdAssociationType = qnEnumWrapper<sdAssociationTypeEnum, sdAssociationTypeNames>;

enum sdMultiplicityTypeEnum : int { sdcOneToOneMultiplicityType = 0, sdcOneToManyMultiplicityType = 1 };
inline constexpr const char* sdMultiplicityTypeNames[] = {"oneToOne", "oneToMany"};
using sdMultiplicityType = qnEnumWrapper<sdMultiplicityTypeEnum, sdMultiplicityTypeNames>;

// Declared early because the classes refer to each other: an attribute points to its object, while
// an object lists its attributes. Pointers need no more than the declaration.
class sdAttribute;
class sdObject;
class sdValue;

// No schema definition is ever made: the classes have no constructor.
class sdBase {
 public:
  // None of these getters is virtual, so a call through an sdBase pointer runs the versions here
  // whatever the derived class. The enum answers are the enumerators with value 0.
  sdObjectType getObjectType() const { return sdcValueObjectType; }
  sdNameSpace getNameSpace() const { return sdcNativeNameSpace; }
  qnUInt4 getId() const { return 0; }
  // Names go out through a parameter; whatever the caller's string held is replaced by empty text.
  void getName(qnString& out) const { out = qnString(); }

 private:
  sdBase() = delete;
};

class sdValue : public sdBase {
 public:
  sdSubType getSubType() const { return sdcScalarSubType; }

 private:
  sdValue() = delete;
};

// One field of a hierarchical value: its name and the value it holds.
class sdField {
 public:
  void getName(qnString& out) const { out = qnString(); }
  // Null here means there is no value, so callers test the pointer before asking for its subtype.
  const sdValue* getValue() const { return nullptr; }

 private:
  sdField() = delete;
};

// A value made up of named fields. The begin and end names let a range-based for loop walk them,
// each step giving an sdField pointer.
class sdHierValue : public sdValue {
 public:
  typedef Quillon_4::qnEmptyRange<sdField>::Iter FieldIter;
  FieldIter begin() const { return Quillon_4::qnEmptyRange<sdField>::begin(); }
  FieldIter end() const { return Quillon_4::qnEmptyRange<sdField>::end(); }

 private:
  sdHierValue() = delete;
};

// The actions (create, modify, destroy) that attributes and relationships
// allow.
typedef std::vector<sdActionType>::const_iterator sdActionIter;

// Describes an attribute: the object it belongs to, the type of its value and, through begin and
// end, the actions allowed on it.
class sdAttribute : public sdBase {
 public:
  void getDescription(qnString& out) const { out = qnString(); }
  const sdObject* getObject() const { return nullptr; }
  const sdValue* getValue() const { return nullptr; }
  sdContainerType getContainerType() const { return sdcNoneContainerType; }
  sdActionIter begin() const { return noActions().begin(); }
  sdActionIter end() const { return noActions().end(); }

 private:
  sdAttribute() = delete;
  // The actions are stored by value, while qnEmptyRange holds pointers, so this list needs a
  // vector of its own. begin and end must both use it to stay comparable.
  static const std::vector<sdActionType>& noActions() {
    static const std::vector<sdActionType> none;
    return none;
  }
};

// What the two relationship forms share. The target end is left to the derived classes, since one
// has a single target and the other a range of them.
class sdRelationshipBase : public sdBase {
 public:
  void getDescription(qnString& out) const { out = qnString(); }
  sdContainerType getContainerType() const { return sdcNoneContainerType; }
  sdSubType getSubType() const { return sdcScalarSubType; }
  sdOrderType getOrderType() const { return sdcUnorderedOrderType; }
  sdAssociationType getAssociationType() const { return sdcReferenceAssociationType; }
  sdMultiplicityType getMultiplicityType() const { return sdcOneToOneMultiplicityType; }
  sdActionIter begin() const { return noActions().begin(); }
  sdActionIter end() const { return noActions().end(); }

 private:
  sdRelationshipBase() = delete;
  // Separate from the list in sdAttribute, so an iterator from one class must not be compared with
  // one from the other.
  static const std::vector<sdActionType>& noActions() {
    static const std::vector<sdActionType> none;
    return none;
  }
};

// The form with one target: getFrom and getTo each name a single object definition, or null.
class sdRelationship : public sdRelationshipBase {
 public:
  const sdObject* getFrom() const { return nullptr; }
  const sdObject* getTo() const { return nullptr; }

 private:
  sdRelationship() = delete;
};

// The form with several possible targets: one source object and a range of target objects in place
// of getTo.
class sdRelationshipSet : public sdRelationshipBase {
 public:
  // sdObject is still incomplete here, which is enough because the range stores pointers to it.
  typedef Quillon_4::qnEmptyRange<const sdObject>::Iter ObjectIter;
  const sdObject* getFrom() const { return nullptr; }
  ObjectIter beginToObject() const { return Quillon_4::qnEmptyRange<const sdObject>::begin(); }
  ObjectIter endToObject() const { return Quillon_4::qnEmptyRange<const sdObject>::end(); }

 private:
  sdRelationshipSet() = delete;
};

// Ties the schema together: from an object definition callers reach its super and sub objects, its
// attributes and its relationships. The element types are pointers to const, so a walk cannot
// change the definitions.
class sdObject : public sdBase {
 public:
  typedef Quillon_4::qnEmptyRange<const sdObject>::Iter ObjectIter;
  typedef Quillon_4::qnEmptyRange<const sdAttribute>::Iter AttributeIter;
  typedef Quillon_4::qnEmptyRange<const sdRelationshipBase>::Iter RelationshipIter;

  // The attribute that identifies an object uniquely, or null.
  const sdAttribute* getIdentifier() const { return nullptr; }
  // Super and sub objects use the same element type and so the same empty vector; both walks end
  // at once.
  ObjectIter beginSuperObject() const { return Quillon_4::qnEmptyRange<const sdObject>::begin(); }
  ObjectIter endSuperObject() const { return Quillon_4::qnEmptyRange<const sdObject>::end(); }
  ObjectIter beginSubObject() const { return Quillon_4::qnEmptyRange<const sdObject>::begin(); }
  ObjectIter endSubObject() const { return Quillon_4::qnEmptyRange<const sdObject>::end(); }
  // local: the object's own; else those it inherits too.
  AttributeIter beginAttribute(bool /*local*/) const { return Quillon_4::qnEmptyRange<const sdAttribute>::begin(); }
  // The flag is unnamed and unused, so true and false give the same range. The begin and end calls
  // of one loop take the flag separately.
  AttributeIter endAttribute(bool /*local*/) const { return Quillon_4::qnEmptyRange<const sdAttribute>::end(); }
  RelationshipIter beginRelationship(bool /*local*/) const {
    return Quillon_4::qnEmptyRange<const sdRelationshipBase>::begin();
  }
  // Yields the common base, so a caller sees the shared properties but must find out the derived
  // class before asking for targets.
  RelationshipIter endRelationship(bool /*local*/) const {
    return Quillon_4::qnEmptyRange<const sdRelationshipBase>::end();
  }

 private:
  sdObject() = delete;
};

}  // namespace SchemaDefinition_1

// --- values of the schema as change records hand them out ----------------------------------

namespace SchemaRepresentation_1 {

// Stands for an object in a change record; getDef leads back to the schema definition that
// describes it, or null.
class srObjectRef {
 public:
  const SchemaDefinition_1::sdObject* getDef() const { return nullptr; }

 private:
  srObjectRef() = delete;
};

// The attribute counterpart of srObjectRef, handed out by qnSetAttributeChangeRec.
class srAttributeBase {
 public:
  const SchemaDefinition_1::sdAttribute* getDef() const { return nullptr; }

 private:
  srAttributeBase() = delete;
};

// Holds the definition and the source end. As in the schema classes, the target end depends on the
// form and is added by the derived classes.
class srRelationshipBase {
 public:
  const SchemaDefinition_1::sdRelationshipBase* getDef() const { return nullptr; }
  const srObjectRef* getFrom() const { return nullptr; }

 private:
  srRelationshipBase() = delete;
};

// Adds a single target, which may be null.
class sr1to1Relationship : public srRelationshipBase {
 public:
  const srObjectRef* getTo() const { return nullptr; }

 private:
  sr1to1Relationship() = delete;
};

// Adds a range of targets instead of a single pointer, so an empty result is an empty walk and not
// a null to test for.
class sr1toNRelationship : public srRelationshipBase {
 public:
  typedef Quillon_4::qnEmptyRange<const srObjectRef>::Iter ObjectIter;
  ObjectIter beginToObject() const { return Quillon_4::qnEmptyRange<const srObjectRef>::begin(); }
  ObjectIter endToObject() const { return Quillon_4::qnEmptyRange<const srObjectRef>::end(); }

 private:
  sr1toNRelationship() = delete;
};

}  // namespace SchemaRepresentation_1

// --- change management ----------------------------------------------------------------------

namespace Quillon_4 {

class qnCMDatabaseRef;

// Gives the schema definition of an object. Change sets list these entries per database, and
// object change records point to one.
class qnCMObjectStateEntry {
 public:
  const SchemaDefinition_1::sdObject* getDef() const { return nullptr; }

 private:
  qnCMObjectStateEntry() = delete;
};

// The mapped value of the string entries in a change set; the key is kept in the map and not here.
class qnCMStringEntry {
 public:
  void getString(qnString& out) const { out = qnString(); }

 private:
  qnCMStringEntry() = delete;
};

// Selects the part of a change set to walk: the object, state and string ranges of qnChangeSet
// each take a pointer to one.
class qnCMDatabaseRef {
 public:
  bool isAlive() const { return false; }
  bool isNew() const { return false; }
  const qnCMObjectStateEntry* getState() const { return nullptr; }

 private:
  qnCMDatabaseRef() = delete;
};

class qnCMObjectRef {
 public:
  // Virtual so that a derived object can be deleted through a pointer to this class.
  virtual ~qnCMObjectRef() = default;
  bool isAlive() const { return false; }
  bool isNew() const { return false; }
  // The database reference the object reference belongs to.
  virtual const qnCMDatabaseRef* getDatabaseRef() const { return nullptr; }

 private:
  // A constructor of a derived class would have to call this one, so deleting it rules out derived
  // objects as well.
  qnCMObjectRef() = delete;
};

// The entry point for reading changes: walk the database references first, then pass each one to
// the other ranges to get its objects, states and strings.
class qnChangeSet {
 public:
  typedef qnEmptyRange<const qnCMDatabaseRef>::Iter DatabaseRefIter;
  typedef qnEmptyRange<const qnCMObjectRef>::Iter ObjectRefIter;
  typedef qnEmptyRange<const qnCMObjectStateEntry>::Iter ObjectStateIter;
  // String entries by key, in key order.
  typedef std::map<qnUInt4, const qnCMStringEntry*>::const_iterator StringIter;

  virtual ~qnChangeSet() = default;
  // Virtual, unlike the range functions below, so a derived class can replace the name but not the
  // ranges seen through a qnChangeSet pointer.
  virtual void getName(qnString& out) const { out = qnString(); }

  DatabaseRefIter beginDatabaseRefs() const { return qnEmptyRange<const qnCMDatabaseRef>::begin(); }
  DatabaseRefIter endDatabaseRefs() const { return qnEmptyRange<const qnCMDatabaseRef>::end(); }
  // The database reference is not read, so any pointer, null included, gives the same empty range.
  ObjectRefIter beginObjectRefs(const qnCMDatabaseRef*) const { return qnEmptyRange<const qnCMObjectRef>::begin(); }
  ObjectRefIter endObjectRefs(const qnCMDatabaseRef*) const { return qnEmptyRange<const qnCMObjectRef>::end(); }
  ObjectStateIter beginObjectStates(const qnCMDatabaseRef*) const {
    return qnEmptyRange<const qnCMObjectStateEntry>::begin();
  }
  ObjectStateIter endObjectStates(const qnCMDatabaseRef*) const {
    return qnEmptyRange<const qnCMObjectStateEntry>::end();
  }
  // Each step gives a pair: first is the key and second is the entry pointer.
  StringIter beginStrings(const qnCMDatabaseRef*) const { return noStrings().begin(); }
  StringIter endStrings(const qnCMDatabaseRef*) const { return noStrings().end(); }

 private:
  qnChangeSet() = delete;
  // Shared by both ends for the same reason as the vector in qnEmptyRange: they must belong to one
  // container.
  static const std::map<qnUInt4, const qnCMStringEntry*>& noStrings() {
    static const std::map<qnUInt4, const qnCMStringEntry*> none;
    return none;
  }
};

// Attributes and protocols of change management: plain values.
class qnCMAttr {
 public:
  qnCMAttr() = default;
  // Keeps its own copies of both strings, so the arguments need not outlive the attribute.
  qnCMAttr(const qnString& nameIn, const qnString& valueIn) : name(nameIn), value(valueIn) {}
  void getName(qnString& out) const { out = name; }
  void getValue(qnString& out) const { out = value; }

 private:
  qnString name;
  qnString value;
};

// A class of its own and not a typedef, so it can be forward declared and overloaded on. It takes
// over the constructors of qnArray.
class qnCMAttrArray : public qnArray<qnCMAttr> {
 public:
  using qnArray<qnCMAttr>::qnArray;
};

// Names a protocol and its plug-in, with two separate attribute lists. Only the two names are
// given to the constructor; the lists start out default constructed.
class qnCMProtocol {
 public:
  qnCMProtocol() = default;
  qnCMProtocol(const qnString& nameIn, const qnString& plugInNameIn) : name(nameIn), plugInName(plugInNameIn) {}
  void getName(qnString& out) const { out = name; }
  void getPlugInName(qnString& out) const { out = plugInName; }
  // Assigns the whole array, so what out held before is replaced and not added to.
  void getFixedAttrs(qnCMAttrArray& out) const { out = fixedAttrs; }
  void getModAttrs(qnCMAttrArray& out) const { out = modAttrs; }

 private:
  qnString name;
  qnString plugInName;
  qnCMAttrArray fixedAttrs;
  qnCMAttrArray modAttrs;
};

class qnCMProtocolArray : public qnArray<qnCMProtocol> {
 public:
  using qnArray<qnCMProtocol>::qnArray;
};

// --- change records -------------------------------------------------------------------------

class qnChangeRec {
 public:
  // Makes the records polymorphic, so dynamic_cast on a qnChangeRec pointer can tell the kinds
  // apart.
  virtual ~qnChangeRec() = default;

 private:
  // The derived records declare no constructor, and their implicit one is deleted along with this
  // one.
  qnChangeRec() = delete;
};

// The definition of the attribute is reached through the value's getDef; the unset record below
// has no value and gives the definition directly.
class qnSetAttributeChangeRec : public qnChangeRec {
 public:
  const SchemaRepresentation_1::srAttributeBase* getValue() const { return nullptr; }
};

class qnUnsetAttributeChangeRec : public qnChangeRec {
 public:
  // The definition of the attribute that was unset.
  virtual const SchemaDefinition_1::sdAttribute* getAttributeDef() const { return nullptr; }
};

// Records of relationships: R is the relationship's representation.
template <class R>
class qnRelationshipChangeRec : public qnChangeRec {
 public:
  // The static type follows R: a 1to1 record offers getTo on the result, a 1toN record a range of
  // targets.
  const R* getValue() const { return nullptr; }

 private:
  qnRelationshipChangeRec() = delete;
};

// Pairs each record class with the representation its getValue returns. The 2DTable records use
// the common base, so they offer the definition and the source end but no target. The list stays
// defined after use, so other code can expand it with its own X.
#define QN_CM_RELATIONSHIP_RECORDS(X)                                     \
  X(qnCreate1to1RelationshipChangeRec, SchemaRepresentation_1::sr1to1Relationship)  \
  X(qnDestroy1to1RelationshipChangeRec, SchemaRepresentation_1::sr1to1Relationship) \
  X(qnCreate1toNRelationshipChangeRec, SchemaRepresentation_1::sr1toNRelationship)  \
  X(qnDestroy1toNRelationshipChangeRec, SchemaRepresentation_1::sr1toNRelationship) \
  X(qnCreate2DTableRelationshipChangeRec, SchemaRepresentation_1::srRelationshipBase) \
  X(qnDestroy2DTableRelationshipChangeRec, SchemaRepresentation_1::srRelationshipBase)

// The first pair becomes class qnCreate1to1RelationshipChangeRec, derived from
// qnRelationshipChangeRec of sr1to1Relationship.
#define QN_DECLARE_CM_RELATIONSHIP_RECORD(Record, Representation) \
  class Record : public qnRelationshipChangeRec<Representation> {};
QN_CM_RELATIONSHIP_RECORDS(QN_DECLARE_CM_RELATIONSHIP_RECORD)
#undef QN_DECLARE_CM_RELATIONSHIP_RECORD

class qnObjectChangeRec : public qnChangeRec {
 public:
  // Gives the definition directly, without going through the state entry, which has its own
  // getDef; either pointer can be null.
  const SchemaDefinition_1::sdObject* getSchemaDefinition() const { return nullptr; }
  const qnCMObjectStateEntry* getObjectStateEntry() const { return nullptr; }
};

// The object records add no members: the class itself says whether an object was created,
// destroyed or converted.
class qnCreateObjectChangeRec : public qnObjectChangeRec {};
class qnDestroyObjectChangeRec : public qnObjectChangeRec {};
class qnConvertObjectChangeRec : public qnObjectChangeRec {};
// Derives from qnChangeRec directly, so it carries neither an object definition nor a state entry.
class qnMarkerChangeRec : public qnChangeRec {};

}  // namespace Quillon_4
