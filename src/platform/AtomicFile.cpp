/*
 * Writes the contents to a sibling temporary file, then renames it over the target; both failure
 * paths remove the temporary.
 */
#include "platform/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Vesmora {

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error) {
  const std::string temp = path + ".tmp";
  std::error_code ignored;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Pushes buffered bytes out now, so a late write error shows in the check below, before the
    // rename.
    out.flush();
    if (!out) {
      error = "cannot write " + temp;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace " + path + ": " + ec.message();
    std::filesystem::remove(temp, ignored);
    return false;
  }
  return true;
}

}  // namespace Vesmora
