// Generated vias: the registries of the import and export bases, the
// cut-pattern text read on import and written on export.
#include <vector>

#include "lefDefHex.h"
#include "qnDesign.h"
#include "qnLefDefCore/lefDefIn.h"
#include "qnLefDefCore/lefDefOut.h"

namespace qnLefDef {

using namespace Quillon_4;

const char* const LefDefIn::hexBits[16] = {"0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
                                           "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};

// --- import: the registry --------------------------------------------------------------------

qnViaVariant* LefDefIn::addGenVia(const qnString& name, qnStdViaDef* def, const qnViaParam& params, int inDesign) {
  if (inOptions()->dataModel <= 3) {
    genVias.insert(name, LefDefInGenVia{def, params});
    return nullptr;
  }
  if (inDesign && !design) throw qnError(qncInvalidArgument, "generated vias of a design need an open design");
  // The design's variants are searched before its technology graph's.
  qnObject* owner = inDesign ? static_cast<qnObject*>(design) : static_cast<qnObject*>(tech);
  if (qnStdViaVariant* equal = qnStdViaVariant::find(owner, def, params)) {
    genViaTopologies.insert(name, qnViaTopology(equal));
    return equal;
  }
  // In a design only its own and its technology graph's variants take a
  // name: an entry of an earlier file's design must not rename this one's.
  qnString candidate = name;
  qnViaTopology known;
  for (int counter = 0;
       qnViaVariant::find(owner, candidate) || (!inDesign && genViaTopologies.find(candidate, known)); ++counter)
    candidate.format("%s_%d", static_cast<const char*>(name), counter);
  qnStdViaVariant* made = qnStdViaVariant::create(owner, candidate, def, params);
  genViaTopologies.insert(name, qnViaTopology(made));
  return made;
}

bool LefDefIn::isRunDatabase(const qnObject* owner) {
  if (!owner) return false;
  if (owner == tech || (design && owner == design)) return true;
  if (genViaGraphOf == tech)
    for (const qnTech* t : genViaGraph)
      if (owner == t) return true;
  // The graph is walked again when the technology changed or a reference
  // may have been added since it was last taken.
  genViaGraph.clear();
  genViaGraphOf = tech;
  if (!tech) return false;
  qnTechArray graph;
  tech->getGraph(graph);
  for (const qnTech* t : graph) genViaGraph.push_back(t);
  for (const qnTech* t : genViaGraph)
    if (owner == t) return true;
  return false;
}

qnViaVariant* LefDefIn::getGenVia(const qnString& name) {
  // Asked once per placed via: a look-up in place, without copying the entry.
  qnUtil::HashTable<qnString, qnViaTopology>::Rec* rec = nullptr;
  if (!tech) return nullptr;
  genViaTopologies.findIndex(name, &rec);
  if (!rec) return nullptr;
  // The entry may come from an earlier pass: it counts only while it names a
  // variant of this pass's databases.
  qnViaVariant* variant = rec->value.getViaVariant();
  if (!variant || !variant->isValid()) return nullptr;
  return isRunDatabase(variant->getDatabase()) ? variant : nullptr;
}

qnStdViaDef* LefDefIn::getGenVia(const qnString& name, qnViaParam& params) {
  if (inOptions()->dataModel >= 4) {
    qnViaVariant* variant = getGenVia(name);
    if (!variant || variant->getType() != qncStdViaVariantType) return nullptr;
    qnViaDef* def = variant->getViaDef();
    if (!def || def->getType() != qncStdViaDefType) return nullptr;
    params = static_cast<const qnStdViaVariant*>(variant)->getParams();
    return static_cast<qnStdViaDef*>(def);
  }
  LefDefInGenVia recorded;
  if (!genVias.find(name, recorded)) return nullptr;
  params = recorded.viaParams;
  return recorded.viaDef;
}

void LefDefIn::clearGenVias() {
  genVias.clear();
  genViaGraph.clear();
  genViaGraphOf = nullptr;
}

// --- import: cut patterns --------------------------------------------------------------------

void LefDefIn::hexToBits(const qnString& row, qnString& bits) {
  const unsigned n = row.getLength();
  for (unsigned i = 0; i < n;) {
    if (row[i] == 'R') {
      // A count or digit missing at the end counts as 0.
      const int count = i + 1 < n ? hexDigit(row[i + 1]) : 0;
      const int digit = i + 2 < n ? hexDigit(row[i + 2]) : 0;
      for (int k = 0; k < count; ++k) bits += hexBits[digit];
      i += 3;
    } else {
      bits += hexBits[hexDigit(row[i])];
      ++i;
    }
  }
}

void LefDefIn::setViaCutPattern(const qnString& pattern, qnViaParam& params, const qnString& viaName) {
  struct Group {
    unsigned count;
    qnString bits;
  };
  const unsigned numGroups = getNumTokens(pattern, '_') / 2;
  std::vector<Group> groups(numGroups);
  unsigned long long rows = 0;  // counts are at most INT_MAX each: no overflow
  unsigned longest = 0;
  for (unsigned k = 0; k < numGroups; ++k) {
    qnString token;
    getToken(pattern, 2 * k, token, '_');
    groups[k].count = static_cast<unsigned>(hexToInt(token.toUpper()));
    getToken(pattern, 2 * k + 1, token, '_');
    hexToBits(token, groups[k].bits);
    rows += groups[k].count;
    if (groups[k].bits.getLength() > longest) longest = groups[k].bits.getLength();
  }
  const unsigned cutRows = params.getCutRows();
  const unsigned cutCols = params.getCutColumns();
  if (rows < cutRows || longest < cutCols) throw LefDefError(cBadCutPattern, viaName);
  unsigned row = 0;
  for (const Group& g : groups) {
    for (unsigned r = 0; r < g.count && row < cutRows; ++r, ++row)
      for (unsigned c = 0; c < cutCols; ++c)
        params.setCutPatternVal(row, c, c < g.bits.getLength() && g.bits[c] == '1');
  }
}

// --- export: the names ----------------------------------------------------------------------

namespace {

// A custom via header that is no sub-header places its definition's own
// shapes: it is written under the definition's name.
bool keepsDefName(const qnViaHeader* header) {
  return header->getType() == qncCustomViaHeaderType && !header->isSubHeader();
}

bool needsOwnName(const qnViaHeader* header) {
  return header->getType() == qncStdViaHeaderType ||
         (header->getType() == qncCustomViaHeaderType && header->isSubHeader());
}

}  // namespace

bool LefDefOut::isViaNameTaken(const qnString& name) const {
  unsigned position = 0;
  if (genViaNameIndex.find(name, position)) return true;
  // The VIA section writes variants under their names too: a generated name
  // equal to one would make two VIAs of one name.
  return tech && (qnViaDef::find(tech, name) || qnViaVariant::find(tech, name));
}

void LefDefOut::addGenVia(qnViaHeader* header, qnString& name) {
  const qnString defName = header->getViaDefName();
  name = defName;
  if (needsOwnName(header)) {
    for (unsigned k = genViaHeaders.getNumElements();; ++k) {
      name.format("%s_%u", static_cast<const char*>(defName), k);
      if (!isViaNameTaken(name)) break;
    }
  }
  recordGenVia(header, name);
}

void LefDefOut::recordGenVia(qnViaHeader* header, const qnString& name) {
  const unsigned position = genViaHeaders.getNumElements();
  genViaHeaders.append(header);
  genViaNames.append(name);
  unsigned first = 0;
  if (!genViaHeaderIndex.find(header, first)) genViaHeaderIndex.insert(header, position);
  if (!genViaNameIndex.find(name, first)) genViaNameIndex.insert(name, position);
}

void LefDefOut::getViaName(qnViaHeader* header, qnString& name) const {
  unsigned position = 0;
  if (!keepsDefName(header) && genViaHeaderIndex.find(header, position)) {
    name = genViaNames[position];
    return;
  }
  name = header->getViaDefName();
}

void LefDefOut::clearGenVias(int keepNames) {
  genViaHeaderIndex.clear();
  if (keepNames) {
    // Only the records since the last such call can still hold a header: a
    // file of many macros forgets each record once.
    for (unsigned i = liveGenViaHeaders; i < genViaHeaders.getNumElements(); ++i) genViaHeaders[i] = nullptr;
    liveGenViaHeaders = genViaHeaders.getNumElements();
    return;
  }
  liveGenViaHeaders = 0;
  genViaHeaders.setNumElements(0);
  genViaNames.setNumElements(0);
  genViaNameIndex.clear();
}

// --- export: cut patterns --------------------------------------------------------------------

void LefDefOut::encodeCutRowPattern(const qnViaParam& params, unsigned row, qnString& hex) {
  hex = qnString();
  const unsigned cols = params.getCutColumns();
  for (unsigned first = 0; first < cols; first += 4) {
    unsigned digit = 0;
    for (unsigned c = first; c < first + 4 && c < cols; ++c)
      if (params.getCutPatternVal(row, c)) digit |= 8u >> (c - first);
    hex += "0123456789ABCDEF"[digit];
  }
}

void LefDefOut::compressCutRowPattern(const qnString& hex, qnString& out) {
  const unsigned n = hex.getLength();
  for (unsigned i = 0; i < n;) {
    const char digit = hex[i];
    unsigned run = 1;
    while (i + run < n && hex[i + run] == digit) ++run;
    i += run;
    // Chunks of at most 15 while more than two remain; one or two are
    // written as they are.
    while (run > 2) {
      const unsigned chunk = run < 15 ? run : 15;
      out += 'R';
      out += "0123456789ABCDEF"[chunk];
      out += digit;
      run -= chunk;
    }
    while (run-- > 0) out += digit;
  }
}

void LefDefOut::writeCutPattern(const qnViaParam& params) {
  const unsigned rows = params.getCutRows();
  qnString text;
  qnString current;
  qnString next;
  for (unsigned row = 0; row < rows;) {
    encodeCutRowPattern(params, row, current);
    unsigned count = 1;
    while (row + count < rows) {
      encodeCutRowPattern(params, row + count, next);
      if (!(next == current)) break;
      ++count;
    }
    qnString group;
    group.format("%s%X_", row ? "_" : "", count);
    text += group;
    compressCutRowPattern(current, text);
    row += count;
  }
  outNoIndent("%s", static_cast<const char*>(text));
}

}  // namespace qnLefDef
