// What the technology tests share: a fixture in a temporary directory that
// leaves no database open, and a text dump of a technology's whole content
// (every object in creation order) for round-trip comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unistd.h>

#include "qnTech.h"

namespace qnTechTest {

using namespace Quillon_4;

inline qnScalarName nm(const char* text) { return qnScalarName(qnNativeNS(), text); }

inline const qnViewType* maskLayout() { return qnViewType::get(qncMaskLayout); }

inline void setRefs(qnTech* tech, std::initializer_list<qnTech*> refs) {
  qnTechArray list;
  for (qnTech* r : refs) list.append(r);
  tech->setRefs(list);
}

// The message id of what f throws as E; 0 when it throws nothing.
template <class E = qnException>
qnUInt4 thrown(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.getMsgId();
  }
  return 0;
}

inline std::string nativeText(const qnScalarName& name) {
  qnString text;
  name.get(qnNativeNS(), text);
  return std::string(static_cast<const char*>(text));
}

class TechFixture : public ::testing::Test {
 public:
  static void purgeAll() {
    qnIter<qnTech> techs(qnTech::getOpenTechs());
    while (qnTech* t = techs.getNext()) t->purge();
    qnIter<qnDMData> data(qnDMData::getOpenDMData());
    while (qnDMData* d = data.getNext()) d->purge();
    qnIter<qnLib> libs(qnLib::getOpenLibs());
    while (qnLib* lib = libs.getNext()) lib->close();
  }
  // A library and a new technology in it.
  static qnTech* newTech(const char* libName) {
    qnLib* lib = qnLib::create(nm(libName), libName);
    return qnTech::create(lib);
  }

 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    home = cwd;
    char tmpl[] = "/tmp/qnTechXXXXXX";
    dir = mkdtemp(tmpl);
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    purgeAll();
    ASSERT_EQ(chdir(home.c_str()), 0);
    std::system(("chmod -R u+w '" + dir + "'; rm -rf '" + dir + "'").c_str());
  }
  std::string home, dir;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// T references A and B, which both reference C; T's references are the
// caller's to set.
struct Diamond {
  qnTech* c = TechFixture::newTech("C");
  qnTech* a = TechFixture::newTech("A");
  qnTech* b = TechFixture::newTech("B");
  qnTech* t = TechFixture::newTech("T");
  Diamond() {
    setRefs(a, {c});
    setRefs(b, {c});
  }
};

// --- dump -------------------------------------------------------------------------------------

inline std::string str(const qnString& s) { return std::string(static_cast<const char*>(s), s.getLength()); }

inline std::string num(long long v) { return std::to_string(v); }

template <class T>
std::string element(const T& v) {
  if constexpr (std::is_same_v<T, qnDualInt>) {
    return "(" + num(v.getFirst()) + "," + num(v.getSecond()) + ")";
  } else if constexpr (std::is_same_v<T, qnIntRange>) {
    return "[" + num(v.getType()) + " " + num(v.hasLowerBound() ? v.getLowerBound() : 0) + " " +
           num(v.getUpperBound()) + "]";
  } else if constexpr (std::is_base_of_v<qnArray<qnDualInt>, T> || std::is_base_of_v<qnArray<qnIntRange>, T>) {
    std::string out = "{";
    for (const auto& e : v) out += element(e);
    return out + "}";
  } else if constexpr (std::is_floating_point_v<T>) {
    return std::to_string(v);
  } else {
    return num(static_cast<long long>(v));
  }
}

template <class K, class V>
std::string table(const qn1DLookupTbl<K, V>& t) {
  std::string out = "1d '" + str(t.getName()) + "' " + num(t.getInterpolateType()) + num(t.getLowerExtrapolateType()) +
                    num(t.getUpperExtrapolateType()) + " def " + element(t.getDefaultValue()) + ":";
  for (qnUInt4 i = 0; i < t.getNumItems(); ++i) out += " " + element(t.getHeader(i)) + "=" + element(t.getValue(i));
  return out;
}

template <class R, class C, class V>
std::string table(const qn2DLookupTbl<R, C, V>& t) {
  std::string out = "2d '" + str(t.getRowName()) + "' '" + str(t.getColName()) + "' " + num(t.getRowInterpolateType()) +
                    num(t.getColInterpolateType()) + num(t.getRowLowerExtrapolateType()) +
                    num(t.getRowUpperExtrapolateType()) + num(t.getColLowerExtrapolateType()) +
                    num(t.getColUpperExtrapolateType()) + " def " + element(t.getDefaultValue()) + " rows";
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i) out += " " + element(t.getRowHeader(i));
  out += " cols";
  for (qnUInt4 j = 0; j < t.getNumCols(); ++j) out += " " + element(t.getColHeader(j));
  out += ":";
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < t.getNumCols(); ++j) out += " " + element(t.getValue(i, j));
  return out;
}

inline std::string ref(const qnObject* o) { return o ? "#" + num(o->getId()) : "null"; }

// An object of possibly another technology: its library and id, or "gone"
// when it is destroyed or not there.
inline std::string target(const qnObject* o) {
  if (!o || !o->isValid()) return "gone";
  const qnObject* db = o->getDatabase();
  qnString lib;
  if (db && db->getType() == qncTechType) static_cast<const qnTech*>(db)->getLibName(qnNativeNS(), lib);
  return str(lib) + ":" + ref(o);
}

inline std::string vec(const qnVector& v) { return num(v.x()) + "," + num(v.y()); }

inline std::string viaParams(const qnViaParam& p) {
  std::string out = "cut " + num(p.getCutLayer()) + " " + num(p.getCutWidth()) + "x" + num(p.getCutHeight()) + " sp " +
                    vec(p.getCutSpacing()) + " enc " + vec(p.getLayer1Enc()) + " " + vec(p.getLayer2Enc()) + " imp " +
                    vec(p.getImplant1Enc()) + " " + vec(p.getImplant2Enc()) + " off " + vec(p.getLayer1Offset()) + " " +
                    vec(p.getLayer2Offset()) + " org " + vec(p.getOriginOffset()) + " " + num(p.getCutRows()) + "x" +
                    num(p.getCutColumns()) + " marks ";
  for (qnUInt4 f = 0; f < qnViaParam::numFields; ++f) out += p.isDefault(qnViaParam::Field(f)) ? "d" : "n";
  if (p.hasCutPattern()) {
    out += " pattern ";
    for (qnUInt4 r = 0; r < p.getCutRows(); ++r)
      for (qnUInt4 c = 0; c < p.getCutColumns(); ++c) out += num(p.getCutPatternVal(r, c));
  }
  return out;
}

inline std::string param(const qnParam& p) {
  std::string out = str(p.getName()) + ":" + p.getType().getName() + "=";
  qnString text;
  switch (qnParamTypeEnum(p.getType())) {
    case qncIntParamType:
      return out + num(p.getIntVal());
    case qncFloatParamType:
      return out + std::to_string(p.getFloatVal());
    case qncDoubleParamType:
      return out + std::to_string(p.getDoubleVal());
    case qncBooleanParamType:
      return out + num(p.getBooleanVal());
    case qncTimeParamType:
      return out + num(p.getTimeVal());
    case qncStringParamType:
      return out + str(p.getStringVal());
    case qncAppValueParamType:
      p.getAppType(text);
      out += str(text) + "/";
      for (qnUInt4 i = 0; i < p.getAppValSize(); ++i) out += num(p.getAppVal()[i]) + " ";
      return out;
  }
  return out;
}

inline std::string topology(const qnViaTopology& t) {
  const qnObject* o = t.getType() == qncViaDefTopologyType ? static_cast<const qnObject*>(t.getViaDef())
                                                           : static_cast<const qnObject*>(t.getViaVariant());
  return std::string(t.getType().getName()) + " " + str(t.getName()) + " " + target(o);
}

template <class Table>
std::string viaTable(const Table& t) {
  std::string out = "2d '" + str(t.getRowName()) + "' '" + str(t.getColName()) + "' " + num(t.getRowInterpolateType()) +
                    num(t.getColInterpolateType()) + num(t.getRowLowerExtrapolateType()) +
                    num(t.getRowUpperExtrapolateType()) + num(t.getColLowerExtrapolateType()) +
                    num(t.getColUpperExtrapolateType()) + " def " + ref(t.getDefaultValue()) + " rows";
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i) out += " " + num(t.getRowHeader(i));
  out += " cols";
  for (qnUInt4 j = 0; j < t.getNumCols(); ++j) out += " " + num(t.getColHeader(j));
  out += ":";
  for (qnUInt4 i = 0; i < t.getNumRows(); ++i)
    for (qnUInt4 j = 0; j < t.getNumCols(); ++j) out += " " + ref(t.getValue(i, j));
  return out;
}

inline std::string value(const qnValue* v) {
  if (!v) return "null";
  std::string out = str(v->getType().getName()) + " ";
  switch (qnUInt4(v->getType())) {
    case qncBooleanValueType:
      return out + num(static_cast<const qnBooleanValue*>(v)->get());
    case qncIntValueType:
      return out + num(static_cast<const qnIntValue*>(v)->get());
    case qncFltValueType:
      return out + element(static_cast<const qnFltValue*>(v)->get());
    case qncLayerValueType:
      return out + num(static_cast<const qnLayerValue*>(v)->get());
    case qncPurposeValueType:
      return out + num(static_cast<const qnPurposeValue*>(v)->get());
    case qncUInt8ValueType:
      return out + std::to_string(static_cast<const qnUInt8Value*>(v)->get());
    case qncStringValueType:
      return out + str(static_cast<const qnStringValue*>(v)->get());
    case qncLayerArrayValueType: {
      for (qnUInt4 n : static_cast<const qnLayerArrayValue*>(v)->get()) out += num(n) + " ";
      return out;
    }
    case qncBoxArrayValueType: {
      for (const qnBox& b : static_cast<const qnBoxArrayValue*>(v)->get())
        out += num(b.left()) + "," + num(b.bottom()) + "," + num(b.right()) + "," + num(b.top()) + " ";
      return out;
    }
    case qncDualIntValueType:
      return out + element(static_cast<const qnDualIntValue*>(v)->get());
    case qncIntRangeValueType:
      return out + element(static_cast<const qnIntRangeValue*>(v)->get());
    case qncUInt8RangeValueType: {
      const qnUInt8Range& r = static_cast<const qnUInt8RangeValue*>(v)->get();
      return out + num(r.getType()) + " " + (r.hasLowerBound() ? std::to_string(r.getLowerBound()) : "-") + " " +
             std::to_string(r.getUpperBound());
    }
    case qncIntRangeArrayValueType:
      return out + element(static_cast<const qnIntRangeArrayValue*>(v)->get());
    case qncInt1DTblValueType:
      return out + table(static_cast<const qnInt1DTblValue*>(v)->get());
    case qncFlt1DTblValueType:
      return out + table(static_cast<const qnFlt1DTblValue*>(v)->get());
    case qncIntFltTblValueType:
      return out + table(static_cast<const qnIntFltTblValue*>(v)->get());
    case qncIntDualIntArrayTblValueType:
      return out + table(static_cast<const qnIntDualIntArrayTblValue*>(v)->get());
    case qncIntRangeArray1DTblValueType:
      return out + table(static_cast<const qnIntRangeArray1DTblValue*>(v)->get());
    case qncInt2DTblValueType:
      return out + table(static_cast<const qnInt2DTblValue*>(v)->get());
    case qncFlt2DTblValueType:
      return out + table(static_cast<const qnFlt2DTblValue*>(v)->get());
    case qncFltIntFltTblValueType:
      return out + table(static_cast<const qnFltIntFltTblValue*>(v)->get());
    case qncIntRangeArray2DTblValueType:
      return out + table(static_cast<const qnIntRangeArray2DTblValue*>(v)->get());
    case qncDualInt1DTblValueType: {
      qnInt1DTbl a, b;
      static_cast<const qnDualInt1DTblValue*>(v)->getFirst(a);
      static_cast<const qnDualInt1DTblValue*>(v)->getSecond(b);
      return out + table(a) + " / " + table(b);
    }
    case qncValueArrayValueType: {
      qnValueArray a;
      static_cast<const qnValueArrayValue*>(v)->get(a);
      for (qnValue* e : a) out += ref(e) + " ";
      return out;
    }
    case qncAntennaRatioValueType: {
      const auto* r = static_cast<const qnAntennaRatioValue*>(v);
      qnAntennaDiodeTbl d;
      r->getDiode(d);
      return out + num(r->isSide()) + " " + element(r->getGate()) + " " + table(d);
    }
    case qncAntennaRatioArrayValueType: {
      const auto* a = static_cast<const qnAntennaRatioArrayValue*>(v);
      for (int m = 0; m < 4; ++m) out += ref(a->get(qnAntennaModelEnum(m))) + " ";
      return out;
    }
    case qncViaDefArrayValueType: {
      qnViaDefArray defs;
      qnViaDefNameArray names;
      static_cast<const qnViaDefArrayValue*>(v)->get(defs);
      static_cast<const qnViaDefArrayValue*>(v)->getNames(names);
      for (qnUInt4 i = 0; i < defs.getNumElements(); ++i) out += str(names[i]) + "@" + target(defs[i]) + " ";
      return out;
    }
    case qncViaTopologyArrayValueType: {
      for (const qnViaTopology& t : static_cast<const qnViaTopologyArrayValue*>(v)->get()) out += topology(t) + "; ";
      return out;
    }
    case qncViaDef2DTblValueType:
      return out + viaTable(static_cast<const qnViaDef2DTblValue*>(v)->get());
    case qncViaTopology2DTblValueType:
      return out + viaTable(static_cast<const qnViaTopology2DTblValue*>(v)->get());
    default:
      return out + "?";
  }
}

inline std::string params(const qnConstraint* c) {
  qnConstraintParamArray list;
  c->getParams(list);
  std::string out = " params";
  for (qnConstraintParam* p : list) out += " " + ref(p);
  return out;
}

// The line of an object of the constraint system (or a property or value),
// which technologies and designs share; false for other objects.
inline bool constraintLine(qnObject* o, const qnObject* db, std::string& line) {
  const qnUInt4 type = o->getType();
  switch (type) {
    case qncLayerConstraintType:
    case qncLayerPairConstraintType:
    case qncSimpleConstraintType:
    case qncLayerArrayConstraintType: {
      auto* c = static_cast<qnConstraint*>(o);
      line += " " + str(c->getDef()->getName()) + (c->isHard() ? " hard" : " soft") + " '" + str(c->getName()) + "' '" +
              str(c->getDescription()) + "' value " + ref(c->getValue()) + params(c);
      if (type == qncLayerConstraintType)
        line += " on " + num(static_cast<qnLayerConstraint*>(c)->getLayer()) + "/" +
                num(static_cast<qnLayerConstraint*>(c)->getPurpose());
      if (type == qncLayerPairConstraintType)
        line += " on " + num(static_cast<qnLayerPairConstraint*>(c)->getLayer1()) + "," +
                num(static_cast<qnLayerPairConstraint*>(c)->getLayer2());
      if (type == qncLayerArrayConstraintType)
        for (qnUInt4 n : static_cast<qnLayerArrayConstraint*>(c)->getLayers()) line += " " + num(n);
      return true;
    }
    case qncConstraintParamType: {
      auto* p = static_cast<qnConstraintParam*>(o);
      line += " " + str(p->getDef()->getName()) + " of " + ref(p->getConstraint()) + " value " + ref(p->getValue());
      return true;
    }
    case qncConstraintGroupType: {
      auto* g = static_cast<qnConstraintGroup*>(o);
      line += " '" + str(g->getName()) + "' def " + str(g->getDef()->getName()) + " op" + num(g->getOperator()) +
              " ovr" + num(g->override()) + " owner " + (g->getOwner() == db ? "db" : ref(g->getOwner())) + " members";
      qnIter<qnConstraintGroupMem> it(g->getMembers());
      while (qnConstraintGroupMem* m = it.getNext()) line += " " + ref(m->getObject());
      return true;
    }
    case qncConstraintGroupMemType: {
      auto* m = static_cast<qnConstraintGroupMem*>(o);
      line += " " + ref(m->getConstraintGroup()) + " <- " + ref(m->getObject()) + " flags" + num(m->getFlags());
      return true;
    }
    case qncConstraintGroupHeaderType: {
      auto* h = static_cast<qnConstraintGroupHeader*>(o);
      qnScalarName lib;
      h->getLibName(lib);
      qnString text;
      lib.get(text);
      line += " " + str(text) + ":" + str(h->getName());
      return true;
    }
    default:
      if (qnProp* p = dynamic_cast<qnProp*>(o)) {
        qnString text;
        p->getValue(text);
        line += " " + str(p->getName()) + "=" + str(text) + " on " +
                (p->getOwner() == db ? std::string("db") : ref(p->getOwner()));
        return true;
      }
      if (qnValue* v = dynamic_cast<qnValue*>(o)) {
        line += " " + value(v) + " held " + ref(v->getHolderObject()) + "/" + num(v->getHolderSlot());
        return true;
      }
      return false;
  }
}

// One line per object, in creation order; technology headers are rebuilt on
// load and listed by their library names instead.
inline std::string dump(const qnTech* tech) {
  std::string out;
  const qnViewType* vt = maskLayout();
  out += "dbu " + num(tech->getDBUPerUU(vt, 1)) + (tech->isDBUPerUUSet(vt) ? " set" : "") + " units " +
         num(tech->getUserUnits(vt, 1)) + " clearance " + num(tech->getClearanceMeasure(1)) + " grid " +
         num(tech->getDefaultManufacturingGrid(1)) + " gate " + num(tech->isGateGrounded(1));
  qnString family;
  tech->getProcessFamily(family, 1);
  out += " family '" + str(family) + "'\n";
  // The collections in their order.
  out += "layers";
  qnIter<qnLayer> layers(tech->getLayers());
  while (qnLayer* l = layers.getNext()) out += " " + str(l->getName());
  out += "\ngroups";
  qnIter<qnConstraintGroup> groups(tech->getConstraintGroups());
  while (qnConstraintGroup* g = groups.getNext()) out += " " + str(g->getName());
  out += "\nsites";
  qnIter<qnSiteDef> sites(tech->getSiteDefs());
  while (qnSiteDef* s = sites.getNext()) out += " " + str(s->getName());
  out += "\nviaDefs";
  qnIter<qnViaDef> defs(tech->getViaDefs());
  while (qnViaDef* d = defs.getNext()) out += " " + str(d->getName());
  out += "\nviaVariants";
  qnIter<qnViaVariant> variants(tech->getViaVariants(0));
  while (qnViaVariant* v = variants.getNext()) out += " " + str(v->getName());
  out += "\nviaSpecs";
  qnIter<qnViaSpec> specs(tech->getViaSpecs());
  while (qnViaSpec* v = specs.getNext()) out += " " + num(v->getLayer1Num()) + "," + num(v->getLayer2Num());
  out += "\n";
  qnIter<qnTechHeader> headers(tech->getTechHeaders());
  while (qnTechHeader* h = headers.getNext()) {
    qnScalarName lib;
    h->getRefLibName(lib);
    qnString text;
    lib.get(text);
    out += "ref " + str(text) + (h->isBound() ? " bound" : " unbound") + "\n";
  }
  tech->forEachObject([&](qnObject* o) {
    const qnUInt4 type = o->getType();
    if (type == qncTechHeaderType) return;
    std::string line = ref(o) + " " + str(o->getType().getName());
    switch (type) {
      case qncPhysicalLayerType: {
        auto* l = static_cast<qnPhysicalLayer*>(o);
        qnLayerNameArray ex;
        l->getExcludedLayers(ex);
        line += " " + str(l->getName()) + " " + num(l->getNumber()) + " m" + num(l->getMaterial()) + " mask" +
                num(l->getMaskNumber()) + " grid" + num(l->getManufacturingGrid()) + " dir" +
                num(l->getPrefRoutingDir()) + " excl";
        for (const qnString& s : ex) line += " " + str(s);
        line += " dens " + ref(l->getPeakACCurrentDensity()) + ref(l->getAvgACCurrentDensity()) +
                ref(l->getRmsACCurrentDensity()) + ref(l->getAvgDCCurrentDensity());
        break;
      }
      case qncDerivedLayerType: {
        auto* l = static_cast<qnDerivedLayer*>(o);
        qnDerivedLayerParamArray ps;
        l->getParams(ps);
        line += " " + str(l->getName()) + " " + num(l->getNumber()) + " " + num(l->getLayer1Num()) + "," +
                num(l->getLayer2Num()) + " op" + num(l->getOperation()) + " def " +
                (l->getDef() ? str(l->getDef()->getName()) : "none") + " params";
        for (qnDerivedLayerParam* p : ps) line += " " + ref(p);
        break;
      }
      case qncSizedLayerType: {
        auto* l = static_cast<qnSizedLayer*>(o);
        line += " " + str(l->getName()) + " " + num(l->getNumber()) + " of " + num(l->getLayerNum()) + " op" +
                num(l->getOperation()) + " by " + num(l->getValue());
        break;
      }
      case qncDerivedLayerParamType: {
        auto* p = static_cast<qnDerivedLayerParam*>(o);
        line += " " + str(p->getDef()->getName()) + " of " + ref(p->getDerivedLayer()) + " value " + ref(p->getValue());
        break;
      }
      case qncPurposeType: {
        auto* p = static_cast<qnPurpose*>(o);
        line += " " + str(p->getName()) + " " + num(p->getNumber()) + " t" + num(p->getPurposeType());
        break;
      }
      case qncScalarSiteDefType:
      case qncArraySiteDefType: {
        auto* s = static_cast<qnSiteDef*>(o);
        line += " " + str(s->getName()) + " t" + num(s->getSiteDefType()) + " " + num(s->getWidth()) + "x" +
                num(s->getHeight()) + " sym" + num(s->isSymmetricInX()) + num(s->isSymmetricInY()) +
                num(s->isSymmetricInRot());
        if (type == qncArraySiteDefType)
          for (const qnSiteRef& r : static_cast<qnArraySiteDef*>(s)->getSitePattern())
            line += " " + str(r.getSiteDefName()) + "@" + num(r.getTransform().xOffset()) + "," +
                    num(r.getTransform().yOffset()) + "," + num(r.getTransform().getOrient());
        break;
      }
      case qncAnalysisLibType: {
        auto* a = static_cast<qnAnalysisLib*>(o);
        qnString f, file, cell, view;
        a->getFormat(f);
        a->getFileName(file);
        a->getCellName(cell);
        a->getViewName(view);
        line += " " + str(a->getName()) + " " + str(f) + " " + str(file) + " '" + str(cell) + "' '" + str(view) + "'";
        break;
      }
      case qncStdViaDefType:
      case qncCustomViaDefType: {
        auto* d = static_cast<qnViaDef*>(o);
        line += " " + str(d->getName()) + " " + num(d->getLayer1Num()) + "," + num(d->getLayer2Num()) + " " +
                target(d->getLayer1()) + "," + target(d->getLayer2()) + " res " + element(d->getResistancePerCut());
        if (type == qncStdViaDefType) {
          auto* sd = static_cast<qnStdViaDef*>(d);
          line += " implants " + target(sd->getImplant1()) + "," + target(sd->getImplant2()) + " " +
                  viaParams(sd->getParams());
        } else {
          auto* cd = static_cast<qnCustomViaDef*>(d);
          qnScalarName lib, cell, view;
          cd->getLibName(lib);
          cd->getCellName(cell);
          cd->getViewName(view);
          line += " master " + nativeText(lib) + "/" + nativeText(cell) + "/" + nativeText(view);
        }
        break;
      }
      case qncStdViaVariantType:
      case qncCustomViaVariantType: {
        auto* v = static_cast<qnViaVariant*>(o);
        line += " " + str(v->getName()) + " of " + str(v->getViaDefName()) + "@" + target(v->getViaDef());
        if (type == qncStdViaVariantType) {
          line += " " + viaParams(static_cast<qnStdViaVariant*>(v)->getParams());
        } else {
          for (const qnParam& p : static_cast<qnCustomViaVariant*>(v)->getParams()) line += " " + param(p);
        }
        break;
      }
      case qncViaSpecType: {
        auto* v = static_cast<qnViaSpec*>(o);
        line += " " + num(v->getLayer1Num()) + "," + num(v->getLayer2Num()) + " " + target(v->getLayer1()) + "," +
                target(v->getLayer2()) + " value " + ref(v->getValue()) + " default " + ref(v->getDefaultValue());
        break;
      }
      default:
        constraintLine(o, tech, line);
        break;
    }
    out += line + "\n";
  });
  return out;
}

}  // namespace qnTechTest
