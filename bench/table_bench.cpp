// The tables on 1,000,000 records of 47 bytes with a 20-byte key, one line each for the bench
// table: the baseline is a raw read of the file for the scan, and elsewhere the time an
// established xBase run time needs for the same work natively; the target, in seconds, is what
// the figure must stay under.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/workarea.hpp"

namespace {

constexpr int kRecords = 1000000;
constexpr int kSeeks = 100000;

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One line for the bench table (bench/harness.hpp): the target in seconds becomes the ratio to
// the baseline that must not be passed.
void report(const std::string& work, double figure, double baseline, double target) {
  std::printf("velmora-bench\t%s\t%.9g\t%.9g\t%g\n", work.c_str(), figure, baseline,
              target / baseline);
  std::fflush(stdout);
}

std::string name_of(int i) {
  return fmt::format("customer {:011}", (static_cast<long long>(i) * 7919) % kRecords);
}

const std::string dir = (std::filesystem::temp_directory_path() / "velmora_table_bench").string();
const std::string table = dir + "/bench.dbf";

// The values written and sought, made before the clock runs.
std::vector<xb::Value> names, sought;

void make_values() {
  names.reserve(kRecords);
  for (int i = 0; i < kRecords; ++i) names.emplace_back(name_of(i));
  for (int i = 0; i < kSeeks; ++i)
    sought.emplace_back(name_of(static_cast<int>((i * 104729LL) % kRecords)));
}

void append_all() {
  xb::Array s{xb::Array{"NAME", "C", 20, 0}, xb::Array{"QTY", "N", 8, 2},
              xb::Array{"DAY", "D", 8, 0}, xb::Array{"OK", "L", 1, 0},
              xb::Array{"CODE", "N", 9, 0}};
  xb::db_create(table, s);
  xb::db_use_area({.file = table, .shared = false});
  for (int i = 0; i < kRecords; ++i) {
    xb::db_append();
    xb::field_put(1, names[static_cast<std::size_t>(i)]);
    xb::field_put(2, xb::Value((i % 20000) / 100.0 - 100));
    xb::field_put(3, xb::Value(xb::Date{2451545 + i % 3650}));
    xb::field_put(4, xb::Value(i % 2 == 0));
    xb::field_put(5, xb::Value(i));
  }
  xb::db_commit();
}

double scan_one_field() {
  double sum = 0;
  for (xb::db_go_top(); !xb::eof(); xb::db_skip()) sum += xb::field_get(2).as_double();
  return sum;
}

double raw_read() {
  std::ifstream in(table, std::ios::binary);
  std::vector<char> all(std::filesystem::file_size(table));
  in.read(all.data(), static_cast<std::streamsize>(all.size()));
  return static_cast<double>(all[all.size() / 2]);
}

void seeks() {
  for (const xb::Value& key : sought) xb::db_seek(key);
}

// One page of a striped browse: go to a record, the count, then 25 rows with two positions each.
double page(int at) {
  double s = 0;
  xb::db_goto(at);
  s += xb::ord_key_count();
  for (int row = 0; row < 25; ++row) {
    s += xb::ord_key_no() % 2 + xb::ord_key_no();
    xb::db_skip();
  }
  return s;
}

double pages(int n) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += page(1 + (i * 7717) % (kRecords - 30));
  return s / n;
}

void open_indexed(bool shared) {
  xb::db_close_all();
  xb::db_use_area({.file = table, .shared = shared});
  xb::ord_list_add(dir + "/bench.ntx");
}

}  // namespace

int main() {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  xb::set_error_block(xb::Block([](xb::Args) { return xb::Value(false); }));
  make_values();
  report("append, exclusive, 1000000 records", seconds(append_all), 2.45, 2.45 / 5);
  double sink = 0;
  const double raw = seconds([&] { sink += raw_read(); });
  const double scan = seconds([&] { sink += scan_one_field(); });
  report("scan one field, exclusive", scan, raw, std::min(1.70 / 10, raw * 10));
  report("build the NTX, 20-byte key",
         seconds([] { xb::ord_create({.bag = dir + "/bench", .key = "NAME"}); }), 0.16, 0.16);
  report("100000 seeks, exclusive", seconds(seeks), 0.58, 0.58 / 2);
  for (bool shared : {false, true}) {
    const char* how = shared ? "shared" : "exclusive";
    const double count = seconds([&] {
      open_indexed(shared);
      sink += xb::ord_key_count();
    });
    report(fmt::format("one-time count, {}", how), count, 1.0, 0.1);
    if (shared) report("100000 seeks, shared", seconds(seeks), 1.00, 1.00 / 2);
    sink += pages(5);
    constexpr int kPages = 200;
    report(fmt::format("striped page (goto, count, 25 rows), {}", how),
           seconds([&] { sink += pages(kPages); }) / kPages, 1.0, 0.001);
  }
  xb::db_close_all();
  std::filesystem::remove_all(dir);
  return sink == 1.2345 ? 1 : 0;
}
