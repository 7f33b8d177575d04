#pragma once
// A folder of generated library files that lives as long as a benchmark process: the search
// benchmarks read the same files on every iteration, so they are written once.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

class LibraryFiles {
 public:
  // `write(l, folder)` writes library `l` into the folder and gives its path.
  LibraryFiles(const std::string& prefix, int count,
               const std::function<std::filesystem::path(int, const std::filesystem::path&)>& write)
      : dir_(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    for (int l = 0; l < count; ++l) paths.push_back(write(l, dir_).string());
  }
  ~LibraryFiles() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  LibraryFiles(const LibraryFiles&) = delete;
  LibraryFiles& operator=(const LibraryFiles&) = delete;

  std::vector<std::string> paths;

 private:
  std::filesystem::path dir_;
};

}  // namespace bench
