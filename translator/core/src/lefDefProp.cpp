/*
 * Keeps property definitions in a linked list in the order they were added, with a hash index from
 * name and object type to the first definition of each pair. Adding appends to the list and files
 * the pair in the index; look-ups by name use the index alone, while the test for an object type
 * walks the list. Each definition class sets a kind tag in its constructor, so that code holding a
 * base pointer can tell which class to cast to. The list owns its definitions and deletes them
 * when cleared or destroyed.
 */
#include "qnLefDefCore/lefDefProp.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "qnLefDefCore/lefDefError.h"

namespace qnLefDef {

using Quillon_4::qnString;

LefDefProp::~LefDefProp() = default;

LefDefIntProp::LefDefIntProp(const qnString& name, LefDefObjectType objectType, int value)
    : LefDefProp(name, objectType), value(value) {
  kind = cIntPropKind;
}
LefDefIntProp::~LefDefIntProp() = default;

LefDefIntRangeProp::LefDefIntRangeProp(const qnString& name, LefDefObjectType objectType, int lower, int upper,
                                       int value)
    : LefDefProp(name, objectType), value(value), lower(lower), upper(upper) {
  kind = cIntRangePropKind;
}
LefDefIntRangeProp::~LefDefIntRangeProp() = default;

LefDefRealProp::LefDefRealProp(const qnString& name, LefDefObjectType objectType, double value)
    : LefDefProp(name, objectType), value(value) {
  kind = cRealPropKind;
}
LefDefRealProp::~LefDefRealProp() = default;

LefDefRealRangeProp::LefDefRealRangeProp(const qnString& name, LefDefObjectType objectType, double lower, double upper,
                                         double value)
    : LefDefProp(name, objectType), value(value), lower(lower), upper(upper) {
  kind = cRealRangePropKind;
}
LefDefRealRangeProp::~LefDefRealRangeProp() = default;

LefDefStringProp::LefDefStringProp(const qnString& name, LefDefObjectType objectType, const qnString& value)
    : LefDefProp(name, objectType), value(value) {
  kind = cStringPropKind;
}
LefDefStringProp::~LefDefStringProp() = default;

namespace {

std::string_view textOf(const qnString& s) { return std::string_view(s, s.getLength()); }

// The index owns a copy of each name, so a look-up by a caller's string needs
// no allocation and a definition changed behind the registry's back cannot
// leave a dangling key.
struct PropKey {
  std::string name;
  int type;
};
struct PropKeyView {
  std::string_view name;
  int type;
};

// Owned keys and views must hash alike, so both overloads end in the same string_view hash. The
// is_transparent marks here and in PropKeyEqual let the map be searched with a PropKeyView.
struct PropKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name, int type) const {
    return std::hash<std::string_view>()(name) * 31 + static_cast<std::size_t>(type);
  }
  std::size_t operator()(const PropKey& k) const { return (*this)(k.name, k.type); }
  std::size_t operator()(const PropKeyView& k) const { return (*this)(k.name, k.type); }
};

struct PropKeyEqual {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return a.type == b.type && std::string_view(a.name) == std::string_view(b.name);
  }
};

}  // namespace

// The first definition of each (name, kind), as a list walk would find it.
struct LefDefPropDefs::Index {
  std::unordered_map<PropKey, LefDefProp*, PropKeyHash, PropKeyEqual> first;
};

LefDefPropDefs::LefDefPropDefs() : index(std::make_unique<Index>()) {}

LefDefPropDefs::~LefDefPropDefs() { clearProps(); }

LefDefProp* LefDefPropDefs::findProp(const qnString& name, LefDefObjectType type) const {
  auto it = index->first.find(PropKeyView{textOf(name), type.getValue()});
  return it == index->first.end() ? nullptr : it->second;
}

// Throws where findProp returns null, so the result can be used unchecked.
LefDefProp* LefDefPropDefs::getProp(const qnString& name, LefDefObjectType type) const {
  LefDefProp* prop = findProp(name, type);
  if (!prop) throw LefDefError(cPropNotDefined, name);
  return prop;
}

void LefDefPropDefs::addProp(LefDefProp* prop) {
  // The new tail must end the list whatever link it had, since hasProp and clearProps walk until
  // null.
  prop->next = nullptr;
  if (lastProp)
    lastProp->next = prop;
  else
    props = prop;
  lastProp = prop;
  // An entry already there is kept: a second definition of the same name and type joins the list,
  // but look-ups still return the first.
  index->first.try_emplace(PropKey{std::string(textOf(prop->name)), prop->objectType.getValue()}, prop);
}

void LefDefPropDefs::addLayerStringProp(const char* name) {
  const qnString text(name);
  if (!findProp(text, cLayerObjectType)) addProp(new LefDefStringProp(text, cLayerObjectType, qnString()));
}

bool LefDefPropDefs::hasProp(LefDefObjectType type) const {
  for (const LefDefProp* p = props; p; p = p->next)
    if (p->objectType == type) return true;
  return false;
}

void LefDefPropDefs::clearProps() {
  // The index holds plain pointers into the list, so it is emptied before they go stale.
  index->first.clear();
  while (props) {
    LefDefProp* next = props->next;
    delete props;
    props = next;
  }
  // Without this reset the next addProp would write through a deleted tail.
  lastProp = nullptr;
}

}  // namespace qnLefDef
