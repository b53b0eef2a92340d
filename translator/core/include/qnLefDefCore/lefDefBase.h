// The common root of the four translators: the adapter it reports through,
// the LEF name space, the library, technology and design of a run, the
// options, the property definitions, and the layer, rule-group and
// routing-width look-ups with the caches that keep each of them to one
// platform query per layer and run.
#pragma once

#include <map>
#include <set>

#include "qnHashTable.h"
#include "qnLefDefCore/lefDefError.h"
#include "qnLefDefCore/lefDefOptions.h"
#include "qnLefDefCore/lefDefProp.h"
#include "qnTech.h"

namespace qnUtil {
class MsgAdapter;
}

namespace Quillon_4 {
class qnDesign;
class qnNet;
class qnRoute;
class qnTerm;
}  // namespace Quillon_4

namespace qnLefDef {

// A library, cell or view name as the operating system and the messages
// spell it.
Quillon_4::qnString nativeName(const Quillon_4::qnScalarName& name);
// The library of the technology that holds the object (a technology holds
// itself), spelt as nativeName spells it.
Quillon_4::qnString techLibName(const Quillon_4::qnObject* object);

// One parameter a constraint is expected to carry: the platform's parameter
// kind, the value, and the value class (qncBooleanValueType or
// qncIntValueType).
struct ConstraintParam {
  int paramType;
  int value;
  int valueType;
};

// The direction of a wire from its begin to its end point in 45-degree
// steps. Even values are orthogonal (0 and 4 horizontal, 2 and 6 vertical),
// odd ones diagonal.
enum DirectionEnum : int {
  cEastDirection = 0,
  cNorthEastDirection = 1,
  cNorthDirection = 2,
  cNorthWestDirection = 3,
  cWestDirection = 4,
  cSouthWestDirection = 5,
  cSouthDirection = 6,
  cSouthEastDirection = 7
};

// The routing widths computed for one constraint group. Asking for another
// group forgets every width of the one held before.
class RoutingWidthCache {
 public:
  struct Key {
    unsigned layerNum;
    DirectionEnum dir;
    int perpendicular;
    bool operator<(const Key& o) const {
      if (layerNum != o.layerNum) return layerNum < o.layerNum;
      if (dir != o.dir) return dir < o.dir;
      return perpendicular < o.perpendicular;
    }
  };

  // False when g is not the group held or the key is absent.
  bool getCached(const Quillon_4::qnConstraintGroup* g, unsigned layerNum, DirectionEnum dir, int perpendicular,
                 int& width) const;
  // Holds g (dropping another group's widths); a key present already keeps
  // its width.
  void addCached(const Quillon_4::qnConstraintGroup* g, unsigned layerNum, DirectionEnum dir, int perpendicular,
                 int width);
  // Empties the widths; the group stays held.
  void clear() { widths.clear(); }

  const Quillon_4::qnConstraintGroup* getGroup() const { return group; }
  unsigned getNumCached() const { return static_cast<unsigned>(widths.size()); }

 private:
  const Quillon_4::qnConstraintGroup* group = nullptr;
  std::map<Key, int> widths;
};

// Owns its property definitions (LefDefPropDefs); never closes a technology
// or library on destruction: the derived run operations call close() first.
class LefDefBase : public LefDefPropDefs {
 public:
  // Sets the adapter's package id to "QNLEFDEF". Adapter and name space
  // must outlive the translator.
  LefDefBase(qnUtil::MsgAdapter& adapter, Quillon_4::qnLefNS& ns);
  virtual ~LefDefBase();

  // The virtual operations, in slot order. Calls from within the base go
  // through them, so an override takes effect inside its algorithms too.

  // Metal layers, and poly layers that isPolyRoutingLayer accepts, unless
  // the layer's own constraint group gives it width 0.
  virtual int isRoutingLayer(Quillon_4::qnPhysicalLayer* layer);
  // A poly layer whose "LEF58_TYPE" is the string "TYPE POLYROUTING ;", or
  // that the default rules list among the valid routing layers. A
  // "LEF58_TYPE" of another property type warns 50120.
  virtual int isPolyRoutingLayer(Quillon_4::qnPhysicalLayer* layer);
  // The hard integer minimum width of the layer in g unless g is the default
  // rule group; else that of the default rules; else that of the foundry
  // rules; else 0. Widths of the default rules are cached per layer.
  virtual int getLayerWidth(const Quillon_4::qnConstraintGroup* g, unsigned layerNum);
  // The first member of g that is a group (a bound header gives its group);
  // null when there is none. An unbound header throws 50141.
  virtual Quillon_4::qnConstraintGroup* getCGRules(Quillon_4::qnConstraintGroup* g);
  virtual Quillon_4::qnConstraintGroup* getFoundryRules();
  // The default rule group, else the technology's default constraint group
  // when it has one; else LefDefError 50009.
  virtual Quillon_4::qnConstraintGroup* getDefaultRules();
  // Prepares a run: forgets library, technology, design and default rule
  // group and empties the per-run caches. The wrong-direction widths, the
  // tables, the once-keys, the options and the property definitions stay.
  virtual void init();
  // Closes the technology and gives back the accesses held on its library
  // (when that is another one) and on the library; the default rule group,
  // which belonged to the technology, is forgotten with it.
  virtual void close();
  // Through the adapter, without file or line.
  virtual void error(const Quillon_4::qnException& e);
  virtual void warn(const Quillon_4::qnException& e);
  virtual void info(const Quillon_4::qnException& e);
  // The width of a wire on the layer, raised to the wrong-direction width
  // (wrongDir set) or to the lower bound of the width (else span-length)
  // table of that direction.
  virtual int adjustRoutingWidth(Quillon_4::qnPhysicalLayer* layer, int width, int wrongDir);

  static const Quillon_4::qnString& getPackageId();

  // Report once per message id and name over the translator's life, whichever
  // of the three forms reports it.
  void errorOnce(const Quillon_4::qnException& e, const char* name);
  void warnOnce(const Quillon_4::qnException& e, const char* name);
  void infoOnce(const Quillon_4::qnException& e, const char* name);

  // Layers of the technology by number (its graph included); only physical
  // layers. getLayer warns 50024 with the number when there is none.
  Quillon_4::qnPhysicalLayer* findLayer(unsigned layerNum) const;
  Quillon_4::qnPhysicalLayer* getLayer(unsigned layerNum);
  // The first physical layer with the mask number in the technology's order.
  Quillon_4::qnPhysicalLayer* getMaskLayer(unsigned maskNum) const;
  // A physical layer of a material that LEF and DEF geometry may use.
  static int isValidLayer(const Quillon_4::qnLayer* layer);
  // Mask number of b minus that of a, or when equal layer number of b minus
  // that of a: positive when b lies above a.
  static int compareLayers(const Quillon_4::qnPhysicalLayer* a, const Quillon_4::qnPhysicalLayer* b);

  // Whether the constraint carries exactly the expected parameters: as many,
  // and for each expected kind the first parameter of that kind holds a
  // boolean or integer value of the expected class equal to the value.
  static int checkParams(const Quillon_4::qnConstraint* c, Quillon_4::qnArray<ConstraintParam> expected);
  // As many parameters, and for each of c1 the first of its kind in c2 has an
  // equal value.
  static int checkParams(const Quillon_4::qnConstraint* c1, const Quillon_4::qnConstraint* c2);
  // The parameter of the definition named paramName when it holds a value
  // of class V, whose content is copied into `table`; null otherwise.
  template <class V, class T>
  static Quillon_4::qnConstraintParam* get(const Quillon_4::qnConstraint* c, const Quillon_4::qnString& paramName,
                                           T& table);

  // The value `name` of property class P under the technology's "LEF
  // Legacy", else under that of each technology it references, in header
  // order; null (value unchanged) when none holds one of class P. A "LEF
  // Legacy" or a value of another class warns 50120 and counts as absent.
  // Instances: qnStringProp/qnString, qnBooleanProp/bool and int,
  // qnIntProp/int and unsigned, qnDoubleProp/double.
  template <class P, class T>
  Quillon_4::qnProp* getLegacyProp(const Quillon_4::qnString& name, T& value);

  // Via lists between their two forms. Vias that are gone are left out (and
  // reported by validateValue where the list is checked); a list left empty
  // converts to null. Topology lists and their table cells are destroyed by
  // the conversion; definition lists are kept.
  static Quillon_4::qnViaDefArrayValue* convert2ViaDefArrayValue(Quillon_4::qnViaTopologyArrayValue* value);
  Quillon_4::qnViaTopologyArrayValue* convert2ViaTopologyArrayValue(Quillon_4::qnViaDefArrayValue* value);
  // The output table takes the input's size, keys and converted cells.
  void convert2ViaDefTbl(const Quillon_4::qnViaTopology2DTbl& in, Quillon_4::qnViaDef2DTbl& out);
  void convert2ViaTopologyTbl(const Quillon_4::qnViaDef2DTbl& in, Quillon_4::qnViaTopology2DTbl& out);
  // The topologies of the definitions of a list that are still there, in
  // order, the list checked as validateValue does; nothing is created.
  Quillon_4::qnViaTopologyArray getViaTopologies(const Quillon_4::qnViaDefArrayValue* value);
  // Reports error 50222 once per library, kind and name for each via of a
  // via-definition or via-topology list that is gone; other values pass.
  void validateValue(const Quillon_4::qnValue* value);

  // The terminal's occurrence terminal has no module terminal (a must-join
  // slave is physical only).
  bool isMustJoinSlaveTerm(Quillon_4::qnTerm* term);

  // Wire end styles of the DEF translators. The direction is taken modulo 8.
  // The outline of a segment style, compressed.
  static void getStylePolygon(const Quillon_4::qnSegStyle& style, Quillon_4::qnPointArray& points);
  // The four custom values of one end (values[0] = p4, [1] = p3, [2] = p1,
  // [3] = p2 of a custom end) for the style, direction and width; values[2]
  // holds the end's extension on entry. 1 when a diagonal end had to be
  // adjusted.
  static int createEndStyleGeom(Quillon_4::qnEndStyle style, DirectionEnum dir, unsigned width, unsigned values[4]);
  // `in` with both ends made custom for the direction, into `out` (its width
  // stays as the caller set it); true when either end was adjusted.
  static bool getCustomStyle(const Quillon_4::qnSegStyle& in, DirectionEnum dir, Quillon_4::qnSegStyle& out);

  // Rule groups.
  // The group of definition "LEFDefaultRouteSpec", else the group named by
  // the options (empty: "LEFDefaultRouteSpec_<library>"), else the group
  // named "LEFDefaultRouteSpec"; null when there is none. Kept until init,
  // close or forgetDefaultRules; local is passed to the platform's finds.
  Quillon_4::qnConstraintGroup* findDefaultRules(int local);
  // The rule group of an object's own group (getCGRules), else the default
  // rule group.
  Quillon_4::qnConstraintGroup* getRules(const Quillon_4::qnObject* o);
  // The net's default group through getCGRules, else the net as an object.
  Quillon_4::qnConstraintGroup* getRules(const Quillon_4::qnNet* n);
  // The route's default group, else its own group (each through
  // getCGRules), else the rules of its net; findDefaultRules(0) for a route
  // without a net.
  Quillon_4::qnConstraintGroup* getRules(const Quillon_4::qnRoute* r);

  // Per-layer values of the default rules; a null group counts as one
  // without constraints.
  // The hard integer wire extension as getLayerWidth finds widths, else half
  // the layer width.
  int getLayerExt(const Quillon_4::qnConstraintGroup* g, unsigned layerNum);
  // The hard integer preferred direction of the default rules, else the
  // layer's own (a platform direction number); 0 for a null layer. Cached
  // per layer until init, so that a routing width computed anew asks no
  // group but the one it is for.
  int getLayerDirection(Quillon_4::qnPhysicalLayer* layer);
  // The width of a wire across the layer's preferred direction: of the two
  // minimum widths of the default rules (of the foundry rules with
  // useFoundry when the default rules do not have two), the one whose
  // direction parameter names the crossing wires; 0 when there is none.
  // Cached per layer for the translator's life.
  int getWrongDirRoutingWidth(Quillon_4::qnPhysicalLayer* layer, int useFoundry);
  // The first and second constraint of def on the layer in the foundry rules.
  void getDirectionConstraint(Quillon_4::qnPhysicalLayer* layer, const Quillon_4::qnLayerConstraintDef* def,
                              Quillon_4::qnLayerConstraint*& first, Quillon_4::qnLayerConstraint*& second);
  // The width (span-length) table of the layer for the direction: the range
  // array of the first (wrongDir: second) such constraint of the foundry
  // rules; null when there is none. Cached per layer for the translator's life.
  const Quillon_4::qnIntRangeArray* getRoutingWidthTable(Quillon_4::qnPhysicalLayer* layer, int wrongDir);
  const Quillon_4::qnIntRangeArray* getSpanLengthTable(Quillon_4::qnPhysicalLayer* layer, int wrongDir);
  // The lower bound of the first range whose lower bound is not below the
  // width, else the width; a range without a lower bound throws qnError 153.
  static int getAdjustedWidth(const Quillon_4::qnIntRangeArray& ranges, int width);
  // The width of a wire of the layer in the direction under g: the layer
  // width, on horizontal and vertical layers adjusted by the tables and,
  // across the preferred direction (along it when perpendicular is 1), by
  // the wrong-direction width. A layer the technology lacks warns 50024 and
  // gives the layer width. Cached for the group asked last.
  int getRoutingWidth(const Quillon_4::qnConstraintGroup* g, unsigned layerNum, DirectionEnum dir, int perpendicular);

  // The run: set by the derived translators.
  LefDefOptions* options = nullptr;
  Quillon_4::qnLib* lib = nullptr;
  Quillon_4::qnTech* tech = nullptr;
  Quillon_4::qnDesign* design = nullptr;

 protected:
  // checkParams without copying the expectation, for callers that test many
  // constraints against one list.
  static int matchesParams(const Quillon_4::qnConstraint* c, const Quillon_4::qnArray<ConstraintParam>& expected);
  // The first step of both poly-routing tests: 1 when the layer's
  // "LEF58_TYPE" is the string "TYPE POLYROUTING ;"; a "LEF58_TYPE" of
  // another property type warns 50120 and gives 0.
  int hasPolyRoutingType(const Quillon_4::qnPhysicalLayer* layer);
  // The first parameter of the kind in the constraint's list, or null.
  static Quillon_4::qnConstraintParam* findParam(const Quillon_4::qnConstraint* c,
                                                 const Quillon_4::qnConstraintParamDef* def);
  // Forgets the default rule group, and that a search found none.
  void forgetDefaultRules() {
    defaultRuleGroup = nullptr;
    noDefaultRulesIn = nullptr;
  }

  // Keyed by layer number.
  using LayerValues = qnUtil::HashTable<unsigned, int>;
  using LayerTables = std::map<unsigned, Quillon_4::qnIntRangeArray>;

  LayerValues wrongDirWidths{2048};
  LayerValues layerExts{2048};
  // An empty array records that the layer has no table.
  LayerTables widthTables;
  LayerTables wrongDirWidthTables;
  LayerTables spanLengthTables;
  LayerTables wrongDirSpanLengthTables;
  // Set by findDefaultRules, or by a translator that makes the group; cleared
  // through forgetDefaultRules.
  Quillon_4::qnConstraintGroup* defaultRuleGroup = nullptr;
  Quillon_4::qnLefNS& lefNS;
  qnUtil::MsgAdapter& msgAdapter;
  LayerValues layerWidths{2048};
  RoutingWidthCache routingWidths;
  // Preferred direction per layer number for the run.
  LayerValues layerDirections{2048};
  std::set<Quillon_4::qnString> onceKeys;

 private:
  // Whether the key of (id, name) is new.
  bool firstTime(const Quillon_4::qnException& e, const char* name);
  // The integer value of the kind on the layer as widths and extensions are
  // found: g's own unless g is the default rule group, else the value cached,
  // else that of the default rules (then cached).
  bool getDefaultRuleValue(const Quillon_4::qnConstraintGroup* g, unsigned layerNum, unsigned type, LayerValues& cache,
                           int& value);
  const Quillon_4::qnIntRangeArray* getTable(Quillon_4::qnPhysicalLayer* layer, int wrongDir, unsigned type,
                                             LayerTables& normal, LayerTables& wrong);

  // The technology in which findDefaultRules(0) found nothing, so that a
  // technology without default rules is searched once per run as well.
  const Quillon_4::qnTech* noDefaultRulesIn = nullptr;
};

template <class V, class T>
Quillon_4::qnConstraintParam* LefDefBase::get(const Quillon_4::qnConstraint* c, const Quillon_4::qnString& paramName,
                                              T& table) {
  const Quillon_4::qnConstraintParamDef* def = Quillon_4::qnConstraintParamDef::find(paramName);
  Quillon_4::qnConstraintParam* param = def ? findParam(c, def) : nullptr;
  const Quillon_4::qnValue* value = param ? param->getValue() : nullptr;
  if (!value || value->getType() != V::objectType) return nullptr;
  static_cast<const V*>(value)->get(table);
  return param;
}

}  // namespace qnLefDef
