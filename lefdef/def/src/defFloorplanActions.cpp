/*
 * Builds rows, tracks and gcell grids in d->row, d->track and d->gcellGrid and passes each
 * finished object to its callback. A row is spread over several calls: defRowStart, then
 * defRowStep before defRowDo, because the step is parked in d until the counts are checked against
 * it. A track runs from defTrackStart through masks and layers to defTrackEnd, while a gcell grid
 * takes a single call. Bad counts and steps are reported under each statement's message limit.
 */
#include "defFloorplanActions.hpp"

namespace LefDefParser {

namespace {

bool rowCallback(const defrData* d) { return defHasCallback(d, defrSlotRow); }
bool trackCallback(const defrData* d) { return defHasCallback(d, defrSlotTrack); }

// Indexed directly by the direction argument, which must be 0 or 1.
constexpr const char* kDirections[] = {"X", "Y"};

constexpr defPropertySink kRowProperties{&defrSession::rowProp, "ROW", defAddProperty<&defrData::row>};

}  // namespace

void defRowStart(defrData* d, const char* row, const char* site, double x, double y, int orient) {
  if (rowCallback(d)) d->row.setup(row, site, x, y, orient);
}

void defRowStep(defrData* d, bool given, double stepX, double stepY) {
  // Kept in d and not in the row, since defRowDo needs the step together with the counts. Runs for
  // every row, so a step from the row before is not reused.
  d->rowHasStep = given;
  d->rowStepX = stepX;
  d->rowStepY = stepY;
  if (given) d->row.setHasDoStep();
}

int defRowDo(defrData* d, double numX, double numY) {
  if (!rowCallback(d)) return 0;
  // A row runs along one direction: one of the counts is 1, and so is the step across it 0.
  if (d->rowHasStep && !(numY == 1 && d->rowStepY == 0) && !(numX == 1 && d->rowStepX == 0) &&
      defVersionBelow(d, 5.6) && defLimitedMessage(d, defLimitRow))
    d->warning(defMsg::RowDoStepInvalid, {d->row.name()});
  // DO 10 BY 1 STEP 200 0 passes both tests. DO 10 BY 1 STEP 200 50 warns below 5.6, as the step
  // across the row is not 0. DO 10 BY 2 fails here in every version, and if the error check lets
  // parsing go on, the counts are stored all the same.
  if (numX != 1 && numY != 1 && defLimitedMessage(d, defLimitRow)) {
    if (int stop = defGrammarError(d, defMsg::RowDoInvalid)) return stop;
  }
  d->row.setDo(saturatingRound(numX), saturatingRound(numY), d->rowStepX, d->rowStepY);
  return 0;
}

int defRowWithoutDo(defrData* d) {
  // DO is required only below 5.6; from 5.6 on a row without it is accepted.
  if (!rowCallback(d) || !defVersionBelow(d, 5.6) || !defLimitedMessage(d, defLimitRow)) return 0;
  return defGrammarError(d, defMsg::RowDoMissing);
}

void defRowPropertiesBegin(defrData* d) { defPropertiesBegin(d, rowCallback(d) ? &kRowProperties : nullptr); }

int defRowEnd(defrData* d) { return defCallback<defrSlotRow>(d, &d->row); }

void defTrackStart(defrData* d, int direction) {
  if (trackCallback(d)) d->track.setup(kDirections[direction]);
}

int defTrackMask(defrData* d, double value, int sameMask) {
  int mask = saturatingInt(value);
  // The mask is judged even without a Track callback, which matters only for storing it.
  defGate gate = defMaskGate(d, mask, defLimitTrack);
  if (!gate.refused && trackCallback(d)) d->track.addMask(mask, sameMask);
  return gate.stop;
}

void defTrackLayer(defrData* d, const char* layer) {
  if (trackCallback(d)) d->track.addLayer(layer);
}

int defTrackEnd(defrData* d, double start, double count, double step) {
  if (!trackCallback(d)) return 0;
  // A count of 0 is reported from 5.4 on and passes silently below. These errors do not return, so
  // the track is still stored and delivered.
  if (count <= 0 && !defVersionBelow(d, 5.4) && defLimitedMessage(d, defLimitTrack))
    d->error(defMsg::TrackDoInvalid, {count});
  if (step < 0 && defLimitedMessage(d, defLimitTrack)) d->error(defMsg::TrackStepInvalid, {step});
  d->track.setDo(saturatingRound(start), saturatingRound(count), step);
  return defCallback<defrSlotTrack>(d, &d->track);
}

int defGcellGrid(defrData* d, int direction, double start, double count, double step) {
  if (!defHasCallback(d, defrSlotGcellGrid)) return 0;
  // Unlike for tracks, a count of 0 or less is reported in every version.
  if (count <= 0 && defLimitedMessage(d, defLimitGcellGrid)) d->error(defMsg::GcellGridDoInvalid, {count});
  if (step < 0 && defLimitedMessage(d, defLimitGcellGrid)) d->error(defMsg::GcellGridStepInvalid, {step});
  d->gcellGrid.setup(kDirections[direction], saturatingRound(start), saturatingRound(count), step);
  return defCallback<defrSlotGcellGrid>(d, &d->gcellGrid);
}

}  // namespace LefDefParser
