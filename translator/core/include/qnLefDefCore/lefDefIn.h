// The import base of the LEF and DEF readers: opening the target library and
// its technology from the reader options, saving the technology at the end
// of a pass, the change control that keeps a translator off technologies it
// may not change, reports with the input file and line, layer look-ups by
// name, small conversions and text utilities, the message prefixes that name
// what a refused change was about, named constraint groups, and the
// find-then-update-or-create setters of constraints and properties.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qnLefDefCore/lefDefBase.h"

namespace qnLefDef {

// A generated via below data model 4: a standard via definition and the
// parameters it is placed with.
struct LefDefInGenVia {
  Quillon_4::qnStdViaDef* viaDef = nullptr;
  Quillon_4::qnViaParam viaParams;
};

// The two tables of a qnDualInt1DTblValue, as the constraint setters take
// them.
struct DualInt1DTbl {
  Quillon_4::qnInt1DTbl first;
  Quillon_4::qnInt1DTbl second;
  bool operator==(const DualInt1DTbl& other) const = default;
};

class LefDefIn : public LefDefBase {
 public:
  // Keeps references to the adapter and the name space (which may be built
  // after this constructor ran: it is not used here).
  LefDefIn(qnUtil::MsgAdapter& adapter, Quillon_4::qnLefNS& ns);
  // Closes nothing: the reader's run calls close() first.
  ~LefDefIn() override;

  // --- slots of the base overridden here ---
  // LefDefBase::init, then initLib, initTechDB, and the generated vias of
  // the previous pass are forgotten.
  void init() override;
  // Saves a modified technology when its library is writable (reopening it
  // for append when it was opened read-only), then LefDefBase::close.
  void close() override;
  // Through the adapter with the file name and the line, or the range from
  // the line the previous statement ended on to the reader's current one.
  void error(const Quillon_4::qnException& e) override;
  void warn(const Quillon_4::qnException& e) override;
  void info(const Quillon_4::qnException& e) override;

  // --- slots added here, in slot order ---
  // The physical layer of that name, the layer map of the options first: a
  // mapped name gives the layer of the mapped number when the technology has
  // one, else the layer of the name itself.
  virtual Quillon_4::qnPhysicalLayer* findLayer(const Quillon_4::qnTech* tech, const Quillon_4::qnString& name);
  virtual void getMappedLayerName(const Quillon_4::qnPhysicalLayer* layer, Quillon_4::qnString& name);
  // The target library through the library manager, made when missing.
  virtual void initLib();
  // The technology: through the reference libraries when listed, else the
  // technology library's (attached to the target when it is another), else
  // the target's own or attached one; 50008 without one, 50123 when the
  // adapter has seen technology conflicts.
  virtual void initTechDB();
  virtual void initTechDBLocal();
  virtual void initTechDBAttached();
  virtual void initTechDBRef();
  virtual void validateTechDBRef() {}
  virtual void log(const Quillon_4::qnException& e);
  // The reader's current line.
  virtual unsigned getLineNumber() = 0;
  // 1 when the object may be changed: it is not in a technology, or it is in
  // the technology of the run and that is not open read-only. Otherwise
  // reports 50110 (read-only) or 50109 (another, referenced technology)
  // with the prefix and that technology's library, as information when
  // asInfo is set, else as an error; 0.
  virtual int checkValidDB(const Quillon_4::qnObject* object, const Quillon_4::qnString& prefix, int asInfo);
  // checkValidDB without a report.
  virtual int isValidDB(const Quillon_4::qnObject* object);

  // The layers of the technology by number stay visible beside those by name.
  using LefDefBase::findLayer;
  using LefDefBase::getLayer;

  void setFileName(const Quillon_4::qnString& name) { fileName = name; }
  // The name reports give standard input.
  static constexpr const char* cStdinName = "<stdin>";
  void resetLineNumber() { lineNumber = 0; }

  // findLayer on the technology of the run; getLayer throws 50024 with the
  // name when there is none, and so does getLayerNum.
  Quillon_4::qnPhysicalLayer* findLayer(const Quillon_4::qnString& name);
  Quillon_4::qnPhysicalLayer* getLayer(const Quillon_4::qnString& name);
  unsigned getLayerNum(const Quillon_4::qnString& name);

  // A reader orientation (0 N, 1 W, 2 S, 3 E, 4 FN, 5 FW, 6 FS, 7 FE) as a
  // database orientation (0 N, 1 W, 2 S, 3 E, 4 FN, 5 FE, 6 FS, 7 FW); 0 for
  // any other number.
  static int getOrient(int readerOrient);
  // The signal type of a USE keyword (exact, case-sensitive); 0 for others.
  static int getSigType(Quillon_4::qnString use);

  // Tokens separated by sep: a separator in the first or last place
  // separates nothing, two adjacent ones delimit an empty token.
  static unsigned getNumTokens(const Quillon_4::qnString& text, char sep);
  // The token of that index; false (token unchanged) when there is none.
  static bool getToken(const Quillon_4::qnString& text, unsigned index, Quillon_4::qnString& token, char sep);
  // The hexadecimal value, most significant digit first. A character that is
  // no hexadecimal digit counts as 0; the value stops growing at INT_MAX.
  static int hexToInt(const Quillon_4::qnString& text);
  static int isLEF57Prop(const Quillon_4::qnString& name);
  static int isLEF58Prop(const Quillon_4::qnString& name);
  static int isLEF58PropType(const Quillon_4::qnString& name);

  // Prefixes of the reports of refused changes. A layer number without a
  // layer shows the number.
  static Quillon_4::qnString getCstValueMsg(const Quillon_4::qnConstraintDef* def,
                                            const Quillon_4::qnConstraintParamDef* paramDef);
  Quillon_4::qnString getLayerCstValueMsg(unsigned layerNum, const Quillon_4::qnConstraintDef* def,
                                          const Quillon_4::qnConstraintParamDef* paramDef);
  Quillon_4::qnString getLayersCstValueMsg(unsigned layer1, unsigned layer2, const Quillon_4::qnConstraintDef* def,
                                           const Quillon_4::qnConstraintParamDef* paramDef);
  Quillon_4::qnString getParamValueMsg(const Quillon_4::qnConstraint* c,
                                       const Quillon_4::qnConstraintParamDef* paramDef);
  static Quillon_4::qnString getPropValuePrefix(const Quillon_4::qnObject* object, const Quillon_4::qnString& propName);

  // The technology's group of the constraint-group definition `name`, made
  // (with the definition when missing) as a member of parent, or of the
  // foundry rules for a null parent; below data model 4 the parent itself.
  // Null when the group would have to be made in a technology that may not
  // change.
  Quillon_4::qnConstraintGroup* getConstraintGroup(const Quillon_4::qnString& name,
                                                   Quillon_4::qnConstraintGroupOperator op,
                                                   Quillon_4::qnConstraintGroup* parent);

  // --- generated vias ---
  // Records the via generated under `name`: below data model 4 the
  // definition and parameters; from data model 4 an equal standard via
  // variant, or a new one named `name` (else name_0, name_1, ... when
  // taken), which is returned. With inDesign 0 the variant is the
  // technology's and a name recorded before counts as taken; with inDesign 1
  // the design's variants are searched first, the new one is the design's,
  // and only the variants of the design and its technology graph take a
  // name. inDesign 1 without a design throws qnError 101.
  Quillon_4::qnViaVariant* addGenVia(const Quillon_4::qnString& name, Quillon_4::qnStdViaDef* def,
                                     const Quillon_4::qnViaParam& params, int inDesign);
  // The variant recorded under the name from data model 4, when it is a
  // variant of the technology of the run (its graph) or of its design; null
  // otherwise, so a variant of a closed or another database is never given.
  Quillon_4::qnViaVariant* getGenVia(const Quillon_4::qnString& name);
  // The standard via definition recorded under the name, with its
  // parameters into `params`; null (params untouched) when unknown.
  Quillon_4::qnStdViaDef* getGenVia(const Quillon_4::qnString& name, Quillon_4::qnViaParam& params);
  // Forgets the vias recorded below data model 4 (at the start of a pass).
  void clearGenVias();
  // 1 when the object is the run's technology, a technology of its graph or
  // the run's design.
  bool isRunDatabase(const Quillon_4::qnObject* owner);

  // The cut positions of a row text as '0' and '1' appended to `bits`: each
  // hexadecimal digit four positions, "R", a count digit and a digit that
  // digit repeated; a character that is no digit counts as 0.
  static void hexToBits(const Quillon_4::qnString& row, Quillon_4::qnString& bits);
  // The cut pattern of `params` from a PATTERN text; 50046 with the via name
  // (params unchanged) when the text covers fewer rows or columns.
  static void setViaCutPattern(const Quillon_4::qnString& pattern, Quillon_4::qnViaParam& params,
                               const Quillon_4::qnString& viaName);
  // The four bits of each hexadecimal digit, most significant first.
  static const char* const hexBits[16];

  // --- constraint setters ---
  // The first constraint of the kind on the layer(s) with the hardness and
  // exactly the parameters in the search group (the foundry rules with
  // `foundry`, else `group`) is updated, or replaced when its value is of
  // another class; else a new one goes into `group`. With `several`, a
  // match of another value stays and a new constraint is added. Each change
  // passes checkValidDB; a refused one leaves everything as it was and gives
  // the constraint matched, or null when there was none. Instances:
  // qnIntValue/int, qnInt1DTblValue/qnInt1DTbl, qnInt2DTblValue/qnInt2DTbl,
  // qnIntRangeArrayValue/qnIntRangeArray (layer form); qnIntValue/int,
  // qnBooleanValue/bool, qnIntDualIntArrayTblValue/qnIntDualIntArrayTbl and
  // qnDualInt1DTblValue/DualInt1DTbl (layer-pair form).
  template <class V, class T>
  Quillon_4::qnConstraint* set(Quillon_4::qnConstraintGroup* group, Quillon_4::qnLayerConstraintType type,
                               unsigned layer, const T& value, Quillon_4::qnArray<ConstraintParam> params, int hard,
                               int foundry);
  template <class V, class T>
  Quillon_4::qnConstraint* set(Quillon_4::qnConstraintGroup* group, Quillon_4::qnLayerPairConstraintType type,
                               unsigned layer1, unsigned layer2, const T& value,
                               Quillon_4::qnArray<ConstraintParam> params, int hard, int several, int foundry);
  // The group's hard simple constraint of the kind holds the value: an equal
  // value is left, one of the value's class is set, one of another class is
  // replaced by a new constraint (a soft one is left beside it). Each change
  // passes checkValidDB. The constraint, or null when none was written.
  // Instances: qnIntValue/int, qnLayerArrayValue/qnLayerArray,
  // qnViaDefArrayValue/qnViaDefArray, qnViaTopologyArrayValue/qnViaTopologyArray.
  template <class V, class T>
  Quillon_4::qnConstraint* setHardSimpleConstraint(Quillon_4::qnConstraintGroup* group,
                                                   Quillon_4::qnSimpleConstraintType type, const T& value);
  // The group's hard simple constraint of the kind; null when it has none.
  static Quillon_4::qnConstraint* findHardSimple(const Quillon_4::qnConstraintGroup* group,
                                                 Quillon_4::qnSimpleConstraintType type);
  // The parameter of the definition named paramName (made with value class
  // V when missing) on c, holding a V of the table; null for a null c or a
  // refused change. Instances: qnIntDualIntArrayTblValue/qnIntDualIntArrayTbl,
  // qnLayerValue/qnUInt4.
  template <class V, class T>
  Quillon_4::qnConstraintParam* set(Quillon_4::qnConstraint* c, const Quillon_4::qnString& paramName, const T& table);

  // --- property setters ---
  // The object's property `name` of class P with the value: made, changed,
  // or made anew in place of one of another class; each change passes
  // checkValidDB (asInfo as given). Instances: qnBooleanProp/bool,
  // qnIntProp/int, qnDoubleProp/double, qnStringProp/qnString.
  template <class P, class T>
  void setProp(Quillon_4::qnObject* object, const Quillon_4::qnString& name, const T& value, int asInfo);
  // The range form: the bounds are set only when the property is made.
  // Instances: qnIntRangeProp/int, qnDoubleRangeProp/double.
  template <class P, class T>
  void setProp(Quillon_4::qnObject* object, const Quillon_4::qnString& name, const T& lower, const T& value,
               const T& upper, int asInfo);

  // Property values by definition (its name names the property). A range
  // value outside the definition's bounds warns 50101 and stores nothing.
  void createProp(const LefDefIntProp* def, Quillon_4::qnObject* object, int value, int asInfo);
  void createProp(const LefDefIntRangeProp* def, Quillon_4::qnObject* object, int value, int asInfo);
  void createProp(const LefDefRealProp* def, Quillon_4::qnObject* object, double value, int asInfo);
  void createProp(const LefDefRealRangeProp* def, Quillon_4::qnObject* object, double value, int asInfo);
  void createProp(const LefDefStringProp* def, Quillon_4::qnObject* object, const Quillon_4::qnString& value,
                  int asInfo);
  // A value text converted by the definition's kind (integers in decimal,
  // clamped to the int range; reals as strtod reads them).
  void createProp(const LefDefProp* def, Quillon_4::qnObject* object, const Quillon_4::qnString& text, int asInfo);
  // The same, a string definition going to the joining form.
  void createProp(const LefDefProp* def, Quillon_4::qnObject* object, const Quillon_4::qnString& text,
                  std::map<std::string, std::string>& joined, int asInfo);
  // LEF57_ and LEF58_ rule strings of one object join: a text not yet part
  // of the object's joined value is appended after a blank. `joined` holds
  // the joined value per name for the object being read.
  void createProp(const LefDefStringProp* def, Quillon_4::qnObject* object, const Quillon_4::qnString& text,
                  std::map<std::string, std::string>& joined, int asInfo);

 protected:
  // Reads the files of a run in turn by `read`: an empty name or "-" is
  // standard input, a file that cannot be opened ends the run (50006), and
  // each file is announced (10031) when there are several. The reader's own
  // open and close take plain and gzip files alike.
  void readFiles(const Quillon_4::qnStringArray& files, void* (*open)(const char*, const char*),
                 int (*close)(void*), void (*read)(LefDefIn&, FILE*));

  // The options of an import.
  LefDefInOptions* inOptions() const { return static_cast<LefDefInOptions*>(options); }

  // Stores a value under "LEF Legacy" on the technology: nothing when the
  // value found (here or in a referenced technology) is equal; a different
  // one stays, with warning 50121, unless `force` or the options' overwrite
  // is set. Instances: qnStringProp/qnString, qnBooleanProp/bool,
  // qnIntProp/int, qnDoubleProp/double.
  template <class P, class T>
  void setLegacyProp(const Quillon_4::qnString& name, const T& value, int force);

  // Generated vias by their LEF or DEF name: below data model 4 the
  // definition and parameters (forgotten at every pass), from data model 4
  // the variant's topology (kept; answered only while it resolves to a
  // variant of the run's databases).
  qnUtil::HashTable<Quillon_4::qnString, LefDefInGenVia> genVias{2048};
  qnUtil::HashTable<Quillon_4::qnString, Quillon_4::qnViaTopology> genViaTopologies{2048};
  // The run's technology graph as last walked, and the technology it was
  // walked from.
  std::vector<const Quillon_4::qnTech*> genViaGraph;
  const Quillon_4::qnTech* genViaGraphOf = nullptr;
  Quillon_4::qnString fileName;
  // The line the reader had reached when the previous statement ended.
  unsigned lineNumber = 0;
  // The technology's "LEF Legacy" property: found or made at the first
  // write, set by the LEF import's technology set-up, forgotten when a pass
  // starts and when the technology closes.
  Quillon_4::qnHierProp* legacyProp = nullptr;

 private:
  // Reports e through the adapter's form of one line or of a line range.
  void report(const Quillon_4::qnException& e,
              void (qnUtil::MsgAdapter::*oneLine)(const Quillon_4::qnString&, unsigned, const Quillon_4::qnException&),
              void (qnUtil::MsgAdapter::*range)(const Quillon_4::qnString&, unsigned, unsigned,
                                                const Quillon_4::qnException&));
  // A layer's name, or the number when the technology has no such layer.
  Quillon_4::qnString layerText(unsigned layerNum);
  // Step "apply the parameters" of the constraint setters.
  void applyParams(Quillon_4::qnConstraint* c, const Quillon_4::qnArray<ConstraintParam>& params);
  // The constraint setters' search over the candidates of the layer(s);
  // `make` creates the constraint, `prefix` names it in reports.
  template <class V, class T, class Candidates, class Make, class Prefix>
  Quillon_4::qnConstraint* setConstraint(Quillon_4::qnConstraintGroup* group, const T& value,
                                         const Quillon_4::qnArray<ConstraintParam>& params, int hard, int several,
                                         int foundry, Candidates candidates, Make make, Prefix prefix);
};

}  // namespace qnLefDef
