// "tech.db": the technology's attributes, the user-made definitions its
// objects use, then every object by its class's field table. Links that the
// field tables cannot hold directly are stored on the linked side and rebuilt
// after loading: a value names its holder and slot, a parameter its
// constraint and position, a membership its group. References to other
// technologies are stored by library name and resolved when loading.

#include "qnTechImpl.h"

#include "qnBase/qnArchive.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace Quillon_4 {

// --- codecs of the technology's value types ----------------------------------------------------

template <>
struct qnArchiveCodec<qnLayerArray> : qnArchiveArrayCodec<qnLayerArray> {};
template <>
struct qnArchiveCodec<qnLayerNameArray> : qnArchiveArrayCodec<qnLayerNameArray> {};
template <>
struct qnArchiveCodec<qnDualIntArray> : qnArchiveArrayCodec<qnDualIntArray> {};
template <>
struct qnArchiveCodec<qnIntRangeArray> : qnArchiveArrayCodec<qnIntRangeArray> {};

template <>
struct qnArchiveCodec<qnDualInt> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnDualInt& v) {
    out.putI32(v.getFirst());
    out.putI32(v.getSecond());
  }
  static void get(qnArchiveCursor& in, qnDualInt& v) {
    // Read in a statement of its own, since C++ does not fix the order in which two reads in one
    // argument list would run.
    const int first = in.getI32();
    v = qnDualInt(first, in.getI32());
  }
};

namespace {

// Accepts 0 to count - 1, so a count of 8 takes 0 to 7 and reports -1 or 8 as damage. Used where
// the number later selects a case.
template <class E>
E getEnum(qnArchiveCursor& in, int count, const char* what) {
  const std::int32_t v = in.getI32();
  if (v < 0 || v >= count) in.damaged(what);
  return static_cast<E>(v);
}

// An enumeration that keeps any number it is given (stored and returned,
// never used as an index): the file gives back what was saved.
template <class E>
E getNumber(qnArchiveCursor& in) {
  return static_cast<E>(in.getI32());
}

}  // namespace

template <class B>
struct qnArchiveCodec<qnRangeT<B>> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnRangeT<B>& r) {
    out.putI32(r.getType());
    // A range without a lower bound stores 0 in its place, so each kind of range has the same
    // three fields and the reader needs no special case.
    qnArchivePutElement(out, r.hasLowerBound() ? r.getLowerBound() : B(0));
    qnArchivePutElement(out, r.getUpperBound());
  }
  static void get(qnArchiveCursor& in, qnRangeT<B>& r) {
    const qnRangeTypeEnum type = getEnum<qnRangeTypeEnum>(in, qnRangeType::numValues, "a range has no kind");
    B lower{}, upper{};
    qnArchiveGetElement(in, lower);
    qnArchiveGetElement(in, upper);
    // The range's constructor refuses bounds that contradict each other; here that means a damaged
    // file, so the exception becomes a damage report.
    try {
      r = qnRangeT<B>(type, lower, upper);
    } catch (const qnException&) {
      in.damaged("a range's upper bound lies below its lower bound");
    }
  }
};

template <>
struct qnArchiveCodec<qnTransform> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnTransform& t) {
    out.putI32(t.xOffset());
    out.putI32(t.yOffset());
    out.putI32(qnOrientEnum(t.getOrient()));
  }
  static void get(qnArchiveCursor& in, qnTransform& t) {
    const qnInt4 x = in.getI32();
    const qnInt4 y = in.getI32();
    t = qnTransform(x, y, getEnum<qnOrientEnum>(in, 8, "a transform has no orientation"));
  }
};

template <>
struct qnArchiveCodec<qnSiteRef> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnSiteRef& r) {
    // The site is stored by name and not as an object reference, so reading it does not depend on
    // whether that site definition has been read.
    qnArchivePutString(out, &r.getSiteDefName());
    qnArchiveCodec<qnTransform>::put(out, r.getTransform());
  }
  static void get(qnArchiveCursor& in, qnSiteRef& r) {
    qnString name;
    qnArchiveGetString(in, &name);
    qnTransform t;
    qnArchiveCodec<qnTransform>::get(in, t);
    r = qnSiteRef(name, t);
  }
};
template <>
struct qnArchiveCodec<qnSitePattern> : qnArchiveArrayCodec<qnSitePattern> {};

namespace {

// Interpolation and extrapolation kinds go through getNumber, so a number unknown here survives
// loading and saving unchanged.
qnInterpolateType getInterpolate(qnArchiveCursor& in) { return getNumber<qnInterpolateTypeEnum>(in); }
qnExtrapolateType getExtrapolate(qnArchiveCursor& in) { return getNumber<qnExtrapolateTypeEnum>(in); }

}  // namespace

template <class K, class V>
struct qnArchiveCodec<qn1DLookupTbl<K, V>> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qn1DLookupTbl<K, V>& t) {
    qnArchivePutString(out, &t.getName());
    out.putI32(t.getInterpolateType());
    out.putI32(t.getLowerExtrapolateType());
    out.putI32(t.getUpperExtrapolateType());
    qnArchivePutElement(out, t.getDefaultValue());
    // The count goes ahead of the pairs; get checks it against the bytes left before it starts its
    // loop.
    out.putU32(t.getNumItems());
    for (qnUInt4 i = 0; i < t.getNumItems(); ++i) {
      qnArchivePutElement(out, t.getHeader(i));
      qnArchivePutElement(out, t.getValue(i));
    }
  }
  static void get(qnArchiveCursor& in, qn1DLookupTbl<K, V>& t) {
    // Starts from an empty table, because the items below are appended and would otherwise follow
    // those already in t.
    t = qn1DLookupTbl<K, V>();
    qnString name;
    qnArchiveGetString(in, &name);
    t.setName(name);
    t.setInterpolateType(getInterpolate(in));
    t.setLowerExtrapolateType(getExtrapolate(in));
    t.setUpperExtrapolateType(getExtrapolate(in));
    V def{};
    qnArchiveGetElement(in, def);
    t.setDefaultValue(def);
    const std::uint32_t n = in.getU32();
    // A key and a value take at least a byte each, so 100 remaining bytes allow at most 50 items.
    // The check keeps a damaged count from driving the loop.
    if (n > in.remaining() / 2) in.damaged("a table has more items than its record");
    for (std::uint32_t i = 0; i < n; ++i) {
      K key{};
      V value{};
      qnArchiveGetElement(in, key);
      qnArchiveGetElement(in, value);
      t.append(key, value);
    }
  }
};

template <class R, class C, class V>
struct qnArchiveCodec<qn2DLookupTbl<R, C, V>> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qn2DLookupTbl<R, C, V>& t) {
    qnArchivePutString(out, &t.getRowName());
    qnArchivePutString(out, &t.getColName());
    out.putI32(t.getRowInterpolateType());
    out.putI32(t.getColInterpolateType());
    out.putI32(t.getRowLowerExtrapolateType());
    out.putI32(t.getRowUpperExtrapolateType());
    out.putI32(t.getColLowerExtrapolateType());
    out.putI32(t.getColUpperExtrapolateType());
    qnArchivePutElement(out, t.getDefaultValue());
    out.putU32(t.getNumRows());
    out.putU32(t.getNumCols());
    // Row keys, column keys, then the cells row by row; get reads them in exactly this order.
    for (qnUInt4 i = 0; i < t.getNumRows(); ++i) qnArchivePutElement(out, t.getRowHeader(i));
    for (qnUInt4 j = 0; j < t.getNumCols(); ++j) qnArchivePutElement(out, t.getColHeader(j));
    for (qnUInt4 i = 0; i < t.getNumRows(); ++i)
      for (qnUInt4 j = 0; j < t.getNumCols(); ++j) qnArchivePutElement(out, t.getValue(i, j));
  }
  static void get(qnArchiveCursor& in, qn2DLookupTbl<R, C, V>& t) {
    qnString rowName, colName;
    qnArchiveGetString(in, &rowName);
    qnArchiveGetString(in, &colName);
    const qnInterpolateType rowInterp = getInterpolate(in);
    const qnInterpolateType colInterp = getInterpolate(in);
    const qnExtrapolateType rowLower = getExtrapolate(in);
    const qnExtrapolateType rowUpper = getExtrapolate(in);
    const qnExtrapolateType colLower = getExtrapolate(in);
    const qnExtrapolateType colUpper = getExtrapolate(in);
    V def{};
    qnArchiveGetElement(in, def);
    // Widened to 64 bits for the size check. Even with both counts at their 32-bit maximum, rows +
    // cols + rows * cols comes to 2^64 - 1 and does not wrap. A 3 by 4 table needs at least 3 + 4
    // + 12 = 19 bytes.
    const std::uint64_t rows = in.getU32();
    const std::uint64_t cols = in.getU32();
    // Every key and cell takes at least a byte.
    if (rows + cols + rows * cols > in.remaining()) in.damaged("a table has more cells than its record");
    // The table gets its full size here, as the setters below address rows, columns and cells by
    // index.
    t = qn2DLookupTbl<R, C, V>(qnUInt4(rows), qnUInt4(cols), rowName, colName, def, rowInterp, colInterp, rowLower,
                               rowUpper, colLower, colUpper);
    for (qnUInt4 i = 0; i < rows; ++i) {
      R key{};
      qnArchiveGetElement(in, key);
      t.setRowHeader(i, key);
    }
    for (qnUInt4 j = 0; j < cols; ++j) {
      C key{};
      qnArchiveGetElement(in, key);
      t.setColHeader(j, key);
    }
    for (qnUInt4 i = 0; i < rows; ++i)
      for (qnUInt4 j = 0; j < cols; ++j) {
        V v{};
        qnArchiveGetElement(in, v);
        t.setValue(i, j, v);
      }
  }
};

// --- vias -------------------------------------------------------------------------------------

template <>
struct qnArchiveCodec<qnVector> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnVector& v) {
    out.putI32(v.x());
    out.putI32(v.y());
  }
  static void get(qnArchiveCursor& in, qnVector& v) {
    const qnInt4 x = in.getI32();
    v = qnVector(x, in.getI32());
  }
};

// The length of the cut pattern is not written: the reader takes it as cutRows * cutColumns. A
// pattern that is not empty must therefore hold just that many entries, or the fields after it
// would be read out of step.
void qnArchiveCodec<qnViaParam>::put(qnArchiveWriter& out, const qnViaParam& p) {
  out.putU32(p.cutLayer);
  out.putU32(p.cutWidth);
  out.putU32(p.cutHeight);
  // The reader walks the same eight vectors in the same order; a change to one list must be made
  // in the other.
  for (const qnVector* v : {&p.cutSpacing, &p.layer1Enc, &p.layer2Enc, &p.implant1Enc, &p.implant2Enc, &p.layer1Offset,
                            &p.layer2Offset, &p.originOffset})
    qnArchiveCodec<qnVector>::put(out, *v);
  out.putU32(p.cutColumns);
  out.putU32(p.cutRows);
  out.putU32(p.nonDefault);
  out.putBool(!p.pattern.empty());
  for (unsigned char c : p.pattern) out.putU8(c);
}

void qnArchiveCodec<qnViaParam>::get(qnArchiveCursor& in, qnViaParam& p) {
  // Resets the parameters first, so that no pattern stays behind when the record has none.
  p = qnViaParam();
  p.cutLayer = in.getU32();
  p.cutWidth = in.getU32();
  p.cutHeight = in.getU32();
  for (qnVector* v : {&p.cutSpacing, &p.layer1Enc, &p.layer2Enc, &p.implant1Enc, &p.implant2Enc, &p.layer1Offset,
                      &p.layer2Offset, &p.originOffset})
    qnArchiveCodec<qnVector>::get(in, *v);
  p.cutColumns = in.getU32();
  p.cutRows = in.getU32();
  p.nonDefault = in.getU32();
  // One bit per field is defined, from bit 0 up to numFields - 1; a bit above those is refused.
  if (p.nonDefault >> qnViaParam::numFields) in.damaged("via parameters carry unknown marks");
  if (in.getBool()) {
    // Multiplied in 64 bits: 65536 rows by 65536 columns would wrap to 0 in 32 bits. Zero is
    // refused because the writer sets the flag only for a pattern that is not empty.
    const std::uint64_t n = std::uint64_t(p.cutRows) * p.cutColumns;
    if (n == 0 || n > in.remaining()) in.damaged("a cut pattern is longer than its record");
    p.pattern.resize(std::size_t(n));
    for (unsigned char& c : p.pattern) {
      c = in.getU8();
      if (c > 1) in.damaged("a cut pattern holds a value other than 0 or 1");
    }
  }
}

// The kind of object each topology type names.
static bool namesItsKind(qnViaTopologyTypeEnum type, qnUInt4 kind) {
  switch (type) {
    case qncNoneTopologyType:
      return kind == 0;
    case qncViaDefTopologyType:
      return kind == qncStdViaDefType || kind == qncCustomViaDefType;
    case qncStdViaVariantTopologyType:
      return kind == qncStdViaVariantType;
    case qncCustomViaVariantTopologyType:
      return kind == qncCustomViaVariantType;
  }
  // Reached for a number that is none of the listed types, which then matches no kind.
  return false;
}

template <>
struct qnArchiveCodec<qnViaTopology> {
  static constexpr bool defined = true;
  static void put(qnArchiveWriter& out, const qnViaTopology& t) {
    out.putU8(static_cast<std::uint8_t>(t.type));
    qnArchivePutWeakRef(out, t.ref);
  }
  static void get(qnArchiveCursor& in, qnViaTopology& t) {
    // The number is checked before it is cast to the enumeration. The reference read next must be
    // of the kind the type announces: a standard variant type with a custom variant behind it is
    // damage.
    const std::uint8_t type = in.getU8();
    if (type >= qnViaTopologyType::numValues) in.damaged("a via topology has an unknown type");
    t.type = static_cast<qnViaTopologyTypeEnum>(type);
    qnArchiveGetWeakRef(in, t.ref);
    if (!namesItsKind(t.type, t.ref.getKind())) in.damaged("a via topology names an object of another kind");
  }
};
template <>
struct qnArchiveCodec<qnViaTopologyArray> : qnArchiveArrayCodec<qnViaTopologyArray> {};

// --- definitions ------------------------------------------------------------------------------

namespace {

// The two record ids from the top of the 32-bit range mark records that describe no object;
// readers find them by id and type together.
constexpr std::uint32_t kAttributesRecord = 0xFFFFFFFEu;
constexpr std::uint32_t kDefinitionsRecord = 0xFFFFFFFDu;
// A definition number and not a record id: it stands for a null definition in a field.
constexpr std::uint32_t kNoDefinition = 0xFFFFFFFFu;
// Counts of arrays that carry nothing but their length (value arrays with
// null elements) are bounded; a larger one is damage.
constexpr std::uint32_t kMaxEmptySlots = 1u << 24;

// These numbers are written to files, so existing ones must keep their meaning and a new kind
// needs a new number.
enum DefinitionKind : std::uint8_t { kParamDef = 1, kGroupDef = 2, kDerivedParamDef = 3 };

// What a file's definitions mean in this process, while it is read.
struct LoadState {
  // Which cells of each via table (by the table's address) hold a value: 0
  // the default, 1 + k cell k.
  std::unordered_map<const void*, std::vector<std::uint8_t>> tableCells;
  // The three maps are keyed by the number a definition has in the file. The definition found or
  // made here under the same name may bear another number.
  std::unordered_map<qnUInt4, qnConstraintParamDef*> params;
  std::unordered_map<qnUInt4, qnConstraintGroupDef*> groups;
  std::unordered_map<qnUInt4, qnDerivedLayerParamDef*> derivedParams;
};
// The field callbacks are plain functions and cannot carry state, so the current load is reached
// through this pointer. It is set by readConstraintObjects and null outside it; reading objects
// with made definitions works only in between.
LoadState* loadState = nullptr;

// Numbers below firstCreatedNumber belong to built-in definitions and mean the same in each
// process; higher ones are translated by the file's map. An unknown number gives null, which
// defField reports as damage.
qnConstraintParamDef* paramDefOf(qnUInt4 n) {
  if (n < qnConstraintParamDef::firstCreatedNumber) return qnConstraintParamDef::get(n);
  auto it = loadState->params.find(n);
  return it == loadState->params.end() ? nullptr : it->second;
}

qnConstraintGroupDef* groupDefOf(qnUInt4 n) {
  if (n < qnConstraintGroupDef::firstCreatedNumber) return qnConstraintGroupDef::get(n);
  auto it = loadState->groups.find(n);
  return it == loadState->groups.end() ? nullptr : it->second;
}

// There is no built-in range to ask first: writeDefinitions stores each derived parameter
// definition in use, so the map must know the number.
qnDerivedLayerParamDef* derivedParamDefOf(qnUInt4 n) {
  auto it = loadState->derivedParams.find(n);
  return it == loadState->derivedParams.end() ? nullptr : it->second;
}

// A definition member stored as its number; `optional` ones may be null.
template <auto M, auto Resolve, bool Optional = false>
constexpr qnFieldDesc defField(const char* name) {
  using T = typename qnArchiveDetail::qnMemberTraits<decltype(M)>::Type;
  return {name,
          qncCodecField,
          1,
          &qnArchiveDetail::qnFieldAddress<M>,
          nullptr,
          nullptr,
          [](qnArchiveWriter& out, const void* m) {
            // A null definition is written for any field, but the reader accepts it just for
            // optional ones, such as the definition of a derived layer.
            const T def = *static_cast<const T*>(m);
            out.putU32(def ? def->getNumber() : kNoDefinition);
          },
          [](qnArchiveCursor& in, void* m) {
            const std::uint32_t n = in.getU32();
            T def = nullptr;
            if (n != kNoDefinition) {
              // Resolve is either a built-in registry's get or one of the functions above that
              // consult the load state; both answer null for a number they do not know.
              def = Resolve(n);
              if (!def) in.damaged("an object names a definition that does not exist");
            } else if (!Optional) {
              in.damaged("an object has no definition");
            }
            *static_cast<T*>(m) = def;
          }};
}

// A via table is saved without its cells, which are values naming the
// table as their holder: one byte per cell (and for the default) tells
// whether a value fills it.
template <class Table>
void putTableFrame(qnArchiveWriter& out, const void* m) {
  const Table& t = *static_cast<const Table*>(m);
  // The frame has the table's shape and headers, with a byte in place of each pointer. A 2 by 3
  // table with a default and just cell (0, 1) filled gives default 1 and cells 0 1 0, 0 0 0.
  qn2DLookupTbl<int, int, std::uint8_t> frame(
      t.getNumRows(), t.getNumCols(), t.getRowName(), t.getColName(), t.getDefaultValue() != nullptr,
      t.getRowInterpolateType(), t.getColInterpolateType(), t.getRowLowerExtrapolateType(),
      t.getRowUpperExtrapolateType(), t.getColLowerExtrapolateType(), t.getColUpperExtrapolateType());
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i) frame.setRowHeader(i, t.getRowHeader(i));
  for (qnUInt4 j = 0; j < t.getNumCols(); ++j) frame.setColHeader(j, t.getColHeader(j));
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < t.getNumCols(); ++j) frame.setValue(i, j, t.getValue(i, j) != nullptr);
  qnArchiveCodec<qn2DLookupTbl<int, int, std::uint8_t>>::put(out, frame);
}

template <class Table>
void getTableFrame(qnArchiveCursor& in, void* m) {
  qn2DLookupTbl<int, int, std::uint8_t> frame;
  qnArchiveCodec<qn2DLookupTbl<int, int, std::uint8_t>>::get(in, frame);
  Table& t = *static_cast<Table*>(m);
  // The real table starts with null cells and a null default. The values that fill them are
  // objects of their own and join in linkConstraints, after the whole file is read.
  t = Table(frame.getNumRows(), frame.getNumCols(), frame.getRowName(), frame.getColName(), nullptr,
            frame.getRowInterpolateType(), frame.getColInterpolateType(), frame.getRowLowerExtrapolateType(),
            frame.getRowUpperExtrapolateType(), frame.getColLowerExtrapolateType(), frame.getColUpperExtrapolateType());
  // Laid out like the slots of the values: entry 0 is the default and entry 1 + i * columns + j is
  // cell (i, j), so in a 2 by 3 table cell (1, 0) is entry 4.
  std::vector<std::uint8_t> cells;
  cells.reserve(std::size_t(frame.getNumRows()) * frame.getNumCols() + 1);
  cells.push_back(frame.getDefaultValue());
  for (qnUInt4 i = 0; i < frame.getNumRows(); ++i) t.setRowHeader(i, frame.getRowHeader(i));
  for (qnUInt4 j = 0; j < frame.getNumCols(); ++j) t.setColHeader(j, frame.getColHeader(j));
  for (qnUInt4 i = 0; i < frame.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < frame.getNumCols(); ++j) cells.push_back(frame.getValue(i, j));
  for (std::uint8_t c : cells)
    if (c > 1) in.damaged("a via table marks a cell with a value other than 0 or 1");
  // Keyed by the address of the table member itself, which checkCells uses again to look the marks
  // up. The object must stay in place until linking is done.
  loadState->tableCells[m] = std::move(cells);
}

template <auto M>
constexpr qnFieldDesc tableFrameField(const char* name) {
  using Table = typename qnArchiveDetail::qnMemberTraits<decltype(M)>::Type;
  return {name,
          qncCodecField,
          1,
          &qnArchiveDetail::qnFieldAddress<M>,
          nullptr,
          nullptr,
          &putTableFrame<Table>,
          &getTableFrame<Table>};
}

// Writes the count and then four bytes per type, the size getTypes relies on to check the count.
template <class S>
void putTypes(qnArchiveWriter& out, const S& s) {
  out.putU32(s.getNumElements());
  for (qnUInt4 i = 0; i < s.getNumElements(); ++i) out.putU32(qnUInt4(s[i]));
}

template <class S>
S getTypes(qnArchiveCursor& in) {
  const std::uint32_t n = in.getU32();
  // With 40 bytes left there can be at most 10 types of four bytes each.
  if (n > in.remaining() / 4) in.damaged("a list of types is longer than its record");
  S s;
  for (std::uint32_t i = 0; i < n; ++i) s.add(int(in.getU32()));
  return s;
}

}  // namespace

// Collects definitions from the objects that use them, so a definition that is registered but not
// used by this database does not reach its file. Parameter and group definitions that are built in
// are left out, since their numbers resolve without help.
void qnTechArchive::writeDefinitions(qnArchiveWriter& out, const qnDatabase& db) {
  std::vector<const qnConstraintParamDef*> params;
  std::vector<const qnConstraintGroupDef*> groups;
  std::vector<const qnDerivedLayerParamDef*> derived;
  // Adds a definition once, in order of first use, and passes over null. The search is linear in
  // the number of distinct definitions, not of objects.
  auto note = [](auto& list, auto* def) {
    if (def && std::find(list.begin(), list.end(), def) == list.end()) list.push_back(def);
  };
  db.forEachObject([&](qnObject* o) {
    switch (o->getType()) {
      case qncConstraintParamType:
        if (auto* d = static_cast<qnConstraintParam*>(o)->getDef(); d && !d->isBuiltIn()) note(params, d);
        break;
      case qncConstraintGroupType:
        if (auto* d = static_cast<qnConstraintGroup*>(o)->getDef(); d && !d->isBuiltIn()) note(groups, d);
        break;
      case qncDerivedLayerParamType:
        note(derived, static_cast<qnDerivedLayerParam*>(o)->getDef());
        break;
      default:
        break;
    }
  });
  // Written even if no definition is noted, with a count of 0, because the reader requires this
  // record ahead of the objects.
  out.beginRecord(qncConstraintParamDefType, kDefinitionsRecord);
  out.putU32(qnUInt4(params.size() + groups.size() + derived.size()));
  for (const qnConstraintParamDef* d : params) {
    out.putU8(kParamDef);
    out.putU32(d->getNumber());
    qnArchivePutText(out, d->getName());
    out.putU32(d->getValueType());
  }
  for (const qnConstraintGroupDef* d : groups) {
    out.putU8(kGroupDef);
    out.putU32(d->getNumber());
    qnArchivePutText(out, d->getName());
    putTypes(out, d->getManagedTypes());
    putTypes(out, d->getDatabaseTypes());
    out.putI32(d->getFlags());
  }
  for (const qnDerivedLayerParamDef* d : derived) {
    out.putU8(kDerivedParamDef);
    out.putU32(d->getNumber());
    qnArchivePutText(out, d->getName());
    out.putU32(d->getValueType());
  }
  out.endRecord();
}

// A definition already known here by name is kept; a new one is made.
void qnTechArchive::readDefinitions(const qnArchiveReader&, qnArchiveCursor& in) {
  const std::uint32_t n = in.getU32();
  // A rough bound to stop absurd counts early, as a definition takes more than a byte; the reads
  // in the loop find the finer damage.
  if (n > in.remaining()) in.damaged("the definitions record is truncated");
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t kind = in.getU8();
    const std::uint32_t number = in.getU32();
    const qnString name = qnArchiveGetText(in);
    if (name.isEmpty()) in.damaged("a definition has no name");
    switch (kind) {
      case kParamDef: {
        const qnType valueType(in.getU32());
        // Looked up by name, as the file's number may mean something else here. A definition that
        // exists keeps its own value type; the one from the file is used only to make a new one.
        qnConstraintParamDef* d = qnConstraintParamDef::find(name);
        if (!d) d = qnConstraintParamDef::create(name, valueType);
        loadState->params[number] = d;
        break;
      }
      case kGroupDef: {
        // Both type lists and the flags are read before the lookup. They must be consumed even
        // when the definition exists, or the next entry would start at the wrong byte.
        const qnTypeSubset managed = getTypes<qnTypeSubset>(in);
        const qnDBTypeSubset dbTypes = getTypes<qnDBTypeSubset>(in);
        const int flags = in.getI32();
        qnConstraintGroupDef* d = qnConstraintGroupDef::find(name);
        if (!d) d = qnConstraintGroupDef::create(name, managed, dbTypes, flags);
        loadState->groups[number] = d;
        break;
      }
      case kDerivedParamDef: {
        const qnType valueType(in.getU32());
        qnDerivedLayerParamDef* d = qnDerivedLayerParamDef::find(name);
        if (!d) d = qnDerivedLayerParamDef::create(name, valueType);
        loadState->derivedParams[number] = d;
        break;
      }
      default:
        // An unknown kind cannot be skipped, because nothing in the entry tells how long it is.
        in.damaged("a definition of an unknown kind");
    }
  }
}

// --- field tables -----------------------------------------------------------------------------

template <class V>
void qnTechArchive::registerContentValue(const qnObjectDesc* base) {
  // One static pair per value class: the descriptor points to its field table, so the table has to
  // live as long as the descriptor does.
  static const qnFieldDesc fields[] = {qnField<&V::content>("content")};
  static const qnObjectDesc desc{V::objectType, base, &makeValue<V>, fields, std::size(fields)};
  qnRegisterObjectDesc(desc);
}

// Describes to the archive how each class is stored. Links that are rebuilt after loading are
// missing from the owners' tables on purpose: a constraint lists no value or parameters, and a
// group lists no members. The tables are static because the registered descriptors refer to them.
void qnTechArchive::registerClasses() {
  // Layers.
  static const qnFieldDesc layerFields[] = {qnField<&qnLayer::name>("name"), qnField<&qnLayer::number>("number")};
  // Type 0 and no factory make this a base that only lends its fields to the layer classes; it is
  // not registered itself. The other descriptors of this form work alike.
  static const qnObjectDesc layerDesc{0, nullptr, nullptr, layerFields, std::size(layerFields)};
  static const qnFieldDesc physicalFields[] = {
      qnField<&qnPhysicalLayer::material>("material"), qnField<&qnPhysicalLayer::maskNumber>("maskNumber"),
      qnField<&qnPhysicalLayer::grid>("grid"), qnField<&qnPhysicalLayer::dir>("dir"),
      qnField<&qnPhysicalLayer::excluded>("excluded")};
  static const qnObjectDesc physicalDesc{qncPhysicalLayerType, &layerDesc, &make<qnPhysicalLayer>, physicalFields,
                                         std::size(physicalFields)};
  // The definition is optional here, so a derived layer may have none; a number that is present
  // must still resolve.
  static const qnFieldDesc derivedFields[] = {qnField<&qnDerivedLayer::layer1>("layer1"),
                                              qnField<&qnDerivedLayer::layer2>("layer2"),
                                              qnField<&qnDerivedLayer::operation>("operation"),
                                              defField<&qnDerivedLayer::def, &qnDerivedLayerDef::get, true>("def")};
  static const qnObjectDesc derivedDesc{qncDerivedLayerType, &layerDesc, &make<qnDerivedLayer>, derivedFields,
                                        std::size(derivedFields)};
  static const qnFieldDesc sizedFields[] = {qnField<&qnSizedLayer::layer>("layer"),
                                            qnField<&qnSizedLayer::operation>("operation"),
                                            qnField<&qnSizedLayer::value>("value")};
  static const qnObjectDesc sizedDesc{qncSizedLayerType, &layerDesc, &make<qnSizedLayer>, sizedFields,
                                      std::size(sizedFields)};
  // The owner is a reference from parameter to layer. The layer's own parameter list is refilled
  // from it in link, and the position restores their order.
  static const qnFieldDesc derivedParamFields[] = {defField<&qnDerivedLayerParam::def, &derivedParamDefOf>("def"),
                                                   qnRefField<&qnDerivedLayerParam::owner, qnObject>("owner"),
                                                   qnField<&qnDerivedLayerParam::position>("position")};
  static const qnObjectDesc derivedParamDesc{qncDerivedLayerParamType, nullptr, &make<qnDerivedLayerParam>,
                                             derivedParamFields, std::size(derivedParamFields)};
  static const qnFieldDesc purposeFields[] = {qnField<&qnPurpose::name>("name"), qnField<&qnPurpose::number>("number"),
                                              qnField<&qnPurpose::type>("type")};
  static const qnObjectDesc purposeDesc{qncPurposeType, nullptr, &make<qnPurpose>, purposeFields,
                                        std::size(purposeFields)};

  // Sites and analysis libraries.
  static const qnFieldDesc siteFields[] = {qnField<&qnSiteDef::name>("name"),    qnField<&qnSiteDef::type>("type"),
                                           qnField<&qnSiteDef::width>("width"),  qnField<&qnSiteDef::height>("height"),
                                           qnField<&qnSiteDef::symX>("symX"),    qnField<&qnSiteDef::symY>("symY"),
                                           qnField<&qnSiteDef::symRot>("symRot")};
  static const qnObjectDesc siteDesc{0, nullptr, nullptr, siteFields, std::size(siteFields)};
  // A scalar site adds nothing to the common fields, hence the empty table.
  static const qnObjectDesc scalarSiteDesc{qncScalarSiteDefType, &siteDesc, &make<qnScalarSiteDef>, nullptr, 0};
  static const qnFieldDesc arraySiteFields[] = {qnField<&qnArraySiteDef::pattern>("pattern")};
  static const qnObjectDesc arraySiteDesc{qncArraySiteDefType, &siteDesc, &make<qnArraySiteDef>, arraySiteFields,
                                          std::size(arraySiteFields)};
  static const qnFieldDesc analysisFields[] = {
      qnField<&qnAnalysisLib::name>("name"), qnField<&qnAnalysisLib::format>("format"),
      qnField<&qnAnalysisLib::fileName>("fileName"), qnField<&qnAnalysisLib::cellName>("cellName"),
      qnField<&qnAnalysisLib::viewName>("viewName")};
  static const qnObjectDesc analysisDesc{qncAnalysisLibType, nullptr, &make<qnAnalysisLib>, analysisFields,
                                         std::size(analysisFields)};

  // Constraints and parameters.
  static const qnFieldDesc constraintFields[] = {qnField<&qnConstraint::hard>("hard"),
                                                 qnField<&qnConstraint::name>("name"),
                                                 qnField<&qnConstraint::description>("description")};
  static const qnObjectDesc constraintDesc{0, nullptr, nullptr, constraintFields, std::size(constraintFields)};
  // The definition field belongs to the base class but is listed per constraint class, since each
  // class resolves the number in a registry of its own.
  static const qnFieldDesc layerConstraintFields[] = {defField<&qnConstraint::def, &qnLayerConstraintDef::get>("def"),
                                                      qnField<&qnLayerConstraint::layer>("layer"),
                                                      qnField<&qnLayerConstraint::purpose>("purpose")};
  static const qnObjectDesc layerConstraintDesc{qncLayerConstraintType, &constraintDesc, &make<qnLayerConstraint>,
                                                layerConstraintFields, std::size(layerConstraintFields)};
  static const qnFieldDesc pairConstraintFields[] = {
      defField<&qnConstraint::def, &qnLayerPairConstraintDef::get>("def"),
      qnField<&qnLayerPairConstraint::layer1>("layer1"), qnField<&qnLayerPairConstraint::layer2>("layer2")};
  static const qnObjectDesc pairConstraintDesc{qncLayerPairConstraintType, &constraintDesc,
                                               &make<qnLayerPairConstraint>, pairConstraintFields,
                                               std::size(pairConstraintFields)};
  static const qnFieldDesc simpleConstraintFields[] = {
      defField<&qnConstraint::def, &qnSimpleConstraintDef::get>("def")};
  static const qnObjectDesc simpleConstraintDesc{qncSimpleConstraintType, &constraintDesc, &make<qnSimpleConstraint>,
                                                 simpleConstraintFields, std::size(simpleConstraintFields)};
  static const qnFieldDesc arrayConstraintFields[] = {
      defField<&qnConstraint::def, &qnLayerArrayConstraintDef::get>("def"),
      qnField<&qnLayerArrayConstraint::layers>("layers")};
  static const qnObjectDesc arrayConstraintDesc{qncLayerArrayConstraintType, &constraintDesc,
                                                &make<qnLayerArrayConstraint>, arrayConstraintFields,
                                                std::size(arrayConstraintFields)};
  // Unlike the constraints, parameters may use user-made definitions, so the number goes through
  // paramDefOf and the load state.
  static const qnFieldDesc paramFields[] = {defField<&qnConstraintParam::def, &paramDefOf>("def"),
                                            qnRefField<&qnConstraintParam::owner, qnObject>("owner"),
                                            qnField<&qnConstraintParam::position>("position")};
  static const qnObjectDesc paramDesc{qncConstraintParamType, nullptr, &make<qnConstraintParam>, paramFields,
                                      std::size(paramFields)};

  // Groups.
  static const qnFieldDesc groupFields[] = {
      qnField<&qnConstraintGroup::name>("name"),
      defField<&qnConstraintGroup::def, &groupDefOf>("def"),
      qnField<&qnConstraintGroup::op>("operator"),
      qnField<&qnConstraintGroup::overrideFlag>("override"),
      qnField<&qnConstraintGroup::attached>("attached"),
      // The owner: null in the file for the database itself.
      {"owner", qncLocalRefField, 1, &qnArchiveDetail::qnFieldAddress<&qnConstraintGroup::owner>,
       [](void* o) -> const void* {
         auto* g = static_cast<qnConstraintGroup*>(static_cast<qnObject*>(o));
         return g->owner == g->getDatabase() ? nullptr : g->owner;
       },
       [](void* o, void* t) -> bool {
         auto* g = static_cast<qnConstraintGroup*>(static_cast<qnObject*>(o));
         // The reverse of the getter above: a reference that is null in the file makes the
         // database itself the owner.
         g->owner = t ? static_cast<qnObject*>(t) : g->getOwnerDatabase();
         return true;
       },
       nullptr, nullptr}};
  static const qnObjectDesc groupDesc{qncConstraintGroupType, nullptr, &make<qnConstraintGroup>, groupFields,
                                      std::size(groupFields)};
  // The membership knows its group and its member; neither side's list is stored. m->join() enters
  // it in them after loading.
  static const qnFieldDesc memFields[] = {qnRefField<&qnConstraintGroupMem::group, qnObject>("group"),
                                          qnRefField<&qnConstraintGroupMem::object, qnObject>("object"),
                                          qnField<&qnConstraintGroupMem::flags>("flags")};
  static const qnObjectDesc memDesc{qncConstraintGroupMemType, nullptr, &make<qnConstraintGroupMem>, memFields,
                                    std::size(memFields)};
  static const qnFieldDesc headerFields[] = {qnField<&qnConstraintGroupHeader::libName>("libName"),
                                             qnField<&qnConstraintGroupHeader::groupName>("groupName")};
  static const qnObjectDesc headerDesc{qncConstraintGroupHeaderType, nullptr, &make<qnConstraintGroupHeader>,
                                       headerFields, std::size(headerFields)};

  // Values.
  static const qnFieldDesc valueFields[] = {qnRefField<&qnValue::holderObject, qnObject>("holder"),
                                            qnField<&qnValue::slot>("slot")};
  // The base of the value classes. Holder and slot are all that ties a value to its place, and
  // linkConstraints writes the pointers on the holder's side from them.
  static const qnObjectDesc valueDesc{0, nullptr, nullptr, valueFields, std::size(valueFields)};
#define QN_REGISTER_CONTENT_VALUE(Class, T, Type) registerContentValue<Class>(&valueDesc);
  QN_CONTENT_VALUES(QN_REGISTER_CONTENT_VALUE)
#undef QN_REGISTER_CONTENT_VALUE
  registerContentValue<qnDualIntValue>(&valueDesc);
  static const qnFieldDesc dualTableFields[] = {qnField<&qnDualInt1DTblValue::first>("first"),
                                                qnField<&qnDualInt1DTblValue::second>("second")};
  static const qnObjectDesc dualTableDesc{qncDualInt1DTblValueType, &valueDesc, &make<qnDualInt1DTblValue>,
                                          dualTableFields, std::size(dualTableFields)};
  static const qnFieldDesc valueArrayFields[] = {
      {"count", qncCodecField, 1, &qnArchiveDetail::qnFieldAddress<&qnValueArrayValue::elements>, nullptr, nullptr,
       [](qnArchiveWriter& out, const void* m) { out.putU32(static_cast<const qnValueArray*>(m)->getNumElements()); },
       [](qnArchiveCursor& in, void* m) {
         const std::uint32_t n = in.getU32();
         if (n > kMaxEmptySlots) in.damaged("a value array is too long");
         // Makes n empty elements. The values that belong in them are separate records and arrive
         // by slot in linkConstraints, which is why the count cannot be checked against the bytes
         // left.
         static_cast<qnValueArray*>(m)->setNumElements(n);
       }}};
  static const qnObjectDesc valueArrayDesc{qncValueArrayValueType, &valueDesc, &make<qnValueArrayValue>,
                                           valueArrayFields, std::size(valueArrayFields)};
  static const qnFieldDesc ratioFields[] = {qnField<&qnAntennaRatioValue::side>("side"),
                                            qnField<&qnAntennaRatioValue::gate>("gate"),
                                            qnField<&qnAntennaRatioValue::diode>("diode")};
  static const qnObjectDesc ratioDesc{qncAntennaRatioValueType, &valueDesc, &make<qnAntennaRatioValue>, ratioFields,
                                      std::size(ratioFields)};
  // No fields of its own: the ratios are values that name this array as holder and their model as
  // slot.
  static const qnObjectDesc ratioArrayDesc{qncAntennaRatioArrayValueType, &valueDesc, &make<qnAntennaRatioArrayValue>,
                                           nullptr, 0};

  // Vias.
  static const qnFieldDesc viaDefFields[] = {qnField<&qnViaDef::name>("name"), qnField<&qnViaDef::layer1>("layer1"),
                                             qnField<&qnViaDef::layer2>("layer2"),
                                             qnField<&qnViaDef::resistancePerCut>("resistancePerCut")};
  static const qnObjectDesc viaDefDesc{0, nullptr, nullptr, viaDefFields, std::size(viaDefFields)};
  static const qnFieldDesc stdViaDefFields[] = {qnField<&qnStdViaDef::params>("params"),
                                                qnField<&qnStdViaDef::implant1>("implant1"),
                                                qnField<&qnStdViaDef::implant2>("implant2")};
  static const qnObjectDesc stdViaDefDesc{qncStdViaDefType, &viaDefDesc, &make<qnStdViaDef>, stdViaDefFields,
                                          std::size(stdViaDefFields)};
  static const qnFieldDesc customViaDefFields[] = {qnField<&qnCustomViaDef::libName>("libName"),
                                                   qnField<&qnCustomViaDef::cellName>("cellName"),
                                                   qnField<&qnCustomViaDef::viewName>("viewName")};
  static const qnObjectDesc customViaDefDesc{qncCustomViaDefType, &viaDefDesc, &make<qnCustomViaDef>,
                                             customViaDefFields, std::size(customViaDefFields)};
  static const qnFieldDesc variantFields[] = {qnField<&qnViaVariant::name>("name"),
                                              qnField<&qnViaVariant::def>("viaDef")};
  static const qnObjectDesc variantDesc{0, nullptr, nullptr, variantFields, std::size(variantFields)};
  static const qnFieldDesc stdVariantFields[] = {qnField<&qnStdViaVariant::params>("params")};
  static const qnObjectDesc stdVariantDesc{qncStdViaVariantType, &variantDesc, &make<qnStdViaVariant>, stdVariantFields,
                                           std::size(stdVariantFields)};
  static const qnFieldDesc customVariantFields[] = {qnField<&qnCustomViaVariant::params>("params")};
  static const qnObjectDesc customVariantDesc{qncCustomViaVariantType, &variantDesc, &make<qnCustomViaVariant>,
                                              customVariantFields, std::size(customVariantFields)};
  // Just the layer pair is stored; the spec's via table and via list come back through their
  // slots.
  static const qnFieldDesc specFields[] = {qnField<&qnViaSpec::layer1>("layer1"),
                                           qnField<&qnViaSpec::layer2>("layer2")};
  static const qnObjectDesc specDesc{qncViaSpecType, nullptr, &make<qnViaSpec>, specFields, std::size(specFields)};
  static const qnFieldDesc viaDefListFields[] = {qnField<&qnViaDefArrayValue::refs>("viaDefs")};
  static const qnObjectDesc viaDefListDesc{qncViaDefArrayValueType, &valueDesc, &make<qnViaDefArrayValue>,
                                           viaDefListFields, std::size(viaDefListFields)};
  registerContentValue<qnViaTopologyArrayValue>(&valueDesc);
  // Stores the shape, headers and fill marks of the table, while the lists in its cells are saved
  // as separate values.
  static const qnFieldDesc viaDefTableFields[] = {tableFrameField<&qnViaDef2DTblValue::table>("table")};
  static const qnObjectDesc viaDefTableDesc{qncViaDef2DTblValueType, &valueDesc, &make<qnViaDef2DTblValue>,
                                            viaDefTableFields, std::size(viaDefTableFields)};
  static const qnFieldDesc topologyTableFields[] = {tableFrameField<&qnViaTopology2DTblValue::table>("table")};
  static const qnObjectDesc topologyTableDesc{qncViaTopology2DTblValueType, &valueDesc, &make<qnViaTopology2DTblValue>,
                                              topologyTableFields, std::size(topologyTableFields)};

  // Registers the concrete classes. The base descriptors are left out, and the content values were
  // registered by registerContentValue above. A new stored class needs an entry here as well as
  // its table.
  for (const qnObjectDesc* d :
       {&physicalDesc,         &derivedDesc,         &sizedDesc,        &derivedParamDesc,    &purposeDesc,
        &scalarSiteDesc,       &arraySiteDesc,       &analysisDesc,     &layerConstraintDesc, &pairConstraintDesc,
        &simpleConstraintDesc, &arrayConstraintDesc, &paramDesc,        &groupDesc,           &memDesc,
        &headerDesc,           &dualTableDesc,       &valueArrayDesc,   &ratioDesc,           &ratioArrayDesc,
        &stdViaDefDesc,        &customViaDefDesc,    &stdVariantDesc,   &customVariantDesc,   &specDesc,
        &viaDefListDesc,       &viaDefTableDesc,     &topologyTableDesc})
    qnRegisterObjectDesc(*d);
}

namespace {

// Runs the registration once during static initialization, so no caller has to do it; the comma
// expression merely yields a value for the constant.
[[maybe_unused]] const bool classesRegistered = (qnTechArchive::registerClasses(), true);

}  // namespace

// --- saving -----------------------------------------------------------------------------------

bool qnTechArchive::keep(const qnObject& o) {
  switch (o.getType()) {
    case qncTechHeaderType:
    case qncTechLayerHeaderType:
      return false;  // rebuilt from the references
    case qncConstraintGroupType: {
      // Groups made on demand are kept once they hold something.
      const auto& g = static_cast<const qnConstraintGroup&>(o);
      const qnUInt4 def = g.getDef()->getNumber();
      // The foundry group is not among these, so it is saved even when empty.
      const bool onDemand =
          g.isAttached() && (def == qncDefaultConstraintGroupDefType || def == qncOwnConstraintGroupDefType);
      // Being a member of another group or carrying a property also keeps the group, since a saved
      // membership or property would otherwise refer to an object that is not in the file.
      return !onDemand || !g.getMembers().isEmpty() || !g.memberships.empty() || g.hasProp();
    }
    default:
      return true;
  }
}

// Writes attributes, definitions and objects, in that order. readContent finds the first two by
// position, and the objects need the definitions when they are read.
void qnTech::writeContent(qnArchiveWriter& out) const {
  const Impl& i = *impl;
  out.beginRecord(qncTechType, kAttributesRecord);
  out.putU32(qnUInt4(i.dbuPerUU.size()));
  for (const auto& [vt, n] : i.dbuPerUU) {
    out.putU32(vt);
    out.putU32(n);
  }
  out.putU32(qnUInt4(i.userUnits.size()));
  for (const auto& [vt, u] : i.userUnits) {
    out.putU32(vt);
    out.putI32(u);
  }
  // Each value is written along with its flag, even when the flag is false, so the record's layout
  // does not depend on what is set.
  out.putBool(i.clearanceSet);
  out.putI32(i.clearance);
  out.putBool(i.gridSet);
  out.putU32(i.grid);
  out.putBool(i.gateSet);
  out.putBool(i.gate);
  out.putBool(i.familySet);
  qnArchivePutText(out, i.family);
  // References are stored as library names in list order. The headers themselves are no objects of
  // the file, as keep refuses them; loading makes them again from these names.
  out.putU32(i.refHeaders.getCount());
  qnIter<qnTechHeader> it(&i.refHeaders);
  while (qnTechHeader* h = it.getNext()) {
    qnScalarName lib;
    h->getRefLibName(lib);
    qnArchivePutText(out, qnNativeText(lib));
  }
  out.endRecord();
  writeConstraintDefinitions(out);
  qnArchiveWriteDatabase(out, *this, &qnTechArchive::keep);
}

// --- shared with designs ----------------------------------------------------------------------

void qnConstraintDatabase::writeConstraintDefinitions(qnArchiveWriter& out) const {
  qnTechArchive::writeDefinitions(out, *this);
}

// Reads the definitions, then the objects that name them, then links the objects. The order
// matters: definition fields resolve through the load state, and linking needs every object to
// exist.
void qnConstraintDatabase::readConstraintObjects(const qnArchiveReader& in, const qnArchiveRecord& definitions,
                                                 std::size_t firstObject, const qnArchiveRefs* refs) {
  if (definitions.id != kDefinitionsRecord || definitions.type != qncConstraintParamDefType)
    in.damaged("the definitions record is missing");
  // Lives on the stack for this one load. The global pointer to it is cleared on the normal path
  // and on the error path, so it does not outlast the object.
  LoadState state;
  loadState = &state;
  try {
    qnArchiveCursor c = in.cursor(definitions);
    qnTechArchive::readDefinitions(in, c);
    c.expectEnd();
    qnArchiveReadDatabase(in, *this, firstObject, refs);
    // Done while the load state is still set, because the check of the via tables compares them
    // with the marks collected during reading.
    qnTechArchive::linkConstraints(in, this);
  } catch (...) {
    loadState = nullptr;
    throw;
  }
  loadState = nullptr;
}

bool qnConstraintDatabase::keepConstraintObject(const qnObject& object) { return qnTechArchive::keep(object); }

// --- loading ----------------------------------------------------------------------------------

void qnTech::readContent(const qnArchiveReader& in, std::size_t firstRecord) {
  const auto& records = in.getRecords();
  // Two records must be there, the attributes and the definitions; the objects from the third on
  // may be none. Id and type are both compared before anything is read.
  if (records.size() < firstRecord + 2 || records[firstRecord].id != kAttributesRecord ||
      records[firstRecord].type != qncTechType || records[firstRecord + 1].id != kDefinitionsRecord ||
      records[firstRecord + 1].type != qncConstraintParamDefType) {
    in.damaged("the technology's attributes are missing");
  }
  Impl& i = *impl;
  // The names are only collected here and bound at the very end, once this technology is complete.
  std::vector<qnScalarName> refs;
  {
    qnArchiveCursor c = in.cursor(records[firstRecord]);
    std::uint32_t n = c.getU32();
    // An entry is two 32-bit numbers, so 80 remaining bytes hold at most 10 entries.
    if (n > c.remaining() / 8) c.damaged("the attributes are truncated");
    for (std::uint32_t k = 0; k < n; ++k) {
      const std::uint32_t vt = c.getU32();
      // A view type that occurs twice keeps the later value.
      i.dbuPerUU[vt] = c.getU32();
    }
    n = c.getU32();
    if (n > c.remaining() / 8) c.damaged("the attributes are truncated");
    for (std::uint32_t k = 0; k < n; ++k) {
      const std::uint32_t vt = c.getU32();
      i.userUnits[vt] = getNumber<qnUserUnitsEnum>(c);
    }
    i.clearanceSet = c.getBool();
    i.clearance = getNumber<qnClearanceMeasureEnum>(c);
    i.gridSet = c.getBool();
    i.grid = c.getU32();
    i.gateSet = c.getBool();
    i.gate = c.getBool();
    i.familySet = c.getBool();
    i.family = qnArchiveGetText(c);
    n = c.getU32();
    if (n > c.remaining() / 4) c.damaged("the references are truncated");
    for (std::uint32_t k = 0; k < n; ++k) {
      const qnString text = qnArchiveGetText(c);
      qnScalarName name;
      try {
        name.init(qnNativeNS(), text);
      } catch (const qnException&) {
        c.damaged("a reference names no library");
      }
      refs.push_back(name);
    }
    // Bytes left over mean that the record does not have the layout written by writeContent, so it
    // is refused too.
    c.expectEnd();
  }
  readConstraintObjects(in, records[firstRecord + 1], firstRecord + 2);
  // Comes after the constraint objects have been linked. It does not use the load state, which is
  // already cleared by now.
  qnTechArchive::link(in, this);
  // Must follow link, which notes a foundry group found in the file; asked earlier, this would
  // make a second one.
  qnTechIndex::foundry(this);
  // The references last: each one found is held open from here on.
  try {
    for (const qnScalarName& name : refs) {
      // A library that is missing, or whose technology cannot be resolved or is being loaded,
      // still gets its reference, bound to null. The name is thus kept and saved again.
      qnLib* lib = qnFindLibrary(name);
      qnTechIndex::bindRef(this, name, lib ? qnTech::open(lib, 'r') : nullptr);
    }
  } catch (...) {
    // Lets go of the references bound so far, which would otherwise stay held by a technology that
    // failed to load.
    qnTechIndex::releaseRefs(this);
    throw;
  }
}

// Rebuilds the technology's own indexes, and refuses what no save can have
// written; the constraint system's objects are linked before.
void qnTechArchive::link(const qnArchiveReader& in, qnTech* tech) {
  qnTech::Impl& impl = qnTechIndex::of(tech);
  // Layers with at least one parameter, entered once each, so that the ordering step at the end
  // need not visit the others.
  std::vector<qnDerivedLayer*> derivedWithParams;
  auto need = [&](bool ok, const char* reason) {
    if (!ok) in.damaged(reason);
  };
  tech->forEachObject([&](qnObject* o) {
    const qnUInt4 type = o->getType();
    switch (type) {
      case qncPhysicalLayerType:
      case qncDerivedLayerType:
      case qncSizedLayerType: {
        auto* l = static_cast<qnLayer*>(o);
        // Tested before addLayer, since afterwards the layer would find itself. Names and numbers
        // must both be unique among physical, derived and sized layers together.
        need(!l->name.isEmpty() && !impl.layersByName.count(qnNameView(l->name)) &&
                 !impl.layersByNumber.count(l->number),
             "two layers share a name or number");
        // Materials, directions and the other enumerations keep any number;
        // a derived layer's operation is checked when it is made.
        if (type == qncDerivedLayerType)
          need(qnLayerOp(static_cast<qnDerivedLayer*>(l)->operation).isValid(), "a derived layer has no operation");
        qnTechIndex::addLayer(l);
        break;
      }
      case qncPurposeType: {
        auto* p = static_cast<qnPurpose*>(o);
        need(!p->name.isEmpty() && !impl.purposesByName.count(qnNameView(p->name)) &&
                 !impl.purposesByNumber.count(p->number),
             "two purposes share a name or number");
        qnTechIndex::addPurpose(p);
        break;
      }
      case qncScalarSiteDefType:
      case qncArraySiteDefType: {
        auto* s = static_cast<qnSiteDef*>(o);
        need(!s->name.isEmpty() && !impl.sitesByName.count(qnNameView(s->name)),
             "two site definitions share a name");
        qnTechIndex::addSite(s);
        break;
      }
      case qncAnalysisLibType: {
        auto* a = static_cast<qnAnalysisLib*>(o);
        need(!impl.analysisLibsByName.count(qnNameView(a->name)), "two analysis libraries share a name");
        qnTechIndex::addAnalysisLib(a);
        break;
      }
      case qncStdViaDefType:
      case qncCustomViaDefType: {
        auto* d = static_cast<qnViaDef*>(o);
        need(!d->name.isEmpty() && !qnViaIndex::findDef(tech, d->name), "two via definitions share a name");
        qnViaIndex::addDef(d);
        break;
      }
      case qncViaSpecType: {
        auto* spec = static_cast<qnViaSpec*>(o);
        // Specs are keyed by the pair of layer numbers, so a second spec for the same two would
        // hide the first.
        need(!impl.viaSpecsByPair.count(qnLayerPairKey(spec->layer1, spec->layer2)),
             "two via specs share a layer pair");
        qnViaIndex::addSpec(spec);
        break;
      }
      case qncDerivedLayerParamType: {
        auto* p = static_cast<qnDerivedLayerParam*>(o);
        if (p->owner) {
          // The list is still empty at the layer's first parameter, which is the moment to note
          // the layer; later parameters do not add it again.
          if (p->owner->params.empty()) derivedWithParams.push_back(p->owner);
          p->owner->params.push_back(p);
        }
        break;
      }
      case qncConstraintGroupType: {
        auto* g = static_cast<qnConstraintGroup*>(o);
        // The foundry group is known by three things together: it is attached, the technology
        // itself owns it, and it has the foundry definition. Noting it here lets foundry() find
        // it.
        if (g->attached && g->owner == tech && g->def->getNumber() == qncFoundryConstraintGroupDefType)
          impl.foundry = g;
        break;
      }
      default:
        break;
    }
  });
  qnTechArchive::order(in, derivedWithParams, "a derived layer's parameters are out of order");
}

// What the constraint system's records name (holders, owners, memberships),
// linked once every object of the file exists, with every check a save
// always passes.
void qnTechArchive::linkConstraints(const qnArchiveReader& in, qnConstraintDatabase* db) {
  // Filled the same way as derivedWithParams in link: a constraint is entered with its first
  // parameter.
  std::vector<qnConstraint*> withParams;
  auto need = [&](bool ok, const char* reason) {
    if (!ok) in.damaged(reason);
  };
  // The objects that linking concerns, found by their records: a design's
  // millions of other objects are not visited.
  std::vector<qnObject*> linked;
  for (const qnArchiveRecord& r : in.getRecords()) {
    const qnUInt4 type = r.type;
    // The types listed are the ones the passes below handle. The attributes and definitions
    // records have types outside the list and drop out here.
    if (type != qncConstraintParamType && type != qncConstraintGroupType && type != qncConstraintGroupMemType &&
        type != qncViaDefArrayValueType && type != qncConstraintGroupHeaderType && type != qncStdViaVariantType &&
        type != qncCustomViaVariantType && !qnIsValueType(type))
      continue;
    qnObject* o = db->getObject(r.id);
    if (o && o->isValid()) linked.push_back(o);
  }
  // The first pass links parameters, groups, memberships, via variants and headers. Values wait
  // for a later pass, as their holders may come after them in the file.
  std::for_each(linked.begin(), linked.end(), [&](qnObject* o) {
    const qnUInt4 type = o->getType();
    switch (type) {
      case qncConstraintParamType: {
        auto* p = static_cast<qnConstraintParam*>(o);
        if (p->owner) {
          if (p->owner->params.empty()) withParams.push_back(p->owner);
          p->owner->params.push_back(p);
        }
        break;
      }
      case qncConstraintGroupType: {
        auto* g = static_cast<qnConstraintGroup*>(o);
        // A group owned by an object rather than by the database has to be attached; one owned by
        // the database may be either.
        need(g->owner == db || g->attached, "a group of an object is not attached to it");
        // A named group's name is unique when it is made; a reserved group
        // made on demand later may bear it too (the named one is found first).
        if (g->owner == db)
          need(!g->name.isEmpty() && (g->attached || !db->findGroup(g->name)), "two groups share a name");
        // Both uniqueness checks look at the groups registered so far, so they must run before
        // registerGroup adds this one.
        if (g->attached) need(!db->findAttached(g->owner, g->def), "an object has two groups of a definition");
        db->registerGroup(g);
        break;
      }
      case qncConstraintGroupMemType: {
        auto* m = static_cast<qnConstraintGroupMem*>(o);
        need(m->group && m->object, "a membership names no group or member");
        const qnUInt4 t = m->object->getType();
        // Members may be constraints, groups of this database, or headers that name a group of
        // another library.
        need(qnIsConstraintType(t) || t == qncConstraintGroupType || t == qncConstraintGroupHeaderType,
             "a membership names something that is no member");
        if (t == qncConstraintGroupType) {
          auto* member = static_cast<qnConstraintGroup*>(m->object);
          // Asked before joining, against the memberships joined so far. If G1 already contains G2
          // and this one puts G1 into G2, then G1 reaches G2 and the file is refused; whichever
          // link would close a loop is caught this way.
          need(member != m->group && !qnConstraintTraversal::reaches(member, m->group), "a group contains itself");
        }
        m->join();
        break;
      }
      case qncViaDefArrayValueType:
        // A null reference in the list is allowed; one that is set must name a standard or custom
        // via definition.
        for (const qnWeakRef<qnViaDef>& r : static_cast<qnViaDefArrayValue*>(o)->refs)
          need(r.isNull() || r.getKind() == qncStdViaDefType || r.getKind() == qncCustomViaDefType,
               "a via-definition list names something else");
        break;
      // Via variants live in technologies and designs alike.
      case qncStdViaVariantType:
      case qncCustomViaVariantType: {
        auto* v = static_cast<qnViaVariant*>(o);
        need(!v->name.isEmpty() && !qnViaIndex::findVariant(db, v->name), "two via variants share a name");
        // The kind is compared through the weak reference alone, so the via definition's
        // technology need not be open.
        need(v->def.getKind() == (type == qncStdViaVariantType ? qncStdViaDefType : qncCustomViaDefType),
             "a via variant names no via definition of its kind");
        qnViaIndex::addVariant(v);
        break;
      }
      case qncConstraintGroupHeaderType: {
        auto* h = static_cast<qnConstraintGroupHeader*>(o);
        db->headers.append(h);
        // The key is the library name, a line break and the group name. The separator keeps "ab"
        // with "c" apart from "a" with "bc".
        std::string key(qnNameView(qnNativeText(h->libName)));
        key += '\n';
        key += qnNameView(h->groupName);
        db->headersByName[key] = h;
        break;
      }
      default:
        break;
    }
  });
  // Values join their holders once every holder exists.
  std::for_each(linked.begin(), linked.end(), [&](qnObject* o) {
    const qnUInt4 type = o->getType();
    if (!qnIsValueType(type)) return;
    auto* v = static_cast<qnValue*>(o);
    qnObject* h = v->holderObject;
    // A value that names no holder stands by itself and needs no link.
    if (!h) return;
    const qnUInt4 slot = v->slot;
    // Sets the link in both directions, from the holder's place to the value and back, and refuses
    // a place that is already taken.
    auto fill = [&](qnValue*& place, qnValueHolder* holder) {
      need(!place, "two values fill one slot");
      place = v;
      v->holder = holder;
    };
    // Slot 0 is a via table's default, slot 1 + k its cell k.
    auto fillCell = [&](auto* table, qnUInt4 cellType) {
      auto& t = table->table;
      using Cell = std::remove_pointer_t<std::remove_reference_t<decltype(t.getDefaultValue())>>;
      need(type == cellType, "a via table holds lists of its own kind only");
      // The slot may equal rows * columns, because slot 0 is the default and the cells count from
      // 1. The product is taken in 64 bits so that a large table cannot wrap.
      need(std::uint64_t(slot) <= std::uint64_t(t.getNumRows()) * t.getNumCols(), "a via table has no such cell");
      Cell* cell = static_cast<Cell*>(v);
      if (slot == 0) {
        need(!t.getDefaultValue(), "two values fill one slot");
        t.setDefaultValue(cell);
      } else {
        // Undoes the row-by-row numbering: with 3 columns, slot 5 is k = 4, hence row 1, column 1.
        // The check above ensures at least one column here, so the division is defined.
        const qnUInt4 i = (slot - 1) / t.getNumCols(), j = (slot - 1) % t.getNumCols();
        need(!t.getValue(i, j), "two values fill one slot");
        t.setValue(i, j, cell);
      }
      v->holder = table;
    };
    // The holder's type decides how many slots there are and which values may fill them. The slot
    // is checked against that before it is used as an index.
    switch (h->getType()) {
      case qncSimpleConstraintType:
      case qncLayerConstraintType:
      case qncLayerPairConstraintType:
      case qncLayerArrayConstraintType:
        need(slot == 0, "a constraint holds one value");
        fill(static_cast<qnConstraint*>(h)->value, static_cast<qnConstraint*>(h));
        break;
      case qncConstraintParamType:
        need(slot == 0, "a parameter holds one value");
        fill(static_cast<qnConstraintParam*>(h)->value, static_cast<qnConstraintParam*>(h));
        break;
      case qncDerivedLayerParamType:
        need(slot == 0, "a parameter holds one value");
        fill(static_cast<qnDerivedLayerParam*>(h)->value, static_cast<qnDerivedLayerParam*>(h));
        break;
      case qncPhysicalLayerType:
      case qncDerivedLayerType:
      case qncSizedLayerType:
        need(slot < qnLayer::numDensities, "a layer holds four densities");
        fill(static_cast<qnLayer*>(h)->densities[slot], static_cast<qnLayer*>(h));
        break;
      case qncValueArrayValueType: {
        auto* a = static_cast<qnValueArrayValue*>(h);
        // Besides the range, an array naming itself as holder is refused at once; longer loops are
        // found in the last pass.
        need(slot < a->elements.getNumElements() && a != v, "a value array holds no such element");
        fill(a->elements[slot], a);
        break;
      }
      case qncViaSpecType: {
        auto* spec = static_cast<qnViaSpec*>(h);
        // The slot determines the type: the table slot takes a via definition table, the other a
        // via definition list.
        need(slot < qnViaSpec::numSlots &&
                 type == (slot == qnViaSpec::tableSlot ? qncViaDef2DTblValueType : qncViaDefArrayValueType),
             "a via spec holds a via table and a via list");
        fill(spec->held[slot], spec);
        break;
      }
      case qncViaDef2DTblValueType:
        fillCell(static_cast<qnViaDef2DTblValue*>(h), qncViaDefArrayValueType);
        break;
      case qncViaTopology2DTblValueType:
        fillCell(static_cast<qnViaTopology2DTblValue*>(h), qncViaTopologyArrayValueType);
        break;
      case qncAntennaRatioArrayValueType: {
        auto* a = static_cast<qnAntennaRatioArrayValue*>(h);
        need(slot < qnAntennaRatioArrayValue::numModels && type == qncAntennaRatioValueType,
             "an antenna ratio array holds antenna ratios, one per model");
        // The models are pointers to a derived class and cannot be passed to fill by reference. A
        // copy serves for the check and the back link, and the typed pointer is then stored in the
        // array.
        qnValue* place = a->models[slot];
        fill(place, a);
        a->models[slot] = static_cast<qnAntennaRatioValue*>(v);
        break;
      }
      default:
        in.damaged("a value names something that holds no values");
    }
  });
  // Every cell a via table marks as filled got its value, and no other.
  auto checkCells = [&](const auto& t) {
    // A table whose marks were not recorded gets an empty list here, which fails the size check
    // below, as at least the default's mark is expected.
    const std::vector<std::uint8_t>& marks = loadState->tableCells[&t];
    std::size_t k = 0;
    // The size is compared first, so the marks are not indexed unless there is one per cell plus
    // the default. Reading the default's mark moves k to 1, the first cell.
    need(marks.size() == std::size_t(t.getNumRows()) * t.getNumCols() + 1 &&
             marks[k++] == (t.getDefaultValue() != nullptr),
         "a via table lost a value");
    // Compares in both directions: a marked cell without a value and a value in an unmarked cell
    // are equally refused.
    for (qnUInt4 i = 0; i < t.getNumRows(); ++i)
      for (qnUInt4 j = 0; j < t.getNumCols(); ++j)
        need(marks[k++] == (t.getValue(i, j) != nullptr), "a via table lost a value");
  };
  // Runs after the pass that joins values, when each cell has what the file provides for it.
  std::for_each(linked.begin(), linked.end(), [&](qnObject* o) {
    if (o->getType() == qncViaDef2DTblValueType) checkCells(static_cast<qnViaDef2DTblValue*>(o)->table);
    if (o->getType() == qncViaTopology2DTblValueType) checkCells(static_cast<qnViaTopology2DTblValue*>(o)->table);
  });
  // No value holds itself, however deep (destroying it would never end).
  std::for_each(linked.begin(), linked.end(), [&](qnObject* o) {
    const qnUInt4 t = o->getType();
    // Value arrays and antenna ratio arrays are the starting points, since a loop needs holders
    // that are values themselves and may nest.
    if (t != qncValueArrayValueType && t != qncAntennaRatioArrayValueType) return;
    // Needed for loops that do not contain o. If o lies in A, A in B and B in A, the walk never
    // meets o again; it ends as damage once it has taken as many steps as there are objects.
    std::size_t steps = 0;
    for (const qnObject* h = static_cast<qnValue*>(o)->holderObject; h; ++steps) {
      const qnUInt4 ht = h->getType();
      // Another kind of holder, such as a constraint or a layer, ends the chain, and with it the
      // search for a loop.
      if (ht != qncValueArrayValueType && ht != qncAntennaRatioArrayValueType) break;
      need(h != o && steps < db->getNumObjects(), "a value holds itself");
      h = static_cast<const qnValue*>(h)->holderObject;
    }
  });
  // Comes last, when every parameter has been added to its owner. They were appended in the order
  // of their records, while the order that counts is the stored position.
  qnTechArchive::order(in, withParams, "a constraint's parameters are out of order");
}

}  // namespace Quillon_4
