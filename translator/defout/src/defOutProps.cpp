// Properties in the DEF export: the definitions collected from the design
// before anything is written, the PROPERTYDEFINITIONS section, the
// "+ PROPERTY" statements of one object and the PINPROPERTIES section.
#include "qnDefOut/defOut.h"

namespace qnLefDef {

using namespace Quillon_4;

namespace {

// The search gives the length of the text when the character does not occur, so a smaller result
// means it was found.
bool holds(const qnString& text, char c) { return text.index(c) != text.getLength(); }

// The whole name has to match. An empty list matches nothing, which is why a call that excludes no
// names offers every property of its object.
bool isNamed(const qnString& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

}  // namespace

void DefOut::addProps(const qnObject* object, LefDefObjectType kind, std::initializer_list<const char*> except) {
  if (!object->hasProp()) return;
  qnIter<qnProp> props(object->getProps());
  while (qnProp* p = props.getNext())
    if (!isNamed(p->getName(), except)) addProp(p, kind);
}

// What is offered here settles what can be written later: writeProperties drops a name that
// findProp does not know for the object's kind, and writePinProps writes no section when its kind
// has no definitions. So this has to run before either of them.
void DefOut::initPropDefs() {
  // A run's definitions are its design's alone.
  clearProps();
  addProps(design, cDesignObjectType, {"DEF_TECHNOLOGY"});
  qnBlock* top = design->getTopBlock();
  // A design without a top block still gives its own properties and, further down, those of its
  // constraint groups.
  if (top) {
    qnIter<qnInst> insts(top->getInsts(2));
    while (qnInst* inst = insts.getNext()) {
      addProps(inst, cComponentObjectType);
      // Pins of instances and terms of the block share one kind, because both end up in the
      // PINPROPERTIES section.
      qnIter<qnInstTerm> instTerms(inst->getInstTerms(5));
      while (qnInstTerm* it = instTerms.getNext()) addProps(it, cComponentPinObjectType);
    }
    qnIter<qnTerm> terms(top->getTerms(258));
    while (qnTerm* term = terms.getNext()) addProps(term, cComponentPinObjectType);
    // The net writer tells regular from special nets; the names it writes as
    // net attributes are no properties.
    qnIter<qnNet> nets(top->getNets(18));
    while (qnNet* net = nets.getNext()) {
      // Tested first so that no net object is built for a net that has nothing to offer.
      if (!net->hasProp()) continue;
      // The kind decides which names are held back. FREQUENCY on a regular net is an attribute and
      // gets no definition, while on a special net it is defined as a property like any other.
      if (createNetObject(static_cast<qnBitNet*>(net))->hasData(0))
        addProps(net, cNetObjectType, {"ESTCAP", "FREQUENCY", "XTALK"});
      else
        addProps(net, cSpecialNetObjectType, {"ESTCAP"});
    }
    qnIter<qnCluster> clusters(top->getClusters());
    // A cluster without boundaries counts as a group, one with boundaries as a region.
    while (qnCluster* c = clusters.getNext())
      addProps(c, c->getBoundaries().isEmpty() ? cGroupObjectType : cRegionObjectType);
    qnIter<qnRow> rows(top->getRows());
    while (qnRow* row = rows.getNext()) addProps(row, cRowObjectType);
  }
  if (!is56OrLater()) return;
  const qnSimpleConstraintDef* ruleWidth = qnSimpleConstraintDef::get(0);
  qnIter<qnConstraintGroup> groups(design->getConstraintGroups());
  while (qnConstraintGroup* g = groups.getNext()) {
    if (!g->hasProp()) continue;
    qnIter<qnConstraintGroupMem> members(g->getMembers());
    while (const qnConstraintGroupMem* m = members.getNext()) {
      const qnObject* o = m->getObject();
      // A group counts as a nondefault rule as soon as one member is a simple constraint with this
      // definition. The member's object may be null, and its type has to be checked before the
      // cast.
      if (o && o->getType() == qncSimpleConstraintType && static_cast<const qnConstraint*>(o)->getDef() == ruleWidth) {
        addProps(g, cNonDefaultRuleObjectType);
        break;  // a group's properties are offered once
      }
    }
  }
}

void DefOut::writePropDef() { writePropDefs(); }

// Each property goes on a line of its own in the caller's indentation. The closing semicolon is
// left to the caller, so that it can follow the last property on the same line.
void DefOut::writeProperties(qnObject* object, LefDefObjectType kind) {
  if (!object->hasProp()) return;
  qnIter<qnProp> props(object->getProps());
  qnString text;
  while (qnProp* p = props.getNext()) {
    const qnString& name = p->getName();
    // A name without a definition for this kind is left out, since the file would then use a
    // property it never declares.
    if (!findProp(name, kind)) continue;
    const char* n = name;
    // Numbers go out without a text of their own. The platform's text of a
    // real loses digits, and that of a range is three words: the value
    // alone, exact.
    switch (p->getType()) {
      case qncStringPropType: {
        const qnString& value = static_cast<const qnStringProp*>(p)->getValue();
        // A '#' inside the quotes is text, not a comment: written as it is.
        const char* written = value;
        // Quotes and backslashes get a backslash in front: a"b\c goes out as a\"b\\c. The copy is
        // built in the text declared outside the loop, so the pointer is still good when the line
        // is written.
        if (holds(value, '"') || holds(value, '\\')) {
          text = qnString();
          for (qnUInt4 i = 0; i < value.getLength(); ++i) {
            if (value[i] == '"' || value[i] == '\\') text += '\\';
            text += value[i];
          }
          written = text;
        }
        outNoIndent("\n");
        output("+ PROPERTY %s \"%s\"", n, written);
        continue;
      }
      case qncIntPropType:
        outNoIndent("\n");
        output("+ PROPERTY %s %i", n, static_cast<const qnIntProp*>(p)->getValue());
        continue;
      // The bounds are not part of the statement: 5 in a range from 0 to 10 goes out as 5.
      case qncIntRangePropType:
        outNoIndent("\n");
        output("+ PROPERTY %s %i", n, static_cast<const qnIntRangeProp*>(p)->getValue());
        continue;
      case qncFloatPropType:
        writeRealProperty(n, LefDefNumber::real(static_cast<const qnFloatProp*>(p)->getValue()));
        continue;
      case qncFloatRangePropType:
        writeRealProperty(n, LefDefNumber::real(static_cast<const qnFloatRangeProp*>(p)->getValue()));
        continue;
      case qncDoublePropType:
        writeRealProperty(n, LefDefNumber::real(static_cast<const qnDoubleProp*>(p)->getValue()));
        continue;
      case qncDoubleRangePropType:
        writeRealProperty(n, LefDefNumber::real(static_cast<const qnDoubleRangeProp*>(p)->getValue()));
        continue;
      // The remaining types go out in the platform's own text, without quotes.
      default:
        p->getValue(text);
        outNoIndent("\n");
        output("+ PROPERTY %s %s", n, static_cast<const char*>(text));
        continue;
    }
  }
}

void DefOut::writeRealProperty(const char* name, const LefDefNumber& value) {
  outNoIndent("\n");
  output("+ PROPERTY %s %s", name, value.c_str());
}

// --- PINPROPERTIES ---------------------------------------------------------------------------

void DefOut::writePinProps() {
  // The section header states the number of entries, so the objects are walked twice, first to
  // count and then to write. Both passes must use the same iterators and the same hasProp test, or
  // the number no longer fits the entries. Two terms and three instance pins with properties give
  // PINPROPERTIES 5.
  if (!hasProp(cComponentPinObjectType)) return;
  qnBlock* top = design->getTopBlock();
  if (!top) return;
  qnIter<qnTerm> terms(top->getTerms(258));
  qnIter<qnInst> insts(top->getInsts(2));
  unsigned count = 0;
  while (qnTerm* term = terms.getNext())
    if (term->hasProp()) ++count;
  while (qnInst* inst = insts.getNext()) {
    qnIter<qnInstTerm> instTerms(inst->getInstTerms(5));
    while (qnInstTerm* it = instTerms.getNext())
      if (it->hasProp()) ++count;
  }
  if (!count) return;
  output("PINPROPERTIES %i ;\n", count);
  // The counting pass has used up both outer iterators, so each is rewound before the writing
  // pass.
  terms.reset();
  while (qnTerm* term = terms.getNext())
    if (term->hasProp()) writePinPropsTerm(static_cast<qnBitTerm*>(term));
  insts.reset();
  while (qnInst* inst = insts.getNext()) {
    qnIter<qnInstTerm> instTerms(inst->getInstTerms(5));
    while (qnInstTerm* it = instTerms.getNext())
      if (it->hasProp()) writePinPropsInstTerm(it);
  }
  output("END PINPROPERTIES\n\n");
}

void DefOut::writePinPropsTerm(qnBitTerm* term) {
  qnString name;
  term->getName(nameSpace, name);
  output("- PIN %s", static_cast<const char*>(name));
  incIndent();
  writeProperties(term, cComponentPinObjectType);
  decIndent();
  outNoIndent(" ;\n");
}

// The instance name comes from getInstName and the pin name from the name space directly. The
// entry has the same shape as that of a block term, with the instance name in place of PIN.
void DefOut::writePinPropsInstTerm(qnInstTerm* instTerm) {
  qnString instName;
  qnString termName;
  getInstName(instTerm->getInst(), instName);
  instTerm->getTermName(nameSpace, termName);
  output("- %s %s", static_cast<const char*>(instName), static_cast<const char*>(termName));
  incIndent();
  writeProperties(instTerm, cComponentPinObjectType);
  decIndent();
  outNoIndent(" ;\n");
}

void DefOut::writePinProp(qnProp* prop) {
  qnString value;
  prop->getValue(value);
  outNoIndent("\n");
  output("+ PROPERTY %s", static_cast<const char*>(prop->getName()));
  if (prop->getType() == qncStringPropType)
    outNoIndent(" \"%s\"", static_cast<const char*>(value));
  else
    outNoIndent(" %s", static_cast<const char*>(value));
}

}  // namespace qnLefDef
