#pragma once
// A fresh folder of the test's own under the system's temporary folder, removed with all it
// holds when this goes (also when an assertion ends the test early).

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Vesmora {

class TempDir final {
 public:
  // `tag` names the folder (vesmora-TAG-XXXXXX) so a left one tells whose it was.
  explicit TempDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("vesmora-" + tag + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace Vesmora
