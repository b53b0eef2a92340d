/*
 * Turns paths and names into the forms in which the layer stores and compares them. Absolute and
 * joined paths all end in normalise(), which works on the text alone. A relative path is completed
 * with the current directory at the time of the call, so its result must be kept if it is to
 * outlast a change of directory. Variable expansion is a separate step that neither of these runs.
 */
#include "qnDMPath.h"

#include "qnBase/qnException.h"
#include "qnBase/qnName.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace Quillon_4 {

namespace {

std::string currentDir() {
  std::vector<char> buf(4096);
  // ERANGE means the buffer is too small, so it doubles; on another error, such as a removed
  // directory, the root stands in.
  while (!::getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return "/";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

// Joins and normalises lexically: "." and empty components go, ".." stays
// (resolving it would be wrong across symbolic links).
qnString normalise(const std::string& path) {
  std::string out;
  out.reserve(path.size() + 1);
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    const std::size_t n = j - i;
    // For "/a//./b/" only "a" and "b" pass, giving "/a/b".
    if (n > 0 && !(n == 1 && path[i] == '.')) {
      out.push_back('/');
      out.append(path, i, n);
    }
    i = j + 1;
  }
  if (out.empty()) out.push_back('/');
  return qnString(out.c_str(), static_cast<qnUInt4>(out.size()));
}

}  // namespace

qnString qnAbsolutePath(const qnString& path) {
  std::string p(static_cast<const char*>(path), path.getLength());
  if (!p.empty() && p[0] == '/') return normalise(p);
  std::string full = currentDir();
  full.push_back('/');
  full.append(p);
  return normalise(full);
}

qnString qnJoinPath(const char* dir, const qnString& path) {
  if (path.getLength() > 0 && path[0] == '/') return qnAbsolutePath(path);
  return qnAbsolutePath(qnString(dir) + "/" + path);
}

bool qnExpandPathVars(const qnString& path, qnString& result) {
  const std::string p(static_cast<const char*>(path), path.getLength());
  std::string out;
  std::size_t i = 0;
  while (i < p.size()) {
    if (p[i] != '$' || i + 1 >= p.size()) {
      out += p[i++];
      continue;
    }
    ++i;
    std::string name;
    if (p[i] == '{' || p[i] == '(') {
      const char close = p[i] == '{' ? '}' : ')';
      const std::size_t end = p.find(close, i + 1);
      if (end == std::string::npos) return false;
      name = p.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      const std::size_t start = i;
      while (i < p.size() && (std::isalnum(static_cast<unsigned char>(p[i])) || p[i] == '_')) ++i;
      name = p.substr(start, i - start);
      // No name follows the '$': it stays as text and the next round copies the character after
      // it, so "a$-b" is unchanged.
      if (name.empty()) {
        out += '$';
        continue;
      }
    }
    const char* value = std::getenv(name.c_str());
    if (!value) return false;
    out += value;
  }
  // Set only on success; a failed expansion leaves the caller's text as it was.
  result = qnString(out.c_str(), static_cast<qnUInt4>(out.size()));
  return true;
}

qnString qnStorageName(const qnScalarName& name) {
  qnString storage;
  qnGetStorageName(name, storage);
  return storage;
}

}  // namespace Quillon_4
