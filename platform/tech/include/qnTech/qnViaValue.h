// Values that name vias: lists of via definitions and of via topologies, and
// two-dimensional tables whose cells hold such lists (the via tables of via
// rules, keyed by the widths of two layers). The lists name their vias by
// weak references; the tables hold their cells and their default value.
#pragma once

#include "qnTech/qnVia.h"

namespace Quillon_4 {

class qnViaTopologyArrayValue;

typedef qn2DLookupTbl<int, int, qnViaDefArrayValue*> qnViaDef2DTbl;
typedef qn2DLookupTbl<int, int, qnViaTopologyArrayValue*> qnViaTopology2DTbl;

// A list of via definitions; null elements are allowed.
class qnViaDefArrayValue : public qnValue {
 public:
  QN_TYPE_NUMBER(ViaDefArrayValue);
  static constexpr qnUInt4 objectType = qncViaDefArrayValueType;
  static qnViaDefArrayValue* create(qnObject* database, const qnViaDefArray& defs);

  // A definition that was destroyed comes out destroyed while its
  // technology is open (isValid() false), and null once it is gone.
  void get(qnViaDefArray& out) const;
  // One name per element, kept when the definition is gone ("" for null).
  void getNames(qnViaDefNameArray& out) const;
  void set(const qnViaDefArray& defs);

 protected:
  qnValue* makeCopy() const override;
  bool sameContent(const qnValue& o) const override;

 private:
  friend struct qnTechArchive;
  explicit qnViaDefArrayValue(qnDatabase* db) : qnValue(qncViaDefArrayValueType, db) {}
  qnArray<qnWeakRef<qnViaDef>> refs;
};

// A list of via topologies.
class qnViaTopologyArrayValue
    : public qnContentValue<qnViaTopologyArrayValue, qnViaTopologyArray, qncViaTopologyArrayValueType> {
 public:
  QN_TYPE_NUMBER(ViaTopologyArrayValue);

 private:
  friend class qnContentValue<qnViaTopologyArrayValue, qnViaTopologyArray, qncViaTopologyArrayValueType>;
  friend struct qnTechArchive;
  qnViaTopologyArrayValue(qnDatabase* db, const qnViaTopologyArray& v) : qnContentValue(db, v) {}
};

// A table of held list values. create and set take every non-null cell and
// the default (each unowned, or held by this table already) into the table;
// one value named twice, or held elsewhere, is refused (qnError 101) before
// anything changes. set destroys the old cells the new table does not hold;
// get copies the table out with pointers the table keeps (a destroyed cell
// comes out null).
template <class Self, class Cell, qnUInt4 Type>
class qnViaTableValue : public qnValue, private qnValueHolder {
 public:
  typedef qn2DLookupTbl<int, int, Cell*> Table;
  static constexpr qnUInt4 objectType = Type;
  static Self* create(qnObject* database, const Table& table);

  void get(Table& out) const { out = table; }
  const Table& get() const { return table; }
  void set(const Table& table);

 protected:
  explicit qnViaTableValue(qnDatabase* db) : qnValue(Type, db) {}
  qnValue* makeCopy() const override;
  bool sameContent(const qnValue& o) const override;
  void destroyHeld() override;

 private:
  friend struct qnTechArchive;
  void releaseValue(qnValue* v) override;
  void check(const Table& t) const;
  void take(const Table& t);

  // Slot 0 holds the default, slot 1 + row x columns + column a cell.
  Table table;
};

class qnViaDef2DTblValue : public qnViaTableValue<qnViaDef2DTblValue, qnViaDefArrayValue, qncViaDef2DTblValueType> {
 public:
  QN_TYPE_NUMBER(ViaDef2DTblValue);

 private:
  friend class qnViaTableValue<qnViaDef2DTblValue, qnViaDefArrayValue, qncViaDef2DTblValueType>;
  friend struct qnTechArchive;
  explicit qnViaDef2DTblValue(qnDatabase* db) : qnViaTableValue(db) {}
};

class qnViaTopology2DTblValue
    : public qnViaTableValue<qnViaTopology2DTblValue, qnViaTopologyArrayValue, qncViaTopology2DTblValueType> {
 public:
  QN_TYPE_NUMBER(ViaTopology2DTblValue);

 private:
  friend class qnViaTableValue<qnViaTopology2DTblValue, qnViaTopologyArrayValue, qncViaTopology2DTblValueType>;
  friend struct qnTechArchive;
  explicit qnViaTopology2DTblValue(qnDatabase* db) : qnViaTableValue(db) {}
};

extern template class qnViaTableValue<qnViaDef2DTblValue, qnViaDefArrayValue, qncViaDef2DTblValueType>;
extern template class qnViaTableValue<qnViaTopology2DTblValue, qnViaTopologyArrayValue, qncViaTopology2DTblValueType>;

}  // namespace Quillon_4
