// Data objects of the obsolete noise statements. NOISETABLE and
// CORRECTIONTABLE are trees of four levels that differ only in their names:
// table, EDGERATE edge, OUTPUTRESISTANCE group and victim (a length with its
// noise or correction values). Each level owns the level below it; each
// forwarding operation needs an entry on the level it forwards to (the
// grammar creates it first). Both families come from one definition.
#pragma once

#include "lefiBuffers.hpp"

namespace LefDefParser {

// UNIVERSALNOISEMARGIN: the statement's second number is the first field.
// Declared a class like its forward declaration in lefrReader.hpp: some ABIs
// mangle the two kinds apart, and clang warns about the mix.
class lefiNoiseMargin {
 public:
  // Both fields are public and the class has no constructor, so it is an aggregate and the
  // declaration order is part of its interface: brace initialization fills this field first, and
  // {20, 0.1} gives high 20 and low 0.1. Swapping the two declarations would still compile but
  // would silently exchange the values wherever an object is built by position.
  double high;
  // Neither field has a default value, so a plain local object holds indeterminate numbers until
  // both are assigned, while empty braces set both to zero. The class does not compare the two, so
  // nothing here enforces that low is at most high.
  double low;
};

// Family: Noise or Correction; Value, value: the victim values' name
// (addVictimNoise, numNoises, noise(i) or addVictimCorrection ...).
#define LEFI_TABLE_FAMILY(Family, Value, value)                                              \
  class lefi##Family##Victim {                                                               \
   public:                                                                                   \
    lefi##Family##Victim() = default; /* Init gives the length */                            \
    ~lefi##Family##Victim() { Destroy(); }                                                   \
    lefi##Family##Victim(const lefi##Family##Victim&) = delete;                              \
    lefi##Family##Victim& operator=(const lefi##Family##Victim&) = delete;                   \
    void Init(double length) {                                                               \
      length_ = length;                                                                      \
      values_ = lefiNumbers{};                                                               \
      values_.allocate(2);                                                                   \
    }                                                                                        \
    void clear() { values_.count = 0; }                                                      \
    void Destroy() { values_.release(); }                                                    \
    void addVictim##Value(double x) { values_.append(x); }                                   \
    double length() const { return length_; }                                                \
    int num##Value##s() const { return values_.count; }                                      \
    double value(int index) const { return values_.values[index]; }                          \
                                                                                             \
   private:                                                                                  \
    double length_ = 0;                                                                      \
    lefiNumbers values_;                                                                     \
  };                                                                                         \
                                                                                             \
  class lefi##Family##Resistance {                                                           \
   public:                                                                                   \
    lefi##Family##Resistance() { Init(); }                                                   \
    ~lefi##Family##Resistance() { Destroy(); }                                               \
    lefi##Family##Resistance(const lefi##Family##Resistance&) = delete;                      \
    lefi##Family##Resistance& operator=(const lefi##Family##Resistance&) = delete;           \
    void Init() {                                                                            \
      numbers_ = lefiNumbers{};                                                              \
      numbers_.allocate(1);                                                                  \
      victims_.init(2);                                                                      \
    }                                                                                        \
    void clear() {                                                                           \
      numbers_.count = 0;                                                                    \
      victims_.clear();                                                                      \
    }                                                                                        \
    void Destroy() {                                                                         \
      numbers_.release();                                                                    \
      victims_.release();                                                                    \
    }                                                                                        \
    void addResistanceNumber(double x) { numbers_.append(x); }                               \
    void addVictimLength(double length) {                                                    \
      lefi##Family##Victim* victim = lefiMake<lefi##Family##Victim>();                       \
      victim->Init(length);                                                                  \
      victims_.add(victim);                                                                  \
    }                                                                                        \
    void addVictim##Value(double x) { victims_.last()->addVictim##Value(x); }                \
    int numNums() const { return numbers_.count; }                                           \
    double num(int index) const { return numbers_.values[index]; }                           \
    int numVictims() const { return victims_.count(); }                                      \
    lefi##Family##Victim* victim(int index) const { return victims_.at(index); }             \
                                                                                             \
   private:                                                                                  \
    lefiNumbers numbers_;                                                                    \
    lefiOwnedList<lefi##Family##Victim> victims_;                                            \
  };                                                                                         \
                                                                                             \
  class lefi##Family##Edge {                                                                 \
   public:                                                                                   \
    lefi##Family##Edge() { Init(); }                                                         \
    ~lefi##Family##Edge() { Destroy(); }                                                     \
    lefi##Family##Edge(const lefi##Family##Edge&) = delete;                                  \
    lefi##Family##Edge& operator=(const lefi##Family##Edge&) = delete;                       \
    void Init() {                                                                            \
      edge_ = 0;                                                                             \
      resistances_.init(2);                                                                  \
    }                                                                                        \
    void clear() {                                                                           \
      edge_ = 0;                                                                             \
      resistances_.clear();                                                                  \
    }                                                                                        \
    void Destroy() {                                                                         \
      edge_ = 0;                                                                             \
      resistances_.release();                                                                \
    }                                                                                        \
    void addEdge(double x) { edge_ = x; }                                                    \
    void addResistance() { resistances_.add(lefiMake<lefi##Family##Resistance>()); }         \
    void addResistanceNumber(double x) { resistances_.last()->addResistanceNumber(x); }      \
    void addVictimLength(double length) { resistances_.last()->addVictimLength(length); }    \
    void addVictim##Value(double x) { resistances_.last()->addVictim##Value(x); }            \
    double edge() const { return edge_; }                                                    \
    int numResistances() const { return resistances_.count(); }                              \
    lefi##Family##Resistance* resistance(int index) const { return resistances_.at(index); } \
                                                                                             \
   private:                                                                                  \
    double edge_ = 0;                                                                        \
    lefiOwnedList<lefi##Family##Resistance> resistances_;                                    \
  };                                                                                         \
                                                                                             \
  class lefi##Family##Table {                                                                \
   public:                                                                                   \
    lefi##Family##Table() { Init(); }                                                        \
    ~lefi##Family##Table() { Destroy(); }                                                    \
    lefi##Family##Table(const lefi##Family##Table&) = delete;                                \
    lefi##Family##Table& operator=(const lefi##Family##Table&) = delete;                     \
    void Init() {                                                                            \
      number_ = 0;                                                                           \
      edges_.init(2);                                                                        \
    }                                                                                        \
    void clear() { edges_.clear(); }                                                         \
    void Destroy() { edges_.release(); }                                                     \
    /* Starts a table: its number, no edges. */                                              \
    void setup(int number) {                                                                 \
      number_ = number;                                                                      \
      clear();                                                                               \
    }                                                                                        \
    void newEdge() { edges_.add(lefiMake<lefi##Family##Edge>()); }                           \
    void addEdge(double x) { edges_.last()->addEdge(x); }                                    \
    void addResistance() { edges_.last()->addResistance(); }                                 \
    void addResistanceNumber(double x) { edges_.last()->addResistanceNumber(x); }            \
    void addVictimLength(double length) { edges_.last()->addVictimLength(length); }          \
    void addVictim##Value(double x) { edges_.last()->addVictim##Value(x); }                  \
    int num() const { return number_; }                                                      \
    int numEdges() const { return edges_.count(); }                                          \
    lefi##Family##Edge* edge(int index) const { return edges_.at(index); }                   \
                                                                                             \
   private:                                                                                  \
    int number_ = 0;                                                                         \
    lefiOwnedList<lefi##Family##Edge> edges_;                                                \
  };

// Expands to four classes, lowest level first, because the inline bodies of each level create and
// call the level below. Every add call follows the last entry of each level, so order decides
// where a number lands: setup(1), newEdge(), addEdge(20), addResistance(), addResistanceNumber(3),
// addVictimLength(25), addVictimNoise(7), addVictimNoise(9) makes
// edge(0)->resistance(0)->victim(0)->noise(1) return 9. A second addEdge without newEdge
// overwrites the rate instead of adding an edge. setup replaces the number and drops the old
// edges, whereas clear keeps the number. Index getters here do no range check of their own.
LEFI_TABLE_FAMILY(Noise, Noise, noise)
LEFI_TABLE_FAMILY(Correction, Correction, correction)

#undef LEFI_TABLE_FAMILY

}  // namespace LefDefParser
