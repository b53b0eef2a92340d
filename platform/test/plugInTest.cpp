// The plug-in interfaces, TypeValue, the identifiers, and the fakes that the
// binding's tests drive them with.
#include <gtest/gtest.h>

#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "qnBase.h"
#include "qnPlugIn.h"
#include "qnPlugInFakes.h"

using namespace qnPlugIn;
using qnFakes::Fake;
using qnFakes::Throw;
using qnFakes::Value;

namespace {

// These tests check the reference counting and interface queries of TypeValue, the distinctness of
// the interface identifiers, and the fakes that stand in for plug-ins. A fake is made by kind name
// and label, configured per operation with a result, an out value or an exception, and then called
// through a real interface pointer. Its calls go to a shared log that takeLog empties. The fakes
// live in a global registry, so the fixture resets logging before a test and destroys what is left
// afterwards.
int typeValuesDeleted = 0;
struct CountedTypeValue : TypeValue {
  using TypeValue::TypeValue;
  ~CountedTypeValue() override { ++typeValuesDeleted; }
};

// Gives a borrowed pointer, or null if the fake does not answer the interface. The reference
// gained by the query is dropped at once, so callers must not release the result, and it is good
// only while the fake exists.
template <class I>
I* as(Fake* f) {
  I* i = qnPy::queryAs<I>(f->object());
  if (i) i->release();  // a fake is the registry's, whatever its count
  return i;
}

struct Fakes : ::testing::Test {
  // Logging is global and one test switches it off, so it is switched on again here, and lines
  // left from earlier calls are thrown away.
  void SetUp() override {
    qnFakes::setLogging(true);
    qnFakes::takeLog();
  }
  // Fakes are destroyed first because their configurations may still hold references to objects
  // and strings; the counts then show whether anything outlived them.
  void TearDown() override {
    qnFakes::destroyAll();
    EXPECT_EQ(qnFakes::liveFakes(), 0);
    EXPECT_EQ(qnFakes::liveStrings(), 0);
  }
  Fake* make(const char* kind, const char* label) { return qnFakes::make(qnFakes::kindNamed(kind), label); }
};

}  // namespace

TEST(PlugIn, TypeValueCountsFromZeroCopiesItsNameAndDeletesItselfAtZero) {
  char name[] = "myType";
  int target = 0;
  auto* v = new CountedTypeValue(&target, name);
  // The replacement has the same six characters as the original, so it fits the array exactly.
  std::strcpy(name, "xxxxxx");  // the value kept its own copy
  EXPECT_EQ(v->getRefCount(), 0u);
  EXPECT_STREQ(v->getType(), "myType");
  EXPECT_EQ(v->getValue(), &target);
  {
    // The holder's block ends the string's life before the value itself is changed and released.
    SRef<IString> text = v->toString();
    char expected[64];
    // The address is padded with zeros to sixteen hex digits, so 0x1234 would read
    // myType:0x0000000000001234.
    std::snprintf(expected, sizeof expected, "myType:0x%016llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&target)));
    EXPECT_STREQ(text->getString(), expected);
  }
  v->setValue(nullptr);
  EXPECT_EQ(v->getValue(), nullptr);

  // It answers itself and its bases, at its own address, adding a reference each time.
  const qnCommon::Guid* answered[] = {&qnCommon::IID_IBase, &IID_IBaseValue, &IID_ITypeValue};
  for (const qnCommon::Guid* iid : answered) {
    void* out = nullptr;
    EXPECT_TRUE(v->queryInterface(*iid, &out));
    EXPECT_EQ(out, static_cast<void*>(static_cast<ITypeValue*>(v)));
  }
  // Starting from a non-null pointer shows that a refused query writes null instead of leaving the
  // argument alone.
  void* out = &target;
  EXPECT_FALSE(v->queryInterface(IID_IStringValue, &out));
  EXPECT_EQ(out, nullptr);
  // The count began at 0 and the three successful queries added one each; the refused one added
  // nothing.
  EXPECT_EQ(v->getRefCount(), 3u);
  v->release();
  v->release();
  EXPECT_EQ(typeValuesDeleted, 0);
  // The third release takes the count from 1 to 0 and deletes the object, so v must not be used
  // after this.
  v->release();
  EXPECT_EQ(typeValuesDeleted, 1);
}

TEST(PlugIn, IdentifiersAreDistinct) {
  std::vector<const qnCommon::Guid*> ids = {&qnCommon::IID_IBase, &qnCommon::IID_IString, &qnCommon::IID_IException,
                                            &qnCommon::IID_IBaseIter, &qnCommon::IID_IBaseSequence};
// Each entry of the included list expands to one push_back, and the arguments after the name are
// ignored. The macro must be defined before the include.
#define QN_PLUGIN_IID(name, ...) ids.push_back(&IID_##name);
#include "qnPlugInIIDs.inc"
#undef QN_PLUGIN_IID
  // Five identifiers are listed by hand, so the included list must supply 45. Adding an interface
  // there means raising this number.
  ASSERT_EQ(ids.size(), 50u);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Starting at i + 1 compares each pair once and never an identifier with itself.
    for (std::size_t j = i + 1; j < ids.size(); ++j) EXPECT_TRUE(*ids[i] != *ids[j]) << i << " " << j;
  }
}

TEST_F(Fakes, ACellViewIsEachOfItsBasesAtOneAddress) {
  Fake* f = make("ICellView", "cv");
  auto* cv = static_cast<qnFakes::FakeICellView*>(f);
  ICellView* view = cv;
  const void* address = view;
  // A base at an offset would make the cast move the pointer. Comparing as void pointers exposes
  // that, since comparing typed pointers would first convert them to a common type.
  EXPECT_EQ(static_cast<const void*>(static_cast<IDMContainer*>(view)), address);
  EXPECT_EQ(static_cast<const void*>(static_cast<IDMObject*>(view)), address);
  EXPECT_EQ(static_cast<const void*>(static_cast<qnCommon::IBase*>(view)), address);
  EXPECT_EQ(static_cast<const void*>(f->object()), address);
  // queryInterface agrees, and refuses what a cell view is not.
  EXPECT_EQ(static_cast<const void*>(as<IDMContainer>(f)), address);
  EXPECT_EQ(static_cast<const void*>(as<IDMObject>(f)), address);
  EXPECT_EQ(as<ICell>(f), nullptr);
  EXPECT_EQ(as<IDMFile>(f), nullptr);
}

TEST_F(Fakes, LogOneLinePerOperationWithItsArgumentsAsReceived) {
  Fake* lib = make("ILib", "lib");
  Fake* access = make("IDMAccess", "acc");
  Fake* vc = make("IVersionControl", "vc");
  Fake* cv = make("ICellView", "cv");
  IString* path = nullptr;
  char buffer[256] = "x";
  char location[32];
  // The log shows an out-parameter as the address of the caller's variable, so the expected text
  // is built from where path lives, not from what it holds.
  std::snprintf(location, sizeof location, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&path)));
  // The expected lines include arguments the call leaves to their defaults: getStatus is given one
  // argument but logs 4294967295 as its second.
  struct Case {
    std::function<void()> call;
    std::string line;
  } cases[] = {
      {[&] { as<ILib>(lib)->init("n", "p", qncNonSharedLibMode, "w", as<IDMAccess>(access)); },
       "lib.init(\"n\", \"p\", 1, \"w\", acc, null)"},
      {[&] { as<ILib>(lib)->viewPreFind(); }, "lib.viewPreFind()"},
      {[&] { as<ILib>(lib)->fileCreate(nullptr, qncCriticalSaveType); }, "lib.fileCreate(null, 1)"},
      {[&] { as<ILib>(lib)->cellViewFindViewType("c", "v", buffer); }, "lib.cellViewFindViewType(\"c\", \"v\", \"x\")"},
      {[&] { as<ILib>(lib)->getPath(nullptr, path); }, std::string("lib.getPath(null, ") + location + ")"},
      {[&] { as<IVersionControl>(vc)->getStatus(as<IDMObject>(cv)); }, "vc.getStatus(cv, 4294967295)"},
      {[&] { as<IVersionControl>(vc)->commitEdits(nullptr, "c", false); },
       "vc.commitEdits(null, \"c\", false, false, null)"},
      {[&] { as<IDMAccess>(access)->getMappedName(IDMAccess::cUnixNS, "a\"\\\xc3\xa9", IDMAccess::cNativeNS, path); },
       std::string("acc.getMappedName(3, \"a\\\"\\\\\\xc3\\xa9\", 1, ") + location + ")"},
      {[&] {
         static_cast<IStringValue*>(static_cast<qnFakes::FakeIStringValue*>(make("IStringValue", "s")))->setValue("t");
       },
       "s.setValue(\"t\")"},
  };
  for (const Case& c : cases) {
    c.call();
    std::vector<std::string> log = qnFakes::takeLog();
    // Exactly one line also proves that the interface queries made by as, and the making of a fake
    // inside a call, log nothing. It must be an assertion that stops, because log[0] is read next.
    ASSERT_EQ(log.size(), 1u) << c.line;
    EXPECT_EQ(log[0], c.line);
  }
  qnFakes::setLogging(false);
  as<ILib>(lib)->libPreOpen();
  EXPECT_TRUE(qnFakes::takeLog().empty());
}

TEST_F(Fakes, ReturnAndStoreWhatIsConfigured) {
  Fake* lib = make("ILib", "lib");
  Fake* cv = make("ICellView", "cv");
  Fake* view = make("IView", "v");
  Fake* iter = make("ICellViewIter", "it");
  // An operation name can stand for several overloads, so all of them are configured and it does
  // not matter which one the call picks.
  for (int op : lib->opsNamed("cellViewFindViewType")) {
    lib->config(op).result = Value::number(1);
    lib->config(op).out = Value::text(std::string(300, 'a'));  // more than the interface may write
  }
  // The buffer is larger than the 300 configured characters, so a missing cut would show as a
  // wrong length rather than write past the array.
  char buffer[400] = "x";
  EXPECT_TRUE(as<ILib>(lib)->cellViewFindViewType("c", "v", buffer));
  EXPECT_EQ(std::strlen(buffer), cMaxViewTypeNameLength);

  // An out-parameter gets the object with a reference for the receiver, as the
  // interface asked for; an object of another interface is refused.
  cv->config(cv->opsNamed("getView")[0]).out = Value::pointer(view->object(), view->object());
  IView* stored = nullptr;
  as<ICellView>(cv)->getView(stored);
  EXPECT_EQ(static_cast<void*>(stored), static_cast<void*>(view->object()));
  EXPECT_EQ(view->refCount(), 2u);  // the configuration's and the receiver's
  cv->config(cv->opsNamed("getCell")[0]).out = Value::pointer(view->object(), view->object());
  // A non-null starting value makes the refusal visible, as getCell must overwrite it with null.
  // The pointer is not a real ICell and must never be dereferenced.
  ICell* cell = reinterpret_cast<ICell*>(&stored);
  as<ICellView>(cv)->getCell(cell);
  EXPECT_EQ(cell, nullptr);

  // Strings: a new counting string per call, in a holder or a location.
  cv->config(cv->opsNamed("getCellName")[0]).result = Value::text("top");
  {
    SRef<IString> a = as<ICellView>(cv)->getCellName();
    SRef<IString> b = as<ICellView>(cv)->getCellName();
    EXPECT_STREQ(a->getString(), "top");
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(qnFakes::liveStrings(), 2);
  }
  EXPECT_EQ(qnFakes::liveStrings(), 0);

  // A sequence gives one item per step, then the end; reset starts again.
  std::vector<Value> items;
  items.push_back(Value::pointer(cv->object(), cv->object()));
  items.push_back(Value::null());
  iter->config(iter->opsNamed("next")[0]).out = Value::sequence(std::move(items));
  auto* it = as<ICellViewIter>(iter);
  ICellView* next = nullptr;
  EXPECT_TRUE(it->next(next));
  EXPECT_EQ(static_cast<void*>(next), static_cast<void*>(cv->object()));
  // A null item still returns true; only the return value marks the end, so a caller must not stop
  // at a null pointer.
  EXPECT_TRUE(it->next(next));
  EXPECT_EQ(next, nullptr);
  EXPECT_FALSE(it->next(next));
  it->reset();
  EXPECT_TRUE(it->next(next));
  EXPECT_EQ(static_cast<void*>(next), static_cast<void*>(cv->object()));
}

TEST_F(Fakes, ThrowEachKindOnDemand) {
  using Quillon_4::qnException;
  Fake* caps = make("IDMSystemCaps", "caps");
  // What was caught, named by the handler that caught it.
  auto caught = [&](Throw kind) -> std::string {
    // The number is the message id for platform exceptions, which format it with the text: 101 and
    // "boom" give "Invalid argument: boom." Other kinds carry the bare text, and the non-exception
    // throws the number itself.
    caps->config(caps->opsNamed("queryCapability")[0]).thrown = {kind, 101, "boom"};
    try {
      as<IDMSystemCaps>(caps)->queryCapability("x");
    } catch (const qnException& e) {
      if (e.getMsgId() != 101 || e.getMsg() != "Invalid argument: boom.") return "wrong message";
      if (auto* c = dynamic_cast<const Quillon_4::qnCompatibilityError*>(&e)) {
        Quillon_4::qnString db;
        c->getDatabaseName(db);
        if (db != "fakeDatabase") return "wrong database";
      }
      // A class derived from qnTechError passes the cast but has a different dynamic type, while
      // qnTechError itself falls through to the type name below.
      if (dynamic_cast<const Quillon_4::qnTechError*>(&e) && typeid(e) != typeid(Quillon_4::qnTechError)) {
        return "derived";
      }
      // For a polymorphic reference typeid gives the dynamic type, so this one handler tells the
      // platform classes apart.
      return typeid(e).name();
    } catch (const qnCommon::IException& e) {
      return std::string("IException ") + e.getMsg();
    } catch (const qnsIndexErrorException& e) {
      return std::string("qnsIndexErrorException ") + e.getMsg();
    } catch (const qnsException& e) {
      return std::string("qnsException ") + e.getMsg();
    } catch (const qnsCallbackFailure& e) {
      return std::string("qnsCallbackFailure ") + e.what();
    } catch (const std::bad_alloc&) {
      return "bad_alloc";
    } catch (const std::runtime_error& e) {
      return std::string("runtime_error ") + e.what();
    } catch (int n) {
      return "int " + std::to_string(n);
    }
    // Reached only if the configured call returned normally.
    return "nothing";
  };
  struct Case {
    Throw kind;
    std::string caught;
  } cases[] = {
      {Throw::kQnException, typeid(qnException).name()},
      {Throw::kQnCompatibilityError, typeid(Quillon_4::qnCompatibilityError).name()},
      {Throw::kQnError, typeid(Quillon_4::qnError).name()},
      {Throw::kQnOSError, typeid(Quillon_4::qnOSError).name()},
      {Throw::kQnSocketError, typeid(Quillon_4::qnSocketError).name()},
      {Throw::kQnDesignException, typeid(Quillon_4::qnDesignException).name()},
      {Throw::kQnDesignError, typeid(Quillon_4::qnDesignError).name()},
      {Throw::kQnDMException, typeid(Quillon_4::qnDMException).name()},
      {Throw::kQnDMError, typeid(Quillon_4::qnDMError).name()},
      {Throw::kQnTechException, typeid(Quillon_4::qnTechException).name()},
      {Throw::kQnTechError, typeid(Quillon_4::qnTechError).name()},
      {Throw::kQnWaferException, typeid(Quillon_4::qnWaferException).name()},
      {Throw::kQnWaferError, typeid(Quillon_4::qnWaferError).name()},
      {Throw::kDerivedTechError, "derived"},
      {Throw::kIException, "IException boom"},
      {Throw::kQnsException, "qnsException boom"},
      {Throw::kQnsIndexErrorException, "qnsIndexErrorException boom"},
      {Throw::kQnsCallbackFailure, "qnsCallbackFailure boom"},
      {Throw::kRuntimeError, "runtime_error boom"},
      {Throw::kBadAlloc, "bad_alloc"},
      {Throw::kNonException, "int 101"},
  };
  // One enumerator has no row in the table, hence the minus one. A kind added to the enumeration
  // without a row fails here.
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(Throw::kNumThrows) - 1);
  for (const Case& c : cases) EXPECT_EQ(caught(c.kind), c.caught) << qnFakes::throwName(c.kind);

  // A platform text must take one text at most: the fake formats with that alone.
  EXPECT_TRUE(qnFakes::isThrowable(Throw::kQnError, 101));
  EXPECT_TRUE(qnFakes::isThrowable(Throw::kQnWaferError, 4001));
  // Message 103 is refused for a platform error but accepted for a runtime error below, which does
  // not use the platform's message texts.
  EXPECT_FALSE(qnFakes::isThrowable(Throw::kQnError, 103));
  EXPECT_FALSE(qnFakes::isThrowable(Throw::kQnDesignError, 1001));
  EXPECT_TRUE(qnFakes::isThrowable(Throw::kRuntimeError, 103));
}

TEST_F(Fakes, CountLiveFakesAndForgetDestroyedOnes) {
  Fake* a = make("IDMLib", "a");
  Fake* b = make("IDMObjectIter", "b");
  EXPECT_EQ(qnFakes::liveFakes(), 2);
  EXPECT_EQ(qnFakes::find(a->object()), a);
  b->config(b->opsNamed("next")[0]).out = Value::pointer(a->object(), a->object());
  // The address is saved first because a dangles after the delete; the lookup then needs only the
  // address and does not touch the object.
  const void* address = a->object();
  delete as<IDMLib>(a);  // through the interface's virtual destructor
  EXPECT_EQ(qnFakes::find(address), nullptr);
  EXPECT_EQ(qnFakes::liveFakes(), 1);
  // b's configuration no longer releases the destroyed a (the sanitizers would see it).
  qnFakes::destroy(b);
  EXPECT_EQ(qnFakes::liveFakes(), 0);
}
