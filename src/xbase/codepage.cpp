/*
 * Turns each language entry into byte tables for case, letters, Unicode and sort order, and
 * answers text queries from the page in force. Case tables go from byte to code point, to its case
 * partner, and back to a byte of the same encoding. The first call to registry() builds the pages
 * and selects the first; select_codepage() then moves one process-wide pointer, which
 * upper_into(), lower_into() and current_codepage() read at each call.
 */
#include "xbase/codepage.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "codepage_encodings.hpp"
#include "xbase/exports.hpp"

namespace xb {
namespace {

// --- Unicode case, for the scripts the encodings hold (Latin, Greek, Cyrillic) ----------------

/// Latin Extended-A pairs an upper-case letter with the lower-case one after it; which member
/// comes first alternates between even and odd code points block by block.
bool latin_a_is_upper(char32_t c) noexcept {
  // 0x100 is upper case and 0x101 its partner, but from 0x139 the odd one is upper case. Callers
  // deal with 0x130, 0x131, 0x138, 0x149, 0x178 and 0x17F first, because these don't follow the
  // pairing.
  if (c <= 0x137 || (c >= 0x14A && c <= 0x177)) return c % 2 == 0;
  return c % 2 == 1;
}

bool latin_a_caseless(char32_t c) noexcept { return c == 0x138 || c == 0x149; }

char32_t unicode_upper(char32_t c) noexcept {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0x80) return c;
  // 0xF7 is the division sign; subtracting 32 would turn it into the multiplication sign 0xD7.
  // unicode_lower() leaves out 0xD7 for the same reason.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c == 0xB5) return 0x39C;
  if (c >= 0x100 && c <= 0x17F) {
    // This mapping and the next go one way: 'I' and 'S' lower to the plain letters, so upper and
    // lower don't always round-trip.
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    if (c == 0x130 || c == 0x178 || latin_a_caseless(c) || latin_a_is_upper(c)) return c;
    return c - 1;
  }
  if (c == 0x192) return 0x191;
  if (c == 0x3AC) return 0x386;
  // The accented Greek letters have distances of their own: 0x3AD gives 0x388 here, and 0x3CD
  // gives 0x38E below.
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c >= 0x3B1 && c <= 0x3CB) return c - 32;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if (c == 0x491) return 0x490;
  return c;
}

char32_t unicode_lower(char32_t c) noexcept {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    if (c == 0x131 || c == 0x17F || latin_a_caseless(c) || !latin_a_is_upper(c)) return c;
    return c + 1;
  }
  if (c == 0x191) return 0x192;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  // 0x3A2 is an unassigned gap; adding 32 would yield the final sigma 0x3C2. Capital sigma 0x3A3
  // lowers to the ordinary 0x3C3.
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c == 0x490) return 0x491;
  return c;
}

/// Letters without a case partner that still count as letters.
bool caseless_letter(char32_t c) noexcept {
  // The constructor of TableCodePage needs these named, as its test for letters otherwise looks
  // for a case partner.
  return c == 0xDF || c == 0x390 || c == 0x3B0 || latin_a_caseless(c);
}

/// The code points of a UTF-8 text (the alphabets below are written in UTF-8).
std::vector<char32_t> decode_utf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // The shift leaves the payload bits of the lead byte: five for a two-byte sequence, four for
    // three, three for four. The bytes C3 81 give 3, then 3 * 64 + 1 = 0xC1.
    char32_t c = extra ? b & (0x3F >> extra) : b;
    for (int k = 1; k <= extra && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

// --- the code pages ----------------------------------------------------------------------

struct Language {
  // Must be in upper case, since same_name() folds only the name being looked up.
  std::string_view name;
  const detail::HighHalf* encoding;  // null: ASCII only, bytes above 127 have no case
  // The letters in the order the language sorts them; letters left out keep their place.
  std::string_view upper_alphabet;
  // May differ in length from the upper alphabet, as in DEWIN with its extra ß: order() ranks the
  // two separately.
  std::string_view lower_alphabet;
};

constexpr std::string_view latin_upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view latin_lower = "abcdefghijklmnopqrstuvwxyz";

// The first entry is the page in force at start, and names are listed in this order.
constexpr Language languages[] = {
    {"EN", nullptr, {}, {}},
    {"UTF8", nullptr, {}, {}},
    {"ESWIN", &detail::cp1252, "AÁBCDEÉFGHIÍJKLMNÑOÓPQRSTUÚÜVWXYZ",
     "aábcdeéfghiíjklmnñoópqrstuúüvwxyz"},
    {"PT850", &detail::cp850, "AÁÀÂÃBCÇDEÉÊFGHIÍJKLMNOÓÔÕPQRSTUÚVWXYZ",
     "aáàâãbcçdeéêfghiíjklmnoóôõpqrstuúvwxyz"},
    {"DEWIN", &detail::cp1252, "AÄBCDEFGHIJKLMNOÖPQRSTUÜVWXYZ", "aäbcdefghijklmnoöpqrsßtuüvwxyz"},
    {"ELWIN", &detail::cp1253, "ΑΆΒΓΔΕΈΖΗΉΘΙΊΪΚΛΜΝΞΟΌΠΡΣΤΥΎΫΦΧΨΩΏ",
     "αάβγδεέζηήθιίϊΐκλμνξοόπρσςτυύϋΰφχψωώ"},
    {"RU1251", &detail::cp1251, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
     "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
    {"UA1251", &detail::cp1251, "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ",
     "абвгґдеєжзиіїйклмнопрстуфхцчшщьюя"},
    {"PLWIN", &detail::cp1250, "AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUVWXYZŹŻ",
     "aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż"},
    {"SLWIN", &detail::cp1250, "ABCČĆDĐEFGHIJKLMNOPQRSŠTUVWXYZŽ",
     "abcčćdđefghijklmnopqrsštuvwxyzž"},
    {"SRWIN", &detail::cp1251, "АБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШ", "абвгдђежзијклљмнњопрстћуфхцчџш"},
    {"BGWIN", &detail::cp1251, "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ", "абвгдежзийклмнопрстуфхцчшщъьюя"},
    {"HUWIN", &detail::cp1250, "AÁBCDEÉFGHIÍJKLMNOÓÖŐPQRSTUÚÜŰVWXYZ",
     "aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyz"},
    {"CSWIN", &detail::cp1250, "AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ",
     "aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž"},
    {"SKWIN", &detail::cp1250, "AÁÄBCČDĎEÉFGHIÍJKLĹĽMNŇOÓÔPQRŔSŠTŤUÚVWXYÝZŽ",
     "aáäbcčdďeéfghiíjklĺľmnňoóôpqrŕsštťuúvwxyýzž"},
    {"NL850", &detail::cp850, latin_upper, latin_lower},
    {"FI850", &detail::cp850, "ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖ", "abcdefghijklmnopqrstuvwxyzåäö"},
    {"SVWIN", &detail::cp1252, "ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖ", "abcdefghijklmnopqrstuvwxyzåäö"},
};

constexpr auto language_names = [] {
  std::array<std::string_view, std::size(languages)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = languages[i].name;
  return names;
}();

class TableCodePage final : public CodePage {
 public:
  explicit TableCodePage(const Language& lang) : name_(lang.name) {
    // unicode_ must be complete before the next loop, because byte_of() searches the whole table.
    // Unassigned bytes hold 0.
    for (int b = 0; b < 256; ++b)
      unicode_[b] = b < 128 ? char32_t(b) : lang.encoding ? (*lang.encoding)[b - 128] : 0;
    for (int b = 0; b < 256; ++b) {
      const char32_t c = unicode_[b];
      // A partner missing from the encoding leaves the byte as it is: in cp1252, 0xB5 has the
      // Greek capital 0x39C as its upper case, which that encoding lacks.
      upper_[b] = byte_of(unicode_upper(c), b);
      lower_[b] = byte_of(unicode_lower(c), b);
      alpha_[b] = c && (unicode_upper(c) != c || unicode_lower(c) != c || caseless_letter(c));
    }
    // Comes after alpha_ is filled, because it marks further letters from the alphabets.
    order(lang);
  }

  std::string_view name() const noexcept override { return name_; }
  unsigned char upper(unsigned char c) const noexcept override { return upper_[c]; }
  unsigned char lower(unsigned char c) const noexcept override { return lower_[c]; }
  bool is_alpha(unsigned char c) const noexcept override { return alpha_[c]; }
  bool is_digit(unsigned char c) const noexcept override { return c >= '0' && c <= '9'; }
  char32_t to_unicode(unsigned char c) const noexcept override { return unicode_[c]; }
  unsigned char from_unicode(char32_t cp) const noexcept override {
    // 0 also marks unassigned bytes, so it is answered before the search; a result of 0 otherwise
    // means that the encoding lacks the code point.
    if (cp == 0) return 0;
    for (int b = 0; b < 256; ++b)
      if (unicode_[b] == cp) return static_cast<unsigned char>(b);
    return 0;
  }

  int collate(std::string_view a, std::string_view b) const noexcept override {
    const std::size_t n = std::min(a.size(), b.size());
    if (binary_) {
      if (const int r = n ? std::memcmp(a.data(), b.data(), n) : 0) return r;
    } else {
      // Weights are distinct, so two different bytes never tie and the first difference decides.
      for (std::size_t i = 0; i < n; ++i) {
        const int wa = weight_[static_cast<unsigned char>(a[i])];
        const int wb = weight_[static_cast<unsigned char>(b[i])];
        if (wa != wb) return wa - wb;
      }
    }
    // With an equal common part the shorter text sorts first: "ab" before "abc".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  }

  bool collates_as_bytes() const noexcept override { return binary_; }

  const std::array<unsigned char, 256>& upper_table() const noexcept { return upper_; }
  const std::array<unsigned char, 256>& lower_table() const noexcept { return lower_; }

 private:
  /// The byte of code point c, or `fallback` when the encoding lacks it.
  unsigned char byte_of(char32_t c, int fallback) const noexcept {
    // Testing the byte itself first keeps it in place when it has no partner, and also when it is
    // unassigned and c is 0.
    if (c == unicode_[fallback]) return static_cast<unsigned char>(fallback);
    for (int b = 0; b < 256; ++b)
      if (c != 0 && unicode_[b] == c) return static_cast<unsigned char>(b);
    return static_cast<unsigned char>(fallback);
  }

  /// Gives every byte a distinct weight. A byte outside the alphabets keeps its place; each
  /// alphabet is laid down, in its own order, where its lowest byte stood.
  void order(const Language& lang) {
    struct Key {
      int anchor, rank, byte;
    };
    std::array<Key, 256> keys;
    // By default a byte is its own anchor with rank 0, which keeps it in byte order.
    for (int b = 0; b < 256; ++b) keys[b] = {b, 0, b};
    binary_ = true;
    for (std::string_view alphabet : {lang.upper_alphabet, lang.lower_alphabet}) {
      std::vector<int> bytes;
      for (char32_t c : decode_utf8(alphabet))
        if (const unsigned char b = from_unicode(c)) bytes.push_back(b);
      if (bytes.empty()) continue;
      // In ESWIN the upper alphabet is anchored at 'A', byte 65, so A, Á and B get weights 65, 66
      // and 67. Its 33 letters push '[' from 91 to 98.
      const int anchor = *std::min_element(bytes.begin(), bytes.end());
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        keys[bytes[i]] = {anchor, static_cast<int>(i) + 1, bytes[i]};
        alpha_[bytes[i]] = true;
      }
    }
    // No two keys are equal: the anchor byte belongs to its alphabet, where ranks start at 1. The
    // unstable sort therefore has one possible result.
    std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
      return std::pair(x.anchor, x.rank) < std::pair(y.anchor, y.rank);
    });
    for (int w = 0; w < 256; ++w) {
      weight_[keys[w].byte] = static_cast<unsigned char>(w);
      // One moved byte is enough to need weights. NL850 lists its letters in byte order, so
      // nothing moves and collate() can use memcmp.
      if (keys[w].byte != w) binary_ = false;
    }
  }

  std::string_view name_;
  std::array<char32_t, 256> unicode_{};
  std::array<unsigned char, 256> upper_{}, lower_{}, weight_{};
  std::array<bool, 256> alpha_{};
  bool binary_ = true;
};

struct Registry {
  std::vector<std::unique_ptr<TableCodePage>> pages;
  const TableCodePage* current = nullptr;
};

Registry& registry() {
  static Registry r = [] {
    Registry fresh;
    for (const Language& lang : languages)
      fresh.pages.push_back(std::make_unique<TableCodePage>(lang));
    // Pages are held by pointer, so `current` stays valid when the vector moves out of this
    // lambda.
    fresh.current = fresh.pages.front().get();
    return fresh;
  }();
  return r;
}

bool same_name(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'a' && a[i] <= 'z' ? char(a[i] - 32) : a[i];
    // Only `a` is folded to upper case; `b` must already be so.
    if (x != b[i]) return false;
  }
  return true;
}

const TableCodePage* find_table(std::string_view name) noexcept {
  for (const auto& page : registry().pages)
    if (same_name(name, page->name())) return page.get();
  return nullptr;
}

}  // namespace

const CodePage& current_codepage() noexcept { return *registry().current; }

const CodePage* find_codepage(std::string_view name) noexcept { return find_table(name); }

std::string select_codepage(std::string_view name) {
  Registry& r = registry();
  // The name is taken before the switch. An unknown name changes nothing, and the caller still
  // gets the page in force.
  std::string previous(r.current->name());
  if (const TableCodePage* page = find_table(name)) r.current = page;
  return previous;
}

std::span<const std::string_view> codepage_names() noexcept { return language_names; }

// Writes exactly text.size() bytes and no terminator. A byte is read before its place is written,
// so `out` may be the text's own buffer.
void upper_into(std::string_view text, char* out) noexcept {
  const auto& table = registry().current->upper_table();
  for (std::size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
}

void lower_into(std::string_view text, char* out) noexcept {
  const auto& table = registry().current->lower_table();
  for (std::size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
}

namespace {

/// HB_CDPSELECT([name]): answers the code page in force, and selects the named one.
std::string codepage_select(std::optional<std::string_view> name) {
  if (!name) return std::string(current_codepage().name());
  return select_codepage(*name);
}

}  // namespace

const Exports exports{
    function<codepage_select>("HB_CDPSELECT"),
};

}  // namespace xb
