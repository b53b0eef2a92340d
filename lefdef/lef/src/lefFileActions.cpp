/*
 * Carries out the file-level statements, from VERSION to the end of the file. The actions record
 * in lefData what later statements or the end-of-file check need, give the messages that the
 * file's version calls for, and hand values to the client's callbacks. VERSION must come before
 * what depends on it, because it chooses the rules on name case and END LIBRARY and clears the
 * error count and antenna flags. UNITS is gathered in lefData between lefUnitsBegin and
 * lefUnitsEnd, which reports it as one object.
 */
#include "lefFileActions.hpp"

#include <cstdio>
#include <cstring>

#include "lefTokenizer.hpp"
#include "lefdefNumber.hpp"
#include "lefdefUnits.hpp"

namespace LefDefParser {

namespace {

constexpr double kNewestVersion = 5.8;

// BUSBITCHARS and DIVIDERCHAR: an empty text reaches the callback as the
// default, followed by the warning that says so.
template <lefrCallbackType_e Kind>
int charsStatement(const char* text, const char* defaultText, const lefMessage& emptyWarning) {
  if (!lefHasCallback(Kind)) return 0;
  if (text[0] != '\0') return lefCallback<Kind>(text);
  // If the callback ends the read here, the warning is not given.
  if (int status = lefCallback<Kind>(defaultText)) return status;
  lefWarning(emptyWarning);
  return 0;
}

}  // namespace

// A value of the FromVersion56 kind passes from 5.6 on; below that it is refused, and the message
// is given only with the Units callback.
int validNum(int value) {
  lefrData* d = lefData;
  switch (classifyUnitsValue(value)) {
    case UnitsValueKind::Always:
      return 1;
    case UnitsValueKind::FromVersion56:
      if (!lefVersionBelow(5.6)) return 1;
      if (lefHasCallback(lefrUnitsCbkType) && lefLimitedMessage(lefLimitUnits)) {
        lefError(lefMsgUnitsVersion56.number,
                 lefFormat(lefMsgUnitsVersion56.text, d->fileName ? d->fileName : "", value, d->fileVersion).c_str());
      }
      return 0;
    case UnitsValueKind::Invalid:
      break;
  }
  if (lefLimitedMessage(lefLimitUnits))
    lefError(lefMsgUnitsInvalid.number, lefFormat(lefMsgUnitsInvalid.text, value).c_str());
  return 0;
}

int lefVersionStatement(const char* text) {
  lefrData* d = lefData;
  // A second VERSION starts the read's state afresh, which has to happen before the new version is
  // stored.
  if (d->versionSeen) d->initRead();
  d->fileVersion = convert_name2num(text);
  if (d->fileVersion > kNewestVersion) {
    lefError(lefMsgVersionUnsupported.number, lefFormat(lefMsgVersionUnsupported.text, kNewestVersion, text).c_str());
    return 1;
  }
  // The string callback wins when both are set; the number callback is then not called.
  int status = lefHasCallback(lefrVersionStrCbkType) ? lefCallback<lefrVersionStrCbkType>(text)
                                                     : lefCallback<lefrVersionCbkType>(d->fileVersion);
  if (status) return status;
  if (d->fileVersion > 5.3 && d->fileVersion < 5.4) d->lenient54Checks = 1;
  d->hasOldAntennaSyntax = 0;
  d->hasNewAntennaSyntax = 0;
  // Errors counted before this point no longer hold back callbacks, which lefCallback skips while
  // the count is not 0.
  d->countedErrors = 0;
  d->versionSeen = 1;
  // Below 5.6 endLibraryOk starts at 0, so END LIBRARY has to set it; from 5.6 it starts at 1 and
  // names are case-sensitive whatever the setting.
  if (lefVersionBelow(5.6)) {
    d->endLibraryOk = 0;
    d->caseSensitiveNames = lefSettings->caseSensitiveValue;
  } else {
    d->endLibraryOk = 1;
    d->caseSensitiveNames = 1;
  }
  return 0;
}

int lefNamesCaseSensitive(int on) {
  lefrData* d = lefData;
  if (lefVersionBelow(5.6)) {
    d->caseSensitiveNames = on;
    d->namesCaseSeen = 1;
    return lefCallback<lefrCaseSensitiveCbkType>(on);
  }
  if (!lefHasCallback(lefrCaseSensitiveCbkType)) return 0;
  // From 5.6 ON is only obsolete, while OFF is an error.
  if (on) {
    if (lefLimitedMessage(lefLimitCaseSensitive)) lefWarning(lefMsgCaseSensitiveObsolete);
    return 0;
  }
  if (lefLimitedMessage(lefLimitCaseSensitive)) return lefGrammarError(lefMsgCaseSensitiveOff);
  return 0;
}

int lefNoWireExtension(int on) {
  if (lefVersionBelow(5.6)) return lefCallback<lefrNoWireExtensionCbkType>(on ? "ON" : "OFF");
  if (lefHasCallback(lefrNoWireExtensionCbkType) && lefLimitedMessage(lefLimitNoWireExtension))
    lefWarning(lefMsgNoWireExtObsolete);
  return 0;
}

int lefBusBitChars(const char* text) {
  // Noted even without a callback, since lefEndOfFile asks for it below 5.6.
  lefData->busBitCharsSeen = 1;
  return charsStatement<lefrBusBitCharsCbkType>(text, "[]", lefMsgBusBitCharsNull);
}

int lefDividerChar(const char* text) {
  lefData->dividerCharSeen = 1;
  return charsStatement<lefrDividerCharCbkType>(text, "/", lefMsgDividerCharNull);
}

int lefUnitsBegin() {
  lefrData* d = lefData;
  d->units.clear();
  bool reported = lefHasCallback(lefrUnitsCbkType);
  if (reported && d->manufacturingGridSeen && lefLimitedMessage(lefLimitUnits)) {
    if (int stop = lefGrammarError(lefMsgGridBeforeUnits)) return stop;
  }
  if (reported && d->minFeatureSeen && lefLimitedMessage(lefLimitUnits)) {
    if (int stop = lefGrammarError(lefMsgMinFeatureBeforeUnits)) return stop;
  }
  // Unlike the two checks above, this one needs no callback and is not limited.
  if (lefVersionBelow(5.6) && d->siteSeen) return lefGrammarError(lefMsgSiteBeforeUnits);
  return 0;
}

void lefUnitsValue(void (lefiUnits::*setter)(double), double value) {
  if (lefHasCallback(lefrUnitsCbkType)) (lefData->units.*setter)(value);
}

int lefUnitsDatabase(double value) {
  if (!lefHasCallback(lefrUnitsCbkType)) return 0;
  // validNum can refuse with or without a message; only a changed count calls for the
  // too-many-errors check. If the count goes from 20 to 21, for example, the read ends.
  int countedBefore = lefData->countedErrors;
  if (validNum(saturatingInt(value))) {
    lefData->units.setDatabase("MICRONS", value);
    return 0;
  }
  return lefData->countedErrors != countedBefore ? lefTooManyErrorsCheck() : 0;
}

int lefUnitsEnd() { return lefCallback<lefrUnitsCbkType>(&lefData->units); }

int lefManufacturingGrid(double value) {
  lefData->manufacturingGridSeen = 1;
  return lefCallback<lefrManufacturingCbkType>(value);
}

int lefUseMinSpacing(const char* word, int on) {
  if (!lefHasCallback(lefrUseMinSpacingCbkType)) return 0;
  // From 5.6 PIN is dropped with a warning and does not reach the callback.
  if (std::strcmp(word, "PIN") == 0 && !lefVersionBelow(5.6)) {
    if (lefLimitedMessage(lefLimitUseMinSpacing)) lefWarning(lefMsgUseMinSpacingPinObsolete);
    return 0;
  }
  lefData->useMinSpacing.set(word, on);
  return lefCallback<lefrUseMinSpacingCbkType>(&lefData->useMinSpacing);
}

int lefClearanceMeasure(const char* word) { return lefCallback<lefrClearanceMeasureCbkType>(word); }

int lefFixedMask() {
  lefrData* d = lefData;
  if (lefVersionBelow(5.8)) return 0;
  d->fixedMaskSeen = 1;
  if (!lefHasCallback(lefrFixedMaskCbkType)) return 0;
  d->fixedMaskValue = 1;
  return lefCallback<lefrFixedMaskCbkType>(d->fixedMaskValue);
}

int lefExtension() {
  lefrData* d = lefData;
  if (int status = lefCallback<lefrExtensionCbkType>(d->capturedText.c_str())) return status;
  if (!lefVersionBelow(5.6)) d->afterExtension = 1;
  return 0;
}

int lefEndLibrary() {
  lefData->endLibraryOk = 1;
  lefData->libraryDone = 1;
  return lefCallback<lefrLibraryEndCbkType>(nullptr);
}

void lefEndLibraryMissing() {
  if (!lefVersionBelow(5.6)) {
    lefData->endLibraryOk = 1;
    lefData->libraryDone = 1;
  }
}

int lefEndOfFile() {
  lefrData* d = lefData;
  // countedErrors alone would not do, as VERSION and the too-many-errors check set it back to 0.
  if (d->countedErrors != 0 || d->hadCountedError) return 1;
  if (!d->versionSeen) lefWarning(lefMsgNoVersion.number, lefFormat(lefMsgNoVersion.text, d->fileVersion).c_str());
  if (lefVersionBelow(5.6)) {
    if (!d->namesCaseSeen) lefWarning(lefMsgNoNamesCase);
    if (!d->busBitCharsSeen) lefWarning(lefMsgNoBusBitChars);
    if (!d->dividerCharSeen) lefWarning(lefMsgNoDividerChar);
  }
  return 0;
}

}  // namespace LefDefParser
