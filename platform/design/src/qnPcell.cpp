// Parameterised cells: pcell definitions, super masters, sub-masters and
// their evaluation, and the sub-headers of placements with parameters.

#include "qnPcells.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace Quillon_4 {

// --- pcell definitions ----------------------------------------------------------------------

qnPcellDef::~qnPcellDef() = default;

bool qnPcellDef::addData(const qnString& name, const qnString& value) {
  for (const auto& entry : data)
    if (entry.first == name) return false;
  data.emplace_back(name, value);
  return true;
}

bool qnPcellDef::removeData(const qnString& name) {
  auto it = std::find_if(data.begin(), data.end(), [&](const auto& e) { return e.first == name; });
  if (it == data.end()) return false;
  data.erase(it);
  return true;
}

// A name that is not found leaves value as it was, so the result must be tested first.
bool qnPcellDef::getDataValue(const qnString& name, qnString& value) const {
  for (const auto& entry : data)
    if (entry.first == name) {
      value = entry.second;
      return true;
    }
  return false;
}

bool qnPcellDef::setDataValue(const qnString& name, const qnString& value) {
  for (auto& entry : data)
    if (entry.first == name) {
      entry.second = value;
      return true;
    }
  return false;
}

void qnPcellObserver::onError(qnDesign*, const qnString&, qnUInt4) {}

void qnPcellObserver::onPreEval(qnDesign*) {}

void qnPcellObserver::onPostEval(qnDesign*) {}

// --- state and parameter sets ---------------------------------------------------------------

qnPcellState& qnDesignPcells::of(const qnDesign* design) {
  // Made on first use, even through a const design. Queries use find instead, so that a plain
  // design does not get a state just by being asked.
  qnDesign::Impl& impl = qnDesignIndex::of(design);
  if (!impl.pcell) impl.pcell = std::make_unique<qnPcellState>();
  return *impl.pcell;
}

const qnPcellState* qnDesignPcells::find(const qnDesign* design) { return qnDesignIndex::of(design).pcell.get(); }

namespace {

// Copies the value's own bytes, so T must be trivially copyable and the result is meant for
// comparing within one process. Floating values match by their bits: 0.0 and -0.0 give different
// keys.
template <class T>
void appendBytes(std::string& out, const T& v) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  out.append(bytes, sizeof(T));
}

// The length goes first so that neighbouring texts cannot run into each other: without it "ab"
// then "c" would give the same bytes as "a" then "bc".
void appendText(std::string& out, const qnString& s) {
  appendBytes(out, s.getLength());
  out.append(s, s.getLength());
}

}  // namespace

// Appends without clearing out, which lets subHeaderFor and dropSubHeader put a header id in
// front.
void qnDesignPcells::appendKey(const qnParamArray& params, std::string& out) {
  // Small sets (the usual) are ordered without an allocation.
  const qnParam* small[8];
  std::vector<const qnParam*> large;
  const qnParam** sorted = small;
  const qnUInt4 n = params.getNumElements();
  if (n > 8) {
    large.resize(n);
    sorted = large.data();
  }
  for (qnUInt4 i = 0; i < n; ++i) sorted[i] = &params[i];
  auto before = [](const qnParam* a, const qnParam* b) { return std::strcmp(a->getName(), b->getName()) < 0; };
  if (n > 8) {
    std::stable_sort(sorted, sorted + n, before);
  } else {
    // An insertion sort: as stable, and without the buffer stable_sort takes
    // on every call (this runs once per placement with parameters).
    for (qnUInt4 i = 1; i < n; ++i)
      for (qnUInt4 j = i; j > 0 && before(sorted[j], sorted[j - 1]); --j) std::swap(sorted[j], sorted[j - 1]);
  }
  // Each parameter is written as name, type, value. The type byte keeps apart values that agree in
  // name and bytes but not in type.
  for (qnUInt4 i = 0; i < n; ++i) {
    const qnParam* p = sorted[i];
    appendText(out, p->getName());
    out += char(qnParamTypeEnum(p->getType()));
    switch (qnParamTypeEnum(p->getType())) {
      case qncIntParamType:
        appendBytes(out, p->getIntVal());
        break;
      case qncFloatParamType:
        appendBytes(out, p->getFloatVal());
        break;
      case qncDoubleParamType:
        appendBytes(out, p->getDoubleVal());
        break;
      case qncBooleanParamType:
        out += p->getBooleanVal() ? '1' : '0';
        break;
      case qncTimeParamType:
        appendBytes(out, p->getTimeVal());
        break;
      case qncStringParamType:
        appendText(out, p->getStringVal());
        break;
      case qncAppValueParamType:
        appendText(out, p->getStringVal());
        appendBytes(out, p->getAppValSize());
        out.append(reinterpret_cast<const char*>(p->getAppVal()), p->getAppValSize());
        break;
    }
  }
}

std::string qnDesignPcells::key(const qnParamArray& params) {
  std::string out;
  appendKey(params, out);
  return out;
}

// A given parameter replaces the default of its name whole, type included, and keeps the default's
// place. Defaults w=1, l=2 with given l=5, m=3 yield w=1, l=5, m=3. out must not be the same
// object as given, since the first step overwrites it.
void qnDesignPcells::overlay(const qnParamArray& defaults, const qnParamArray& given, qnParamArray& out) {
  out = defaults;
  for (const qnParam& p : given) {
    const qnUInt4 at = out.find(p.getName());
    if (at == qnParamArray::notFound)
      out.append(p);
    else
      out[at] = p;
  }
}

// --- the design's side ----------------------------------------------------------------------

void qnDesign::getParams(qnParamArray& out) const {
  const qnPcellState* s = qnDesignPcells::find(this);
  if (!s)
    out = qnParamArray();
  else if (s->subMaster)
    out = s->params;
  else if (s->superMaster)
    out = s->defaults;
  else
    out = qnParamArray();
}

bool qnDesign::isSuperMaster() const {
  const qnPcellState* s = qnDesignPcells::find(this);
  return s && s->superMaster;
}

bool qnDesign::isSubMaster() const {
  const qnPcellState* s = qnDesignPcells::find(this);
  return s && s->subMaster;
}

namespace {

template <class F>
void notify(const char* name, qnDesign* design, F f) {
  qnObserverFamily<qnPcellObserver>::getRegistry().notify<qnPcellObserver>(name, design, f);
}

// Runs a call into the evaluator; what it throws goes to the observers'
// onError with the message, and is reported as failure.
template <class F>
bool guarded(qnDesign* design, F call) {
  qnString msg;
  try {
    call();
    return true;
  } catch (const qnException& e) {
    msg = e.getMsg();
  } catch (const std::exception& e) {
    msg = e.what();
  } catch (...) {
    msg = "unknown exception";
  }
  notify("onError", design, [&](qnPcellObserver* o) { o->onError(design, msg, qncEvalPcellErrorType); });
  return false;
}

}  // namespace

void qnDesign::defineSuperMaster(qnPcellDef* def, const qnParamArray& defaults) {
  checkWritable();
  if (!def || !def->getPcell()) throw qnError(qncInvalidArgument, "a super master needs a pcell definition");
  qnPcellState& s = qnDesignPcells::of(this);
  if (s.subMaster) throw qnError(qncInvalidArgument, "a sub-master cannot be a super master");
  // Defining again with the same definition takes the new defaults without unbinding or a second
  // onBind, and the sub-masters stay. Their keys hold full parameter sets, not differences from
  // the defaults, so they still match.
  const bool same = s.def == def;
  if (s.pcell && !same) qnDesignPcells::release(this);
  s.superMaster = true;
  s.defaults = defaults;
  s.pcell = def->getPcell();
  s.def = def;
  setModified();
  // Called once the state is complete. If onBind throws, the observers hear of it and the
  // definition stays in place.
  if (!same) guarded(this, [&] { s.pcell->onBind(this, def); });
}

void qnDesignPcells::release(qnDesign* super) {
  // Read directly, so that a design without pcell state does not get one here. superMaster and
  // defaults stay as they are, but subMaster returns null until an evaluator is defined again.
  qnPcellState* s = super->impl->pcell.get();
  if (!s) return;
  // Sub-masters first: their holders find them gone.
  std::unordered_map<std::string, qnPcellState::Sub> subs;
  // The loop runs over a local map, so calls back into this design during a purge cannot upset it.
  // The stores live until the function returns.
  subs.swap(s->subs);
  for (auto& [k, sub] : subs)
    if (qnDatabase* d = qnDatabase::findBySerial(sub.serial)) static_cast<qnDesign*>(d)->purge();
  // Both are copied and cleared before the call, so a nested release finds no evaluator and
  // onUnbind is not called a second time.
  IPcell* pcell = s->pcell;
  qnPcellDef* def = s->def;
  s->pcell = nullptr;
  s->def = nullptr;
  // The plug-in may delete the definition now: nothing of it is kept.
  if (pcell) guarded(super, [&] { pcell->onUnbind(super, def); });
}

// The given values are laid over the defaults before the lookup, so with default w=1 an empty set
// and an explicit w=1 lead to the same sub-master. added becomes true only when a new one is made.
qnDesign* qnDesignPcells::subMaster(qnDesign* super, const qnParamArray& given, bool& added) {
  added = false;
  qnPcellState& s = of(super);
  if (!s.superMaster || !s.pcell) return nullptr;
  qnParamArray full;
  overlay(s.defaults, given, full);
  // Makes the entry when missing. The reference stays valid when other entries are added, since an
  // unordered_map does not move its elements. An entry whose sub-master has closed is used again,
  // with its store.
  qnPcellState::Sub& sub = s.subs[key(full)];
  if (auto* open = static_cast<qnDesign*>(qnDatabase::findBySerial(sub.serial))) return open;
  if (!sub.store) sub.store = std::make_unique<qnDMDatabaseStore>();
  auto* container = super->getContainer();
  std::unique_ptr<qnDMDatabase> made(new qnDesign(container, super->getViewType(), qnScalarName()));
  auto* d = static_cast<qnDesign*>(qnDesign::loadNew(*sub.store, std::move(made), 'w'));
  qnPcellState& ds = of(d);
  // Set before the evaluation: onEval can read the parameters through getParams, and a request for
  // the same set made meanwhile finds this design by its serial instead of starting another
  // evaluation.
  ds.subMaster = true;
  ds.params = full;
  sub.serial = d->getSerial();
  added = true;
  IPcell* pcell = s.pcell;
  qnPcellDef* def = s.def;
  notify("onPreEval", d, [&](qnPcellObserver* o) { o->onPreEval(d); });
  // After a failure the emptied design stays under its key, so the next request for these
  // parameters gets it as it is, while it is open, and does not evaluate again. onPostEval is sent
  // in both cases.
  if (!guarded(d, [&] { pcell->onEval(d, def); })) {
    // What a failed evaluation made goes: the sub-master stays empty.
    d->destroyAll();
    d->impl->clearContent();
  }
  notify("onPostEval", d, [&](qnPcellObserver* o) { o->onPostEval(d); });
  return d;
}

void qnDesignPcells::addReference(qnDesign* sub) {
  const qnPcellState* s = find(sub);
  if (!s || !s->subMaster) return;
  // The super master's store of this sub-master knows it by its container.
  qnDesign* super = qnDesign::find(
      sub->getLib(),
      [&] {
        qnScalarName cell;
        sub->getCellName(cell);
        return cell;
      }(),
      [&] {
        qnScalarName view;
        sub->getViewName(view);
        return view;
      }());
  if (!super) return;
  // The entry is looked for by serial. The open is for the reference alone: the design is in the
  // store already, and the loader passed in returns null.
  for (auto& [k, entry] : of(super).subs)
    if (entry.serial == sub->getSerial()) {
      qnDMDatabase::openIn<qnDesign>(*entry.store, sub->getContainer(), 'r', [] { return nullptr; });
      return;
    }
}

// --- sub-headers ----------------------------------------------------------------------------

qnRefHeader* qnDesignPcells::subHeaderFor(qnRefHeader* super, const qnParamArray& params) {
  qnDesign* design = super->getDesign();
  // One buffer serves placement after placement.
  static std::string k;
  k.clear();
  const qnUInt4 id = super->getId();
  // The id in front keeps equal parameter sets of different headers apart. dropSubHeader must
  // build its key in the same way, or the entry is not found there.
  k.append(reinterpret_cast<const char*>(&id), sizeof id);
  appendKey(params, k);
  qnPcellState& s = of(design);
  if (auto found = s.subHeaders.find(k); found != s.subHeaders.end())
    if (auto* h = qnDesignIndex::live<qnRefHeader>(design, found->second)) return h;
  qnRefHeader* sub = qnDesignIndex::makeSubHeader(super);
  // The tie is kept in three places: here, in the super header's list and in the map.
  // dropSubHeader undoes the last two before it destroys the sub-header.
  sub->superHeader = super->getId();
  sub->subParams = std::make_unique<qnParamArray>(params);
  super->subHeaders.push_back(sub->getId());
  s.subHeaders[k] = sub->getId();
  return sub;
}

bool qnDesignPcells::dropSubHeader(qnRefHeader* sub) {
  auto* super = qnDesignIndex::at<qnRefHeader>(sub, sub->superHeader);
  std::string k;
  const qnUInt4 id = super->getId();
  k.append(reinterpret_cast<const char*>(&id), sizeof id);
  appendKey(*sub->subParams, k);
  of(sub->getDesign()).subHeaders.erase(k);
  auto& list = super->subHeaders;
  list.erase(std::remove(list.begin(), list.end(), sub->getId()), list.end());
  sub->destroy();
  // True tells the caller that the super header has neither sub-headers nor members left; it is
  // not destroyed here.
  return list.empty() && qnDesignIndex::hasNoMembers(super);
}

qnUInt4 qnDesignPcells::firstOfFamily(const qnRefHeader* header, qnUInt4 own) {
  // An own of 0 means no member of its own, and the largest value then lets any sub-header win.
  // With own 0 and sub-headers starting at 12 and 7 the result is 7; with own 5 it is 5.
  qnUInt4 first = own ? own : 0xFFFFFFFFu;
  for (qnUInt4 id : header->subHeaders)
    if (auto* sub = qnDesignIndex::at<qnRefHeader>(header, id))
      first = std::min(first, qnDesignIndex::firstMemberOf(sub));
  return first;
}

void qnDesignPcells::addFamily(std::vector<std::pair<qnUInt4, qnObject*>>& out, qnRefHeader* header, qnUInt4 first) {
  out.emplace_back(firstOfFamily(header, first), header);
  for (qnUInt4 id : header->subHeaders)
    if (auto* sub = qnDesignIndex::at<qnRefHeader>(header, id))
      out.emplace_back(qnDesignIndex::firstMemberOf(sub), sub);
}

qnCollection<qnRefHeader, qnRefHeader> qnRefHeader::getSubHeaders() const {
  return qnDesignIndex::byIds<qnRefHeader, qnRefHeader>(this, subHeaders);
}

qnRefHeader* qnRefHeader::getSuperHeader() const { return qnDesignIndex::live<qnRefHeader>(this, superHeader); }

void qnInstHeader::getParams(qnParamArray& params) const {
  const qnParamArray* p = qnDesignPcells::paramsOf(this);
  params = p ? *p : qnParamArray();
}

void qnCustomViaHeader::getParams(qnParamArray& params) const {
  const qnParamArray* p = qnDesignPcells::paramsOf(this);
  params = p ? *p : qnParamArray();
}

}  // namespace Quillon_4
