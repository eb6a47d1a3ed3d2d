// Several processes on one table, and processes killed while they write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <set>

#include "table_fixture.hpp"

namespace xb::testing {
namespace {

std::string memo_text(int id) {
  return std::string(static_cast<std::size_t>(50 + id % 700), static_cast<char>('a' + id % 26));
}

// Appends until it has an append lock, as an application's retry loop does.
void append_with_retry() {
  while (!db_append()) usleep(1000);
}

void lock_with_retry() {
  while (!db_rlock()) usleep(1000);
}

class TableProcesses : public TableTest {};

TEST_F(TableProcesses, FourWritersLoseNoRecordAndLeaveTheIndexWhole) {
  create("w.dbf", {field("ID", "N", 8), field("WHO", "N", 2), field("NOTE", "M", 10)}, true);
  ASSERT_TRUE(ord_create({.bag = "wid", .key = "ID"}));
  db_close_all();
  constexpr int kWriters = 4, kEach = 40;
  std::vector<pid_t> children;
  for (int who = 1; who <= kWriters; ++who) {
    const pid_t pid = fork();
    if (pid == 0) {
      bool ok = db_use_area({.file = path("w"), .shared = true}) && ord_list_add("wid");
      for (int i = 0; ok && i < kEach; ++i) {
        append_with_retry();
        field_put(1, Value(who * 1000 + i));
        field_put(2, Value(who));
        field_put(3, Value(memo_text(who * 1000 + i)));
        db_unlock();
        if (i % 4 == 3) {  // change the key of an earlier record of ours, and its memo
          // A record of ours that the shared index cannot find is a lost key: the child
          // reports it instead of waiting for a lock on the end of the file.
          ok = db_seek(Value(who * 1000 + i - 2));
          if (!ok) break;
          lock_with_retry();
          field_put(1, Value(who * 1000 + i - 2 + 500));
          field_put(3, Value(memo_text(who * 1000 + i - 2 + 500)));
          db_unlock();
        }
      }
      db_close_all();
      _exit(ok && errors.empty() ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<int> expected;
  for (int who = 1; who <= kWriters; ++who)
    for (int i = 0; i < kEach; ++i)
      expected.insert(who * 1000 + i + (i % 4 == 1 && i + 2 < kEach ? 500 : 0));
  ASSERT_TRUE(db_use_area({.file = path("w"), .shared = true}));
  ASSERT_TRUE(ord_list_add("wid"));
  EXPECT_EQ(rec_count(), kWriters * kEach);
  std::set<int> seen;
  std::vector<std::pair<std::string, int>> walked;
  for (db_go_top(); !eof(); db_skip()) {
    const int id = static_cast<int>(field_get(1).as_int());
    seen.insert(id);
    EXPECT_EQ(field_get(3).as_string(), memo_text(id)) << id;
  }
  EXPECT_EQ(seen, expected);
  db_close_all();
  const auto keys = ntx_in_order(path("wid.ntx"));
  EXPECT_EQ(keys.size(), expected.size());
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));
}

// A writer that commits record after record and says so on a pipe is killed at a random
// moment; the table must open and hold every record it had committed.
TEST_F(TableProcesses, AKilledWriterLeavesEveryCommittedRecord) {
  std::mt19937 rng(7);
  for (int round = 0; round < 12; ++round) {
    const bool shared = round % 2 == 0;
    const std::string name = "k" + std::to_string(round) + ".dbf";
    create(name, {field("N", "N", 8), field("NOTE", "M", 10)}, shared);
    ASSERT_TRUE(ord_create({.bag = "k" + std::to_string(round), .key = "N"}));
    db_close_all();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      db_use_area({.file = path(name), .shared = shared});
      ord_list_add("k" + std::to_string(round));
      for (int i = 1;; ++i) {
        db_append();
        field_put(1, Value(i));
        field_put(2, Value(memo_text(i)));
        if (i > 1 && i % 3 == 0) {  // rewrite an earlier record too
          db_goto(i - 1);
          if (shared) db_rlock();
          field_put(2, Value(memo_text(i - 1) + "!"));
        }
        db_commit();
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    close(fds[1]);
    usleep(2000 + rng() % 40000);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    int committed = 0;
    for (int n; read(fds[0], &n, sizeof n) == sizeof n;) committed = n;
    close(fds[0]);
    ASSERT_TRUE(db_use_area({.file = path(name), .shared = shared})) << round;
    EXPECT_TRUE(take_errors().empty());
    ASSERT_GE(rec_count(), committed);
    for (int n = 1; n <= committed; ++n) {
      db_goto(n);
      ASSERT_EQ(field_get(1).as_int(), n) << round;
      // The step after the last one reported may have committed its rewrite before the kill.
      const bool rewritten = (n + 1) % 3 == 0 && n + 1 <= committed;
      const bool either = (n + 1) % 3 == 0 && n + 1 == committed + 1;
      const std::string note(field_get(2).as_string());
      if (either) {
        ASSERT_TRUE(note == memo_text(n) || note == memo_text(n) + "!") << round << " " << n;
      } else {
        ASSERT_EQ(note, memo_text(n) + (rewritten ? "!" : "")) << round << " " << n;
      }
    }
    db_close_all();
  }
}

}  // namespace
}  // namespace xb::testing
