// Every row of the recorded expressions: the text, VALTYPE of its result (or "error"), and the
// result as text. Each row is its own test, named by its line, so a failing row says which
// function to look at. Skipped unless VELMORA_REFERENCE names the folder of the recordings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "expr_test_support.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"

namespace xb {
namespace {

struct Row {
  int line = 0;
  std::string text;
  std::string type;    // a VALTYPE letter, or "error"
  std::string result;  // without the brackets
};

// Shown by a failing row's name instead of its bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << "line " << row.line << ": " << row.text; }

std::vector<Row> load_rows() {
  std::vector<Row> rows;
  const char* folder = std::getenv("VELMORA_REFERENCE");
  if (!folder) return rows;
  std::ifstream in(std::string(folder) + "/expressions.tsv", std::ios::binary);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const auto tab1 = line.find('\t');
    const auto tab2 = line.find('\t', tab1 + 1);
    if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
    std::string shown = line.substr(tab2 + 1);
    if (shown.size() >= 2 && shown.front() == '[' && shown.back() == ']')
      shown = shown.substr(1, shown.size() - 2);
    rows.push_back({n, line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), shown});
  }
  return rows;
}

const std::vector<Row>& rows() {
  static const std::vector<Row> all = load_rows();
  return all;
}

// What the recording shows for an outcome: the type and the text.
std::pair<std::string, std::string> shown(const testing::Outcome& out) {
  if (!out.value) {
    std::string description = out.error.description;
    if (description.empty()) description = gen_code_text(out.error.gen_code);
    return {"error", out.error.subsystem + "/" + std::to_string(out.error.sub_code) + " " +
                         description + ": " + out.error.operation};
  }
  const Value& v = *out.value;
  const bool as_literal = v.is_array() || v.is_hash();
  const Value text = call(as_literal ? "HB_VALTOEXP" : "HB_VALTOSTR", v);
  return {std::string(1, v.type_letter()), text.to_std_string()};
}

class Reference : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { previous_format_ = set_value(SetId::DateFormat, "dd/mm/yyyy"); }
  void TearDown() override { set_value(SetId::DateFormat, previous_format_); }

 private:
  Value previous_format_;
};

TEST_P(Reference, Row) {
  const Row& row = GetParam();
  const auto [type, text] = shown(testing::evaluate(row.text));
  EXPECT_EQ(type, row.type) << "line " << row.line << ": " << row.text;
  EXPECT_EQ(text, row.result) << "line " << row.line << ": " << row.text;
}

INSTANTIATE_TEST_SUITE_P(Expressions, Reference, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& row_info) {
                           return "line" + std::to_string(row_info.param.line);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Reference);

TEST(ReferenceFolder, IsGiven) {
  if (!std::getenv("VELMORA_REFERENCE")) GTEST_SKIP() << "VELMORA_REFERENCE is not set";
  EXPECT_FALSE(rows().empty()) << "no rows in expressions.tsv";
}

}  // namespace
}  // namespace xb
