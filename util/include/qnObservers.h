// Observers that turn platform events into numbered messages: problems while
// a library definitions file loads, conflicts between the technologies of one
// graph, loops in the design hierarchy, and failed parameterised-cell
// evaluations. Each is active while it exists
// (constructing registers it with the platform, destroying unregisters it)
// and owns nothing it holds.
#ifndef QN_OBSERVERS_H
#define QN_OBSERVERS_H

#include "qnApp.h"
#include "qnBase.h"
#include "qnDM.h"
#include "qnDesign.h"
#include "qnMsgAdapter.h"
#include "qnTech.h"

namespace qnUtil {

// Hands each load problem to the application, which decides.
class LibDefObserver : public Quillon_4::qnVersionedObserver<Quillon_4::qnLibDefList, 1u> {
 public:
  explicit LibDefObserver(AppBase* app);

  // The application's result. A platform exception from there is reported
  // through the application and ends the process with status 1: the
  // platform would otherwise swallow it as a misbehaving observer.
  int onLoadWarnings(Quillon_4::qnLibDefList* list, const Quillon_4::qnString& msg,
                     Quillon_4::qnLibDefListWarningTypeEnum type) override;

 private:
  AppBase* app;
};

// Reports every conflict of a technology graph as warning 10054 and marks the
// adapter (techConflictSeen), so the translators refuse to go on later.
class TechConflictObserver : public Quillon_4::qnVersionedObserver<Quillon_4::qnTech, 2u> {
 public:
  static const char* const warnStrFormat;

  explicit TechConflictObserver(MsgAdapter* adapter);

  void onConflict(Quillon_4::qnTech* tech, Quillon_4::qnTechConflictType type,
                  const Quillon_4::qnArray<Quillon_4::qnObject*>& objects) override;
  void onClearanceMeasureConflict(const Quillon_4::qnTechArray& techs) override;
  void onDefaultManufacturingGridConflict(const Quillon_4::qnTechArray& techs) override;
  void onGateGroundedConflict(const Quillon_4::qnTechArray& techs) override;
  void onDBUPerUUConflict(const Quillon_4::qnTechArray& techs, const Quillon_4::qnViewType* viewType) override;
  void onUserUnitsConflict(const Quillon_4::qnTechArray& techs, const Quillon_4::qnViewType* viewType) override;
  void onProcessFamilyConflict(const Quillon_4::qnTechArray& techs) override;
  void onExcludedLayerConflict(Quillon_4::qnTech* tech, const Quillon_4::qnPhysicalLayer* physicalLayer,
                               const Quillon_4::qnLayer* layer) override;

  // The library name (native name space) of the database holding the
  // object; empty for an object outside a library's databases.
  void getObjectLibName(const Quillon_4::qnObject* object, Quillon_4::qnString& name) const;
  // The ';' of the list's last entry becomes '.'; the sentence goes out as
  // warning 10054 and the adapter is marked, also when 10054 is filtered.
  void printErrorMsg(const char* conflictName, const char* objectKind, Quillon_4::qnString list) const;

 private:
  MsgAdapter* adapter;
};

// Reports loops in the design hierarchy as warnings (10063-10065), each
// followed by the designs of the loop, bottom-up.
class RecursionObserver : public Quillon_4::qnRecursionObserver {
 public:
  explicit RecursionObserver(MsgAdapter* adapter);

  void onDetect(const Quillon_4::qnDesign* design, const Quillon_4::qnDesignArray& designs) override;
  // Only custom via headers and instance headers bind masters; any other
  // header is ignored.
  void onBind(const Quillon_4::qnRefHeader* header, const Quillon_4::qnDesign* design,
              const Quillon_4::qnDesignArray& designs) override;

  // "lib/cell/view" of the design, in the native name space.
  static void getLCV(const Quillon_4::qnDesign* design, Quillon_4::qnString& text);

 private:
  MsgAdapter* adapter;
};

// Reports a parameterised-cell evaluation's error as error 10055 with the
// evaluator's message; an error of type 2 also removes the top block of the
// design evaluated.
class PcellObserver : public Quillon_4::qnPcellObserver {
 public:
  PcellObserver(unsigned priority, MsgAdapter* adapter);

  void onError(Quillon_4::qnDesign* design, const Quillon_4::qnString& msg, Quillon_4::qnUInt4 type) override;

 private:
  MsgAdapter* adapter;
};

}  // namespace qnUtil

#endif
