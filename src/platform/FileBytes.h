#pragma once
// A file's bytes read whole, freed with this. A decoder or FreeType reads a file in many small
// pieces, each of which would otherwise be a read of the file (a call out to JavaScript in a
// browser): they read these bytes instead, through Stream().

#include <SDL_rwops.h>

#include <cstddef>
#include <string>

namespace Vesmora {

class FileBytes final {
 public:
  explicit FileBytes(const std::string& path) : data_(SDL_LoadFile(path.c_str(), &size_)) {}
  ~FileBytes() { SDL_free(data_); }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // False when the file is missing or could not be read (SDL_GetError says why).
  bool Read() const { return data_ != nullptr; }
  // A stream over the bytes, for a reader that closes it (the bytes stay with this); null when
  // the file was not read.
  SDL_RWops* Stream() const { return data_ ? SDL_RWFromConstMem(data_, static_cast<int>(size_)) : nullptr; }

 private:
  std::size_t size_ = 0;
  void* data_;
};

}  // namespace Vesmora
