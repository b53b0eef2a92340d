// What the property parsers' tests compare: the statements a processor kept
// after one property, or the error that refused it.
#pragma once

#include <string>
#include <vector>

#include "qnLefDefCore.h"
#include "qnLefIn/lefInPropParser.h"

namespace lefInTest {

// "not taken", the error's id and text, or each stored statement as
// `describe(key, parser)` gives it, in key order, joined by " | ".
template <class Describe>
std::string parsedProperty(qnLefDef::LefPropProcessor& p, const char* name, const std::string& value,
                           Describe describe) {
  try {
    if (!p.parse(name, value)) return "not taken";
  } catch (const qnLefDef::LefDefError& e) {
    return std::to_string(e.getMsgId()) + " " + std::string(e.getMsg());
  }
  std::vector<std::string> keys;
  p.getParsers("", keys);
  std::string out;
  for (const std::string& k : keys) out += (out.empty() ? "" : " | ") + describe(k, p.getParser(k));
  return out;
}

}  // namespace lefInTest
