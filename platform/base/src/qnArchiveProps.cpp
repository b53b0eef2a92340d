// Properties in the archive: written and recreated through their public
// interface, so the property classes need no field tables of their own.
// Payload: u32 owner id (0 = the database itself), name, then the value.

#include "qnBase/qnArchive.h"
#include "qnBase/qnException.h"
#include "qnBase/qnObject.h"
#include "qnBase/qnProp.h"

namespace Quillon_4 {

namespace {

// The overload chosen by the value's type fixes its width in the file, and getValue has to read
// the same width back.
void putValue(qnArchiveWriter& out, int v) { out.putI32(v); }
void putValue(qnArchiveWriter& out, float v) { out.putF32(v); }
void putValue(qnArchiveWriter& out, double v) { out.putF64(v); }
void putValue(qnArchiveWriter& out, bool v) { out.putBool(v); }
void putValue(qnArchiveWriter& out, qnTime v) { out.putI64(static_cast<std::int64_t>(v)); }
void putText(qnArchiveWriter& out, const qnString& s) { out.putBytes(static_cast<const char*>(s), s.getLength()); }

// The named types are tested before the size, since a double is 8 bytes too and would otherwise be
// read as an integer. What remains goes by size, so qnTime has to be 8 bytes wide to match its
// putValue, which writes 64 bits.
template <class V>
V getValue(qnArchiveCursor& in) {
  if constexpr (std::is_same_v<V, bool>)
    return in.getBool();
  else if constexpr (std::is_same_v<V, float>)
    return in.getF32();
  else if constexpr (std::is_same_v<V, double>)
    return in.getF64();
  else if constexpr (sizeof(V) == 8)
    return static_cast<V>(in.getI64());
  else
    return static_cast<V>(in.getI32());
}

qnString getText(qnArchiveCursor& in) {
  const std::string_view t = in.getString();
  return qnString(t.data(), static_cast<qnUInt4>(t.size()));
}

}  // namespace

// Relies on the property types being numbered in one unbroken run with these two at its ends. A
// type numbered outside it would be handled as an ordinary object with a field table.
bool qnArchiveIsPropType(std::uint16_t type) { return type >= qncIntPropType && type <= qncEnumPropType; }

// Returns false before writing anything if the object is not a property, and true once the whole
// payload is out.
bool qnArchiveWriteProp(qnArchiveWriter& out, const qnObject& object) {
  const qnUInt4 type = object.getType();
  if (!qnArchiveIsPropType(static_cast<std::uint16_t>(type))) return false;
  const qnProp& prop = static_cast<const qnProp&>(object);
  const qnObject* owner = prop.getOwner();
  out.putU32(owner == object.getOwnerDatabase() ? 0 : owner->getId());
  putText(out, prop.getName());
  switch (type) {
// The class lists expand these macros into one case per property class, and read expands the same
// lists, so a class added to a list gets both directions. A range goes out as lower bound, value,
// upper bound.
#define QN_WRITE_SINGLE(Class, V, Type)                        \
  case Type:                                                   \
    putValue(out, static_cast<const Class&>(prop).getValue()); \
    break;
    QN_SINGLE_VALUE_PROPS(QN_WRITE_SINGLE)
#undef QN_WRITE_SINGLE
#define QN_WRITE_RANGE(Class, V, Type)                \
  case Type: {                                        \
    const Class& p = static_cast<const Class&>(prop); \
    putValue(out, p.getLowerBound());                 \
    putValue(out, p.getValue());                      \
    putValue(out, p.getUpperBound());                 \
    break;                                            \
  }
    QN_RANGE_PROPS(QN_WRITE_RANGE)
#undef QN_WRITE_RANGE
    case qncStringPropType:
      putText(out, static_cast<const qnStringProp&>(prop).getValue());
      break;
    case qncEnumPropType: {
      const qnEnumProp& p = static_cast<const qnEnumProp&>(prop);
      qnString value;
      p.getValue(value);
      qnStringArray choices;
      p.getChoices(choices);
      putText(out, value);
      // The count goes ahead of the choices so that the reader can check it before it loops.
      out.putU32(choices.getNumElements());
      for (const qnString& c : choices) putText(out, c);
      break;
    }
    case qncAppPropType: {
      const qnAppProp& p = static_cast<const qnAppProp&>(prop);
      qnString appType;
      p.getAppType(appType);
      qnByteArray bytes;
      p.getValue(bytes);
      putText(out, appType);
      out.putBytes(bytes.getElements(), bytes.getNumElements());
      break;
    }
    // Has no value of its own: owner and name are the whole payload, and its children are records
    // that name it as their owner.
    case qncHierPropType:
      break;
    default:
      throw qnError(qncInvalidArgument, "a property of this kind cannot be saved");
  }
  return true;
}

// Looks among the properties made by this loader first, then among the database's other objects. A
// property found only in the database is refused, so if property 9 owns property 7, record 9 has
// to be read before record 7.
qnObject* qnArchivePropLoader::owner(std::uint32_t id, qnArchiveCursor& payload) const {
  if (id == 0) return &db;
  auto it = made.find(id);
  if (it != made.end()) return it->second;
  qnObject* o = db.getObject(id);
  if (!o || !o->isValid() || qnArchiveIsPropType(static_cast<std::uint16_t>(static_cast<qnUInt4>(o->getType())))) {
    payload.damaged("a property's owner does not exist");
  }
  return o;
}

void qnArchivePropLoader::read(const qnArchiveRecord& record, qnArchiveCursor& in) {
  qnObject* parent = owner(in.getU32(), in);
  const qnString name = getText(in);
  qnProp* prop = nullptr;
  // The property keeps the id it was saved with (the reader checked that ids
  // are unique; no other object of the file has it).
  db.setNextId(record.id);
  // Takes the pinned id back even when a create call throws, so that an object made later is not
  // given this record's id.
  struct Unpin {
    qnDatabase& db;
    ~Unpin() { db.setNextId(0); }
  } unpin{db};
  try {
    switch (record.type) {
// A range is read into three locals first because C++ leaves the order in which call arguments are
// evaluated open; reads placed in the call itself could swap the bounds.
#define QN_READ_SINGLE(Class, V, Type)                   \
  case Type:                                             \
    prop = Class::create(parent, name, getValue<V>(in)); \
    break;
      QN_SINGLE_VALUE_PROPS(QN_READ_SINGLE)
#undef QN_READ_SINGLE
#define QN_READ_RANGE(Class, V, Type)                        \
  case Type: {                                               \
    const V lower = getValue<V>(in);                         \
    const V value = getValue<V>(in);                         \
    const V upper = getValue<V>(in);                         \
    prop = Class::create(parent, name, lower, value, upper); \
    break;                                                   \
  }
      QN_RANGE_PROPS(QN_READ_RANGE)
#undef QN_READ_RANGE
      case qncStringPropType:
        prop = qnStringProp::create(parent, name, getText(in));
        break;
      case qncEnumPropType: {
        const qnString value = getText(in);
        const std::uint32_t n = in.getU32();
        // Counts at least 4 bytes for each choice: with 40 bytes left, 10 choices pass and 11 are
        // refused. Dividing what remains, rather than multiplying n, cannot overflow.
        if (n > in.remaining() / 4) in.damaged("an enumeration property is truncated");
        qnStringArray choices;
        for (std::uint32_t i = 0; i < n; ++i) choices.append(getText(in));
        prop = qnEnumProp::create(parent, name, value, choices);
        break;
      }
      case qncAppPropType: {
        const qnString appType = getText(in);
        const std::string_view bytes = in.getBytes();
        qnByteArray value;
        value.setSize(static_cast<qnUInt4>(bytes.size()));
        for (char b : bytes) value.append(static_cast<qnByte>(b));
        prop = qnAppProp::create(parent, name, appType, value);
        break;
      }
      case qncHierPropType:
        prop = qnHierProp::create(parent, name);
        break;
      default:
        // Reached by a type inside the property range that no case above covers.
        in.damaged("a record holds a property of an unknown kind");
    }
  } catch (const qnDMError&) {
    // Keeps the reason already given for damage. Handlers are tried in order, so this one stands
    // before the broader one, which would replace that reason with its own.
    throw;
  } catch (const qnException&) {
    // A duplicate name or an inverted range cannot come from a save.
    in.damaged("a property record holds values the property refuses");
  }
  // Lets later records name this property as their owner; owner() finds properties only here.
  made[record.id] = prop;
}

}  // namespace Quillon_4
