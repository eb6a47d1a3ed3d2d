// Reading a file in blocks through the C library, as the tables should, against one raw read of
// the whole file by the system call.
#include <cstdio>
#include <string>
#include <vector>

#include "harness.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Times filling one 8 MiB buffer from a file in two ways, with opening and closing counted in
// both. The driver runs make_file once before measuring, then alternates the two readers. They
// share the buffer, so neither is charged for making room for the data.
constexpr std::size_t file_size = 8 << 20, block_size = 64 << 10;
const std::string path = "velmora-bench-read.bin";
std::vector<char> buffer(file_size);

void make_file() {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  for (std::size_t i = 0; i < file_size; ++i) buffer[i] = static_cast<char>(i * 31);
  std::fwrite(buffer.data(), 1, file_size, file);
  std::fclose(file);
}

void read_in_blocks() {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // total doubles as the offset of the next block: 128 full blocks bring it to 8,388,608, then one
  // more call returns 0 and ends the loop. This relies on the file being no longer than buffer.
  std::size_t total = 0, got = 0;
  while ((got = std::fread(buffer.data() + total, 1, block_size, file)) > 0) total += got;
  std::fclose(file);
  velmora::bench::keep(&total);
}

void read_raw() {
#ifdef _WIN32
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD got = 0;
  ReadFile(file, buffer.data(), file_size, &got, nullptr);
  CloseHandle(file);
#else
  const int file = open(path.c_str(), O_RDONLY);
  const ssize_t got = read(file, buffer.data(), file_size);
  close(file);
#endif
  velmora::bench::keep(&got);
}

VELMORA_BENCH((velmora::bench::Pair{.work = "file read in 64 KiB blocks, 8 MiB",
                                    .target = 1.5,
                                    .figure = read_in_blocks,
                                    .baseline = read_raw,
                                    .set_up = make_file}));

}  // namespace
