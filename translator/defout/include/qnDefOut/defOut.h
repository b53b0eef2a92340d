// The DEF export: writes one design (library, cell, view) as one DEF file of
// a chosen version ("5.3" to "5.8"). The frame opens the design read-only,
// sets up the DEF name space and the property definitions, writes the
// header statements and calls the sections in one fixed order; the entries
// of most sections come from per-section writers that it makes on first
// use. Every step is virtual, the header statements and section loops
// included, so that a derived frame can replace any of them.
#pragma once

#include <cstdio>
#include <memory>
#include <unordered_map>

#include <initializer_list>

#include "qnDefOut/defOutWriters.h"
#include "qnDesign.h"
#include "qnLefDefCore.h"

namespace qnLefDef {

// The DEF name space lives in a base built before the export's own bases,
// which keep a reference to it.
struct DefOutNameSpace {
  Quillon_4::qnDefNS nameSpace;
};

class DefOut : private DefOutNameSpace, public LefDefOut {
 public:
  explicit DefOut(qnUtil::MsgAdapter& adapter);
  // Deletes the writers; closes no design.
  ~DefOut() override;

  // --- slots of the bases overridden here ---
  // The design, then the technology and the library.
  void close() override;

  // --- slots added here, in slot order ---
  // Writes the options' file (50006 when it cannot be opened, or when the
  // stream failed or could not be closed). Every failure is thrown; the text
  // written until then stays in the file.
  virtual void run(DefOutOptions* runOptions);
  // Writes to an open stream, which stays open (its text handed over when
  // the run returns or throws). Options that cannot be used, a design that
  // does not exist (50103) and characters that clash are thrown before any
  // text. What the run took is given back on every exit.
  virtual void run(FILE* file, DefOutOptions* runOptions);
  // The "+ PROPERTY" statements of an object for the names defined for the
  // kind, in platform order, each on a line of its own.
  virtual void writeProperties(Quillon_4::qnObject* object, LefDefObjectType kind);
  // RECT statements up to 5.5 and for a rectangle, else one POLYGON with
  // every point; the caller ends the statement.
  virtual void writePolygon(const Quillon_4::qnPointArray& points, const Quillon_4::qnString& prefix,
                            const Quillon_4::qnString& suffix);
  // "<rule>_<layer>_<width>", the same for the same group, layer and width.
  virtual void getNonDefaultWidthRuleName(const Quillon_4::qnConstraintGroup* group, unsigned layerNum, unsigned width,
                                          Quillon_4::qnString& name);
  // Whether NONDEFAULTRULES wrote a rule of that derived name.
  bool writesWidthRule(const Quillon_4::qnString& name) const;
  // Whether COMPONENTS leaves the instance out: a bound master whose cell
  // type the cell-type filter refuses.
  virtual bool filterOutInstance(const Quillon_4::qnInst* inst) const;
  // The file body, statement by statement.
  virtual void write();
  virtual void writeHeader();
  virtual void writeNamesCaseSensitive();
  virtual void writeDividerChar();
  virtual void writeBusBitChars();
  virtual void writeDesign();
  virtual void writeTechnology();
  virtual void writeUnits();
  virtual void writePropDef();
  virtual void writeDieArea();
  virtual void writeRows();
  virtual void writeRow(Quillon_4::qnRow* row);
  virtual void writeTracks();
  virtual void writeTrack(Quillon_4::qnTrackPattern* pattern);
  virtual void writeGCellGrid();
  virtual void writeVias();
  virtual void writeVia(Quillon_4::qnViaHeader* header);
  virtual void writeStyles();
  virtual void writeNonDefaultRules();
  virtual void writeNonDefaultRule(Quillon_4::qnConstraintGroup* group);
  virtual void writeRegions();
  virtual void writeRegion(Quillon_4::qnCluster* cluster);
  virtual void writeComponents();
  virtual void writeComponent(Quillon_4::qnInst* inst);
  virtual void writePins();
  virtual void writePin(Quillon_4::qnBitTerm* term);
  virtual void writePinProps();
  virtual void writePinPropsTerm(Quillon_4::qnBitTerm* term);
  virtual void writePinPropsInstTerm(Quillon_4::qnInstTerm* instTerm);
  virtual void writePinProp(Quillon_4::qnProp* prop);
  virtual void writeBlockages();
  // Blockages a derived frame adds to the section: write 0 counts them, 1
  // writes them. None here.
  virtual int writeOtherLayerBlockages(int write);
  virtual void writeBlockage(Quillon_4::qnBlockage* blockage);
  virtual void writeSpecialNets();
  virtual void writeSpecialNet(Quillon_4::qnBitNet* net);
  virtual void writeNets();
  virtual void writeNet(Quillon_4::qnBitNet* net);
  virtual void writeScanChains();
  virtual void writeScanChain(Quillon_4::qnScanChain* chain);
  virtual void writeGroups();
  virtual void writeGroup(Quillon_4::qnCluster* cluster);
  // FILLS: every layer statement, then the via statements (from 5.7).
  virtual void writeFills();
  // The fill layer statements of the top block's headers (write 0 counts
  // them).
  virtual int writeFillLayers(int write);
  virtual void writeSlots();
  virtual void writeEnd();
  // "<prefix>RECT<suffix> ( x y ) ( x y )" statements, each on a line of
  // its own: the box, or the cells of an outline whose centre lies inside or
  // on it.
  virtual void writeRect(const Quillon_4::qnBox& box, const Quillon_4::qnString& prefix,
                         const Quillon_4::qnString& suffix);
  virtual void writeRect(const Quillon_4::qnPointArray& points, const Quillon_4::qnString& prefix,
                         const Quillon_4::qnString& suffix);
  // " ( x y ) ( x y )" on the current line: the box, or the cells of an
  // outline that it holds whole with their centre strictly inside.
  virtual void writeBox(const Quillon_4::qnBox& box);
  virtual void writeBox(const Quillon_4::qnPointArray& points);
  // Special nets a derived frame adds to SPECIALNETS. None here.
  virtual int countOtherSpecialNets();
  virtual void writeOtherSpecialNetShapes();
  // Writers kept by the frame, made on first use.
  virtual DefOutComponent* getComponentObject();
  virtual DefOutBlockage* getBlockageObject();
  virtual DefOutFill* getFillObject();
  // A new net writer for the net, replacing the one held.
  virtual DefOutNet* createNetObject(Quillon_4::qnBitNet* net);
  virtual DefOutNet* getNetObject() const;
  virtual DefOutPin* getPinObject();
  // The run's design, opened read-only (50103 when it does not exist).
  virtual void initDesign();
  // The divider and bus-bit characters of the options, else the
  // technology's legacy values, else "/" and "[]" (qnError 51 or 250 for
  // characters that clash, 50163 for option bus-bit characters that are not
  // two).
  virtual void initNameSpace();
  // The property definitions of the run, from an empty list.
  virtual void initPropDefs();

  // The style writer of the run, its styles collected on first use.
  DefOutStyle* getStyleObject();
  // Which sections a net's entries go in, found once per run: false while
  // the net is not classified yet.
  bool findNetData(const Quillon_4::qnBitNet* net, int& special, int& regular) const;
  void setNetData(const Quillon_4::qnBitNet* net, int special, int regular);
  // The name NONDEFAULTRULE and TAPERRULE give a rule group: a design's
  // group by its NONDEFAULTRULES entry when the section wrote one (else
  // none: the file would not define it), a technology group that is a rule
  // or the foundry rules by its own name. Each group is tested once.
  bool getRuleName(const Quillon_4::qnConstraintGroup* group, Quillon_4::qnString& name);

  // Replaces the map character by the divider in an instance or net name.
  void replaceDividerChars(Quillon_4::qnString& name) const;
  // The instance's name in the DEF name space with the map character
  // replaced.
  void getInstName(const Quillon_4::qnInst* inst, Quillon_4::qnString& name) const;
  // The same, formed once per run: the nets name each instance once per
  // connection.
  const Quillon_4::qnString& getConnInstName(const Quillon_4::qnInst* inst);
  // Only the names "anonymousRegion_<n>" are the regions that a GROUPS
  // rectangle made; up to 5.4 they are written as their boxes.
  static bool isAnonymousRegion(const Quillon_4::qnString& name);
  bool writesRegionBoxes(const Quillon_4::qnString& name) const {
    return isAnonymousRegion(name) && getVersion() < cLefDefVersion55;
  }
  // " ( x y ) ( x y )" with the bounding box of every boundary.
  void writeBoundaryBoxes(const Quillon_4::qnCluster* cluster);
  DefOutOptions* defOutOptions() const { return static_cast<DefOutOptions*>(options); }
  LefDefVersionEnum getVersion() const { return defOutOptions()->version; }
  bool is56OrLater() const { return getVersion() >= cLefDefVersion56; }

  using DefOutNameSpace::nameSpace;
  char mapDividerChar = 0;
  char dividerChar = 0;
  Quillon_4::qnString busBitChars;

 protected:
  // Made into the members by the factories (the 5.7 frame's make the 5.7
  // classes into the same members).
  std::unique_ptr<DefOutComponent> componentWriter;
  std::unique_ptr<DefOutBlockage> blockageWriter;
  std::unique_ptr<DefOutFill> fillWriter;
  std::unique_ptr<DefOutNDR> ndrWriter;
  std::unique_ptr<DefOutNet> netWriter;
  std::unique_ptr<DefOutPin> pinWriter;
  std::unique_ptr<DefOutScanChain> scanChainWriter;
  std::unique_ptr<DefOutStyle> styleWriter;
  std::unique_ptr<DefOutVia> viaWriter;

 private:
  // The writers that keep what they gathered from a design, anew.
  void renewRunWriters();
  // While COMPONENTS is written, whether the cell type of a header's master
  // is left out, asked once per header: the master is the header's.
  mutable std::unordered_map<const Quillon_4::qnInstHeader*, bool>* cellTypeFiltered = nullptr;
  // Bit 0 special, bit 1 regular data.
  std::unordered_map<const Quillon_4::qnBitNet*, unsigned char> netData;
  // Design groups with a NONDEFAULTRULES entry in this run.
  std::unordered_set<const Quillon_4::qnConstraintGroup*> writtenRules;
  std::unordered_map<const Quillon_4::qnConstraintGroup*, bool> techRules;
  std::unordered_map<const Quillon_4::qnInst*, Quillon_4::qnString> instNames;
  void writeRealProperty(const char* name, const LefDefNumber& value);
  // Every property of the object as a definition of the kind, but those
  // named in `except`.
  void addProps(const Quillon_4::qnObject* object, LefDefObjectType kind,
                std::initializer_list<const char*> except = {});
};

// The writer of 5.7 and 5.8: the 5.7 component, blockage, fill, net and pin
// writers (below 5.7 the plain ones, whose text the older readers take), and
// physical-only instances left out on request.
class DefOut57 : public DefOut {
 public:
  explicit DefOut57(qnUtil::MsgAdapter& adapter);
  ~DefOut57() override;

  bool filterOutInstance(const Quillon_4::qnInst* inst) const override;
  DefOutComponent* getComponentObject() override;
  DefOutBlockage* getBlockageObject() override;
  DefOutFill* getFillObject() override;
  DefOutNet* createNetObject(Quillon_4::qnBitNet* net) override;
  DefOutNet* getNetObject() const override;
  DefOutPin* getPinObject() override;

 private:
  bool uses57Writers() const { return getVersion() >= cLefDefVersion57; }
};

}  // namespace qnLefDef
